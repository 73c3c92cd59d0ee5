/*
 * Times frames of the whole app with a room's chat open, with a line arriving in each frame, and
 * with the panel closed. Room snapshots are built here as JSON and handed straight to the network
 * object's accept_room, so no server takes part. ChatScene starts the app on a recording device
 * and a temporary folder, feeds it a room of 100 lines and opens the messages, all before the
 * timed loop. Its revision counter rises with every snapshot sent.
 */
#include "online/network.h"
#include "online/online.h"
#include "platform/scene/scene_harness.h"
#include "platform/scene/scene_tree.h"
#include "platform/system/recording_device.h"
#include "platform/system/user_files.h"
#include "shell/main.h"

#include <QJsonArray>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// A fixed time in milliseconds, from which the message times, serverNow and the deadline are all
// derived.
constexpr double SERVER_NOW = 1'700'000'000'000.0;

QJsonObject chat_line(int id)
{
    // One line in four is the long text, so the log mixes row heights.
    const QString text = id % 4 == 0 ? QStringLiteral("یک پیام بلندتر که در دو خط می‌شکند تا جای بیشتری بگیرد، شمارهٔ %1").arg(Main::fa(id))
                                     : QStringLiteral("پیام شمارهٔ %1").arg(Main::fa(id));
    return QJsonObject { { "id", id }, { "seat", id % 2 }, { "text", text }, { "at", SERVER_NOW - 100000 + id }, { "hidden", false } };
}

QJsonObject room_with_chat(int lines, qint64 revision)
{
    QJsonArray tokens { QJsonArray { -1, -1, -1, -1 }, QJsonArray { -1, -1, -1, -1 } };
    QJsonArray players { QJsonObject { { "name", "آوا" }, { "ready", true }, { "connected", true } },
        QJsonObject { { "name", "مانی" }, { "ready", true }, { "connected", true } } };
    QJsonArray chat;
    for (int id = 1; id <= lines; ++id)
        chat.append(chat_line(id));
    // The parts must agree: two players and two token rows for a capacity of 2, four tokens each
    // for pieceCount, and chatId equal to the last line's id. The deadline lies one full turn of
    // 15,000 ms after serverNow.
    return QJsonObject {
        { "roomId", "room-1" }, { "code", "ABCDEF" }, { "revision", revision }, { "serverNow", SERVER_NOW },
        { "turn", QString(48, 'a') }, { "practice", false }, { "pace", "quick" }, { "turnDurationMs", 15000 },
        { "capacity", 2 }, { "pieceCount", 4 }, { "gameKind", "ludo" }, { "mode", "classic" }, { "phase", "playing" },
        { "paused", false }, { "deadline", SERVER_NOW + 15000 }, { "winner", QJsonValue::Null }, { "players", players },
        { "you", 0 }, { "history", QJsonArray() }, { "chat", chat }, { "chatId", lines },
        { "chatAccount", QJsonObject { { "verified", true }, { "coins", 80 }, { "messageCost", 1 } } },
        { "game", QJsonObject { { "gameKind", "ludo" }, { "mode", "classic" }, { "tokens", tokens }, { "colors", QJsonArray { 0, 2 } },
                      { "current", 0 }, { "stage", "roll" }, { "die", 0 } } },
    };
}

struct ChatScene {
    ChatScene()
    {
        device.arguments = { "--visual-fixture" };
        // The device and the folder are in place before Main is created, so it starts with them
        // and not with the real ones.
        Device::set_current(&device);
        UserFiles::set_folder(folder.path());
        harness = std::make_unique<SceneHarness>(QSize(1080, 1920));
        main = harness->set_root(new Main);
        harness->step(3);
        main->online->net->accept_room(room_with_chat(100, ++revision), true);
        harness->step(2);
        main->online->close_screen();
        main->online->toggle_messages();
        harness->step(4);
    }
    ~ChatScene()
    {
        // Focus is cleared while the tree still exists, then the scene goes, and only then are the
        // global device and folder let go. Device::set_current holds the address of a member, so
        // it must be reset before that member dies.
        harness->tree().set_focused_control(nullptr);
        harness.reset();
        UserFiles::set_folder({});
        Device::set_current(nullptr);
    }
    RecordingDevice device;
    QTemporaryDir folder;
    std::unique_ptr<SceneHarness> harness;
    // Points into the harness's scene; not to be used after harness.reset().
    Main* main = nullptr;
    qint64 revision = 0;
};

}

// One frame at 1080 x 1920 with the chat panel open on a 100-line log; the
// social controls are refreshed every frame.
void BM_ChatPanelFrame(benchmark::State& state)
{
    ChatScene scene;
    for (auto _ : state)
        scene.harness->step();
}
BENCHMARK(BM_ChatPanelFrame)->Unit(benchmark::kMillisecond);

// The same frame when a snapshot brings the log's next line.
void BM_ChatPanelFrameWithNewLine(benchmark::State& state)
{
    ChatScene scene;
    // Matches the log ChatScene has loaded, so the first iteration sends 101 lines as revision 2.
    int lines = 100;
    for (auto _ : state) {
        state.PauseTiming();
        const QJsonObject room = room_with_chat(++lines, ++scene.revision);
        state.ResumeTiming();
        scene.main->online->net->accept_room(room);
        scene.harness->step();
    }
}
BENCHMARK(BM_ChatPanelFrameWithNewLine)->Unit(benchmark::kMillisecond);

// The same table with the panel closed, for comparison.
void BM_ChatPanelClosedFrame(benchmark::State& state)
{
    ChatScene scene;
    scene.main->online->close_messages();
    scene.harness->step(3);
    for (auto _ : state)
        scene.harness->step();
}
BENCHMARK(BM_ChatPanelClosedFrame)->Unit(benchmark::kMillisecond);
