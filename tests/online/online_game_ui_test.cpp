/*
 * Plays a game through whole client tables against the fixture's server and checks what the player
 * reads and what the client sends: turn and pause texts, the seat countdown, the roll button's
 * tooltip, and the step after results. A test changes the room through server.service(), waits in
 * settle() until the clients have caught up, and only then reads the screen. Request counts on the
 * server show whether a refused step really sent nothing.
 */
#include "online_fixture.h"

#include "art/seat_turn_ring.h"
#include "online/android_update.h"
#include "platform/scene/controls/button.h"

class OnlineGameUi : public OnlineFixture {
protected:
    OnlineTable& host() { return *tables[0]; }
    OnlineTable& guest() { return *tables[1]; }
};

TEST_F(OnlineGameUi, ATeamRoomNamesTheTeamOnTurn)
{
    // Set before seat_all() asks for a "teams" room, because the server refuses team rooms while
    // the mode is off.
    server.service().set_team_mode(true);
    for (const char* name : { "host", "a", "b", "c" })
        open_table(name);
    seat_all("ludo", 4, 4, "teams");
    all_ready();
    EXPECT_TRUE(host().online().team_game());
    EXPECT_EQ(host().status(), QStringLiteral("نوبت تو · تیم الف"));
    EXPECT_EQ(guest().status(), QStringLiteral("نوبت میزبان · تیم الف"));
    EXPECT_TRUE(host().main->subtitle_labels[1]->text().startsWith(QStringLiteral("تیم ۲ · ")));
}

TEST_F(OnlineGameUi, APausedRoomStandsItsCountdownAndADownStreamSaysSo)
{
    open_table("host");
    open_table("guest");
    seat_all("ludo", 2, 4);
    all_ready();
    frame(30);
    SeatTurnRing* ring = host().main->seat_countdowns[0];
    EXPECT_GT(ring->remaining(), 13.0);
    EXPECT_LT(ring->remaining(), 15.01);

    const QString room_id = host().net().room().room_id();
    server.service().pause_room(room_id, true);
    // all_still() can already hold before the pause arrives, so the wait also asks for the new
    // room state.
    ASSERT_TRUE(settle([&] { return all_still() && host().net().room().paused(); }));
    EXPECT_EQ(host().status(), QStringLiteral("منتظر برگشت رفیقت…"));
    frame();
    const double standing = ring->remaining();
    // The ring counts in seconds and the room in milliseconds, so 14200 ms must stand as 14.2 on
    // the ring.
    EXPECT_NEAR(standing, host().net().room().remaining_ms() / 1000.0, 0.001);
    host().harness->step_seconds(2);
    EXPECT_NEAR(ring->remaining(), standing, 0.001) << "the paused countdown does not run";
    EXPECT_TRUE(ring->paused());
    EXPECT_FALSE(host().online().usable());
    server.service().pause_room(room_id, false);
    ASSERT_TRUE(settle([&] { return all_still() && !host().net().room().paused(); }));

    server.close_streams(account_of(host()));
    ASSERT_TRUE(settle([&] { return !host().net().connected(); }));
    frame(2);
    EXPECT_EQ(host().status(), host().net().state_text());
    EXPECT_EQ(host().main->roll_button->tooltip(), QStringLiteral("منتظر اتصال…"));
    // Called directly, not through the button, so the refusal has to come from the game code and
    // not from a disabled control.
    host().main->request_roll();
    EXPECT_FALSE(host().online().sending) << "no roll is sent while the stream is down";
}

TEST_F(OnlineGameUi, AfterResultsABotMatchLeavesForTheNextTableAndARematchAsksTheGate)
{
    // Home is 56, so the host's pawn on 55 wins the match with the single 1 pushed below.
    server.service().set_opening("ludo", { { 55, 56 }, { 20, 56 } });
    open_table("host");
    open_table("guest");
    seat_all("ludo", 2, 2);
    all_ready();
    server.service().push_dice({ 1 });
    host().main->request_roll();
    ASSERT_TRUE(settle([&] { return all_still(); }));
    host().main->select_pawn(0);
    ASSERT_TRUE(settle([&] { return all_still() && host().online().displayed.phase() == "results"; }));

    // A rematch is a new game: refused while an update is required.
    AndroidUpdate& gate = *host().main->android_update;
    gate.enabled = true;
    gate.installed_code = 1;
    // Installed code 1 lies below the minimum of 30 and the mode is "required", which makes
    // requires_update() true.
    gate.policy = AndroidUpdate::validate(QJsonObject { { "schemaVersion", 1 }, { "mode", "required" },
        { "latestVersionCode", 40 }, { "minimumVersionCode", 30 }, { "revision", 3 }, { "latestVersionName", "2.4.0" },
        { "message", "" }, { "downloadUrl", AndroidUpdate::DOWNLOAD_PAGE }, { "updatedAt", "2025-01-01T12:00:00Z" } });
    ASSERT_TRUE(gate.requires_update());
    // Taken after the match, so that its own requests do not count.
    const int actions = server.requests_to("/api/action");
    finish_void(host().online().ready_or_continue());
    EXPECT_EQ(server.requests_to("/api/action"), actions);
    // Without this the gate would still stand in the way of the next ready_or_continue().
    gate.policy.reset();

    server.service().set_room_economy(host().net().room().room_id(),
        QJsonObject { { "title", "میز برنزی" }, { "status", "settled" }, { "entry", 100 }, { "prize", 180 } }, true);
    ASSERT_TRUE(settle([&] { return all_still() && host().net().room().bot_match(); }));
    finish_void(host().online().ready_or_continue());
    EXPECT_EQ(server.requests_to("/api/action"), actions + 1) << "one leave, no ready";
    EXPECT_TRUE(host().net().room().is_empty());
    EXPECT_FALSE(host().online().enabled);
}
