/*
 * Puts a client's action, stream and resync paths under faults injected at the contract server,
 * and checks that the player gets a fitting error while the room stays in step with the server.
 * Faults are queued before the request they should hit. Snapshots reach the client both as action
 * replies and over the event stream, and several tests delay one route to fix which arrives first.
 * Comparing revisions on both sides is how a test tells that nothing was lost.
 */
#include "network_fixture.h"
#include "room_samples.h"

#include <QJsonDocument>
#include <QSet>

namespace {

// NO_REPLY covers replies that are dropped, redirected, or wrong in length or encoding; NOT_WHOLE
// is for a body that is not JSON. Both come with status 0. UNSTEADY is the state text the client
// shows after either.
const QString NO_REPLY = QString::fromUtf8("پاسخ سرور نرسید؛ اینترنت و نشانی را بررسی کن.");
const QString NOT_WHOLE = QString::fromUtf8("پاسخ کامل نرسید؛ وضعیت بازی دوباره دریافت می‌شود.");
const QString UNSTEADY = QString::fromUtf8("ارتباط ناپایدار؛ در حال دریافت وضعیت…");

// Keeps the order of the requests and any repeats, so the last entry is the connection of the
// latest request to that path.
QList<int> connections_of(const ContractServer& server, const QByteArray& path)
{
    QList<int> out;
    for (const ServerRequest& request : server.requests()) {
        if (request.path() == path)
            out.append(request.connection);
    }
    return out;
}

}

class NetworkChannel : public NetworkFixture {
protected:
    ServerRoom* server_room() { return server.service().room(net->room().room_id()); }

    // After a failed action the stream comes back by itself; the room the
    // client holds is then the server's latest.
    void expect_nothing_lost(const char* name)
    {
        // Each round runs a frame of 1.0 and then waits for a connection or for a planned retry,
        // whichever comes first. Stopping at a planned retry lets the next round's frame move time
        // on; 40 rounds is the limit.
        for (int i = 0; i < 40 && !net->connected(); ++i) {
            frame(1.0);
            settle([&] { return net->connected() || net->retry_at() > 0; }, 2000);
        }
        ASSERT_TRUE(net->connected()) << name;
        // The server's room is tested for null first, since it may be gone or not yet known under
        // the client's id.
        ASSERT_TRUE(settle([&] { return server_room() && net->room().revision() == server_room()->revision(); })) << name;
    }
};

TEST_F(NetworkChannel, ActionsGoOverTheWarmConnectionAndASecondOneGoesAlone)
{
    seat_in_room(*net);
    // The delay keeps the first action in flight, so the second has to find another connection
    // instead of waiting its turn.
    server.faults().add("/api/action", Fault::delayed(300));
    auto first = net->action("ready");
    EXPECT_TRUE(net->action_client_busy());
    auto second = net->action("ready");
    const ApiReply second_reply = finish(second);
    const ApiReply first_reply = finish(first);
    // Both carried the same turn token: whichever the server took first wins.
    EXPECT_NE(first_reply.ok, second_reply.ok);
    // The loser gets 409 and the winner a lower success status, so the larger of the two is 409
    // whichever request won.
    EXPECT_EQ(std::max(first_reply.status, second_reply.status), 409);
    EXPECT_FALSE(net->action_client_busy());

    ASSERT_TRUE(finish(net->action("ready")).ok);
    const QList<int> used = connections_of(server, "/api/action");
    ASSERT_GE(used.size(), 3);
    EXPECT_GE(QSet<int>(used.begin(), used.end()).size(), 2);
    // The last action must reuse a connection seen earlier, which shows that it was kept open. The
    // check after it shows that actions stay off the connection that carries the event stream.
    EXPECT_TRUE(used.first(used.size() - 1).contains(used.last()));
    EXPECT_FALSE(used.contains(connections_of(server, "/api/events").value(0)));
}

TEST_F(NetworkChannel, GzipOutputLimitIsExact)
{
    seat_in_room(*net);
    // The limit is inclusive: a body padded to exactly BODY_LIMIT is accepted, and one byte more
    // is treated as if no reply had come, which also takes the stream down.
    server.faults().add("/api/action", Fault::padded_gzip(Network::BODY_LIMIT));
    const ApiReply fits = finish(net->action("ready"));
    ASSERT_TRUE(fits.ok) << fits.error.toStdString();
    EXPECT_EQ(net->room().revision(), server_room()->revision());

    server.faults().add("/api/action", Fault::padded_gzip(Network::BODY_LIMIT + 1));
    const ApiReply over = finish(net->action("ready"));
    EXPECT_EQ(over.status, 0);
    EXPECT_EQ(over.error, NO_REPLY);
    EXPECT_EQ(net->state_text(), UNSTEADY);
    EXPECT_FALSE(net->connected());
    expect_nothing_lost("gzip over the limit");
}

TEST_F(NetworkChannel, EveryFaultOfAnActionIsAClearErrorAndLosesNothing)
{
    seat_in_room(*net);
    QList<QJsonObject> policies;
    QObject::connect(net.get(), &Network::android_update_required, [&](const QJsonObject& p) { policies.append(p); });
    // A status of 0 means that no usable reply arrived; otherwise the server's own status and
    // error text must reach the caller unchanged.
    struct Case {
        const char* name;
        Fault fault;
        int times;
        int status;
        QString error;
    };
    const QJsonObject policy { { "mode", "required" } };
    const QList<Case> cases {
        { "401", Fault::with_status(401, { { "error", "نشست تمام شد." } }), 1, 401, QString::fromUtf8("نشست تمام شد.") },
        { "403", Fault::with_status(403), 1, 403, QString::fromUtf8("خطای آزمایشی 403") },
        { "404", Fault::with_status(404), 1, 404, QString::fromUtf8("خطای آزمایشی 404") },
        { "426", Fault::with_status(426, { { "updatePolicy", policy } }), 1, 426, QString::fromUtf8("خطای آزمایشی 426") },
        { "429", Fault::with_status(429), 1, 429, QString::fromUtf8("خطای آزمایشی 429") },
        { "503", Fault::with_status(503), 1, 503, QString::fromUtf8("خطای آزمایشی 503") },
        { "non-json", Fault::of(Fault::Kind::non_json), 1, 0, NOT_WHOLE },
        { "redirect", Fault::of(Fault::Kind::redirect), 1, 0, NO_REPLY },
        { "longer length", Fault::of(Fault::Kind::longer_declared_length), 1, 0, NO_REPLY },
        { "shorter length", Fault::of(Fault::Kind::shorter_declared_length), 1, 0, NO_REPLY },
        { "br", Fault::encoding("br"), 1, 0, NO_REPLY },
        { "doubled gzip", Fault::of(Fault::Kind::doubled_gzip), 1, 0, NO_REPLY },
        { "dropped", Fault::of(Fault::Kind::drop_reply), 1, 0, NO_REPLY },
    };
    for (const Case& c : cases) {
        server.faults().add("/api/action", c.fault, c.times);
        const ApiReply reply = finish(net->action("ready"));
        // Clearing here keeps an unused fault from hitting a later case.
        server.faults().clear();
        EXPECT_FALSE(reply.ok) << c.name;
        EXPECT_EQ(reply.status, c.status) << c.name;
        EXPECT_EQ(reply.error, c.error) << c.name;
        EXPECT_EQ(net->room().is_empty(), false) << c.name;
        if (c.status == 0) {
            EXPECT_EQ(net->state_text(), UNSTEADY) << c.name;
        }
        // Besides checking the room, this brings the stream back, which the next case needs: a
        // ready action is refused locally while the stream is not connected.
        expect_nothing_lost(c.name);
    }
    // Exactly one entry means that the 426 case announced its policy once and no other case
    // announced any.
    EXPECT_EQ(policies, QList<QJsonObject> { policy });
}

TEST_F(NetworkChannel, ConflictResynchronisesAndARoomGoneOnTheServerEnds)
{
    seat_in_room(*net);
    // Counted beforehand so that the conflict can be shown to cause exactly one new fetch of the
    // account state.
    const int before = server.requests_to("/api/me");
    server.faults().add("/api/action", Fault::with_status(409));
    const ApiReply conflict = finish(net->action("ready"));
    EXPECT_EQ(conflict.status, 409);
    EXPECT_EQ(conflict.error, QString::fromUtf8("خطای آزمایشی 409"));
    EXPECT_EQ(server.requests_to("/api/me"), before + 1);
    EXPECT_EQ(net->room().revision(), server_room()->revision());

    // The same account leaves from another window; the next conflict finds no room.
    Network& other = another("player");
    const ApiReply signed_in = finish(other.login(server.origin(), "player", true));
    ASSERT_TRUE(signed_in.ok) << signed_in.status << signed_in.error.toStdString();
    // A heartbeat still out when the seat is gone would end the room first.
    ASSERT_TRUE(settle([&] { return other.connected() && server.requests_to("/api/ping") > 0 && !other.ping_busy(); }));
    const ApiReply left = finish(other.action("leave"));
    ASSERT_TRUE(left.ok) << left.status << left.error.toStdString();
    QList<bool> emptied;
    // Notes for each change whether the room was empty and flagged as replay; the last one must be
    // both, so listeners see the ending as a resync rather than as live play.
    QObject::connect(net.get(), &Network::room_changed, [&](const RoomSnapshot& s, bool replay) { emptied.append(s.is_empty() && replay); });
    server.faults().add("/api/action", Fault::with_status(409));
    finish(net->action("leave"));
    EXPECT_TRUE(net->room().is_empty());
    ASSERT_FALSE(emptied.isEmpty());
    EXPECT_TRUE(emptied.last());
    EXPECT_FALSE(net->wants_stream());
}

TEST_F(NetworkChannel, RollConfirmedByTheStreamFirstIsNotAppliedTwice)
{
    Network& guest = another("guest");
    seat_in_room(*net);
    ASSERT_TRUE(sign_in(guest, "guest").ok);
    // The code is typed in lower case with blanks around it. The server must still receive it
    // exactly as the room shows it, so the client tidies it before sending.
    ASSERT_TRUE(finish(guest.enter("join", "مهمان", "  " + net->room().code().toLower() + " ")).ok);
    for (const ServerRequest& request : server.requests()) {
        if (request.path() == "/api/join") {
            EXPECT_EQ(request.json().value("code").toString(), net->room().code());
        }
    }
    ASSERT_TRUE(settle([&] { return guest.connected(); }));
    // Each client is brought level before it acts, because an action carries the turn token of the
    // snapshot held, and a stale one would end in a conflict.
    ASSERT_TRUE(level(*net));
    ASSERT_TRUE(finish(net->action("ready")).ok);
    ASSERT_TRUE(level(guest));
    ASSERT_TRUE(finish(guest.action("ready")).ok);
    ASSERT_TRUE(level(*net) && level(guest));
    ASSERT_EQ(net->room().phase(), "playing");

    // Connected only after both players are ready, so that the count covers the roll alone.
    int handed_on = 0;
    QObject::connect(net.get(), &Network::room_changed, [&](const RoomSnapshot&, bool) { ++handed_on; });
    const qint64 origin = net->room().last_event_id();
    server.service().push_dice({ 3 });
    // Holding back the reply by 400 ms lets the stream deliver the roll first. The condition
    // passed with the action tells the client when that has happened, and the action then succeeds
    // without a reply body.
    server.faults().add("/api/action", Fault::delayed(400));
    auto roll = net->action("roll", {}, [&] { return net->room().last_event_id() > origin; });
    ASSERT_TRUE(settle([&] { return net->room().last_event_id() > origin; }));
    const ApiReply reply = finish(roll);
    EXPECT_TRUE(reply.ok);
    EXPECT_TRUE(reply.confirmed_by_event);
    EXPECT_FALSE(reply.has_body);
    EXPECT_EQ(handed_on, 1);
    EXPECT_EQ(net->room().history().last().die(), 3);
}

TEST_F(NetworkChannel, OneSnapshotByBothRoutesIsHandedOnOnce)
{
    seat_in_room(*net);
    QList<qint64> revisions;
    QObject::connect(net.get(), &Network::room_changed, [&](const RoomSnapshot& s, bool) { revisions.append(s.revision()); });
    // The push is held back by 150 ms, so the action's own reply comes first and the stream brings
    // the same snapshot later.
    server.set_push_delay_ms(150);
    ASSERT_TRUE(finish(net->action("ready")).ok);
    const qint64 revision = net->room().revision();
    // The condition never holds, so this simply lets 400 ms pass, long enough for the delayed push
    // to arrive and be recognised as already handed on.
    settle([&] { return false; }, 400);
    EXPECT_EQ(revisions, QList<qint64> { revision });
}

TEST_F(NetworkChannel, EntryRulesAndTheStreamGate)
{
    ASSERT_TRUE(sign_in(*net).ok);
    // Compared again after the four refused entries: an equal count proves that the client turned
    // them down itself without asking the server.
    const int sent = int(server.requests().size());
    const ApiReply team = finish(net->enter("create", "a", {}, 2, 4, "teams"));
    EXPECT_EQ(team.status, 400);
    EXPECT_EQ(team.error, QString::fromUtf8("میز تیمی به چهار بازیکن و نسخهٔ جدید سرور نیاز دارد."));
    EXPECT_EQ(finish(net->enter("create", "a", {}, 4, 4, "teams")).status, 400);
    EXPECT_EQ(finish(net->enter("create", "a", {}, 2, 4, "classic", "ludo", {}, "classic")).status, 400);
    // With its capabilities emptied, the client refuses even a plain create, since the quick mode
    // it would use is no longer offered.
    net->account().json()["capabilities"] = QJsonObject();
    const ApiReply slow = finish(net->enter("create", "a"));
    EXPECT_EQ(slow.error, QString::fromUtf8("حالت سریع روی سرور فعلی فعال نیست."));
    EXPECT_EQ(int(server.requests().size()), sent);
    EXPECT_EQ(finish(net->action("roll")).status, 404);

    // Signing in again loads the account afresh and undoes the emptied capabilities, without which
    // the create below would be refused.
    ASSERT_TRUE(sign_in(*net).ok);
    // Silent streams keep the client from ever counting as connected, so a ready action is held
    // back with status 0 while leaving is still let through.
    server.set_streams_silent(true);
    ASSERT_TRUE(finish(net->enter("create", "a")).ok);
    const ApiReply early = finish(net->action("ready"));
    EXPECT_EQ(early.status, 0);
    EXPECT_EQ(early.error, QString::fromUtf8("منتظر اتصال دوباره بمان."));
    // Leaving is sent while the stream is still opening; if the server ends
    // the stream first (no room any more), the room ends by that path.
    const ApiReply leave = finish(net->action("leave"));
    EXPECT_TRUE(leave.ok || leave.status == 0) << leave.status << leave.error.toStdString();
    EXPECT_EQ(server.service().room_of(account_of(*net)), nullptr);
    EXPECT_TRUE(net->room().is_empty());
}

TEST_F(NetworkChannel, IncompatibleNewRoomIsLeftAtOnce)
{
    ASSERT_TRUE(sign_in(*net).ok);
    // The server does create the room, but the client is handed a snapshot whose turn value it
    // cannot accept.
    server.faults().add("/api/create", Fault::body(RoomSamples::with(RoomSamples::ludo(), "turn", "short")));
    const ApiReply reply = finish(net->enter("create", "a"));
    EXPECT_EQ(reply.status, 400);
    EXPECT_EQ(reply.error, QString::fromUtf8("ساختار اتاق معتبر نیست؛ نسخهٔ بازی را به‌روز کن."));
    EXPECT_TRUE(net->room().is_empty());
    // Refusing the room locally is not enough, as the account would stay seated on the server. The
    // client therefore sends a bare leave, with no turn token since it never took up the snapshot.
    ASSERT_EQ(server.requests().last().path(), "/api/action");
    EXPECT_EQ(server.requests().last().json(), (QJsonObject { { "type", "leave" } }));
    EXPECT_EQ(server.service().room_of(account_of(*net)), nullptr);
}

TEST_F(NetworkChannel, NewCookieOnAnActionKeepsTheRoomAndItsReply)
{
    seat_in_room(*net);
    const QString old_cookie = net->cookie();
    const int generation = net->generation();
    server.faults().add("/api/action", Fault::of(Fault::Kind::rotate_cookie));
    const ApiReply reply = finish(net->action("ready"));
    ASSERT_TRUE(reply.ok) << reply.error.toStdString();
    EXPECT_FALSE(reply.confirmed_by_event);
    EXPECT_NE(net->cookie(), old_cookie);
    // The generation rises by exactly one with the new cookie, and the action's reply must still
    // count although it was sent under the old session.
    EXPECT_EQ(net->generation(), generation + 1);
    EXPECT_FALSE(net->room().is_empty());
    // At least, not equal: a newer snapshot may have been taken up since the reply.
    EXPECT_GE(net->room().revision(), RoomSnapshot(reply.body).revision());
    // The old session's stream was shut down with it; reconnecting opens
    // the room's stream under the new one.
    EXPECT_FALSE(net->wants_stream());
    net->reconnect();
    ASSERT_TRUE(settle([&] { return net->connected(); }));
    // A single stream shows that the one from the old session does not linger beside the new one.
    EXPECT_EQ(server.stream_count(account_of(*net)), 1);
    EXPECT_TRUE(finish(net->action("ready")).ok);
}
