/*
 * Follows a client's event stream through reading, loss, retry, takeover and the heartbeat beside
 * it. Most tests seat a client in a room first, then disturb the server and watch the client's
 * state text, attempt count and retry time. Two clocks are at work: settle spends real time for
 * the network while the scene clock stands still, and only frame or an explicit advance moves the
 * scene clock that retries, the watchdog and heartbeats follow. A fault must therefore be in place
 * before the clock is moved to the moment that triggers the request.
 */
#include "network_fixture.h"
#include "room_samples.h"

#include <QJsonDocument>

namespace {

const QString LINKED = QString::fromUtf8("متصل");
const QString REPLACED = QString::fromUtf8("این حساب در پنجرهٔ دیگری باز شده");

}

class NetworkStream : public NetworkFixture {
protected:
    ServerRoom* server_room() { return server.service().room(net->room().room_id()); }

    // Steps the clock a second at a time until the condition holds; while
    // the client waits to retry, the network has nothing to settle.
    bool after_seconds(const std::function<bool()>& done, int seconds)
    {
        for (int i = 0; i < seconds && !done(); ++i) {
            frame(1.0);
            // Stops early once a retry is scheduled, since nothing more arrives until the clock
            // moves. The result is ignored because the loop tests the condition again.
            settle([&] { return done() || net->retry_at() > 0; }, 2000);
        }
        return done();
    }
};

TEST_F(NetworkStream, SnapshotsCutIntoPiecesWithCrLfAndManyDataLinesAreRead)
{
    server.set_stream_line_ending("\r\n");
    server.set_stream_multiline(true);
    server.set_stream_split(3, 0);
    QList<bool> replays;
    QObject::connect(net.get(), &Network::room_changed, [&](const RoomSnapshot&, bool replay) { replays.append(replay); });
    seat_in_room(*net);
    EXPECT_EQ(net->state_text(), LINKED);
    EXPECT_EQ(net->attempts(), 0);
    ASSERT_TRUE(finish(net->action("ready")).ok);

    // A change made elsewhere arrives through the stream alone, as a live update.
    server.set_stream_split(97, 1);
    replays.clear();
    Network& guest = another("guest");
    ASSERT_TRUE(sign_in(guest, "guest").ok);
    ASSERT_TRUE(finish(guest.enter("join", "مهمان", net->room().code())).ok);
    ASSERT_TRUE(settle([&] { return net->room().seat(1).name() == QString::fromUtf8("مهمان"); }));
    ASSERT_FALSE(replays.isEmpty());
    // A change made by the guest while the stream is open is a live update, unlike the first state
    // after a connect.
    EXPECT_FALSE(replays.last());
    EXPECT_TRUE(net->connected());
}

TEST_F(NetworkStream, FailuresBackOffOneTwoFourEightThenTen)
{
    seat_in_room(*net);
    // A heartbeat still under way could report the stream as lost and reopen it, which would
    // disturb the counted failures.
    ASSERT_TRUE(settle([&] { return server.requests_to("/api/ping") > 0 && !net->ping_busy(); }));
    const QByteArray account = account_of(*net);
    // Closing the stream is failure one, and five of the refusals make the other five. The sixth
    // refusal meets the open made at the end of the loop and costs another ten seconds, which is
    // why the wait further down allows twelve.
    server.faults().add("/api/events", Fault::with_status(503), 6);
    server.close_streams(account);
    QList<qint64> delays;
    for (int failure = 0; failure < 6; ++failure) {
        ASSERT_TRUE(settle([&] { return net->retry_at() > 0; })) << failure;
        delays.append(net->retry_at() - clock.msec());
        EXPECT_EQ(net->attempts(), failure + 1);
        // Times are in milliseconds and this call takes microseconds. It lands exactly on the
        // retry time, so a frame of zero seconds is enough to start the next open.
        clock.advance_usec((net->retry_at() - clock.msec()) * 1000);
        frame(0);
        EXPECT_EQ(net->retry_at(), 0);
    }
    EXPECT_EQ(delays, (QList<qint64> { 1000, 2000, 4000, 8000, 10000, 10000 }));
    QList<bool> replays;
    QObject::connect(net.get(), &Network::room_changed, [&](const RoomSnapshot&, bool replay) { replays.append(replay); });
    ASSERT_TRUE(after_seconds([&] { return net->connected(); }, 12));
    EXPECT_EQ(net->attempts(), 0);
    ASSERT_FALSE(replays.isEmpty());
    EXPECT_TRUE(replays.first());
}

TEST_F(NetworkStream, SilenceOverTheWatchdogReopens)
{
    seat_in_room(*net);
    const int opened = server.requests_to("/api/events");
    server.set_streams_silent(true);
    for (int second = 0; second < 22; ++second) {
        frame(1.0);
        // The condition is never true, so this just gives the network five real milliseconds; the
        // false result is expected.
        settle([] { return false; }, 5);
    }
    EXPECT_TRUE(net->connected());
    EXPECT_EQ(net->retry_at(), 0);
    // After 22 silent seconds the stream still counts as open; the 23rd second goes over the limit
    // and closes it.
    frame(1.0);
    EXPECT_FALSE(net->connected());
    EXPECT_EQ(net->state_text(), Network::default_failure());
    server.set_streams_silent(false);
    ASSERT_TRUE(after_seconds([&] { return net->connected(); }, 5));
    EXPECT_EQ(server.requests_to("/api/events"), opened + 1);
}

TEST_F(NetworkStream, PulsesFeedTheWatchdog)
{
    seat_in_room(*net);
    server.set_streams_silent(true);
    for (int second = 0; second < 40; ++second) {
        frame(1.0);
        // Pulses come at seconds 0, 10, 20 and 30, so the silence never reaches the limit although
        // the 40 seconds together far exceed it. The bytes hold a comment and an event without
        // data, so staying alive does not depend on receiving a room.
        if (second % 10 == 0) {
            server.send_raw_event(account_of(*net), ": keep\n\nevent: pulse\n\n");
            settle([] { return false; }, 20);
        }
    }
    EXPECT_TRUE(net->connected());
}

TEST_F(NetworkStream, NotFoundOnTheStreamEndsTheRoomBeforeTheIssue)
{
    seat_in_room(*net);
    QStringList order;
    QObject::connect(net.get(), &Network::room_changed, [&](const RoomSnapshot& s, bool replay) { order.append(s.is_empty() && replay ? "empty" : "room"); });
    QObject::connect(net.get(), &Network::issue, [&](const QString& text) { order.append(text); });
    // Set before the streams are closed, so that the reopening, not the first open, meets the 404.
    server.faults().add("/api/events", Fault::with_status(404));
    server.close_streams(account_of(*net));
    ASSERT_TRUE(after_seconds([&] { return net->room().is_empty(); }, 5));
    // Whoever handles the issue must already find the room gone, so the empty room is announced
    // first.
    EXPECT_EQ(order, (QStringList { "empty", QString::fromUtf8("اتاق فعال نیست؛ دوباره وارد شو.") }));
    EXPECT_FALSE(net->wants_stream());
    EXPECT_EQ(net->state_text(), QString::fromUtf8("آفلاین"));
}

TEST_F(NetworkStream, ReplacedStopsEverythingUntilReconnect)
{
    seat_in_room(*net);
    Network& elsewhere = another("player");
    ASSERT_TRUE(finish(elsewhere.login(server.origin(), "player", true)).ok);
    ASSERT_TRUE(settle([&] { return net->replaced(); }));
    EXPECT_FALSE(net->connected());
    EXPECT_EQ(net->state_text(), REPLACED);
    // The other client is silenced and given 50 ms to finish, because its requests would otherwise
    // add to the counts taken next.
    elsewhere.shutdown();
    settle([] { return false; }, 50);
    const int streams = server.requests_to("/api/events");
    const int pings = server.requests_to("/api/ping");
    // Thirty seconds cover several heartbeats and the longest retry delay of ten seconds, so any
    // work still scheduled would show in the counts.
    for (int second = 0; second < 30; ++second)
        frame(1.0);
    settle([] { return false; }, 20);
    EXPECT_EQ(server.requests_to("/api/events"), streams);
    EXPECT_EQ(server.requests_to("/api/ping"), pings);
    EXPECT_EQ(finish(net->action("roll")).error, QString::fromUtf8("منتظر اتصال دوباره بمان."));

    net->reconnect();
    ASSERT_TRUE(settle([&] { return net->connected(); }));
    EXPECT_FALSE(net->replaced());
}

TEST_F(NetworkStream, HeartbeatRebasesTheClockAndReopensAStreamTheServerLost)
{
    seat_in_room(*net);
    ASSERT_TRUE(settle([&] { return server.requests_to("/api/ping") == 1 && !net->ping_busy(); }));
    // The reply carries a clock far from the present and says that the server has no stream for
    // this client; the client must take the first and act on the second by scheduling a reopen.
    server.faults().add("/api/ping", Fault::body(QJsonObject { { "serverNow", 5'000'000'000'000.0 }, { "connected", false } }));
    // Seven seconds are enough to make the next heartbeat due.
    clock.advance_seconds(7.0);
    frame(0);
    ASSERT_TRUE(settle([&] { return net->retry_at() > 0; }));
    EXPECT_NEAR(net->server_now(), 5'000'000'000'000.0, 100);
    ASSERT_TRUE(after_seconds([&] { return net->connected(); }, 5));

    // A reply without a usable clock leaves the clock alone.
    ASSERT_TRUE(settle([&] { return !net->ping_busy(); }));
    const double before = net->server_now();
    server.faults().add("/api/ping", Fault::body(QJsonObject { { "serverNow", "soon" }, { "connected", true } }));
    const int pings = server.requests_to("/api/ping");
    clock.advance_seconds(7.0);
    frame(0);
    ASSERT_TRUE(settle([&] { return server.requests_to("/api/ping") > pings && !net->ping_busy(); }));
    // The text "soon" is no number, so the estimate keeps running from its earlier base and gains
    // just the 7000 ms that the clock was moved.
    EXPECT_NEAR(net->server_now(), before + 7000, 1);
    EXPECT_TRUE(net->connected());

    // A 401 on the heartbeat ends the room itself rather than leading to a retry.
    server.faults().add("/api/ping", Fault::with_status(401));
    clock.advance_seconds(7.0);
    QStringList issues;
    QObject::connect(net.get(), &Network::issue, [&](const QString& text) { issues.append(text); });
    frame(0);
    ASSERT_TRUE(settle([&] { return net->room().is_empty(); }));
    EXPECT_EQ(issues, QStringList { QString::fromUtf8("اتاق یا نشست پایان یافته؛ دوباره وارد شو.") });
}

TEST_F(NetworkStream, OversizedOrUnreadableEventsRestartTheStream)
{
    seat_in_room(*net);
    const QByteArray account = account_of(*net);
    // The first event is complete but its six data lines add up to 600000 bytes. The second is one
    // line that never ends, so the limit has to act on unfinished input as well. The third is
    // cut-off JSON, and the fourth parses but puts "you" at seat 9.
    const QList<std::pair<QByteArray, QString>> cases {
        { QByteArray("data: " + QByteArray(100000, 'x') + "\n").repeated(6) + "\n", QString::fromUtf8("پیام بازی بیش از حد بزرگ است.") },
        { "data: " + QByteArray(600000, 'x'), QString::fromUtf8("پاسخ بیش از حد بزرگ است؛ اتصال دوباره…") },
        { "data: {\"roomId\": 1\n\n", QString::fromUtf8("وضعیت بازی خوانده نشد؛ اتصال دوباره…") },
        { "data: " + QJsonDocument(RoomSamples::with(RoomSamples::ludo(), "you", 9)).toJson(QJsonDocument::Compact) + "\n\n", QString::fromUtf8("وضعیت بازی خوانده نشد؛ اتصال دوباره…") },
    };
    for (const auto& [bytes, message] : cases) {
        const qint64 revision = net->room().revision();
        server.send_raw_event(account, bytes);
        ASSERT_TRUE(settle([&] { return !net->connected(); })) << message.toStdString();
        EXPECT_EQ(net->state_text(), message);
        // A rejected event leaves the room at its last good revision. The reconnect below must
        // finish before the next case, which needs an open stream to send into.
        EXPECT_EQ(net->room().revision(), revision);
        ASSERT_TRUE(after_seconds([&] { return net->connected(); }, 5));
    }
}

TEST_F(NetworkStream, AHeartbeatThatFailsAfterReplacedLeavesTheReplacedState)
{
    seat_in_room(*net);
    ASSERT_TRUE(settle([&] { return server.requests_to("/api/ping") == 1 && !net->ping_busy(); }));
    // Shorter than the five-second delay below, so the heartbeat fails at its deadline. Only real
    // time passes in settle, so the deadline does not depend on the scene clock.
    net->set_request_deadline_ms(800);
    server.faults().add("/api/ping", Fault::delayed(5000));
    clock.advance_seconds(7.0);
    frame(0);
    ASSERT_TRUE(net->ping_busy());

    Network& elsewhere = another("player");
    ASSERT_TRUE(finish(elsewhere.login(server.origin(), "player", true)).ok);
    ASSERT_TRUE(settle([&] { return net->replaced(); }));
    // Proves the order under test: the takeover arrives while the heartbeat is still waiting, and
    // its failure comes afterwards.
    ASSERT_TRUE(net->ping_busy());
    ASSERT_TRUE(settle([&] { return !net->ping_busy(); }));
    EXPECT_TRUE(net->replaced());
    EXPECT_EQ(net->state_text(), REPLACED);
    // An ordinary failure would set a retry time and raise the attempt count; after a takeover
    // that would make the two clients push each other out in turn.
    EXPECT_EQ(net->retry_at(), 0);
    EXPECT_EQ(net->attempts(), 0);
}
