/*
 * Disturbs a running Ludo match with lost replies, refusals, dropped streams, a server restart and
 * expired turns, and checks that both tables end where the server's record stands. Each test
 * starts with the host to roll, sets the dice on the server and breaks one channel at a chosen
 * moment. It waits first for the state right after the break, then for all tables to be still.
 * Counting events in the server's history shows whether a roll or move was played twice, which the
 * boards alone could hide.
 */
#include "online_fixture.h"

#include "tools/contract_server/fault.h"

#include <QJsonArray>

namespace {

// Reads the server's own history and not a client's copy, so a request applied twice counts as 2
// even if the boards look right.
int events_of(ServerRoom* room, const QString& type)
{
    int count = 0;
    for (const QJsonValue& event : room->snapshot(0, 0).value("history").toArray())
        count += event.toObject().value("type").toString() == type ? 1 : 0;
    return count;
}

}

// A Ludo match of two pawns a seat, both tables watching, the host to roll.
class OnlineFaults : public OnlineFixture {
protected:
    void SetUp() override
    {
        // The base has to run first: it starts the server that the next lines set up.
        OnlineFixture::SetUp();
        // Pawn 0 of the host starts on 5, so later positions follow from the roll: 4 leads to 9, 2
        // leads to 7.
        server.service().set_opening("ludo", { { 5, -1 }, { 20, -1 } });
        open_table("host");
        open_table("guest");
        seat_all("ludo", 2, 2);
        all_ready();
        ASSERT_EQ(host().net().room().phase(), QStringLiteral("playing"));
    }

    OnlineTable& host() { return *tables[0]; }
    OnlineTable& guest() { return *tables[1]; }

    void roll(OnlineTable& table, int face)
    {
        // The face is queued before the request, because the server draws it when the request
        // arrives.
        server.service().push_dice({ face });
        table.main->request_roll();
        ASSERT_TRUE(settle([&] { return all_still(); }));
    }
};

TEST_F(OnlineFaults, ALostRollReplyShowsTheIssueAndTheReplayedRollOnce)
{
    // Served at once, answered only after the client gave up; the stream's
    // copy comes later still, on a stream the lost reply has closed.
    paced = true;
    host().net().set_request_deadline_ms(400);
    // By real time the client gives up at 400 ms, the stream's copy is due at 1000 and the reply
    // at 1500, so neither can bring the roll before the issue is shown.
    server.set_push_delay_ms(1000);
    server.faults().add("/api/action", Fault::delayed(1500));
    server.service().push_dice({ 3 });
    host().main->request_roll();
    ASSERT_TRUE(settle([&] { return !host().online().sending; }));
    EXPECT_EQ(host().status(), QStringLiteral("پاسخ سرور نرسید؛ اینترنت و نشانی را بررسی کن."));
    EXPECT_FALSE(host().main->die_sprite->awaiting_result()) << "no face the server did not give";
    // Lifted only after the checks above, so the roll can come without delay once the stream is
    // back.
    server.set_push_delay_ms(0);
    ASSERT_TRUE(settle([&] { return all_still(); }, 12000));
    EXPECT_EQ(events_of(server_room(host()), "roll"), 1);
    expect_board_matches_server(host());
    expect_board_matches_server(guest());
    EXPECT_EQ(host().main->game.stage, QStringLiteral("move"));
    EXPECT_TRUE(host().online().usable()) << "the host moves on from the replayed roll";
}

TEST_F(OnlineFaults, AConflictReadsTheRoomAgainAndLeavesNoTumble)
{
    server.faults().add("/api/action", Fault::with_status(409));
    server.service().push_dice({ 4 });
    host().main->request_roll();
    ASSERT_TRUE(settle([&] { return !host().online().sending && all_still(); }));
    EXPECT_EQ(server.requests_to("/api/me"), 3) << "two sign-ins and one re-read";
    EXPECT_EQ(host().status(), QStringLiteral("خطای آزمایشی 409"));
    EXPECT_FALSE(host().main->die_sprite->awaiting_result());
    EXPECT_EQ(events_of(server_room(host()), "roll"), 0);
    expect_board_matches_server(host());
    // The refused request rolled nothing, so the 4 pushed earlier may still be queued; asking for
    // the same face gives 4 whichever is drawn.
    roll(host(), 4);
    EXPECT_EQ(host().main->die_sprite->value(), 4);
}

TEST_F(OnlineFaults, AStreamDroppedMidAnimationJumpsToTheServerWithoutAMoveTwice)
{
    roll(host(), 4);
    const QPointF start = guest().pawn_at(0, 0);
    host().main->select_pawn(0);
    ASSERT_TRUE(settle([&] { return guest().online().animating; }));
    // Three frames take the pawn off its start but not to its goal, so the stream breaks in the
    // middle of the move.
    frame(3);
    EXPECT_NE(guest().pawn_at(0, 0), start);
    server.close_streams(account_of(guest()));
    ASSERT_TRUE(settle([&] { return !guest().net().connected(); }));
    ASSERT_TRUE(settle([&] { return all_still(); }, 12000));
    EXPECT_FALSE(guest().online().animating);
    EXPECT_EQ(events_of(server_room(guest()), "move"), 1);
    // 5 and 4 make 9; a move played again after the reconnect would show 13.
    EXPECT_EQ(guest().main->game.token(0, 0, 0), 9);
    expect_board_matches_server(guest());
    expect_board_matches_server(host());
}

TEST_F(OnlineFaults, AServerRestartMidMatchIsRejoinedAndPlayedOn)
{
    roll(host(), 2);
    ASSERT_TRUE(server.restart());
    ASSERT_TRUE(settle([&] { return !host().net().connected(); }));
    // Checked before the stream returns, while the restored match is not yet known to the client.
    EXPECT_FALSE(host().online().usable()) << "no move while the stream is down";
    ASSERT_TRUE(settle([&] { return all_still(); }, 15000));
    host().main->select_pawn(0);
    ASSERT_TRUE(settle([&] { return all_still() && host().main->game.current == 1; }));
    EXPECT_EQ(host().main->game.token(0, 0, 0), 7);
    expect_board_matches_server(guest());
}

TEST_F(OnlineFaults, ASeatDeadlineThatRunsOutHandsTheTurnOnOnBothBoards)
{
    server.service().set_turn_ms(400);
    // Sends the room out again, so that the shortened turn applies to the turn already running.
    server.service().touch_room(host().net().room().room_id());
    ASSERT_TRUE(settle([&] { return all_still(); }));
    EXPECT_EQ(host().status(), QStringLiteral("نوبت توئه؛ تاس رو بزن"));
    ASSERT_TRUE(settle([&] { return host().main->game.current == 1 && all_still(); }));
    // Put back at once, or the guest's turn would also run out while the texts are compared.
    server.service().set_turn_ms(ServerRoom::TURN_MS);
    server.service().touch_room(host().net().room().room_id());
    ASSERT_TRUE(settle([&] { return all_still(); }));
    EXPECT_EQ(host().status(), QStringLiteral("چشم به حرکت رفیقت!"));
    EXPECT_EQ(guest().status(), QStringLiteral("نوبت توئه؛ تاس رو بزن"));
    EXPECT_FALSE(host().online().usable());
    expect_board_matches_server(host());
    expect_board_matches_server(guest());
}

TEST_F(OnlineFaults, APreviewDroppedUnderTheServerMoveEndsTheAnimationWithWhatWaits)
{
    roll(host(), 4);
    paced = true;
    host().main->select_pawn(0);
    // Waits for the moment when the pawn still moves and the server's answer has already confirmed
    // the move it was previewing.
    ASSERT_TRUE(settle([&] {
        const Online& online = host().online();
        return online.animating && online.pending_move && online.pending_move->authoritative;
    }));
    // A newer revision that arrives during the animation is queued, which gives the dropped stream
    // something waiting to settle.
    server.service().touch_room(host().net().room().room_id());
    ASSERT_TRUE(settle([&] { return !host().online().queued_snapshot.is_empty(); }));
    server.close_streams(account_of(host()));
    ASSERT_TRUE(settle([&] { return !host().net().connected(); }));
    frame(3);
    // Before the stream is back: the board is free and shows the newest state.
    EXPECT_FALSE(host().online().animating);
    EXPECT_TRUE(host().online().queued_snapshot.is_empty());
    EXPECT_EQ(host().online().displayed.revision(), host().net().room().revision());
    const QPointF at = host().pawn_at(0, 0);
    // Progress 9 is the start on 5 plus the roll of 4. The limit of 1.0 below is tighter than the
    // 16 of the general board check, so a pawn stopped short would fail.
    const QPointF want = host().point_of(0, 9, 0);
    EXPECT_LT(std::hypot(at.x() - want.x(), at.y() - want.y()), 1.0);
    paced = false;
    ASSERT_TRUE(settle([&] { return all_still(); }, 12000));
    expect_board_matches_server(host());
}

TEST_F(OnlineFaults, ARollTheStreamConfirmsFirstLandsOnceAndItsLateReplyChangesNothing)
{
    paced = true;
    const int actions = server.requests_to("/api/action");
    // 300 ms is well within the request deadline, so the reply is late but not lost, and the
    // stream can bring the roll first.
    server.faults().add("/api/action", Fault::delayed(300));
    server.service().push_dice({ 5 });
    host().main->request_roll();
    ASSERT_TRUE(settle([&] { return !host().main->die_sprite->awaiting_result() && !host().online().sending; }));
    EXPECT_EQ(server.requests_to("/api/action"), actions + 1);
    ASSERT_TRUE(settle([&] { return all_still(); }));
    // Thirty paced frames last at least 480 ms, long enough for the 300 ms reply to arrive and do
    // its worst.
    frame(30);
    EXPECT_EQ(host().main->die_sprite->value(), 5);
    EXPECT_EQ(host().status(), QStringLiteral("تاس ۵؛ کدام مهره؟")) << "the late reply raised no issue";
    EXPECT_EQ(events_of(server_room(host()), "roll"), 1);
    EXPECT_TRUE(host().online().usable());
}
