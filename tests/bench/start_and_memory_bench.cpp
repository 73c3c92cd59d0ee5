/*
 * Measures how fast the app starts and whether a long session grows in memory or slows down. The
 * start-up case launches the real program as a child process, hands it a start stamp through the
 * environment and reads its figures back from standard output. The long match case runs Main
 * inside this process, plays seat 0 itself and compares the first minute with the last through two
 * FrameSamplers. Both work in temporary folders, and the match case puts the global device and
 * user folder back when it ends.
 */
#include "frame_sampler.h"

#include "art/die.h"
#include "platform/scene/background_work.h"
#include "platform/system/recording_device.h"
#include "platform/system/user_files.h"
#include "shell/main.h"
#include "shell/rules/rule_set.h"
#include "shell/sound.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <time.h>

namespace {
// The monotonic clock counts from the same origin in all processes of a machine, so the child can
// subtract this stamp from its own reading. Nanoseconds are cut down to whole microseconds: 2 s
// and 1,500,999 ns give 2,001,500.
qint64 monotonic_usec()
{
    timespec t {};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return qint64(t.tv_sec) * 1'000'000 + t.tv_nsec / 1000;
}

// Reads the resident size of this process from the kernel's status text and turns kB into MB, so
// 204800 kB gives 200. It returns 0 when the file can't be opened or has no such line, as on
// systems without /proc.
double resident_mb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const QRegularExpression rss(QStringLiteral("VmRSS:\\s+(\\d+) kB"));
    const auto found = rss.match(QString::fromLatin1(status.readAll()));
    return found.hasMatch() ? found.captured(1).toDouble() / 1024.0 : 0;
}
}

// The app as a player starts it, offscreen, in a home of its own: from just
// before the launch to the first drawn frame, and to the start of the next
// frame, the first whose input reaches the laid-out screen.
static void BM_ProcessStartToFirstFrame(benchmark::State& state)
{
    QTemporaryDir home;
    double first_frame = 0, first_tap = 0, worst_tap = 0, cpu = 0;
    int runs = 0;
    for (auto _ : state) {
        QProcess app;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // All four variables name the one folder made before the loop. Only the first launch finds
        // it empty; later launches see whatever the earlier ones left there.
        for (const char* name : { "HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME" })
            environment.insert(QString::fromLatin1(name), home.path());
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // The stamp is taken after the rest of the environment is ready and shortly before
        // start(), so little of the preparation counts as start-up time.
        environment.insert(QStringLiteral("DORVAK_STARTUP_PROBE"), QString::number(monotonic_usec()));
        app.setProcessEnvironment(environment);
        app.start(QStringLiteral(DORVAK_APP), {});
        // Also false when the program could not be started at all, so a wrong path ends here too
        // and not only a run of more than 20 seconds.
        if (!app.waitForFinished(20000)) {
            app.kill();
            state.SkipWithError("the app did not show two frames");
            return;
        }
        const QString out = QString::fromUtf8(app.readAllStandardOutput());
        // Finds one named figure in the output: "STARTUP first_frame_ms 412.5" gives 412.5. The
        // pattern accepts no minus sign, so -1 can only mean that the line was not found.
        const auto figure = [&out](const char* name) {
            const auto m = QRegularExpression(QStringLiteral("STARTUP %1 ([0-9.]+)").arg(QLatin1String(name))).match(out);
            return m.hasMatch() ? m.captured(1).toDouble() : -1.0;
        };
        const double frame = figure("first_frame_ms"), tap = figure("first_tap_frame_ms");
        cpu += figure("first_frame_ui_cpu_ms");
        if (frame < 0 || tap < 0) {
            state.SkipWithError("the app printed no start-up figures");
            return;
        }
        first_frame += frame;
        first_tap += tap;
        worst_tap = std::max(worst_tap, tap);
        ++runs;
        // Manual time is given in seconds, so 412 ms becomes 0.412. The benchmark's main figure is
        // thus the app's own tap figure, not the life of the child process.
        state.SetIterationTime(tap / 1000.0);
    }
    state.counters["first_frame_ms"] = first_frame / std::max(1, runs);
    state.counters["first_tap_frame_ms"] = first_tap / std::max(1, runs);
    state.counters["worst_tap_frame_ms"] = worst_tap;
    state.counters["first_frame_ui_cpu_ms"] = cpu / std::max(1, runs);
}
BENCHMARK(BM_ProcessStartToFirstFrame)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);

// Practice play on the stepped clock at 1080 x 1920, the player's seat played
// like the bot's, a new match after each win: resident memory after the first
// minute and at the end, and the frames' CPU time in the first and the last minute.
static void BM_LongBotMatch(benchmark::State& state)
{
    // Counted in frames: 3600 to the minute is 60 to the second. The run's length follows the
    // stepped clock and not real time.
    constexpr int MINUTE = 3600;
    const int minutes = int(state.range(0));
    RecordingDevice device;
    device.arguments = { "--visual-fixture" };
    Device::set_current(&device);
    QTemporaryDir folder;
    UserFiles::set_folder(folder.path());
    auto harness = std::make_unique<SceneHarness>(QSize(1080, 1920));
    Main* main = harness->set_root(new Main);
    harness->step(3);
    main->sound->set_enabled(false);
    int matches = 0;
    for (auto _ : state) {
        FrameSampler first(*harness), last(*harness);
        double after_minute = 0;
        for (int frame = 0; frame < minutes * MINUTE; ++frame) {
            if (main->game.winner >= 0) {
                main->start_game(true);
                // Counts matches that were won and followed by a new one; the match still going at
                // the end is not included.
                ++matches;
            } else if (!main->busy && main->game.current == 0) {
                // Only seat 0 is driven from here, and only when nothing is busy. It rolls or
                // moves according to the stage, with the pawn that the rules would choose for a
                // bot.
                if (main->game.stage == QLatin1String("roll"))
                    main->request_roll();
                else if (main->game.stage == QLatin1String("move"))
                    main->select_pawn(main->active_rules().bot_choice(main->game));
            }
            // With 10 minutes, frames 0 to 3599 go to the first sampler, 32400 to 35999 to the
            // last, and those between are stepped without sampling.
            if (frame < MINUTE)
                first.step();
            else if (frame >= (minutes - 1) * MINUTE)
                last.step();
            else
                harness->step();
            if (frame == MINUTE - 1)
                after_minute = resident_mb();
        }
        state.counters["rss_after_1min_mb"] = after_minute;
        state.counters["rss_at_end_mb"] = resident_mb();
        first.report_as(state, "first_minute_");
        last.report_as(state, "last_minute_");
    }
    state.counters["matches"] = matches;
    // Background jobs are finished and one more frame is run while the scene still exists, so that
    // none is left running when the scene is destroyed.
    BackgroundWork::wait_for_all();
    harness->step();
    harness->tree().set_focused_control(nullptr);
    // The scene goes before the user folder and the device are reset, because Main was built on
    // both and they are locals of this function.
    harness.reset();
    UserFiles::set_folder({});
    Device::set_current(nullptr);
}
BENCHMARK(BM_LongBotMatch)->Arg(10)->Iterations(1)->Unit(benchmark::kSecond);
