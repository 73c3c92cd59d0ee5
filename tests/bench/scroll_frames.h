#pragma once

#include "platform/scene/controls/scroll_container.h"

#include <benchmark/benchmark.h>

#include <functional>

// A frame each, scrolling down to the end and back in steps of 24 units.
inline void scroll_frames(benchmark::State& state, ScrollContainer* scroll, const std::function<void()>& frame)
{
    const double span = scroll->max_scroll();
    double offset = 0;
    double step = 24;
    for (auto _ : state) {
        offset += step;
        if (offset > span || offset < 0) {
            step = -step;
            offset += 2 * step;
        }
        scroll->set_scroll_vertical(offset);
        frame();
    }
}
