/*
 * Measures frames of the table list and of the waiting card against a real TLS server running in
 * the same process. One function does the whole set-up for both benchmarks: it starts the server,
 * signs the club in, chooses game and format, optionally joins a queue, and then samples frames.
 * Client and server share this thread's event loop, so waiting for a reply means pumping events.
 * The authorities, device and folder are process-wide and are put back at the end.
 */
#include "club/club.h"
#include "online/network.h"
#include "online/online.h"
#include "platform/net/http_client.h"
#include "platform/scene/scene_harness.h"
#include "platform/scene/scene_tree.h"
#include "platform/system/recording_device.h"
#include "platform/system/user_files.h"
#include "shell/main.h"
#include "tools/contract_server/contract_server.h"
#include "tools/contract_server/test_authority.h"

#include "frame_sampler.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Describes one table as the server holds it. A team prize of zero also switches team play off,
// which is the case for every table made here.
QJsonObject table(const QString& id, int capacity, int entry, int prize, int team_prize)
{
    return QJsonObject { { "id", id }, { "title", QStringLiteral("میدان ") + id }, { "entry", entry }, { "prize", prize },
        { "capacity", capacity }, { "gameKinds", QJsonArray { "ludo", "snakes" } }, { "enabled", true },
        { "team", QJsonObject { { "enabled", team_prize > 0 }, { "gameKinds", QJsonArray { "ludo" } }, { "prizePerPlayer", team_prize } } } };
}

// Frames at 1080 x 1920 of the tables page of two-player Ludo with its four
// tables, and of the queue card while the player waits.
void club_entry_frames(benchmark::State& state, bool queued)
{
    const TestAuthority& authority = TestAuthority::shared();
    // The client must know the test authority before the club first connects, or the server's
    // certificate would be refused.
    HttpClient::set_test_authorities({ authority.authority() });
    ContractServer server;
    server.listen_tls(authority.certificate(), authority.key());
    server.set_pulse_interval_ms(0);
    server.service().coin_tables().set_tables({ table("t100", 2, 100, 180, 0), table("t200", 2, 200, 360, 0),
        table("t500", 2, 500, 900, 0), table("t1000", 2, 1000, 1800, 0) });
    server.service().queue().set_paid_bots(true);
    RecordingDevice device;
    device.arguments = { "--server=" + server.origin() };
    Device::set_current(&device);
    QTemporaryDir folder;
    UserFiles::set_folder(folder.path());
    {
        SceneHarness harness(QSize(1080, 1920));
        Main* main = harness.set_root(new Main);
        Club* club = main->club;
        // Pumps network events and frames until the condition holds or 8 seconds of real time have
        // passed. The frame delta is zero meanwhile, so the wait does not advance scene time; it
        // then returns to 1/60 s. The condition is evaluated once more for the result, so success
        // on the last pass still counts.
        const auto settle = [&](const std::function<bool()>& done) {
            harness.set_delta(0);
            QElapsedTimer timer;
            timer.start();
            while (!done() && timer.elapsed() < 8000) {
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
                harness.step();
            }
            harness.set_delta(1.0 / 60.0);
            return done();
        };
        harness.step(3);
        if (!settle([&] { return club->account_ready && !club->pending; })) {
            // Marking the run as failed does not leave the function, so the measurement sits in
            // the else branch and the clean-up below still runs.
            state.SkipWithError("the club did not sign in");
        } else {
            main->request_back();
            club->navigate("tables");
            club->select_home_game("ludo");
            club->select_match_format(2, "classic");
            if (queued) {
                // The table passed here repeats the values the server was given for t100, so both
                // sides agree on entry and prize.
                club->join_queue("t100", table("t100", 2, 100, 180, 0), true);
                settle([&] { return club->queued && !club->pending; });
            }
            // Lets 0.6 seconds of scene time pass before sampling, so the change of page is not
            // part of the measured frames.
            harness.step_seconds(0.6);
            FrameSampler sampler(harness);
            for (auto _ : state)
                sampler.step();
            sampler.report(state);
        }
        // The inner scope ends right after this, destroying the harness while the device and
        // folder it uses are still in place.
        harness.tree().set_focused_control(nullptr);
    }
    UserFiles::set_folder({});
    Device::set_current(nullptr);
    HttpClient::set_test_authorities({});
}

void BM_ClubTablesFrame(benchmark::State& state) { club_entry_frames(state, false); }
void BM_ClubQueueCardFrame(benchmark::State& state) { club_entry_frames(state, true); }

}

BENCHMARK(BM_ClubTablesFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClubQueueCardFrame)->Unit(benchmark::kMillisecond);
