#pragma once

#include "platform/scene/scene_harness.h"

#include <QtGlobal>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <numeric>
#include <string>
#include <time.h>
#include <vector>

// The UI thread's CPU time of each stepped frame, reported as the mean, the
// 95th percentile and the worst frame in milliseconds. Background work runs on
// its own threads and is not in it; the harness does not wait for it either.
class FrameSampler {
public:
    explicit FrameSampler(SceneHarness& harness) : harness_(harness) { harness.set_finish_background_work(false); }

    static qint64 thread_cpu_usec()
    {
        timespec t {};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return qint64(t.tv_sec) * 1'000'000 + t.tv_nsec / 1000;
    }

    void step(int frames = 1)
    {
        for (int i = 0; i < frames; ++i) {
            const qint64 start = thread_cpu_usec();
            harness_.step();
            frames_ms_.push_back(double(thread_cpu_usec() - start) / 1000.0);
        }
    }

    // One frame whose cost includes what the caller does just before it, as a
    // handler run inside that frame would.
    template<class Work>
    void step_after(Work&& work)
    {
        const qint64 start = thread_cpu_usec();
        work();
        harness_.step();
        frames_ms_.push_back(double(thread_cpu_usec() - start) / 1000.0);
    }

    void report(benchmark::State& state) const { report_as(state, ""); }
    void report_as(benchmark::State& state, const std::string& prefix) const
    {
        if (frames_ms_.empty())
            return;
        std::vector<double> sorted = frames_ms_;
        std::sort(sorted.begin(), sorted.end());
        const double mean = std::accumulate(sorted.begin(), sorted.end(), 0.0) / double(sorted.size());
        state.counters[prefix + "cpu_mean_ms"] = mean;
        state.counters[prefix + "cpu_p95_ms"] = sorted[std::min(sorted.size() - 1, size_t(0.95 * double(sorted.size())))];
        state.counters[prefix + "cpu_max_ms"] = sorted.back();
        state.counters[prefix + "frames"] = double(sorted.size());
    }

private:
    SceneHarness& harness_;
    std::vector<double> frames_ms_;
};
