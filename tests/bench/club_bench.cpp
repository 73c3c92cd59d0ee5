/*
 * Times the club's home page in three situations: built anew, restored from the page cache, and
 * scrolled. Each benchmark makes its own scene before the timed loop, so start-up is not measured.
 * The scene installs a global device and user folder that the harness relies on, which fixes the
 * order of set-up and teardown.
 */
#include "club/club.h"
#include "platform/scene/controls/scroll_container.h"
#include "platform/scene/scene_harness.h"
#include "platform/scene/scene_tree.h"
#include "platform/system/recording_device.h"
#include "platform/system/user_files.h"
#include "shell/main.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// The club's home at 1080 x 1920, shown without a server.
struct ClubScene {
    ClubScene()
    {
        // The device and the folder are installed before Main is constructed, so its start-up
        // already sees the arguments and the temporary folder.
        device.arguments = { "--club-qa" };
        Device::set_current(&device);
        UserFiles::set_folder(folder.path());
        harness = std::make_unique<SceneHarness>(QSize(1080, 1920));
        main = harness->set_root(new Main);
        club = main->club;
        harness->step(3);
    }
    ~ClubScene()
    {
        harness->tree().set_focused_control(nullptr);
        // The harness goes first, while the device and folder are still installed. The globals are
        // then cleared before the members they refer to are destroyed.
        harness.reset();
        UserFiles::set_folder({});
        Device::set_current(nullptr);
    }
    RecordingDevice device;
    QTemporaryDir folder;
    std::unique_ptr<SceneHarness> harness;
    Main* main = nullptr;
    Club* club = nullptr;
};

}

// Building the home page afresh and drawing it.
void BM_ClubHomeRenderCold(benchmark::State& state)
{
    ClubScene scene;
    for (auto _ : state) {
        scene.club->render();
        scene.harness->step();
    }
}
BENCHMARK(BM_ClubHomeRenderCold)->Unit(benchmark::kMillisecond);

// Back to the home page from another tab, its tree restored from the cache.
void BM_ClubHomeRenderFromCache(benchmark::State& state)
{
    ClubScene scene;
    for (auto _ : state) {
        // The trip to the missions page only sets up the next return, so its render and frame are
        // kept off the clock.
        state.PauseTiming();
        scene.club->page = QStringLiteral("missions");
        scene.club->render(true);
        scene.harness->step();
        state.ResumeTiming();
        scene.club->page = QStringLiteral("home");
        scene.club->render(true);
        scene.harness->step();
    }
}
BENCHMARK(BM_ClubHomeRenderFromCache)->Unit(benchmark::kMillisecond);

// One frame of the club while its body scrolls.
void BM_ClubFrameWhileBodyScrolls(benchmark::State& state)
{
    ClubScene scene;
    ScrollContainer* body = scene.club->scroll;
    double offset = 0;
    double step = 9;
    for (auto _ : state) {
        offset += step;
        // Turns round at either end without leaving the range. With a maximum of 100, 99 + 9 gives
        // 108; the step becomes -9 and the offset 108 - 18 = 90.
        if (offset > body->max_scroll() || offset < 0) {
            step = -step;
            offset += 2 * step;
        }
        body->set_scroll_vertical(offset);
        scene.harness->step();
    }
}
BENCHMARK(BM_ClubFrameWhileBodyScrolls)->Unit(benchmark::kMillisecond);
