/*
 * Feeds hand-made room states straight into the app's network object and checks what the lobby,
 * seats, chat log and speech bubbles make of them. The show helper stamps each room with a rising
 * revision and a fixed server time, hands it over and refreshes the controls. Tests usually keep
 * one JSON room and change a few fields between calls, so each call stands for the next push.
 * Rooms handed over as replays restore state without announcing old lines as new.
 */
#include "room_samples.h"
#include "room_screen_fixture.h"

#include "online/seat_bubble.h"
#include "platform/scene/controls/box_container.h"
#include "platform/scene/controls/button.h"
#include "platform/scene/controls/label.h"
#include "platform/scene/controls/line_edit.h"
#include "platform/scene/controls/panel.h"
#include "platform/scene/controls/scroll_container.h"

#include <QJsonArray>

// Rooms handed to the app as the server would push them, without a server.
class RoomLobby : public RoomScreenFixture {
protected:
    void SetUp() override
    {
        RoomScreenFixture::SetUp();
        open_app(QSize(540, 960), { "--visual-fixture" });
    }

    // Takes the room by value, so the revision and time are stamped on a copy and the caller's
    // JSON can be altered and shown again. With replay set, the chat and emotes it carries count
    // as already seen.
    void show(QJsonObject room, bool replay = false)
    {
        // Incremented first, so the rooms of a test are numbered 1, 2, 3 and each is newer than
        // the last.
        room["revision"] = ++revision;
        room["serverNow"] = now;
        online->net->accept_room(room, replay);
        frame();
        online->refresh();
    }

    // Turns a room into its finished form: a null winner means an unfinished match, and no player
    // is ready for another.
    static QJsonObject results(QJsonObject room, const QJsonValue& winner)
    {
        room["phase"] = "results";
        room["winner"] = winner;
        QJsonArray players = room["players"].toArray();
        // JSON values are copied out, so each changed seat is assigned back through the reference
        // and the whole array is then put back into the room.
        for (QJsonValueRef player : players) {
            QJsonObject seat = player.toObject();
            seat["ready"] = false;
            player = seat;
        }
        room["players"] = players;
        return room;
    }

    // Builds one chat line; the time is in milliseconds, as is the server time it is compared
    // with.
    static QJsonObject entry(qint64 id, int seat, const QString& text, double at, bool hidden = false)
    {
        return QJsonObject { { "id", id }, { "seat", seat }, { "text", text }, { "at", at }, { "hidden", hidden } };
    }

    qint64 revision = 0;
    // A fixed server time, so the age of a line such as now - 1000 does not depend on the
    // machine's clock.
    double now = 1'700'000'000'000.0;
};

TEST_F(RoomLobby, ResultsTitlesAndTheReadyButtonFollowTheRoom)
{
    QJsonObject coin = RoomSamples::ludo();
    coin["economy"] = QJsonObject { { "title", "برنزی" }, { "entry", 50 }, { "prize", 90 }, { "status", "held" } };
    QJsonObject settled_bot = coin;
    settled_bot["botMatch"] = true;
    settled_bot["economy"] = QJsonObject { { "title", "برنزی" }, { "entry", 50 }, { "prize", 90 }, { "status", "settled" } };
    QJsonObject refunded = coin;
    refunded["economy"] = QJsonObject { { "title", "برنزی" }, { "entry", 50 }, { "prize", 90 }, { "status", "refunded" } };
    QJsonObject team = RoomSamples::team();
    // The sample's own seat is not among the winners 1 and 3, so this room reads as lost; setting
    // the own seat to 1 below turns the same result into a win.
    team["result"] = QJsonObject { { "winners", QJsonArray { 1, 3 } } };
    QJsonObject team_won = team;
    team_won["you"] = 1;
    // One room with the texts it should produce. An empty status means the status line is not
    // checked.
    struct Case {
        QJsonObject room;
        QString title;
        QString ready;
        bool ready_disabled;
        QString status;
    };
    const QList<Case> cases {
        { results(RoomSamples::ludo(), QJsonValue::Null), QStringLiteral("این دست نیمه‌تمام ماند"), QStringLiteral("یک دست دیگر"), true, {} },
        { results(RoomSamples::ludo(), 0), QStringLiteral("آفرین، برنده شدی!"), QStringLiteral("یک دست دیگر"), true, {} },
        { results(RoomSamples::ludo(), 1), QStringLiteral("این دست برای رفیقت!"), QStringLiteral("یک دست دیگر"), true, {} },
        { RoomSamples::ludo(), QStringLiteral("منچ · بازی در جریان است"), QStringLiteral("ادامهٔ بازی"), false, {} },
        { results(team, 1), QStringLiteral("این دست برای تیم حریف!"), QStringLiteral("این میز تمام شد؛ از اتاق خارج شو"), true, {} },
        { results(team_won, 1), QStringLiteral("تیم شما برنده شد!"), QStringLiteral("این میز تمام شد؛ از اتاق خارج شو"), true, {} },
        { results(coin, 1), QStringLiteral("این دست برای رفیقت!"), QStringLiteral("این میز تمام شد؛ از اتاق خارج شو"), true,
            QStringLiteral("ورودی هر نفر ۵۰ سکه · جایزهٔ برنده ۹۰ سکه\nخروج پس از شروع بازی، باخت محسوب می‌شود.") },
        { results(settled_bot, 0), QStringLiteral("آفرین، برنده شدی!"), QStringLiteral("دست بعدی · انتخاب میز"), true,
            QStringLiteral("۹۰ سکه به موجودی برنده اضافه شد.") },
        { results(refunded, QJsonValue::Null), QStringLiteral("این دست نیمه‌تمام ماند"), QStringLiteral("این میز تمام شد؛ از اتاق خارج شو"), true,
            QStringLiteral("ورودی این میز به حساب‌ها برگشت داده شد.") },
    };
    for (const Case& c : cases) {
        // The cases run in one app without a reset, so each room must also replace the titles and
        // buttons left by the one before it.
        show(c.room);
        ASSERT_FALSE(online->net->room().is_empty()) << c.title.toStdString();
        EXPECT_EQ(online->lobby_title->text(), c.title);
        EXPECT_EQ(online->ready_button->text(), c.ready) << c.title.toStdString();
        EXPECT_EQ(online->ready_button->is_disabled(), c.ready_disabled);
        EXPECT_EQ(online->leave_button->text(), c.room["phase"] == "results" ? QStringLiteral("خروج به خانه") : QStringLiteral("خروج از اتاق"));
        if (!c.status.isEmpty()) {
            EXPECT_EQ(online->lobby_status->text(), c.status);
        }
    }
}

TEST_F(RoomLobby, SeatsFollowTheRoomsCapacityAndShowFriendButtonsAfterAMatch)
{
    QJsonObject room = RoomSamples::ludo(3, 2);
    room["phase"] = "lobby";
    QJsonArray players = room["players"].toArray();
    QJsonObject friendly = players[1].toObject();
    friendly["friendCode"] = "F-ABC123";
    friendly["level"] = 7;
    friendly["ready"] = false;
    players[1] = friendly;
    // A null player is a free seat inside the capacity, unlike seat 3, which lies beyond it and is
    // not shown at all.
    players[2] = QJsonValue::Null;
    room["players"] = players;
    show(room);
    online->show_menu();
    frame();
    // There are four seat controls whatever the capacity; a room for three shows seats 0, 1 and 2.
    for (int seat = 0; seat < 4; ++seat)
        EXPECT_EQ(online->seats[seat]->is_visible_in_tree(), seat < 3) << seat;
    EXPECT_EQ(online->seats[1]->text(), QStringLiteral("seat 1 · سطح ۷ · وصل است"));
    EXPECT_EQ(online->seats[2]->text(), QStringLiteral("منتظر رفیق…"));
    EXPECT_TRUE(online->seats[0]->text().startsWith(QStringLiteral("seat 0 · تو")));
    // The friend code is already known here, but the button waits for the results.
    EXPECT_FALSE(online->friend_buttons[1]->is_visible());
    EXPECT_TRUE(online->ready_button->is_disabled());

    show(results(room, 0));
    EXPECT_TRUE(online->friend_buttons[1]->is_visible());
    EXPECT_FALSE(online->friend_buttons[0]->is_visible());
    EXPECT_EQ(online->friend_buttons[1]->text(), QStringLiteral("دوستی"));
    // The seat's text gives up width to the friend button beside it; the own seat has no such
    // button and stays wide.
    EXPECT_LT(online->seats[1]->size().width(), online->seats[0]->size().width());
}

TEST_F(RoomLobby, ACopiedCodeHoldsItsNoticeThroughRefreshes)
{
    QJsonObject room = RoomSamples::ludo();
    room["phase"] = "lobby";
    show(room);
    online->show_menu();
    tap(online->copy_button);
    EXPECT_EQ(device.clipboard_text, QStringLiteral("ABCDEF"));
    const QString notice = QStringLiteral("کد کپی شد؛ برای رفیقت بفرست.");
    EXPECT_EQ(online->lobby_status->text(), notice);
    // The notice outlives a refresh at 2.0 seconds and is gone at 2.0 + 0.3 = 2.3 seconds, so its
    // end lies between the two.
    harness->step_seconds(2.0);
    online->refresh();
    EXPECT_EQ(online->lobby_status->text(), notice);
    harness->step_seconds(0.3);
    online->refresh();
    EXPECT_NE(online->lobby_status->text(), notice);
}

TEST_F(RoomLobby, ChatEntriesFromEmptySeatsOrWithOddTimesNeitherCrashNorBlankTheLog)
{
    QJsonObject room = RoomSamples::ludo(4, 4);
    QJsonArray players = room["players"].toArray();
    players[3] = QJsonValue::Null;
    room["players"] = players;
    room["chatId"] = 5;
    // Five entries: a normal one, one from the vacant seat 3, one from seat 9 outside the room,
    // one whose time is a string, and a hidden one with its text removed.
    room["chat"] = QJsonArray { entry(1, 1, "سلام", now), entry(2, 3, "از صندلی خالی", now), entry(3, 9, "بیرون از اتاق", now),
        QJsonObject { { "id", 4 }, { "seat", 2 }, { "text", "زمان عجیب" }, { "at", "دیروز" } }, entry(5, 0, "", now, true) };
    show(room);
    online->toggle_messages();
    ASSERT_TRUE(online->chat_visible());
    // The two entries without a player are dropped, 5 - 2 = 3. The odd time costs a line nothing,
    // and the hidden one shows a notice in place of its text.
    EXPECT_EQ(online->chat_log->children().size(), 3u);
    const QList<Label*> texts = online->chat_log->findChildren<Label*>();
    QStringList shown;
    for (Label* label : texts)
        shown << label->text();
    EXPECT_TRUE(shown.contains(QStringLiteral("سلام")));
    EXPECT_TRUE(shown.contains(QStringLiteral("زمان عجیب")));
    EXPECT_TRUE(shown.contains(QStringLiteral("پیام توسط پشتیبانی پنهان شد")));
    EXPECT_FALSE(shown.contains(QStringLiteral("از صندلی خالی")));
}

TEST_F(RoomLobby, BubblesComeFromNewLinesOnlyAndLastSixSeconds)
{
    QJsonObject room = RoomSamples::ludo(2, 4);
    // The replay sets the starting point, so lines shown afterwards are judged as new or old
    // against it.
    show(room, true);
    online->close_screen();
    frame();
    ASSERT_TRUE(online->toolbar->is_visible());
    SeatBubble* theirs = online->seat_bubbles[1];

    // Both lines are new to the app but too old for a bubble: one has reached the six-second limit
    // exactly, the other is a second past it.
    room["chat"] = QJsonArray { entry(1, 1, "سلام\nرفیق", now - 6000), entry(2, 1, "خیلی قدیمی", now - 7000) };
    room["chatId"] = 2;
    show(room);
    EXPECT_FALSE(theirs->is_visible());

    room["chat"] = QJsonArray { entry(3, 1, "سلام\nرفیق", now - 1000) };
    room["chatId"] = 3;
    show(room);
    EXPECT_TRUE(theirs->is_visible());
    // The line break in the message becomes a blank, as the bubble shows it as running text.
    EXPECT_EQ(theirs->text(), QStringLiteral("سلام رفیق"));
    EXPECT_EQ(theirs->accessible_name(), QStringLiteral("seat 1: سلام رفیق"));
    EXPECT_GE(theirs->size().width(), 48);
    // The label is 16 narrower than its bubble, the room left for the padding.
    EXPECT_EQ(theirs->label()->size().width(), theirs->size().width() - 16);

    // The same id comes back hidden. No new line is involved, yet the visible bubble has to go.
    room["chat"] = QJsonArray { entry(3, 1, "", now - 1000, true) };
    show(room);
    EXPECT_FALSE(theirs->is_visible());

    // After a replay only later lines and emotes make bubbles.
    room["chat"] = QJsonArray { entry(4, 1, "پیش از بازگشت", now) };
    room["chatId"] = 4;
    room["emotes"] = QJsonArray { QJsonObject { { "id", 9 }, { "seat", 1 }, { "kind", "gg" }, { "at", now } } };
    room["emoteId"] = 9;
    show(room, true);
    EXPECT_FALSE(theirs->is_visible());
    room["emotes"] = QJsonArray { QJsonObject { { "id", 10 }, { "seat", 1 }, { "kind", "wow" }, { "at", now } } };
    room["emoteId"] = 10;
    show(room);
    EXPECT_TRUE(theirs->is_visible());
    EXPECT_EQ(theirs->text(), QStringLiteral("وای! 😮"));

    // 6.1 seconds passes the six-second life of a bubble, and the refresh takes it down.
    harness->step_seconds(6.1);
    online->refresh_social_controls();
    EXPECT_FALSE(theirs->is_visible());
}

TEST_F(RoomLobby, AMutedPlayerSeesNoBubbleOrBadgeButTheLogFills)
{
    QJsonObject room = RoomSamples::ludo(2, 4);
    show(room, true);
    online->close_screen();
    // Muting affects how new lines are announced, not whether they are kept, which is why the log
    // is opened below to find the line.
    online->toggle_mute();
    room["chat"] = QJsonArray { entry(1, 1, "سلام", now) };
    room["chatId"] = 1;
    show(room);
    EXPECT_FALSE(online->seat_bubbles[1]->is_visible());
    EXPECT_FALSE(online->unread_badge->is_visible());
    online->toggle_messages();
    EXPECT_EQ(online->chat_log->children().size(), 1u);
    EXPECT_EQ(online->mute_button->text(), QStringLiteral("اعلان خاموش"));
}

TEST_F(RoomLobby, TheChatPanelMakesRoomForTheKeyboard)
{
    show(RoomSamples::ludo(2, 4), true);
    online->close_screen();
    online->toggle_messages();
    online->quick_expanded = true;
    // One keyboard height with the panel height it leaves, and whether the quick-message toggle
    // and grid still fit.
    struct Case {
        double keyboard;
        double height;
        bool toggle;
        bool grid;
    };
    // The heights follow 960 - 28 - keyboard, held between 180 and 590. A keyboard of 400 gives
    // 532, 560 gives 372 and 700 gives 232; without one 932 is cut to 590, and at 900 the 32 left
    // is raised to 180. As room shrinks the grid goes first, then its toggle.
    const QList<Case> cases {
        { 0, 590, true, true },
        { 400, 532, true, true },
        { 560, 372, true, false },
        { 700, 232, false, false },
        { 900, 180, false, false },
    };
    for (const Case& c : cases) {
        device.keyboard = c.keyboard;
        online->layout_chat();
        EXPECT_DOUBLE_EQ(online->chat_panel->size().height(), c.height) << c.keyboard;
        EXPECT_EQ(online->quick_toggle->is_visible(), c.toggle) << c.keyboard;
        EXPECT_EQ(online->quick_grid->is_visible(), c.grid) << c.keyboard;
        // Even at the smallest size the panel keeps its top edge on the screen and the log keeps
        // some height.
        EXPECT_GE(online->chat_panel->position().y(), 4);
        EXPECT_GE(online->chat_scroll->size().height(), 12);
    }
}

TEST_F(RoomLobby, TheScreenAndTheConfirmationStayCentredInALargerWindow)
{
    online->show_menu();
    // The action is empty because only the placing of the confirmation matters here; it is never
    // confirmed.
    online->confirm_coins(QJsonObject { { "entry", 50 }, { "prize", 90 } }, [] { });
    struct Case {
        QSize pixels;
        QPointF offset;
    };
    // The offset is half of what the window has beyond 540 by 960: (1200 - 960) / 2 = 120 down,
    // and (1000 - 540) / 2 = 230 across.
    for (const Case& c : { Case { QSize(540, 1200), QPointF(0, 120) }, Case { QSize(1000, 960), QPointF(230, 0) } }) {
        harness->resize(c.pixels);
        frame();
        online->refresh_social_controls();
        EXPECT_EQ(online->screen->position(), c.offset);
        EXPECT_EQ(online->coin_confirmation->position(), c.offset);
        // The background is a rectangle in the screen's own coordinates, so it has to start at
        // minus the offset to cover the window from its corner.
        EXPECT_EQ(online->screen_background->rect(), QRectF(-c.offset, main->visible_size()));
    }
}
