/*
 * Measures what a room snapshot costs the online game: applying one that brings a move, and
 * drawing frames while that move is played out. No server takes part; the snapshots are built here
 * and given straight to `on_room`. Each walk needs a pair of them, one that puts the pawn back at
 * its start and a newer one that records its move, so revisions rise by two per walk.
 */
#include "online/online.h"
#include "online/room_snapshot.h"
#include "platform/scene/scene_harness.h"
#include "platform/scene/scene_tree.h"
#include "platform/system/recording_device.h"
#include "platform/system/user_files.h"
#include "shell/main.h"

#include <QJsonArray>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Installs the device and the user folder before the harness and the game are made, and takes them
// away only after the harness is gone. `main` is a plain pointer to the harness's root and must
// not be used after the reset.
struct OnlineScene {
    explicit OnlineScene(QSize pixels)
    {
        device.arguments = { "--visual-fixture" };
        Device::set_current(&device);
        UserFiles::set_folder(folder.path());
        harness = std::make_unique<SceneHarness>(pixels);
        main = harness->set_root(new Main);
        harness->step(3);
    }
    ~OnlineScene()
    {
        harness->tree().set_focused_control(nullptr);
        harness.reset();
        UserFiles::set_folder({});
        Device::set_current(nullptr);
    }

    // A playing four-seat Ludo room in which seat 0's first pawn stands at
    // `at`, having come from `from` when `moved`.
    static RoomSnapshot room(qint64 revision, int from, int at, bool moved)
    {
        QJsonArray players;
        QJsonArray tokens;
        for (int seat = 0; seat < 4; ++seat) {
            players.append(QJsonObject { { "name", QStringLiteral("بازیکن %1").arg(seat + 1) }, { "ready", true },
                { "connected", true }, { "departed", false } });
            tokens.append(seat == 0 ? QJsonArray { at, 12, -1, -1 } : QJsonArray { 4 + seat * 6, -1, -1, -1 });
        }
        QJsonArray history;
        // The last event's id is one below the revision, and a move takes that last place. At
        // revision 70 with a move, the rolls have ids 9 to 68 and the move has 69; without one,
        // the rolls run from 10 to 69. At revision 1 the log is empty. The log thus stays at 60
        // rolls or fewer however long a benchmark runs.
        const qint64 rolls = moved ? revision - 2 : revision - 1;
        for (qint64 id = std::max<qint64>(1, rolls - 59); id <= rolls; ++id)
            history.append(QJsonObject { { "id", id }, { "type", "roll" }, { "seat", 1 }, { "die", 3 }, { "captured", QJsonArray() } });
        if (moved)
            history.append(QJsonObject { { "id", revision - 1 }, { "type", "move" }, { "seat", 0 }, { "pawn", 0 }, { "from", from },
                { "to", at }, { "captured", QJsonArray() } });
        return RoomSnapshot(QJsonObject {
            { "roomId", "room-1" }, { "code", "ABCDEF" }, { "revision", revision }, { "serverNow", 1.7e12 },
            { "turn", QString(48, QLatin1Char('a' + int(revision % 20))) }, { "practice", false }, { "pace", "quick" },
            { "turnDurationMs", 15000 }, { "capacity", 4 }, { "pieceCount", 4 }, { "gameKind", "ludo" },
            { "mode", "classic" }, { "phase", "playing" }, { "paused", false }, { "deadline", 1.7e12 + 15000 },
            { "winner", QJsonValue::Null }, { "players", players }, { "you", 1 }, { "history", history },
            { "game", QJsonObject { { "gameKind", "ludo" }, { "mode", "classic" }, { "tokens", tokens },
                          { "colors", QJsonArray { 0, 1, 2, 3 } }, { "current", 1 }, { "stage", "roll" }, { "die", 4 },
                          { "lastDie", 4 } } },
        });
    }

    RecordingDevice device;
    QTemporaryDir folder;
    std::unique_ptr<SceneHarness> harness;
    Main* main = nullptr;
};

// Applying a snapshot that brings one new move: the board takes the new
// record, the seat cards are laid out again and the walk begins.
void BM_OnlineSnapshotWithOneMove(benchmark::State& state)
{
    OnlineScene scene(QSize(540, 960));
    Online& online = *scene.main->online;
    qint64 revision = 1;
    // Gives the game a room to start from before the first timed pair arrives.
    online.on_room(OnlineScene::room(revision, 0, 0, false), true);
    for (auto _ : state) {
        state.PauseTiming();
        // Puts the pawn back on 0 without a move to play, untimed. No frames are stepped in this
        // loop, so the previous walk has not been played out when this comes. The first iteration
        // uses revisions 2 and 3, the next 4 and 5.
        online.on_room(OnlineScene::room(++revision, 0, 0, false), true);
        const RoomSnapshot next = OnlineScene::room(++revision, 0, 4, true);
        state.ResumeTiming();
        online.on_room(next, false);
        // If no walk began, the timed call skipped part of the work this benchmark is about, so
        // its figure would be misleadingly low.
        if (!online.animating) {
            state.SkipWithError("the move was not animated");
            break;
        }
    }
}
BENCHMARK(BM_OnlineSnapshotWithOneMove)->Unit(benchmark::kMicrosecond);

// One frame at 1080 x 1920 while the server's move walks a pawn.
void BM_OnlineFrameWhileServerMoveAnimates(benchmark::State& state)
{
    OnlineScene scene(QSize(1080, 1920));
    Online& online = *scene.main->online;
    qint64 revision = 1;
    // Starts a walk of twelve squares, long enough to spread the cost of a restart over many timed
    // frames. The two frames after the snapshot are stepped here, which keeps the first layout out
    // of the timing.
    const auto start_walk = [&] {
        online.on_room(OnlineScene::room(++revision, 0, 0, false), true);
        online.on_room(OnlineScene::room(++revision, 0, 12, true), false);
        scene.harness->step(2);
        return online.animating;
    };
    online.on_room(OnlineScene::room(revision, 0, 0, false), true);
    if (!start_walk()) {
        state.SkipWithError("the move was not animated");
        return;
    }
    for (auto _ : state) {
        // The walk has run out, so a new one is started with the timer paused; otherwise the loop
        // would go on to time an idle board.
        if (!online.animating) {
            state.PauseTiming();
            start_walk();
            state.ResumeTiming();
        }
        scene.harness->step();
    }
}
BENCHMARK(BM_OnlineFrameWhileServerMoveAnimates)->Unit(benchmark::kMillisecond);

}
