#include "platform/scene/frame_pacer.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <numeric>
#include <vector>

namespace {
constexpr double PERIOD_MS = 1000.0 / 60.0;

struct PacedRun {
    std::vector<double> intervals_ms;
    std::vector<double> deltas;
    bool waits_never_late = true;
};

// A frame loop on a simulated clock: each frame works for its cost, then the
// timer is armed with the pacer's wait and wakes that much later plus its lateness.
PacedRun simulate(const std::vector<qint64>& cost_usec, const std::vector<qint64>& late_usec, int frames)
{
    FramePacer pacer(60);
    PacedRun run;
    qint64 now = 1'000'000;
    qint64 last_start = -1;
    for (int i = 0; i < frames; ++i) {
        run.deltas.push_back(pacer.begin_frame(now));
        if (last_start >= 0)
            run.intervals_ms.push_back((now - last_start) / 1000.0);
        last_start = now;
        now += cost_usec[i % cost_usec.size()];
        const qint64 wait = pacer.wait_usec(now);
        if (now + wait > pacer.next_due_usec() && wait > 0)
            run.waits_never_late = false;
        now += wait + late_usec[i % late_usec.size()];
    }
    return run;
}

double mean(const std::vector<double>& v) { return std::accumulate(v.begin(), v.end(), 0.0) / double(v.size()); }

double p95(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(0.95 * double(v.size())))];
}
}

TEST(FramePacer, LateWakeUpsNeverStretchTheMeanInterval)
{
    const struct {
        const char* what;
        std::vector<qint64> cost;
        std::vector<qint64> late;
    } cases[] = {
        { "a punctual timer", { 3000 }, { 0 } },
        { "a timer always 0.7 ms late", { 3000 }, { 700 } },
        { "a timer rounding to whole milliseconds", { 2500, 6100, 900, 11800 }, { 999, 0, 450, 120 } },
        { "frames costing nearly a period", { 16000, 400 }, { 300 } },
    };
    for (const auto& c : cases) {
        const PacedRun run = simulate(c.cost, c.late, 600);
        EXPECT_NEAR(mean(run.intervals_ms), PERIOD_MS, PERIOD_MS * 0.01) << c.what;
        EXPECT_LT(p95(run.intervals_ms), 17.7) << c.what;
        EXPECT_TRUE(run.waits_never_late) << c.what;
        for (double d : run.deltas)
            EXPECT_NEAR(d, PERIOD_MS / 1000.0, 1e-6) << c.what;
    }
}

TEST(FramePacer, AFrameMoreThanAPeriodLateStartsTheScheduleAgainInsteadOfRunningBackToBack)
{
    FramePacer pacer(60);
    EXPECT_EQ(pacer.wait_usec(5'000'000), 0);
    pacer.begin_frame(5'000'000);
    EXPECT_EQ(pacer.wait_usec(5'004'000), 12'666);

    // Stalled 50 ms: the frame runs at once and advances the scene by the time really gone.
    const double delta = pacer.begin_frame(5'066'667);
    EXPECT_NEAR(delta, 0.066667, 1e-6);
    EXPECT_EQ(pacer.next_due_usec(), 5'083'333);
    EXPECT_EQ(pacer.wait_usec(5'070'000), 13'333);

    // Less than a period late keeps the slot: the next wait is shorter.
    pacer.begin_frame(5'088'000);
    EXPECT_EQ(pacer.next_due_usec(), 5'100'000);
}

TEST(FramePacer, AWakeUpWellBeforeTheSlotIsEarly)
{
    FramePacer pacer(60);
    EXPECT_FALSE(pacer.early(0, 2000));
    pacer.begin_frame(1'000'000);
    // A 120 Hz display refreshes halfway to the next slot.
    EXPECT_TRUE(pacer.early(1'008'333, 2000));
    EXPECT_FALSE(pacer.early(1'015'000, 2000));
    EXPECT_FALSE(pacer.early(1'020'000, 2000));
    pacer.restart();
    EXPECT_EQ(pacer.wait_usec(1'001'000), 0);
}
