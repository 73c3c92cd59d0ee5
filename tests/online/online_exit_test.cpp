/*
 * Checks the ways out of an online table: the exit confirmation and its captions, a leave that
 * fails or loses its reply, a room ended by the server, and the tools panel that leads to the
 * exit. Tests act through Online and Main as a player would, then step frames with settle() until
 * the tables agree with the server. The first table opened is the host and creates the room, so
 * the order of open_table() calls matters. Between actions no frame runs by itself, which lets a
 * test look at a state before the server's answer can change it.
 */
#include "online_fixture.h"

#include "club/club.h"
#include "online/android_update.h"
#include "platform/scene/controls/button.h"
#include "platform/scene/controls/panel.h"
#include "tools/contract_server/fault.h"

#include <QJsonArray>

namespace {

const QString PLAYING_COINS = QStringLiteral(
    "خروج از بازیِ شروع‌شده، باخت محسوب می‌شود و ورودی سکه برنمی‌گردد. نتیجه و سکه‌ها را سرور محاسبه می‌کند.");
const QString PLAYING_FRIENDLY = QStringLiteral("با خروج، این دست نیمه‌تمام برای همه پایان می‌یابد.");
const QString LOBBY_COINS = QStringLiteral("از اتاق خارج می‌شوی. ورودی رزروشده را سرور به حسابت برمی‌گرداند.");
const QString LOBBY_FRIENDLY = QStringLiteral("از اتاق خارج می‌شوی؛ هم‌بازی‌ها می‌توانند بازیکن تازه دعوت کنند.");
const QString BACK_HOME = QStringLiteral("به صفحهٔ اصلی برمی‌گردی. نتیجه و موجودی ثبت‌شدهٔ تو حفظ می‌شود.");
const QString NOT_CONFIRMED = QStringLiteral("خروج تأیید نشد؛ دوباره تلاش کن یا در بازی بمان.");

// Reserved terms mark a room played for coins; the captions need only that such terms exist, not
// these amounts.
QJsonObject coins() { return QJsonObject { { "title", "میز برنزی" }, { "status", "reserved" }, { "entry", 100 }, { "prize", 180 } }; }

}

class OnlineExit : public OnlineFixture {
protected:
    // Valid once open_table() has run, and guest() only after a second call; the tables are held
    // by pointer, so the references outlive growth of the list.
    OnlineTable& host() { return *tables[0]; }
    OnlineTable& guest() { return *tables[1]; }
    Online& online() { return host().online(); }
    QString caption() { return online().exit_caption->text(); }
    void require_update(bool required)
    {
        AndroidUpdate& gate = *host().main->android_update;
        gate.enabled = required;
        // Dropped first, so that turning the requirement off leaves no earlier policy in force.
        gate.policy.reset();
        if (required) {
            // Built through validate(), so the record has to be one the gate would accept.
            gate.policy = AndroidUpdate::validate(QJsonObject { { "schemaVersion", 1 }, { "mode", "required" },
                { "latestVersionCode", 40 }, { "minimumVersionCode", 30 }, { "revision", 3 },
                { "latestVersionName", "2.4.0" }, { "message", "" }, { "downloadUrl", AndroidUpdate::DOWNLOAD_PAGE },
                { "updatedAt", "2025-01-01T12:00:00Z" } });
            // Version 1 is below the minimum of 30, which is what makes the update required.
            gate.installed_code = 1;
        }
        ASSERT_EQ(gate.requires_update(), required);
    }
    void economy(const QJsonValue& terms)
    {
        // A null value takes the coin terms away. The wait lets the new terms reach each table
        // before a caption is read from them.
        server.service().set_room_economy(host().net().room().room_id(), terms);
        ASSERT_TRUE(settle([&] { return all_still(); }));
    }
};

TEST_F(OnlineExit, TheCaptionSaysWhatLeavingCostsInEachPhase)
{
    // Set before the match starts. With one pawn of each seat on 56 and the other on 53, a roll of
    // 3 brings the host's last pawn to 56 and ends the match in one move.
    server.service().set_opening("ludo", { { 53, 56 }, { 53, 56 } });
    open_table("host");
    open_table("guest");
    seat_all("ludo", 2, 2);

    struct Case {
        const char* phase;
        bool with_coins;
        QString caption;
        QString cancel;
    };
    // The order follows the life of a single room, from lobby through playing to results. The
    // phase only moves forward here, so a lobby case placed later could not be reached.
    const QList<Case> cases {
        { "lobby", false, LOBBY_FRIENDLY, QStringLiteral("ماندن در اتاق") },
        { "lobby", true, LOBBY_COINS, QStringLiteral("ماندن در اتاق") },
        { "playing", true, PLAYING_COINS, QStringLiteral("ادامهٔ بازی") },
        { "playing", false, PLAYING_FRIENDLY, QStringLiteral("ادامهٔ بازی") },
        { "results", false, BACK_HOME, QStringLiteral("ماندن در اتاق") },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.phase) + (c.with_coins ? " with coins" : ""));
        if (host().net().room().phase() != QLatin1String(c.phase)) {
            if (QLatin1String(c.phase) == QLatin1String("playing")) {
                all_ready();
            } else {
                // The only phase left is results: 53 and 3 make 56, and the host's move finishes
                // the match.
                server.service().push_dice({ 3 });
                host().main->request_roll();
                ASSERT_TRUE(settle([&] { return all_still(); }));
                host().main->select_pawn(0);
                ASSERT_TRUE(settle([&] { return all_still() && host().net().room().phase() == "results"; }));
            }
        }
        economy(c.with_coins ? QJsonValue(coins()) : QJsonValue(QJsonValue::Null));
        online().request_exit();
        ASSERT_TRUE(online().exit_confirmation_visible());
        EXPECT_EQ(caption(), c.caption);
        EXPECT_EQ(online().exit_cancel_button->text(), c.cancel);
        EXPECT_FALSE(host().main->board_input_open());
        // Closing sends no leave, so the next case finds the same room.
        EXPECT_TRUE(online().close_exit_confirmation());
        EXPECT_FALSE(online().exit_confirmation_visible());
    }
}

TEST_F(OnlineExit, BackHoldsWhileTheExitRegistersAndAFailureRestoresTheHelpPanel)
{
    open_table("host");
    seat_all("ludo", 2, 4);
    // Opened first, so that there is a panel for the confirmation to cover and later give back.
    host().main->show_help();
    online().request_exit();
    EXPECT_FALSE(host().main->help_panel()->is_visible()) << "the confirmation covers the help panel";
    server.faults().add("/api/action", Fault::with_status(500));
    online().confirm_exit();
    // No frame has run since the confirm, so the pending state is seen before the 500 can arrive.
    EXPECT_TRUE(online().exit_pending);
    EXPECT_TRUE(online().exit_confirm_button->is_disabled());
    EXPECT_EQ(caption(), QStringLiteral("در حال ثبت خروج روی سرور…"));
    host().main->request_back();
    EXPECT_TRUE(online().exit_confirmation_visible()) << "back does not close it while registering";
    ASSERT_TRUE(settle([&] { return !online().exit_pending; }));
    // The server's own text comes first, with the advice to try again or stay on a second line.
    EXPECT_EQ(caption(), QStringLiteral("خطای آزمایشی 500") + QLatin1Char('\n') + NOT_CONFIRMED);
    EXPECT_FALSE(online().exit_confirm_button->is_disabled());
    EXPECT_TRUE(online().enabled) << "the player stays at the table";
    // With the request over, the same back press that was held before now closes the confirmation.
    host().main->request_back();
    EXPECT_FALSE(online().exit_confirmation_visible());
    EXPECT_TRUE(host().main->help_panel()->is_visible());
}

TEST_F(OnlineExit, ALeaveRetriedAfterALostReplyIsAnsweredNotFoundAndStillLeaves)
{
    open_table("host");
    seat_all("ludo", 2, 4);
    // Served at once, answered after the client gave up waiting.
    paced = true;
    // The client gives up at 400 ms, while the answer to a leave already carried out is held until
    // 1500 ms.
    host().net().set_request_deadline_ms(400);
    server.faults().add("/api/action", Fault::delayed(1500));
    // Nor may a heartbeat find out first that the seat is gone.
    server.faults().add("/api/ping", Fault::delayed(20000), 3);
    online().request_exit();
    online().confirm_exit();
    ASSERT_TRUE(settle([&] { return !online().exit_pending; }));
    ASSERT_TRUE(online().exit_confirmation_visible());
    EXPECT_TRUE(caption().endsWith(NOT_CONFIRMED));
    // The client still holds the room id, so the lookup works; a room that is gone and a room
    // without this seat both count as left.
    EXPECT_FALSE(server_room(host()) && server_room(host())->seat_of(account_of(host())) >= 0) << "the server let the seat go";
    // The retry goes before the stream comes back to say the room is gone.
    online().confirm_exit();
    // Not found means the seat is already free, so the retry ends like a successful leave:
    // confirmation closed, online play off, room dropped.
    ASSERT_TRUE(settle([&] { return !online().exit_pending; }));
    EXPECT_FALSE(online().exit_confirmation_visible());
    EXPECT_FALSE(online().enabled);
    EXPECT_TRUE(host().net().room().is_empty());
}

TEST_F(OnlineExit, LeavingAPracticeSendsNothingAndNoRoomOnlyClosesTheScreen)
{
    open_table("host");
    ASSERT_TRUE(sign_in(host()));
    online().request_exit();
    EXPECT_FALSE(online().exit_confirmation_visible()) << "neither a room nor a practice from the club";
    // Set directly, since only the flag decides whether there is something to leave without a
    // room.
    host().main->club->practice_active = true;
    const int epoch = host().main->epoch.value();
    const int requests = int(server.requests().size());
    online().request_exit();
    ASSERT_TRUE(online().exit_confirmation_visible());
    EXPECT_FALSE(host().main->modal_panels_made()) << "the confirmation made the help and win panels only to hide them";
    EXPECT_EQ(caption(), QStringLiteral("این دست تمرینی پایان می‌یابد. سکه و رتبهٔ تو تغییری نمی‌کند."));
    EXPECT_EQ(online().exit_cancel_button->text(), QStringLiteral("ادامهٔ بازی"));
    online().confirm_exit();
    // Checked without stepping a frame: with no server to ask, the exit is complete when
    // confirm_exit() returns.
    EXPECT_FALSE(online().exit_confirmation_visible());
    EXPECT_FALSE(host().main->club->practice_active);
    // One step exactly; the request count below shows that the practice ended without a word to
    // the server.
    EXPECT_EQ(host().main->epoch.value(), epoch + 1);
    EXPECT_EQ(int(server.requests().size()), requests);
}

TEST_F(OnlineExit, ARoomEndAnnouncesItsReasonAndARequiredUpdateKeepsTheServerBoard)
{
    open_table("host");
    open_table("guest");
    struct Case {
        const char* reason;
        bool with_coins;
        QString notice;
    };
    // Each reason has a notice of its own. The admin notice speaks of the returned entry in the
    // case with coins, and of no recorded winner in the case without.
    const QList<Case> cases {
        { "inactivity", false, QStringLiteral("سه نوبت پیاپی در مهلت ۱۵ ثانیه تاس نریختی؛ فقط از این دست کنار گذاشته شدی.") },
        { "admin_cancel", true, QStringLiteral("این دست توسط پشتیبانی بسته شد؛ ورودی رزروشده بازگردانده شد.") },
        { "admin_cancelled", false, QStringLiteral("این دست توسط پشتیبانی بسته شد؛ برنده‌ای ثبت نشد.") },
    };
    bool signed_in = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        // The host's first pawn on 30 is the mark looked for after the room ends; a fresh practice
        // board would not show it.
        server.service().set_opening("ludo", { { 30, -1, -1, -1 }, { 12, -1, -1, -1 } });
        // seat_all() signs in as well as seating, so it serves the first case only; later ones
        // make a new room on the sessions already open.
        if (!signed_in) {
            seat_all("ludo", 2, 4);
            signed_in = true;
        } else {
            ASSERT_TRUE(finish(host().net().enter("create", "میزبان", {}, 2, 4)).ok);
            ASSERT_TRUE(finish(guest().net().enter("join", "مهمان", host().net().room().code())).ok);
            ASSERT_TRUE(settle([&] { return all_still(); }));
        }
        all_ready();
        if (c.with_coins)
            economy(coins());
        // Has to be on before the room ends, because the end is the moment a practice board would
        // otherwise take over.
        require_update(true);
        server.service().expire_room(host().net().room().room_id(), c.reason);
        ASSERT_TRUE(settle([&] { return !host().online().enabled; }));
        frame(2);
        EXPECT_EQ(host().status(), c.notice);
        EXPECT_EQ(host().online().form_status->text(), c.notice);
        // The update gate refused the practice board: the server's last
        // record stays, and no local rule may run on it.
        EXPECT_EQ(host().main->game.token(0, 0, 0), 30);
        host().main->request_roll();
        host().main->select_pawn(0);
        // Sixty frames give a tumble or a move time to show, had either call been let through.
        frame(60);
        EXPECT_FALSE(host().main->die_sprite->running());
        EXPECT_EQ(host().main->game.token(0, 0, 0), 30);
        EXPECT_EQ(host().main->game.stage, QStringLiteral("roll"));
        require_update(false);
        // The guest must be out as well before the next case has it join another room.
        ASSERT_TRUE(settle([&] { return !guest().online().enabled; }));
    }
    host().main->start_game(true);
    EXPECT_FALSE(host().main->server_record_shown) << "a practice board once the gate allows it";
}

TEST_F(OnlineExit, TheToolsPanelSwitchesInPlaceAndLeadsAway)
{
    open_table("host");
    seat_all("ludo", 2, 4);
    online().open_tools();
    ASSERT_TRUE(online().tools_visible());
    // The row numbers used below depend on this list: 5 opens the help, 7 asks to exit.
    ASSERT_EQ(online().tools_rows.size(), 8);
    EXPECT_FALSE(host().main->board_input_open());
    const QString sound = online().sound_tools_button->text();
    // Emitting the signal stands for a tap; the handler runs within the emit, so the new label can
    // be read at once.
    emit online().sound_tools_button->pressed();
    EXPECT_NE(online().sound_tools_button->text(), sound);
    EXPECT_TRUE(online().tools_visible()) << "a switch keeps the panel open";
    emit online().tools_rows[5]->pressed();
    EXPECT_FALSE(online().tools_visible());
    EXPECT_TRUE(host().main->help_panel()->is_visible());
    // Clears the help away, so the next part starts with no panel open.
    host().main->close_modal();

    online().request_exit();
    online().open_tools();
    EXPECT_FALSE(online().tools_visible()) << "not over the exit confirmation";
    online().close_exit_confirmation();
    online().open_tools();
    emit online().tools_rows[7]->pressed();
    EXPECT_FALSE(online().tools_visible());
    EXPECT_TRUE(online().exit_confirmation_visible());
    host().main->request_back();
    EXPECT_FALSE(online().exit_confirmation_visible());
}

TEST_F(OnlineExit, AnIssueStandsFourSecondsAtTheSizeOfItsLength)
{
    open_table("host");
    seat_all("ludo", 2, 4);
    // 48 characters is the longest text kept at size 19; one more drops it to 15.
    for (const int length : { 48, 49 }) {
        const QString message(length, QChar(0x0628));
        online().show_issue(message);
        // A refresh would write the usual status line, so this shows that the issue holds its
        // place over it.
        online().refresh_game_ui();
        EXPECT_EQ(host().status(), message);
        EXPECT_EQ(host().main->status_label->font_size_override("font_size"), length > 48 ? 15 : 19);
        host().harness->step_seconds(3.9);
        online().refresh_game_ui();
        EXPECT_EQ(host().status(), message);
        // 3.9 and 0.2 make 4.1 seconds of scene time, just past the four the issue stands; the
        // lobby line then returns.
        host().harness->step_seconds(0.2);
        online().refresh_game_ui();
        EXPECT_EQ(host().status(), QStringLiteral("در اتاق آماده شو"));
    }
}
