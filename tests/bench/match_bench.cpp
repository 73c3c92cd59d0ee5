/*
 * Measures two costs of the offline game at full portrait size: a frame while a pawn walks, and
 * the way from a new root to its first frame. Both run in a scene that installs a recording device
 * and a temporary user folder before it makes the harness. Work that only prepares the next
 * iteration is done with the timer paused.
 */
#include "art/die.h"
#include "platform/system/recording_device.h"
#include "platform/scene/scene_harness.h"
#include "platform/scene/scene_tree.h"
#include "platform/system/user_files.h"
#include "shell/main.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {
struct MatchScene {
    MatchScene()
    {
        device.arguments = { "--visual-fixture" };
        Device::set_current(&device);
        UserFiles::set_folder(folder.path());
        harness = std::make_unique<SceneHarness>(QSize(1080, 1920));
    }
    ~MatchScene()
    {
        harness->tree().set_focused_control(nullptr);
        // The harness is reset by hand because, left to the member's own destructor, it would go
        // only after this body had already cleared the folder and the device that its nodes may
        // use.
        harness.reset();
        UserFiles::set_folder({});
        Device::set_current(nullptr);
    }
    RecordingDevice device;
    QTemporaryDir folder;
    std::unique_ptr<SceneHarness> harness;
};

// One frame of a Ludo match at 1080 x 1920 while a pawn walks, its sparks flying.
void BM_MatchFrameWhilePawnMoves(benchmark::State& state)
{
    MatchScene scene;
    Main* main = scene.harness->set_root(new Main);
    scene.harness->step(3);
    const auto start_move = [&] {
        main->start_game(true);
        // A fixed face makes each walk start from the same roll, so restarts are comparable.
        main->fixed_faces = { 6 };
        main->request_roll();
        while (main->busy || main->die_sprite->running())
            scene.harness->step();
        main->select_pawn(1);
        scene.harness->step(2);
    };
    start_move();
    for (auto _ : state) {
        // When the walk has ended, a new game is brought to the same point untimed.
        if (!main->busy) {
            state.PauseTiming();
            start_move();
            state.ResumeTiming();
        }
        scene.harness->step();
    }
}
BENCHMARK(BM_MatchFrameWhilePawnMoves)->Unit(benchmark::kMillisecond);

// From making the root to its first drawn frame at 1080 x 1920.
void BM_StartUpToFirstFrame(benchmark::State& state)
{
    MatchScene scene;
    for (auto _ : state) {
        scene.harness->set_root(new Main);
        scene.harness->step();
        benchmark::DoNotOptimize(scene.harness->window().frames_rendered());
        state.PauseTiming();
        scene.harness->tree().set_focused_control(nullptr);
        // Replacing the root and stepping once keeps the old tree's teardown out of the next timed
        // start.
        scene.harness->set_root(new Node);
        scene.harness->step();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartUpToFirstFrame)->Unit(benchmark::kMillisecond);
}
