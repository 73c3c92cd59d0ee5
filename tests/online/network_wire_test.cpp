/*
 * Runs Network clients against a contract server with faults queued per path, and checks what the
 * player is told, what the client keeps and how many requests went out. Calls are answered by an
 * ApiReply, while room changes also arrive over a stream, so several checks weigh one channel
 * against the other. Request counts are taken right before the faulted call, since signing in
 * sends requests of its own. A stretch in which nothing may happen is run by settle() with a
 * condition that is never true.
 */
#include "network_fixture.h"

#include "online/moderation_state.h"

#include <QElapsedTimer>
#include <chrono>

namespace {

// Comes with status 0 when no usable answer arrived: a dropped reply, a refused redirect and a
// passed deadline all read the same to the player.
const QString NO_REPLY = QString::fromUtf8("پاسخ سرور نرسید؛ اینترنت و نشانی را بررسی کن.");
const QString UNSTEADY = QString::fromUtf8("ارتباط ناپایدار؛ در حال دریافت وضعیت…");

}

class NetworkWire : public NetworkFixture {
protected:
    ServerRoom* server_room() { return server.service().room(net->room().room_id()); }

    // Two seats, both ready: the host's turn to roll.
    void start_match()
    {
        Network& guest = another("guest");
        seat_in_room(*net);
        ASSERT_TRUE(sign_in(guest, "guest").ok);
        ASSERT_TRUE(finish(guest.enter("join", "مهمان", net->room().code())).ok);
        ASSERT_TRUE(settle([&] { return guest.connected(); }));
        ASSERT_TRUE(level(*net));
        ASSERT_TRUE(finish(net->action("ready")).ok);
        ASSERT_TRUE(level(guest));
        ASSERT_TRUE(finish(guest.action("ready")).ok);
        ASSERT_TRUE(level(*net) && level(guest));
        ASSERT_EQ(net->room().phase(), "playing");
    }
};

// The server takes the request, applies it and closes the kept-alive
// connection without a word: the player is told at once, and nothing goes
// out a second time.
TEST_F(NetworkWire, ARequestTheServerAppliedIsNeverSentAgain)
{
    start_match();
    server.service().push_dice({ 2 });
    const qint64 before = net->room().last_event_id();
    const int rolls = server.requests_to("/api/action");
    server.faults().add("/api/action", Fault::of(Fault::Kind::drop_reply));
    const ApiReply roll = finish(net->action("roll"));
    EXPECT_EQ(roll.status, 0);
    EXPECT_EQ(roll.error, NO_REPLY);
    EXPECT_EQ(net->state_text(), UNSTEADY);
    EXPECT_FALSE(net->connected());
    // An HTTP layer that resends when a reused connection closes would show rolls + 2 here.
    EXPECT_EQ(server.requests_to("/api/action"), rolls + 1);
    // The roll the server made arrives with the reopened stream.
    for (int i = 0; i < 5 && !net->connected(); ++i) {
        // A round ends once the stream is up or another retry is set, so a failed attempt goes on
        // to the next frame step instead of sitting out its 2000 ms.
        frame(1.0);
        settle([&] { return net->connected() || net->retry_at() > 0; }, 2000);
    }
    ASSERT_TRUE(level(*net));
    EXPECT_GT(net->room().last_event_id(), before);
    // Still a single post, so the newer event came with the stream and not by asking for the roll
    // again.
    EXPECT_EQ(server.requests_to("/api/action"), rolls + 1);

    struct Case {
        const char* path;
        std::function<QCoro::Task<ApiReply>(Network&)> send;
    };
    // A create sent twice could leave a second room behind; a read could be repeated without harm,
    // yet is held to the same single try.
    const QList<Case> cases {
        { "/api/create", [](Network& n) { return n.enter("create", "میزبان"); } },
        { "/api/me", [](Network& n) { return n.api(Network::ME_PATH); } },
    };
    for (const Case& c : cases) {
        Network& fresh = another(QString::fromLatin1(c.path));
        ASSERT_TRUE(sign_in(fresh, QStringLiteral("fresh") + QString::fromLatin1(c.path)).ok) << c.path;
        // Counted after signing in, which reads /api/me itself.
        const int sent = server.requests_to(c.path);
        server.faults().add(c.path, Fault::of(Fault::Kind::drop_reply));
        const ApiReply reply = finish(c.send(fresh));
        EXPECT_EQ(reply.status, 0) << c.path;
        EXPECT_EQ(reply.error, NO_REPLY) << c.path;
        EXPECT_EQ(server.requests_to(c.path), sent + 1) << c.path;
        // The reply that would have named the new room was lost, so the client holds none even
        // after the create.
        EXPECT_TRUE(fresh.room().is_empty()) << c.path;
        server.faults().clear();
    }
}

TEST_F(NetworkWire, EveryStatusWithABodyIsAnAnswerOnBothChannels)
{
    seat_in_room(*net);
    // 300 and 302 name no target here, and 407 is a code HTTP libraries tend to handle themselves;
    // each must still reach the caller with its body.
    for (int status : { 300, 302, 400, 407, 418, 451 }) {
        const QString text = QString::fromUtf8("خطای آزمایشی %1").arg(status);
        server.faults().add("/api/me", Fault::with_status(status));
        const ApiReply once = finish(net->api(Network::ME_PATH));
        EXPECT_EQ(once.status, status);
        EXPECT_EQ(once.error, text) << status;
        EXPECT_TRUE(once.has_body) << status;

        server.faults().add("/api/action", Fault::with_status(status));
        const ApiReply action = finish(net->action("ready"));
        EXPECT_EQ(action.status, status);
        EXPECT_EQ(action.error, text) << status;
        // A refused action is only an answer: it costs neither the stream nor the held room.
        EXPECT_TRUE(net->connected()) << status;
        EXPECT_FALSE(net->room().is_empty()) << status;
    }
    // A move that names where to is the one 3xx refused as a redirect.
    server.faults().add("/api/me", Fault::of(Fault::Kind::redirect));
    // The redirect is not followed, and the caller sees no 3xx: it reads like a lost reply.
    const ApiReply moved = finish(net->api(Network::ME_PATH));
    EXPECT_EQ(moved.status, 0);
    EXPECT_EQ(moved.error, NO_REPLY);
}

// A timer that rounds its end to a round fraction of a second would end a
// request early or late by up to a twentieth of its length; wherever in a
// second a request starts, its deadline is its deadline.
TEST_F(NetworkWire, ARequestEndsAtItsDeadline)
{
    ASSERT_TRUE(sign_in(*net).ok);
    constexpr int DEADLINE_MS = 1000;
    net->set_request_deadline_ms(DEADLINE_MS);
    // Milliseconds into the current second of the steady clock, which a change of the wall clock
    // does not move: 1234567 gives 567.
    const auto second_fraction = [] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch()).count() % 1000;
    };
    // Ends at .120 and .270 lie on no tenth or quarter of a second, so rounding to either would
    // shift them.
    for (int phase : { 120, 270 }) {
        server.faults().add("/api/me", Fault::delayed(3 * DEADLINE_MS));
        // Spins instead of sleeping, because a sleep could step over the one millisecond it waits
        // for; a miss costs another full second.
        while (second_fraction() != phase) {
        }
        QElapsedTimer elapsed;
        elapsed.start();
        auto slow = net->api(Network::ME_PATH);
        ASSERT_TRUE(settle([&] { return slow.isReady(); }));
        // Read before the result is unpacked, so only the request itself is timed.
        const qint64 took = elapsed.elapsed();
        const ApiReply reply = QCoro::waitFor(slow);
        EXPECT_EQ(reply.status, 0) << phase;
        EXPECT_EQ(reply.error, NO_REPLY) << phase;
        EXPECT_GE(took, DEADLINE_MS) << phase;
        // A twentieth of 1000 ms is 50, so an end rounded that late breaks the 40 ms allowance,
        // and one rounded early breaks the lower bound above.
        EXPECT_LT(took, DEADLINE_MS + 40) << phase;
    }
}

// A new session cookie on an answer while seated is taken and stored; the
// room stays held though the session it came with may know no room.
TEST_F(NetworkWire, ANewCookieWhileSeatedKeepsTheRoom)
{
    seat_in_room(*net);
    const QString room_id = net->room().room_id();
    const QString old_cookie = net->cookie();
    const int generation = net->generation();
    const int reads = server.requests_to("/api/me");
    server.faults().add("/api/action", Fault::of(Fault::Kind::fresh_session_cookie));
    const ApiReply reply = finish(net->action("ready"));
    ASSERT_TRUE(reply.ok) << reply.error.toStdString();
    EXPECT_NE(net->cookie(), old_cookie);
    EXPECT_TRUE(Network::valid_cookie(net->cookie()));
    EXPECT_EQ(net->generation(), generation + 1);
    // 300 ms of frames in which a re-read of the account or a reopened stream would show; the
    // false result is expected.
    settle([] { return false; }, 300);
    EXPECT_EQ(net->room().room_id(), room_id);
    EXPECT_EQ(server.requests_to("/api/me"), reads);
    // The room is kept, but no stream is asked for under the new session, hence the offline text.
    EXPECT_FALSE(net->wants_stream());
    EXPECT_EQ(net->state_text(), QString::fromUtf8("آفلاین"));
}

TEST_F(NetworkWire, AnEndOfRestrictionBeyondAnyDateReadsAsUntilLifted)
{
    ASSERT_TRUE(sign_in(*net).ok);
    // About 7e22, far above the 9.2e18 a qint64 can hold, so turning it into an integer unchecked
    // would be undefined.
    const QJsonObject ban { { "ban", QJsonObject { { "active", true }, { "until", 70000399999999999990000.0 } } } };
    server.faults().add("/api/me", Fault::with_status(403, QJsonObject { { "moderation", ban } }));
    EXPECT_EQ(finish(net->api(Network::ME_PATH)).status, 403);
    const QJsonObject held = net->account().profile().value("moderation").toObject();
    // The profile takes the record from a refused answer too, and keeps the number as sent; the
    // limit is applied only when the text is made.
    ASSERT_EQ(held, ban);
    EXPECT_EQ(Network::moderation_text(held), QString::fromUtf8("ورود به بازی تازه محدود شده؛ تا رفع محدودیت توسط پشتیبانی"));
}

TEST(NetworkRecords, EndsOfRestrictionOutsideTheCalendarReadAsUntilLifted)
{
    const qint64 now = 1'700'000'000'000;
    const QString lifted = QString::fromUtf8("ارسال پیام محدود شده؛ تا رفع محدودیت توسط پشتیبانی");
    struct Case {
        double until;
        // Seconds added to UTC before the date is written.
        int offset;
        QString text;
    };
    // The first two exceed a qint64, the third fits but lies far past year 9999. 253402300799000
    // is the last second of 9999 in UTC: an offset of 3600 tips it into year 10000, an offset of 0
    // still gives a date. The last is 22:19:20 UTC, which less 7200 seconds reads 20:19:20.
    const QList<Case> cases {
        { 70000399999999999990000.0, 0, lifted },
        { 9223372036854775807000.0, 3600, lifted },
        { 9223372036854775.0, -3600, lifted },
        { 253402300799000.0, 3600, lifted },
        { 253402300799000.0, 0, QString::fromUtf8("ارسال پیام محدود شده؛ تا 9999-12-31 23:59:59 (ساعت دستگاه)") },
        { 1'700'000'360'000.0, -7200, QString::fromUtf8("ارسال پیام محدود شده؛ تا 2023-11-14 20:19:20 (ساعت دستگاه)") },
    };
    for (const Case& c : cases) {
        const QJsonObject state { { "mute", QJsonObject { { "active", true }, { "until", c.until } } } };
        EXPECT_EQ(ModerationState::text(state, now, c.offset), c.text) << c.until << " " << c.offset;
    }
}

// The stream brings again the revision an action's reply brought first:
// that copy is dropped before it is read, and only a newer one is read.
TEST_F(NetworkWire, TheStreamsCopyOfTheHeldRevisionIsDroppedUnread)
{
    seat_in_room(*net);
    int handed_on = 0;
    QObject::connect(net.get(), &Network::room_changed, [&](const RoomSnapshot&, bool) { ++handed_on; });
    // Room, revision and turn stand in front, then the JSON breaks off inside the players list. A
    // full parse must fail, so a copy that passes quietly was judged by its front alone. The blank
    // line ends the event.
    const auto copy_of = [&](qint64 revision) {
        return "data: {\"roomId\":\"" + net->room().room_id().toUtf8() + "\",\"revision\":" + QByteArray::number(revision) + ",\"turn\":\""
            + net->room().turn().toUtf8() + "\",\"players\":[unread\n\n";
    };
    server.send_raw_event(account_of(*net), copy_of(net->room().revision()));
    settle([] { return false; }, 200);
    EXPECT_TRUE(net->connected());
    EXPECT_EQ(net->state_text(), QString::fromUtf8("متصل"));
    EXPECT_EQ(handed_on, 0);

    // One revision higher, the same broken text has to be read, and the failure closes the stream;
    // this shows that the first copy would have failed as well, had it been parsed.
    server.send_raw_event(account_of(*net), copy_of(net->room().revision() + 1));
    ASSERT_TRUE(settle([&] { return !net->connected(); }));
    EXPECT_EQ(net->state_text(), QString::fromUtf8("وضعیت بازی خوانده نشد؛ اتصال دوباره…"));
    EXPECT_EQ(handed_on, 0);
}

// Opening the stream opens the action channel ahead, so the first action
// finds its connection warm.
TEST_F(NetworkWire, TheFirstActionFindsItsConnectionOpen)
{
    seat_in_room(*net);
    settle([] { return false; }, 200);
    // Taken after a quiet stretch, so that a connection opened ahead is already counted; either
    // action opening one of its own would raise the number.
    const int opened = server.connections_accepted();
    ASSERT_TRUE(finish(net->action("ready")).ok);
    ASSERT_TRUE(finish(net->action("ready")).ok);
    EXPECT_EQ(server.connections_accepted(), opened);
}
