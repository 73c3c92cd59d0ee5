/*
 * Checks how a client gains, keeps, stores and loses its session, and what callers see when a
 * request is refused or its reply is damaged. The first tests call static rules on addresses,
 * cookies, new games and moderation text without any server. The rest run on the fixture, where a
 * fault is put on a path before the request that should meet it. Later requests build on the
 * session held from an earlier sign-in, so the order of steps inside a test matters. Clients of
 * one test share the user folder, which is how a second client finds the session that the first
 * one stored.
 */
#include "network_fixture.h"
#include "room_samples.h"

#include "online/moderation_state.h"
#include "platform/system/key_file.h"

#include <QFile>

TEST(NetworkStatics, ValidUrl)
{
    const QList<QPair<const char*, bool>> cases {
        { "https://game.example.org", true },
        { "https://game.example.org:8443", true },
        { "https://game.example.org/api", false },
        { "https://game.example.org/", false },
        { "https://user@game.example.org", false },
        { "https://game.example.org:0", false },
        { "https://game.example.org:65536", false },
        { "https://game.example.org:123456", false },
        { "ftp://game.example.org", false },
        { "http://localhost", true },
        { "http://LOCALHOST:8080", true },
        { "http://127.0.0.1:9000", true },
        { "http://127.0.0.2", false },
        { "http://192.168.1.20", true },
        { "http://192.168.1.20:8080", true },
        { "http://172.31.0.5", true },
        { "http://172.16.0.1", true },
        { "http://10.0.0.7", true },
        { "http://172.32.0.5", false },
        { "http://192.169.1.20", false },
        { "http://10.0.0.256", false },
        { "http://10.0.0", false },
        { "http://game.example.org", false },
        { "", false },
        { "https://game.example.org\n", false },
        { "http://localhost\n", false },
    };
    for (const auto& [text, valid] : cases)
        EXPECT_EQ(Network::valid_url(QString::fromLatin1(text)), valid) << text;
}

TEST(NetworkStatics, ValidCookieAndNewGameGate)
{
    // The value must be exactly 48 characters; uppercase, one character fewer, one more, another
    // name and a trailing newline each make it invalid.
    const QString hex(48, QLatin1Char('a'));
    EXPECT_TRUE(Network::valid_cookie("tirva_sid=" + hex));
    EXPECT_FALSE(Network::valid_cookie("tirva_sid=" + QString(48, QLatin1Char('A'))));
    EXPECT_FALSE(Network::valid_cookie("tirva_sid=" + QString(47, QLatin1Char('a'))));
    EXPECT_FALSE(Network::valid_cookie("tirva_sid=" + hex + "0"));
    EXPECT_FALSE(Network::valid_cookie("other=" + hex));
    EXPECT_FALSE(Network::valid_cookie("tirva_sid=" + hex + "\n"));

    const QJsonObject ready { { "type", "ready" } };
    // An empty object and no body at all are different: with the body the create path starts a
    // game, without it the same path does not.
    EXPECT_TRUE(Network::starts_new_game("/api/create", QJsonObject()));
    EXPECT_FALSE(Network::starts_new_game("/api/create", std::nullopt));
    EXPECT_TRUE(Network::starts_new_game("/api/social/invite/accept", QJsonObject()));
    // The same "ready" action counts as a new game only by the phase it is sent in: from the
    // results it opens another match, in the lobby it belongs to the one being prepared.
    EXPECT_FALSE(Network::starts_new_game("/api/action", ready, "lobby"));
    EXPECT_TRUE(Network::starts_new_game("/api/action", ready, "results"));
    EXPECT_FALSE(Network::starts_new_game("/api/action", QJsonObject { { "type", "roll" } }, "playing"));
}

TEST(NetworkStatics, ModerationText)
{
    // This instant is 2023-11-14 22:13:20 UTC, which the expected time below is worked out from.
    const qint64 now = 1'700'000'000'000;
    // An "until" of 0 on an active ban means no end time, so the text names support instead of a
    // date. The mute ran out a second before now and leaves no trace in the text, although its
    // "active" flag is still true.
    const QJsonObject state {
        { "ban", QJsonObject { { "active", true }, { "until", 0 }, { "reason", "spam" } } },
        { "mute", QJsonObject { { "active", true }, { "until", double(now - 1000) } } },
    };
    EXPECT_EQ(ModerationState::text(state, now, 0), QString::fromUtf8("ورود به بازی تازه محدود شده؛ تا رفع محدودیت توسط پشتیبانی · دلیل: spam"));
    const QJsonObject timed { { "mute", QJsonObject { { "active", true }, { "until", double(now + 3600'000) } } } };
    // The last argument is an offset in seconds. One hour of mute gives 23:13:20 UTC, and 3600
    // seconds of offset carry it over midnight to 00:13:20 on the 15th.
    EXPECT_EQ(ModerationState::text(timed, now, 3600), QString::fromUtf8("ارسال پیام محدود شده؛ تا 2023-11-15 00:13:20 (ساعت دستگاه)"));
    // The flag has to be a JSON boolean; the string "true" does not restrict anyone.
    EXPECT_FALSE(ModerationState::restriction_active(QJsonObject { { "active", "true" } }, now));
}

using NetworkSession = NetworkFixture;

TEST_F(NetworkSession, GuestSessionIsHeldAndStoredOwnerOnly)
{
    int states = 0;
    QObject::connect(net.get(), &Network::state_changed, [&] { ++states; });
    const ApiReply reply = sign_in(*net);
    ASSERT_TRUE(reply.ok) << reply.error.toStdString();
    EXPECT_TRUE(Network::valid_cookie(net->cookie()));
    EXPECT_EQ(net->state_text(), QString::fromUtf8("آمادهٔ ساخت یا ورود به اتاق"));
    EXPECT_GE(states, 2);
    const ServerRequest& sent = server.requests().last();
    EXPECT_EQ(sent.target, "/api/me?supportsSnakes=1&supportsPaidTeams=1");
    EXPECT_EQ(sent.header("x-dorvak-platform"), "android");
    EXPECT_EQ(sent.header("x-dorvak-version-code"), "0");

    const QString path = net->identity_path();
    EXPECT_TRUE(QFileInfo(path).fileName().startsWith("online-"));
    // Between "online-" and ".cfg" stand exactly 24 characters, whatever the length of the address
    // or profile.
    EXPECT_EQ(QFileInfo(path).fileName().size(), QString("online-.cfg").size() + 24);
    KeyFile file;
    ASSERT_EQ(file.load(path), KeyFile::Status::Ok);
    EXPECT_EQ(file.string_value("session", "cookie"), net->cookie());
    // The mask picks the read and write bits of group and others, and none of them may be set; the
    // owner's own bits are not checked.
    EXPECT_EQ(QFile::permissions(path) & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup | QFileDevice::WriteOther), QFileDevice::Permissions());

    // A second client of the same profile takes the stored session.
    Network& again = another("again");
    // valid_url refuses a trailing slash, so login has to normalise the address first, and it must
    // arrive at the same file as before. The last argument forbids making a new guest, so success
    // here means the stored cookie was found.
    ASSERT_TRUE(finish(again.login(server.origin() + "/", "player", true)).ok);
    EXPECT_EQ(again.cookie(), net->cookie());
    EXPECT_EQ(server.service().account_count(), 1);
}

TEST_F(NetworkSession, AnUnreadableSessionFileIsNeverReplaced)
{
    ASSERT_TRUE(sign_in(*net).ok);
    const QString path = net->identity_path();
    // The section header and the quoted value are both left open, so the file exists but cannot be
    // parsed.
    const QByteArray broken = "[session\ncookie=\"tirva_sid=";
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(broken);
    }
    Network& again = another("again");
    ASSERT_TRUE(finish(again.login(server.origin(), "player")).ok);
    EXPECT_NE(again.cookie(), net->cookie()) << "the unreadable file gave no cookie, so a new guest came";
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The new guest's cookie lives in memory only. Writing it here would destroy whatever might
    // still be recovered from the damaged file.
    EXPECT_EQ(file.readAll(), broken);
}

TEST_F(NetworkSession, ExistingOnlyWithoutCookieSendsNothing)
{
    // With existing_only set and no stored cookie for the profile, login answers 401 by itself;
    // the empty request list shows that the server was not asked.
    const ApiReply reply = finish(net->login(server.origin(), "fresh", true));
    EXPECT_FALSE(reply.ok);
    EXPECT_EQ(reply.status, 401);
    EXPECT_EQ(reply.error, QString::fromUtf8("برای شروع، نسخهٔ تازهٔ دورواک را نصب کن."));
    EXPECT_TRUE(server.requests().isEmpty());

    const ApiReply bad = finish(net->login("http://example.org"));
    EXPECT_EQ(bad.status, 0);
    EXPECT_EQ(bad.error, QString::fromUtf8("نشانی معتبر HTTPS بنویس؛ HTTP فقط برای شبکهٔ محلی است."));
    // The refused address does not replace the one taken by the login before it.
    EXPECT_TRUE(net->base_url().startsWith("http://127.0.0.1"));
}

TEST_F(NetworkSession, NonJsonSuccessIsStatusZeroAndTakesNoCookie)
{
    server.faults().add("/api/me", Fault::of(Fault::Kind::non_json));
    const ApiReply reply = sign_in(*net);
    EXPECT_FALSE(reply.ok);
    // The transport succeeded, but a body that is not JSON cannot be trusted as an answer, so the
    // status is reported as 0 rather than the server's success code. Nothing from such a reply is
    // kept: no cookie in memory and no session file.
    EXPECT_EQ(reply.status, 0);
    EXPECT_EQ(reply.error, QString::fromUtf8("پاسخ کامل نرسید؛ وضعیت بازی دوباره دریافت می‌شود."));
    EXPECT_TRUE(net->cookie().isEmpty());
    EXPECT_EQ(net->state_text(), QString::fromUtf8("اتصال برقرار نشد"));
    EXPECT_FALSE(QFile::exists(net->identity_path()));
}

TEST_F(NetworkSession, MalformedCookiesAreIgnored)
{
    ASSERT_TRUE(sign_in(*net).ok);
    const QString held = net->cookie();
    const int generation = net->generation();
    // An uppercase value, a value one character short and an empty one. Each request still
    // succeeds, and neither the held cookie nor the generation moves, so a bad header does not end
    // the session.
    for (const QByteArray& bad : { "tirva_sid=" + QByteArray(48, 'A'), "tirva_sid=" + QByteArray(47, 'a'), QByteArray("tirva_sid=; Path=/") }) {
        server.faults().add("/api/me", Fault::set_cookie(bad));
        ASSERT_TRUE(finish(net->api(Network::ME_PATH)).ok);
        EXPECT_EQ(net->cookie(), held);
        EXPECT_EQ(net->generation(), generation);
    }
}

TEST_F(NetworkSession, RefusalsCarryTheServersTextPolicyAndModeration)
{
    ASSERT_TRUE(sign_in(*net).ok);
    QList<QJsonObject> policies;
    QObject::connect(net.get(), &Network::android_update_required, [&](const QJsonObject& p) { policies.append(p); });
    const QJsonObject policy { { "schemaVersion", 1 }, { "mode", "required" } };
    server.faults().add("/api/me", Fault::with_status(426, QJsonObject { { "error", "به‌روز کن" }, { "updatePolicy", policy } }));
    const ApiReply update = finish(net->api(Network::ME_PATH));
    EXPECT_EQ(update.status, 426);
    EXPECT_EQ(update.error, QString::fromUtf8("به‌روز کن"));
    ASSERT_EQ(policies.size(), 1);
    // The policy reaches listeners as the server sent it, once, in addition to the error text of
    // the reply.
    EXPECT_EQ(policies.first(), policy);

    // This refusal has no "error" text; its moderation block is copied into the held profile, so
    // the account knows of the ban without another request.
    const QJsonObject ban { { "ban", QJsonObject { { "active", true }, { "until", QJsonValue::Null } } } };
    server.faults().add("/api/me", Fault::with_status(403, QJsonObject { { "moderation", ban } }));
    const ApiReply refused = finish(net->api(Network::ME_PATH));
    EXPECT_EQ(refused.status, 403);
    EXPECT_EQ(net->account().profile().value("moderation").toObject(), ban);

    for (int status : { 401, 404, 409, 429, 503 }) {
        // A null "error" counts as missing, so the general text is shown for each of these
        // statuses.
        server.faults().add("/api/me", Fault::with_status(status, QJsonObject { { "error", QJsonValue(QJsonValue::Null) } }));
        const ApiReply reply = finish(net->api(Network::ME_PATH));
        EXPECT_EQ(reply.status, status);
        EXPECT_EQ(reply.error, QString::fromUtf8("درخواست انجام نشد.")) << status;
    }
    const int before = int(server.requests().size());
    // The guard stands in front of requests that start a new game. When it returns false the
    // client answers 426 itself, and the unchanged request count shows that nothing left it.
    net->set_entry_guard([] { return false; });
    const ApiReply gated = finish(net->api("/api/create", QJsonObject()));
    EXPECT_EQ(gated.status, 426);
    EXPECT_EQ(int(server.requests().size()), before);
}

TEST_F(NetworkSession, NewCookieShutsTheOldSessionDown)
{
    ASSERT_TRUE(sign_in(*net).ok);
    const QString old_cookie = net->cookie();
    // The delay has to outlast the ping and the renewal below; otherwise the slow request would
    // finish normally before its session is replaced.
    server.faults().add("/api/me", Fault::delayed(300));
    auto slow = net->api(Network::ME_PATH);
    // The sign-in was the first request to this path. Waiting for the second makes sure that the
    // slow call has met the delay before another fault is put on the same path.
    ASSERT_TRUE(settle([&] { return server.requests_to("/api/me") == 2; }));
    server.faults().add("/api/ping", Fault::of(Fault::Kind::rotate_cookie));
    const int generation = net->generation();
    const ApiReply rotated = finish(net->api("/api/ping", QJsonObject()));
    EXPECT_EQ(rotated.status, 404);
    // The ping failed (no room), so its cookie was not taken.
    EXPECT_EQ(net->cookie(), old_cookie);

    server.faults().add("/api/me", Fault::of(Fault::Kind::rotate_cookie));
    const ApiReply renewed = finish(net->api(Network::ME_PATH));
    EXPECT_TRUE(renewed.ok);
    EXPECT_NE(net->cookie(), old_cookie);
    // Taking a different cookie starts a new generation, and requests begun under the old one are
    // dropped with status 0, so a late answer cannot write into the new session.
    EXPECT_EQ(net->generation(), generation + 1);
    const ApiReply dropped = finish(slow);
    EXPECT_EQ(dropped.status, 0);
    EXPECT_EQ(dropped.error, QString::fromUtf8("درخواست قبلی لغو شد."));
}

TEST_F(NetworkSession, CookieNeverReachesTheLog)
{
    // The handler is a plain function pointer, so its lambda may capture nothing and the list has
    // to be static. It is cleared because it would otherwise keep lines from an earlier run in the
    // same process.
    static QStringList lines;
    lines.clear();
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) { lines.append(text); });
    seat_in_room(*net);
    // Three lost replies push the action through its failure handling, where messages are likely
    // to be logged.
    server.faults().add("/api/action", Fault::of(Fault::Kind::drop_reply), 3);
    finish(net->action("roll"));
    // The earlier handler goes back before the checks, so their own output is not collected into
    // the list being searched.
    qInstallMessageHandler(previous);
    const QString secret = net->cookie().mid(10);
    for (const QString& line : lines)
        EXPECT_FALSE(line.contains(secret)) << line.toStdString();
}

TEST_F(NetworkSession, SignInWithARoomAdoptsItAndOpensTheStream)
{
    QList<bool> replays;
    QObject::connect(net.get(), &Network::room_changed, [&](const RoomSnapshot&, bool replay) { replays.append(replay); });
    seat_in_room(*net);
    replays.clear();
    // A separate client with the same profile, so it reads the cookie that the first one stored
    // and enters as the same account.
    Network& again = another("player");
    QList<bool> again_replays;
    QObject::connect(&again, &Network::room_changed, [&](const RoomSnapshot&, bool replay) { again_replays.append(replay); });
    ASSERT_TRUE(finish(again.login(server.origin(), "player", true)).ok);
    EXPECT_EQ(again.room().room_id(), net->room().room_id());
    ASSERT_FALSE(again_replays.isEmpty());
    // A room found at sign-in is a state to catch up with, not something that just happened, so
    // its first delivery is marked as a replay.
    EXPECT_TRUE(again_replays.first());
    ASSERT_TRUE(settle([&] { return again.connected(); }));
}

TEST_F(NetworkSession, SignInWithAnIncompatibleRoomIsReadyWithoutIt)
{
    ASSERT_TRUE(sign_in(*net).ok);
    QStringList issues;
    QObject::connect(net.get(), &Network::issue, [&](const QString& text) { issues.append(text); });
    // The sample is a valid room except for its capacity of 5, which the client does not accept.
    QJsonObject account { { "profile", QJsonObject() }, { "room", RoomSamples::with(RoomSamples::ludo(), "capacity", 5) } };
    server.faults().add("/api/me", Fault::body(account));
    ASSERT_TRUE(sign_in(*net).ok);
    EXPECT_TRUE(net->room().is_empty());
    // The bad room costs one message and no more: the sign-in still succeeds, the room stays empty
    // and no stream is wanted.
    EXPECT_EQ(issues.size(), 1);
    EXPECT_EQ(net->state_text(), QString::fromUtf8("آمادهٔ ساخت یا ورود به اتاق"));
    EXPECT_FALSE(net->wants_stream());
}
