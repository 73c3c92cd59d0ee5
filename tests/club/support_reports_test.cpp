/*
 * Checks the reports a player can file about a co-player or a chat line, from the choice of target
 * to what the server stores. Page tests use rooms built by hand, while tests that file a report
 * call seat_two for a real room with a second client. A report is opened with show_report, which
 * fills report_scope with the room and report_target with the seat or message; pressing the send
 * button then submits it. Server state is read directly through the contract server's service.
 */
#include "support_fixture.h"

#include "tools/contract_server/fault.h"

#include <QJsonArray>

namespace {

const QString SEND_REPORT = QStringLiteral("ارسال گزارش");
const QString LENGTH_NOTICE = QStringLiteral("توضیح گزارش باید بین ۵ تا ۲۴۰ حرف باشد.");
const QString REASON_NOTICE = QStringLiteral("توضیح را کوتاه\u200cتر کن تا همراه نوع گزارش حداکثر ۲۴۰ حرف باشد.");
const QString SENT_NOTICE = QStringLiteral("گزارشت ثبت شد؛ پشتیبانی آن را بررسی می\u200cکند.");
const QString HEADING = QStringLiteral("گزارش رفتار هم\u200cبازی");
const QString MY_SUPPORT = QStringLiteral("پشتیبانی و درخواست\u200cهای من");
const QString HINT = QStringLiteral("اگر به پیام مشخصی مربوط است، از دکمهٔ گزارش کنار همان پیام استفاده کن.");

// A seat as it appears in a room's player list, ready and connected; the tests vary just the name
// and the bot flag.
QJsonObject seat(const QString& name, bool bot = false)
{
    return QJsonObject { { "name", name }, { "ready", true }, { "connected", true }, { "bot", bot } };
}

// A four-seat room as the server sends it, this client on seat `you`.
RoomSnapshot room_of(const QJsonArray& players, int you = 0)
{
    // The capacity follows the number of entries, so an empty seat has to be passed as a null
    // entry. Passing -1 for you describes a room in which this client has no seat.
    return RoomSnapshot(QJsonObject { { "roomId", "room-9" }, { "code", "QWERTY" }, { "matchId", "room-9-1" },
        { "capacity", int(players.size()) }, { "players", players }, { "you", you }, { "phase", "playing" } });
}

}

class SupportReports : public SupportFixture {
protected:
    // The client and a second player seated in one room of the server.
    void seat_two()
    {
        ASSERT_TRUE(sign_in());
        auto made = net->enter(QStringLiteral("create"), QStringLiteral("میزبان"));
        ASSERT_TRUE(settle([&] { return made.isReady(); }));
        ASSERT_TRUE(QCoro::waitFor(made).ok);
        // The second player needs its own client, because a session belongs to one Network.
        guest = std::make_unique<Network>();
        auto guest_in = guest->login(server->origin(), QStringLiteral("guest"));
        ASSERT_TRUE(settle([&] { return guest_in.isReady(); }));
        // The room's code comes from the first client, so its create call has to be finished
        // before this line.
        auto joined = guest->enter(QStringLiteral("join"), QStringLiteral("سارا"), net->room().code());
        ASSERT_TRUE(settle([&] { return joined.isReady(); }));
        ASSERT_TRUE(QCoro::waitFor(joined).ok);
        // The finished join is the guest's reply; the first client hears of it separately. Tests
        // take their snapshot from that client, so they must not start before seat 1 shows the
        // guest. From here on this client is seat 0 and the guest seat 1.
        ASSERT_TRUE(settle([&] { return net->room().seat(1).name() == QStringLiteral("سارا"); }));
    }

    // The guest is destroyed while the server still exists; the base class then takes down the app
    // and the server. For tests that did not seat a guest the reset does nothing.
    void TearDown() override
    {
        guest.reset();
        SupportFixture::TearDown();
    }

    std::unique_ptr<Network> guest;
};

// The co-player list offers only other humans, each opening a report of that
// seat; with no other human it holds the heading, the support button and the
// hint alone.
TEST_F(SupportReports, CoPlayerListOffersOtherHumansOnly)
{
    ASSERT_TRUE(sign_in());
    // Sets the capability by hand on the signed-in account, because show_report_players opens the
    // support list without it.
    net->account().json().insert("capabilities", QJsonObject { { "moderationReports", true } });
    struct Case {
        const char* name;
        QJsonArray players;
        int you;
        QStringList buttons;
    };
    // In the first room seat 0 is the player, seat 2 a bot and seat 3 empty, which leaves one
    // button for seat 1. A player without a name gets a general word in place of one. With no own
    // seat nobody can be left out as oneself, so both humans are offered.
    const QList<Case> cases {
        { "own, human, bot, empty", { seat("من"), seat("سارا"), seat("ربات", true), QJsonValue::Null }, 0,
            { QStringLiteral("گزارش «سارا»") } },
        { "nameless seat", { seat(""), seat("من") }, 1, { QStringLiteral("گزارش «هم\u200cبازی»") } },
        { "no other human", { seat("من"), seat("ربات", true) }, 0, {} },
        { "own seat missing", { seat("الف"), seat("ب") }, -1, { QStringLiteral("گزارش «الف»"), QStringLiteral("گزارش «ب»") } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        support->show_report_players(room_of(c.players, c.you));
        ASSERT_TRUE(support->visible());
        // Comparing the whole page in order also catches a surplus button, such as one for the bot
        // or the player's own seat.
        EXPECT_EQ(texts(), QStringList { HEADING } + QStringList { MY_SUPPORT } + c.buttons + QStringList { HINT });
        // Showing the list does not open a report yet, so no room is held until a button is
        // pressed.
        EXPECT_TRUE(support->report_scope.isEmpty());
    }

    support->show_report_players(room_of({ seat("من"), seat("سارا"), seat("ربات", true) }));
    ASSERT_TRUE(press(QStringLiteral("گزارش «سارا»")));
    // The target is the seat's index in the room, 1, although this is the first report button on
    // the page.
    EXPECT_EQ(support->report_target, (QJsonObject { { "targetSeat", 1 } }));
    EXPECT_EQ(texts().value(0), QStringLiteral("گزارش هم\u200cبازی"));
}

TEST_F(SupportReports, WithoutTheCapabilityTheSupportListOpens)
{
    ASSERT_TRUE(sign_in());
    // The same call now leads to the support list, which is loaded from the server, hence the wait
    // before looking at its texts.
    net->account().json().insert("capabilities", QJsonObject { { "moderationReports", false } });
    support->show_report_players(room_of({ seat("من"), seat("سارا") }));
    ASSERT_TRUE(idle());
    EXPECT_TRUE(texts().contains(QStringLiteral("درخواست جدید")));
    EXPECT_FALSE(texts().contains(HEADING));
}

// A target that names no seat of the room, or a chat id below zero, is
// refused before anything is shown or sent.
TEST_F(SupportReports, TargetsOutsideTheRoomAreRefused)
{
    ASSERT_TRUE(sign_in());
    const RoomSnapshot room = room_of({ seat("من"), seat("سارا") });
    struct Case {
        const char* name;
        std::optional<qint64> message;
        int seat;
    };
    // The room has seats 0 and 1, so seat 2 is the first one outside. In the last case seat 1 is
    // valid, but the negative chat id is still refused and not quietly replaced by the seat.
    for (const Case& c : { Case { "neither", std::nullopt, -1 }, Case { "seat past the room", std::nullopt, 2 },
             Case { "negative chat id", -1, -1 }, Case { "negative chat id with a seat", -4, 1 } }) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(support->show_report(room, c.message, c.seat));
        EXPECT_FALSE(support->visible());
        // A refusal must leave no half-opened form: the panel stays closed and no room is held.
        EXPECT_TRUE(support->report_scope.isEmpty());
    }
    // Zero is a valid chat id, so the check has to ask for a negative number and not for a false
    // value.
    EXPECT_TRUE(support->show_report(room, 0));
    EXPECT_EQ(support->report_target, (QJsonObject { { "messageId", 0 } }));
    const int before = int(server->requests().size());
    type_message(QStringLiteral("پیام زشت بود"));
    ASSERT_TRUE(press(SEND_REPORT));
    // Only the sending is counted. The server does not know this hand-made room, so a stored
    // report cannot be expected here.
    EXPECT_EQ(int(server->requests().size()), before + 1);
}

// Reports of a co-player and of a chat line reach the server from a real
// room, each naming the room and one target only.
TEST_F(SupportReports, ReportsFromARoomReachTheServer)
{
    seat_two();
    // The same snapshot is used for both reports, so the room and code they carry can be compared
    // with it.
    const RoomSnapshot held = net->room();
    ASSERT_FALSE(held.code().isEmpty());
    support->show_report_players(held);
    ASSERT_TRUE(press(QStringLiteral("گزارش «سارا»")));
    // Picks the second kind of report. Its label goes in front of the description, joined with a
    // colon, as the stored reason shows below; the spaces typed around the text are gone there.
    support->report_reason->select(1);
    type_message(QStringLiteral("  تاس را عمداً دیر می\u200cاندازد.  "));
    ASSERT_TRUE(press(SEND_REPORT));
    EXPECT_EQ(support->notice->text(), SENT_NOTICE);
    ASSERT_EQ(server->service().moderation().reports().size(), 1);
    const QJsonObject seat_report = server->service().moderation().reports().last().body;
    EXPECT_EQ(seat_report.value("targetSeat").toInt(-1), 1);
    // A report names a seat or a message, not both; the server refuses one with both.
    EXPECT_FALSE(seat_report.contains("messageId"));
    EXPECT_EQ(seat_report.value("roomId").toString(), held.room_id());
    EXPECT_EQ(seat_report.value("roomCode").toString(), held.code());
    // The key has to be present with a JSON null. A missing key would be undefined in Qt, and
    // isNull would then be false.
    EXPECT_TRUE(seat_report.value("matchId").isNull()) << "a lobby has no match yet";
    EXPECT_EQ(seat_report.value("reason").toString(), QStringLiteral("رفتار مشکوک: تاس را عمداً دیر می\u200cاندازد."));
    EXPECT_EQ(seat_report.value("requestId").toString().size(), 32);
    EXPECT_TRUE(texts().contains(QStringLiteral("با تشکر؛ ثبت گزارش نتیجهٔ بازی را تغییر نمی\u200cدهد. گزارش تکراری نفرست.")));
    // A successful report gives up its room, so the form cannot be sent a second time.
    EXPECT_TRUE(support->report_scope.isEmpty());

    // This is the room's first chat line and gets the id 1, which the next line reports.
    server->service().talk().post_line(held.room_id(), 1, QStringLiteral("ناسزا"), 0);
    ASSERT_TRUE(support->show_report(held, 1));
    type_message(QStringLiteral("ناسزا در گفتگو"));
    ASSERT_TRUE(press(SEND_REPORT));
    ASSERT_EQ(server->service().moderation().reports().size(), 2);
    const QJsonObject line_report = server->service().moderation().reports().last().body;
    EXPECT_EQ(line_report.value("messageId").toInt(-1), 1);
    EXPECT_FALSE(line_report.contains("targetSeat"));
    // The reason list was not touched for this new form, so the first kind is used and the choice
    // made in the earlier report did not stay.
    EXPECT_EQ(line_report.value("reason").toString(), QStringLiteral("توهین یا آزار: ناسزا در گفتگو"));

    ASSERT_TRUE(press(QStringLiteral("برگشت به بازی")));
    EXPECT_FALSE(support->visible());
}

// The description's limits, then the whole reason's: with the first reason's
// 15-character prefix, 225 characters fit and 226 do not.
TEST_F(SupportReports, DescriptionLimits)
{
    seat_two();
    struct Case {
        int reason;
        int length;
        QString notice;
    };
    // A description must have 5 to 240 characters, and the label plus description at most 240. For
    // reason 0 that is 15 + 225 = 240; for reason 2 the label takes 11, so 229 fits and 230 gives
    // 241. A description of 240 passes the first limit and fails the second, while 241 fails the
    // first already, which is why its notice differs.
    const QList<Case> cases {
        { 0, 4, LENGTH_NOTICE }, { 0, 5, SENT_NOTICE }, { 0, 225, SENT_NOTICE }, { 0, 226, REASON_NOTICE },
        { 0, 240, REASON_NOTICE }, { 0, 241, LENGTH_NOTICE }, { 2, 229, SENT_NOTICE }, { 2, 230, REASON_NOTICE },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.reason << " / " << c.length);
        // The form is opened anew for each case, because a sent report closes the one before.
        ASSERT_TRUE(support->show_report(net->room(), std::nullopt, 1));
        support->report_reason->select(c.reason);
        // The spaces on both sides must not count. Otherwise the 4-character case would have 6 and
        // pass, and 225 would come to 242 with its label and fail.
        type_message(QStringLiteral(" ") + QString(c.length, QChar(u'ن')) + QStringLiteral(" "));
        const int before = int(server->service().moderation().reports().size());
        ASSERT_TRUE(press(SEND_REPORT));
        EXPECT_EQ(support->notice->text(), c.notice);
        // Reports of earlier cases stay on the server, so the difference is compared and not the
        // total.
        EXPECT_EQ(int(server->service().moderation().reports().size()) - before, c.notice == SENT_NOTICE ? 1 : 0);
        // After a refusal the player's text is still in the field, ready to be shortened or
        // extended.
        if (c.notice != SENT_NOTICE) {
            EXPECT_EQ(support->message->text().trimmed().size(), c.length);
        }
    }
}

// A refusal keeps the form and its request id; the retry is recognised by
// the server. A form whose room was left behind (the list shown in between)
// sends nothing.
TEST_F(SupportReports, RefusalsKeepTheFormAndItsRequestId)
{
    seat_two();
    const RoomSnapshot held = net->room();
    ASSERT_TRUE(support->show_report(held, std::nullopt, 1));
    type_message(QStringLiteral("بد رفتاری کرد"));
    // The fault answers one request with a 503 and the server's own error text, which the screen
    // has to show as it is. The next press gets through.
    server->faults().add("/api/moderation/report",
        Fault::with_status(503, QJsonObject { { "error", QStringLiteral("بررسی گزارش\u200cها موقتاً بسته است.") } }));
    ASSERT_TRUE(press(SEND_REPORT));
    EXPECT_EQ(support->notice->text(), QStringLiteral("بررسی گزارش\u200cها موقتاً بسته است."));
    ASSERT_NE(support->message, nullptr);
    EXPECT_EQ(support->message->text(), QStringLiteral("بد رفتاری کرد"));
    // The refused request is in the server's log too, so its id can be read from there.
    const QString first = last_body("/api/moderation/report").value("requestId").toString();

    ASSERT_TRUE(press(SEND_REPORT));
    EXPECT_EQ(support->notice->text(), SENT_NOTICE);
    // Keeping the id is what lets the server tell a retry from a second report. A new id for each
    // press could file the same complaint twice when only the reply was lost.
    EXPECT_EQ(last_body("/api/moderation/report").value("requestId").toString(), first);
    ASSERT_EQ(server->service().moderation().reports().size(), 1);
    // Sent again, as after a lost reply: the server knows it already.
    auto again = net->api(QStringLiteral("/api/moderation/report"), last_body("/api/moderation/report"));
    ASSERT_TRUE(settle([&] { return again.isReady(); }));
    // The repeated body is answered as a duplicate and the number of stored reports stays at one.
    EXPECT_TRUE(QCoro::waitFor(again).body.value("duplicate").toBool());
    EXPECT_EQ(server->service().moderation().reports().size(), 1);

    // The form's room stays the one it was opened for.
    ASSERT_TRUE(support->show_report(held, std::nullopt, 1));
    EXPECT_EQ(support->report_scope.value("roomCode").toString(), held.code());

    // The list drops the form; its submit button, had it stayed, sends nothing.
    auto stale_submit = [this] { support->submit_report(); };
    // Going to the list leaves the form opened just above. The request count is taken after this
    // press has settled, so loading the list is not counted.
    ASSERT_TRUE(press(QStringLiteral("درخواست\u200cها")));
    const int before = int(server->requests().size());
    // Calls the submit method directly, since its button is no longer on the page. Without a held
    // room it has to return before sending.
    stale_submit();
    ASSERT_TRUE(idle());
    EXPECT_EQ(int(server->requests().size()), before);
}

// The server's own refusals, each a Persian error with its status.
TEST_F(SupportReports, ServerRefusesReportsItCannotPlace)
{
    seat_two();
    // Chat ids follow the order of posting: the guest's line is 1 and this client's own line is 2.
    // The message cases below use these, with 9 as an id the room does not have.
    server->service().talk().post_line(net->room().room_id(), 1, QStringLiteral("از دیگری"), 0);
    server->service().talk().post_line(net->room().room_id(), 0, QStringLiteral("از خودم"), 0);
    // A body that fits the room, so that each case fails for the one thing it bends.
    const QJsonObject good { { "roomCode", net->room().code() }, { "roomId", net->room().room_id() },
        { "matchId", QJsonValue::Null }, { "targetSeat", 1 }, { "requestId", QString(32, QLatin1Char('a')) },
        { "reason", QStringLiteral("مشکل دیگر: بی\u200cادبی") } };
    struct Case {
        const char* name;
        std::function<void(QJsonObject&)> bend;
        int status;
    };
    // An unknown room or message gives 404, a malformed or disallowed report 400. The message
    // cases remove targetSeat first, because a body with both targets would be refused for that
    // reason instead.
    const QList<Case> cases {
        { "unknown room", [](QJsonObject& o) { o["roomId"] = "room-404"; }, 404 },
        { "another room's code", [](QJsonObject& o) { o["roomCode"] = "ZZZZZZ"; }, 400 },
        { "own seat", [](QJsonObject& o) { o["targetSeat"] = 0; }, 400 },
        { "seat outside", [](QJsonObject& o) { o["targetSeat"] = 5; }, 400 },
        { "seat and message", [](QJsonObject& o) { o["messageId"] = 3; }, 400 },
        { "neither", [](QJsonObject& o) { o.remove("targetSeat"); }, 400 },
        { "negative message", [](QJsonObject& o) { o.remove("targetSeat"); o["messageId"] = -2; }, 400 },
        { "message not in the room", [](QJsonObject& o) { o.remove("targetSeat"); o["messageId"] = 9; }, 404 },
        { "own message", [](QJsonObject& o) { o.remove("targetSeat"); o["messageId"] = 2; }, 400 },
        { "reason too long", [](QJsonObject& o) { o["reason"] = QString(241, QChar(u'ن')); }, 400 },
        { "request id in capitals", [](QJsonObject& o) { o["requestId"] = QString(32, QLatin1Char('A')); }, 400 },
    };
    // Each case gets its own id of 32 lowercase hex digits, the first ending in 1 and the tenth in
    // a, so no case can be taken for a repeat of another.
    int serial = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QJsonObject body = good;
        body["requestId"] = QStringLiteral("%1").arg(++serial, 32, 16, QLatin1Char('0'));
        // Bending comes after the id is set, so that the last case can put its capital letters in
        // place of it.
        c.bend(body);
        auto sent = net->api(QStringLiteral("/api/moderation/report"), body);
        ASSERT_TRUE(settle([&] { return sent.isReady(); }));
        const ApiReply reply = QCoro::waitFor(sent);
        EXPECT_EQ(reply.status, c.status) << reply.error.toStdString() << " sent " << server->requests_to("/api/moderation/report");
        EXPECT_FALSE(reply.error.isEmpty());
    }
    // None of the refused bodies may leave a stored report behind.
    EXPECT_TRUE(server->service().moderation().reports().isEmpty());
}
