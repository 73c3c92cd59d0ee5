/*
 * Measures the client's handling of room snapshots and the round trip of one room action. The
 * snapshot benchmarks feed a synthetic four-seat room to `Network` without a server. The round
 * trip starts a contract server on loopback, signs in and opens a room, then sends the same action
 * over each transport in turn, bringing the client level with the server in between. The waiting
 * is done by `pump`, which runs the event loop on the calling thread.
 */
#include "online/network.h"
#include "platform/net/gzip.h"
#include "platform/system/user_files.h"
#include "tools/contract_server/contract_server.h"
#include "tools/contract_server/test_authority.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSslSocket>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#ifdef DORVAK_BENCH_CURL
#include "curl_loop.h"
#endif
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Builds a room in play whose event log holds `history` entries with ids from 1 upwards; the log's
// length is what the benchmarks vary. Odd ids are rolls and even ids are moves that capture: id 3
// is seat 3 rolling a 4, and id 4 is seat 0 moving pawn 0 and capturing pawn 1 of seat 1.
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

// Runs the event loop until `done` holds or ten seconds have passed. A time-out is not reported,
// so callers have to check the outcome themselves. processEvents does not sleep when nothing is
// pending, so this polls busily and adds little delay to the timed replies. A given `net` is also
// processed on each turn; the bare transports need none.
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

// Pumps first because a plain wait on the task would not call `net->process`. If the pump times
// out, waitFor goes on waiting for the task to finish.
template<class T>
T finish(QCoro::Task<T>&& task, Network* net)
{
    pump([&] { return task.isReady(); }, net);
    return QCoro::waitFor(task);
}

}

// The room is built once outside the loop, so just the check itself is timed, for a short and a
// long log.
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
        // A rising revision makes each snapshot newer than the one before; the first one offered
        // is 2. Sent unchanged, the room would be the same snapshot over and over.
        room["revision"] = double(++revision);
        net.accept_room(room);
    }
    // Equal to the iteration count when each accepted room was also signalled, which shows whether
    // the timed path went all the way.
    state.counters["handed_on"] = handed_on;
}
BENCHMARK(BM_SnapshotAcceptance)->Arg(60)->Arg(400);

// The same room action three ways against one loopback server, over TLS
// (the game's way) and plain HTTP: through `Network` as the game calls it,
// through a bare kept-alive QNetworkAccessManager, and through a minimal
// client on a kept-alive socket; and, as the floor of a transport on the UI
// thread's own loop, libcurl's multi interface. Each way asks for gzip,
// inflates and parses the reply. The counters are the medians of each way,
// the ratio of the first to the raw socket, and libcurl's ratio to it.
namespace {

// Takes its samples by value because sorting reorders them. For an even count it picks the upper
// of the two middle values: with 300 samples that is index 150. Samples are in nanoseconds, and an
// empty list gives 0.
double median_us(std::vector<qint64> samples)
{
    if (samples.empty())
        return 0;
    std::sort(samples.begin(), samples.end());
    return double(samples[samples.size() / 2]) / 1000.0;
}

// Does the decoding that a real caller would have to do, so that it counts in each way's time. A
// body that does not inflate within the limit, or that is not a JSON object, makes the round trip
// count as failed.
bool json_object(const QByteArray& body, bool gzip)
{
    QByteArray plain = body;
    if (gzip) {
        const std::optional<QByteArray> inflated = Gzip::inflate(body, Network::BODY_LIMIT);
        if (!inflated)
            return false;
        plain = *inflated;
    }
    return QJsonDocument::fromJson(plain).isObject();
}

// One reply read off a kept-alive socket: the head, then the declared
// length of body.
bool read_reply(QSslSocket& socket, QByteArray& buffer)
{
    // The buffer keeps what earlier calls have read, since a reply may arrive in pieces; false
    // means call again when more has come.
    buffer += socket.readAll();
    const qsizetype head = buffer.indexOf("\r\n\r\n");
    if (head < 0)
        return false;
    const QByteArray lower = buffer.first(head).toLower();
    const qsizetype at = lower.indexOf("content-length:");
    if (at < 0)
        return false;
    const qsizetype end = lower.indexOf("\r\n", at);
    // The 15 skipped characters are the length of "content-length:".
    const qint64 length = lower.mid(at + 15, end - at - 15).trimmed().toLongLong();
    // The 4 is the blank line that ends the head: with the head's end at 120 and a declared length
    // of 80, the reply is whole at 204 bytes.
    return buffer.size() >= head + 4 + length;
}

}

static void BM_ActionRoundTrip(benchmark::State& state)
{
    const bool tls = state.range(0) == 1;
    QTemporaryDir folder;
    UserFiles::set_folder(folder.path());
    ContractServer server;
    bool listening = false;
    if (tls) {
        const TestAuthority& authority = TestAuthority::shared();
        if (!authority.valid()) {
            state.SkipWithError("no test authority");
            return;
        }
        // Has to come before the clients are set up, as their TLS configuration is asked for
        // further down.
        HttpClient::set_test_authorities({ authority.authority() });
        listening = server.listen_tls(authority.certificate(), authority.key());
    } else {
        listening = server.listen();
    }
    if (!listening) {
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
    const QString room_id = net.room().room_id();
    // The bare ways change the room behind the client's back. This waits until the client has seen
    // the server's latest revision, so that its next action does not start from an old room.
    const auto level = [&] { pump([&] { return net.room().revision() == server.service().room(room_id)->revision(); }, &net); };
    // Reads the turn from the server's own room at each call, so a bare way never sends one kept
    // from an earlier action.
    const auto body = [&] { return "{\"type\":\"ready\",\"turn\":\"" + server.service().room(room_id)->turn().toLatin1() + "\"}"; };
    // Taken after the login, so the bare ways act as the same signed-in player.
    const QByteArray cookie = net.cookie().toLatin1();

    QNetworkAccessManager manager;
    manager.setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    QNetworkRequest request(QUrl(server.origin() + "/api/action"));
    for (const auto& [name, value] : Network::client_headers())
        request.setRawHeader(name, value);
    request.setRawHeader("Accept", "application/json");
    request.setRawHeader("Cookie", cookie);
    request.setRawHeader("Content-Type", "application/json");
    // Setting this header by hand turns off Qt's own decompression, which is why the reply is
    // inflated in `json_object`.
    request.setRawHeader("Accept-Encoding", "gzip");
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    if (tls)
        request.setSslConfiguration(HttpClient::tls_configuration());
    const auto through_manager = [&] {
        QNetworkReply* reply = manager.post(request, body());
        pump([&] { return reply->isFinished(); });
        const bool fine = reply->error() == QNetworkReply::NoError && json_object(reply->readAll(), reply->hasRawHeader("content-encoding"));
        // The reply belongs to the caller, and Qt advises against deleting it directly while its
        // signals may still be in progress.
        reply->deleteLater();
        return fine;
    };

    QSslSocket raw;
    if (tls) {
        raw.setSslConfiguration(HttpClient::tls_configuration());
        raw.connectToHostEncrypted(QStringLiteral("127.0.0.1"), server.port());
        pump([&] { return raw.isEncrypted(); });
    } else {
        raw.connectToHost(QHostAddress::LocalHost, server.port());
        pump([&] { return raw.state() == QAbstractSocket::ConnectedState; });
    }
    // Turns off Nagle's algorithm, which could hold back a small write while an earlier one awaits
    // its acknowledgement.
    raw.setSocketOption(QAbstractSocket::LowDelayOption, 1);
    // These header lines are the same for each request, so they are joined once here; only the
    // length and the payload are put together in the timed part.
    QByteArray head;
    for (const auto& [name, value] : Network::client_headers())
        head += name + ": " + value + "\r\n";
    head += "Accept: application/json\r\nCookie: " + cookie + "\r\nContent-Type: application/json\r\nAccept-Encoding: gzip\r\n";
    const auto through_socket = [&] {
        const QByteArray payload = body();
        raw.write("POST /api/action HTTP/1.1\r\nHost: 127.0.0.1\r\n" + head + "Content-Length: " + QByteArray::number(payload.size()) + "\r\n\r\n" + payload);
        // Starts empty for each request, which relies on the previous reply having been read to
        // its end.
        QByteArray reply;
        pump([&] { return read_reply(raw, reply); });
        const qsizetype split = reply.indexOf("\r\n\r\n");
        return split > 0 && json_object(reply.sliced(split + 4), reply.first(split).toLower().contains("content-encoding: gzip"));
    };

#ifdef DORVAK_BENCH_CURL
    CurlLoop curl;
    if (tls)
        curl.set_authority_pem(TestAuthority::shared().authority().toPem());
    QList<QByteArray> curl_headers;
    for (const auto& [name, value] : Network::client_headers())
        curl_headers.append(name + ": " + value);
    curl_headers += { "Accept: application/json", "Cookie: " + cookie, "Content-Type: application/json" };
    const QByteArray curl_url = (server.origin() + "/api/action").toLatin1();
    const auto through_curl = [&] {
        curl.post(curl_url, curl_headers, body());
        pump([&] { return curl.done(); });
        // Passes false for gzip, so the body has to have been decompressed by the time it gets
        // here.
        return curl.result() == CURLE_OK && curl.status() == 200 && json_object(curl.reply(), false);
    };
#else
    // Lets the warm-up and the loop run unchanged without libcurl; the times it yields are left
    // out of the counters.
    const auto through_curl = [] { return true; };
#endif
    std::vector<qint64> by_curl;

    // Each way once before timing, so every connection is warm.
    if (!finish(net.action("ready"), &net).ok || (level(), !through_manager()) || (level(), !through_socket()) || (level(), !through_curl())) {
        state.SkipWithError("a way failed before timing");
        return;
    }
    level();
    std::vector<qint64> by_network;
    std::vector<qint64> by_manager;
    std::vector<qint64> by_socket;
    QElapsedTimer timer;
    for (auto _ : state) {
        timer.start();
        const bool network_fine = finish(net.action("ready"), &net).ok;
        // Each time is taken before `level()`, so catching up with the server is not charged to
        // any way. The benchmark's own time does include it, along with all four ways, so the
        // counters are the figures to compare.
        by_network.push_back(timer.nsecsElapsed());
        level();
        timer.start();
        const bool manager_fine = through_manager();
        by_manager.push_back(timer.nsecsElapsed());
        level();
        timer.start();
        const bool socket_fine = through_socket();
        by_socket.push_back(timer.nsecsElapsed());
        level();
        timer.start();
        const bool curl_fine = through_curl();
        by_curl.push_back(timer.nsecsElapsed());
        level();
        if (!network_fine || !manager_fine || !socket_fine || !curl_fine) {
            state.SkipWithError("a way failed");
            break;
        }
    }
    const double network_us = median_us(by_network);
    const double socket_us = median_us(by_socket);
    state.counters["network_us"] = network_us;
    state.counters["manager_us"] = median_us(by_manager);
    state.counters["socket_us"] = socket_us;
    state.counters["ratio"] = socket_us > 0 ? network_us / socket_us : 0.0;
#ifdef DORVAK_BENCH_CURL
    state.counters["curl_us"] = median_us(by_curl);
    state.counters["curl_ratio"] = socket_us > 0 ? median_us(by_curl) / socket_us : 0.0;
#endif
    // Both settings outlive this function, and the plain HTTP run follows the TLS one in the same
    // process.
    HttpClient::set_test_authorities({});
    UserFiles::set_folder({});
}
// The fixed count gives each way 300 samples for its median, however long a round trip takes.
BENCHMARK(BM_ActionRoundTrip)->ArgName("tls")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond)->Iterations(300);
