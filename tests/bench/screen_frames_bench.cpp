#include "frame_sampler.h"

#include "art/die.h"
#include "platform/scene/background_work.h"
#include "platform/system/recording_device.h"
#include "platform/system/user_files.h"
#include "shell/main.h"
#include "shell/qa/visual_qa.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

// Each screen's frames at 1080 x 1920 on the stepped clock, CPU time per frame
// (mean, 95th percentile, worst) in the counters. Later screens add theirs here.
namespace {
struct Screen {
    Screen()
    {
        device.arguments = { "--visual-fixture" };
        Device::set_current(&device);
        UserFiles::set_folder(folder.path());
        harness = std::make_unique<SceneHarness>(QSize(1080, 1920));
        main = harness->set_root(new Main);
        harness->step(3);
        settle();
    }
    ~Screen()
    {
        BackgroundWork::wait_for_all();
        harness->step();
        harness->tree().set_focused_control(nullptr);
        harness.reset();
        UserFiles::set_folder({});
        Device::set_current(nullptr);
    }
    // Lets background pictures arrive and the frames after them pass, untimed.
    void settle()
    {
        BackgroundWork::wait_for_all();
        harness->step(2);
    }
    void play_until_idle()
    {
        while (main->busy || main->die_sprite->running())
            harness->step();
    }

    RecordingDevice device;
    QTemporaryDir folder;
    std::unique_ptr<SceneHarness> harness;
    Main* main = nullptr;
};
}

static void BM_ScreenPracticeBoardIdle(benchmark::State& state)
{
    Screen screen;
    FrameSampler frames(*screen.harness);
    for (auto _ : state)
        frames.step();
    frames.report(state);
}
BENCHMARK(BM_ScreenPracticeBoardIdle)->Unit(benchmark::kMillisecond);

static void BM_ScreenDieRolling(benchmark::State& state)
{
    Screen screen;
    FrameSampler frames(*screen.harness);
    for (auto _ : state) {
        if (!screen.main->die_sprite->running()) {
            state.PauseTiming();
            screen.play_until_idle();
            screen.main->start_game(true);
            screen.main->fixed_faces = { 3 };
            screen.main->request_roll();
            state.ResumeTiming();
        }
        frames.step();
    }
    frames.report(state);
}
BENCHMARK(BM_ScreenDieRolling)->Unit(benchmark::kMillisecond);

static void BM_ScreenPawnMoving(benchmark::State& state)
{
    Screen screen;
    FrameSampler frames(*screen.harness);
    Main* main = screen.main;
    const auto start_move = [&] {
        main->start_game(true);
        main->game.tokens = { { 2, -1, -1, -1 }, { -1, -1, -1, -1 } };
        main->game.die = 6;
        main->game.stage = QStringLiteral("move");
        main->sync_pawns();
        main->refresh_ui();
        main->select_pawn(0);
    };
    for (auto _ : state) {
        if (!main->busy) {
            state.PauseTiming();
            start_move();
            state.ResumeTiming();
        }
        frames.step();
    }
    frames.report(state);
}
BENCHMARK(BM_ScreenPawnMoving)->Unit(benchmark::kMillisecond);

// The pawn steps onto the long snake's head and slides down it.
static void BM_ScreenSnakesSliding(benchmark::State& state)
{
    Screen screen;
    Main* main = screen.main;
    main->start_game(true, QStringLiteral("snakes"));
    screen.settle();
    FrameSampler frames(*screen.harness);
    const auto start_ride = [&] {
        main->start_game(true, QStringLiteral("snakes"));
        main->game.tokens = { { 86 }, { 1 } };
        main->game.die = 1;
        main->game.stage = QStringLiteral("move");
        main->sync_pawns();
        main->refresh_ui();
        main->select_pawn(0);
    };
    for (auto _ : state) {
        if (!main->busy) {
            state.PauseTiming();
            start_ride();
            state.ResumeTiming();
        }
        frames.step();
    }
    frames.report(state);
}
BENCHMARK(BM_ScreenSnakesSliding)->Unit(benchmark::kMillisecond);

// Each iteration visits the next board skin for the first time in the run:
// the frame of the change and the two after it, one of which takes up the
// pictures made in the background meanwhile.
static void BM_ScreenThemeChange(benchmark::State& state)
{
    Screen screen;
    FrameSampler frames(*screen.harness);
    for (auto _ : state) {
        frames.step_after([&] { VisualQa::cycle_theme(screen.main); });
        state.PauseTiming();
        BackgroundWork::wait_for_all();
        state.ResumeTiming();
        frames.step(2);
    }
    frames.report(state);
}
BENCHMARK(BM_ScreenThemeChange)->Iterations(12)->Unit(benchmark::kMillisecond);

// The app theme: the pass over every control and the board's finish.
static void BM_ScreenAppThemeChange(benchmark::State& state)
{
    static const QStringList themes { "theme_porcelain", "theme_glass", "theme_crystal", "theme_stone",
        "theme_ceramic", "theme_jade", "theme_rose" };
    Screen screen;
    FrameSampler frames(*screen.harness);
    int next = 0;
    for (auto _ : state) {
        frames.step_after([&] { screen.main->apply_app_theme(themes[next++ % themes.size()]); });
        state.PauseTiming();
        BackgroundWork::wait_for_all();
        state.ResumeTiming();
        frames.step(2);
    }
    frames.report(state);
}
BENCHMARK(BM_ScreenAppThemeChange)->Iterations(7)->Unit(benchmark::kMillisecond);

// The same on the Snakes board, whose picture is painted anew for each skin.
static void BM_ScreenSnakesThemeChange(benchmark::State& state)
{
    Screen screen;
    screen.main->start_game(true, QStringLiteral("snakes"));
    screen.settle();
    FrameSampler frames(*screen.harness);
    for (auto _ : state) {
        frames.step_after([&] { VisualQa::cycle_theme(screen.main); });
        state.PauseTiming();
        BackgroundWork::wait_for_all();
        state.ResumeTiming();
        frames.step(2);
    }
    frames.report(state);
}
BENCHMARK(BM_ScreenSnakesThemeChange)->Iterations(12)->Unit(benchmark::kMillisecond);
