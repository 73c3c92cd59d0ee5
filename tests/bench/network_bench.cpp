#include "online/network.h"
#include "platform/system/user_files.h"
#include "tools/contract_server/contract_server.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

QJsonObject full_room(int history)
{
    QJsonArray tokens;
    QJsonArray players;
    for (int seat = 0; seat < 4; ++seat) {
        tokens.append(QJsonArray { -1, 5 + seat, 20 + seat, 56 });
        players.append(QJsonObject { { "name", QStringLiteral("بازیکن %1").arg(seat) }, { "ready", true }, { "connected", true },
            { "departed", false }, { "level", 12 }, { "avatarId", "avatar_traveler" }, { "diceSkin", "dice_classic" }, { "pawnSkin", "pawn_classic" } });
    }
    QJsonArray events;
    for (int id = 1; id <= history; ++id) {
        if (id % 2)
            events.append(QJsonObject { { "id", id }, { "type", "roll" }, { "seat", id % 4 }, { "die", 1 + id % 6 }, { "captured", QJsonArray() } });
        else
            events.append(QJsonObject { { "id", id }, { "type", "move" }, { "seat", id % 4 }, { "pawn", id % 4 }, { "from", 3 }, { "to", 9 },
                { "captured", QJsonArray { QJsonObject { { "seat", (id + 1) % 4 }, { "pawn", 1 } } } } });
    }
    return QJsonObject {
        { "roomId", "room-bench" }, { "code", "BENCHX" }, { "revision", 1 }, { "serverNow", 1'700'000'000'000.0 },
        { "turn", QString(48, QLatin1Char('f')) }, { "practice", false }, { "pace", "quick" }, { "turnDurationMs", 15000 },
        { "capacity", 4 }, { "pieceCount", 4 }, { "gameKind", "ludo" }, { "mode", "classic" }, { "phase", "playing" },
        { "paused", false }, { "deadline", 1'700'000'015'000.0 }, { "winner", QJsonValue::Null }, { "players", players }, { "you", 2 },
        { "history", events },
        { "legal", QJsonArray { QJsonObject { { "pawn", 1 }, { "from", 5 }, { "to", 9 } }, QJsonObject { { "pawn", 2 }, { "from", 20 }, { "to", 24 } } } },
        { "game", QJsonObject { { "gameKind", "ludo" }, { "mode", "classic" }, { "tokens", tokens }, { "colors", QJsonArray { 0, 1, 2, 3 } },
                      { "current", 2 }, { "stage", "move" }, { "die", 4 } } },
    };
}

void pump(const std::function<bool()>& done, Network* net = nullptr)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < 10000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        if (net)
            net->process(0);
    }
}

template<class T>
T finish(QCoro::Task<T>&& task, Network* net)
{
    pump([&] { return task.isReady(); }, net);
    return QCoro::waitFor(task);
}

}

static void BM_SnapshotValidation(benchmark::State& state)
{
    const QJsonObject room = full_room(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(Network::compatible_room(room));
}
BENCHMARK(BM_SnapshotValidation)->Arg(60)->Arg(400);

static void BM_SnapshotAcceptance(benchmark::State& state)
{
    QJsonObject room = full_room(int(state.range(0)));
    Network net;
    qint64 revision = 1;
    int handed_on = 0;
    QObject::connect(&net, &Network::room_changed, [&](const RoomSnapshot&, bool) { ++handed_on; });
    for (auto _ : state) {
        room["revision"] = double(++revision);
        net.accept_room(room);
    }
    state.counters["handed_on"] = handed_on;
}
BENCHMARK(BM_SnapshotAcceptance)->Arg(60)->Arg(400);

// A room action through the client (the warm channel, JSON, cookie intake,
// acceptance) against the same request written by hand on a kept-alive
// socket; the counters give the mean of each and their ratio.
static void BM_ActionRoundTrip(benchmark::State& state)
{
    QTemporaryDir folder;
    UserFiles::set_folder(folder.path());
    ContractServer server;
    server.set_compress_replies(false);
    if (!server.listen()) {
        state.SkipWithError("cannot listen");
        return;
    }
    Network net;
    net.set_persist_session(false);
    if (!finish(net.login(server.origin()), &net).ok || !finish(net.enter("create", "bench"), &net).ok) {
        state.SkipWithError("no room");
        return;
    }
    pump([&] { return net.connected(); }, &net);
    QTcpSocket raw;
    raw.connectToHost(QHostAddress::LocalHost, server.port());
    pump([&] { return raw.state() == QAbstractSocket::ConnectedState; });
    const QByteArray cookie = net.cookie().toLatin1();
    const QString room_id = net.room().room_id();

    qint64 client_ns = 0;
    qint64 raw_ns = 0;
    QElapsedTimer timer;
    for (auto _ : state) {
        timer.start();
        if (!finish(net.action("ready"), &net).ok) {
            state.SkipWithError("action failed");
            break;
        }
        client_ns += timer.nsecsElapsed();

        const QByteArray body = "{\"type\":\"ready\",\"turn\":\"" + server.service().room(room_id)->turn().toLatin1() + "\"}";
        timer.start();
        raw.write("POST /api/action HTTP/1.1\r\nHost: 127.0.0.1\r\nCookie: " + cookie + "\r\nContent-Type: application/json\r\nContent-Length: "
            + QByteArray::number(body.size()) + "\r\n\r\n" + body);
        QByteArray reply;
        pump([&] {
            reply += raw.readAll();
            const qsizetype head = reply.indexOf("\r\n\r\n");
            if (head < 0)
                return false;
            const qsizetype at = reply.indexOf("Content-Length: ");
            return at >= 0 && reply.size() >= head + 4 + reply.mid(at + 16, reply.indexOf("\r\n", at) - at - 16).toLongLong();
        });
        raw_ns += timer.nsecsElapsed();
        pump([&] { return net.room().revision() == server.service().room(room_id)->revision(); }, &net);
    }
    const double rounds = double(std::max<qint64>(1, state.iterations()));
    state.counters["client_us"] = double(client_ns) / rounds / 1000.0;
    state.counters["raw_us"] = double(raw_ns) / rounds / 1000.0;
    state.counters["ratio"] = raw_ns > 0 ? double(client_ns) / double(raw_ns) : 0.0;
    UserFiles::set_folder({});
}
BENCHMARK(BM_ActionRoundTrip)->Unit(benchmark::kMicrosecond)->Iterations(200);
