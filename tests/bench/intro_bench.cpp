#include "platform/scene/node2d.h"
#include "platform/scene/scene_harness.h"
#include "shell/startup_intro.h"

#include <benchmark/benchmark.h>

namespace {
// One frame of the opening intro on a 1080 x 1920 screen, looping over the
// moments of its timeline: the whole window repaints while it plays.
void BM_IntroFrame(benchmark::State& state)
{
    SceneHarness harness(QSize(1080, 1920), 1.0 / 60.0);
    auto* root = harness.set_root(new Node2D);
    StartupIntro* intro = nullptr;
    int frames = 0;
    for (auto _ : state) {
        if (!intro || frames >= 120) {
            state.PauseTiming();
            intro = root->add_new<StartupIntro>();
            intro->setup();
            frames = 0;
            state.ResumeTiming();
        }
        harness.step();
        ++frames;
    }
}
BENCHMARK(BM_IntroFrame)->Unit(benchmark::kMillisecond);
}
