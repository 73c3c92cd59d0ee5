/*
 * Hands made-up room snapshots straight to the online board and checks whether each one walks,
 * jumps, waits or is dropped. Each test first gives a snapshot as a replay, which is shown at once
 * and is the state the next one is compared with. The revision orders the snapshots of one room,
 * and the history tells the board which events are new. Walks then run on as frame() or settle()
 * advances the table.
 */
#include "online_fixture.h"
#include "room_samples.h"

#include "online/android_update.h"
#include "tools/contract_server/fault.h"

#include <QJsonArray>

namespace {

using S = RoomSamples;

// A playing Ludo room of two seats with seat 0's first pawn at `at`.
QJsonObject room_at(const QString& id, qint64 revision, int at, const QJsonArray& history = {})
{
    QJsonObject room = S::ludo(2, 4);
    room["roomId"] = id;
    room["revision"] = revision;
    room["history"] = history;
    // toObject() returns a copy, so the changed game has to be stored back into the room below.
    QJsonObject game = room["game"].toObject();
    // One list per seat and one entry per pawn, to agree with ludo(2, 4); -1 is a pawn still in
    // its yard.
    game["tokens"] = QJsonArray { QJsonArray { at, -1, -1, -1 }, QJsonArray { -1, -1, -1, -1 } };
    room["game"] = game;
    return room;
}

// The id is what makes an event new or already seen, so a later history repeats the earlier events
// under their old ids.
QJsonObject move_event(int id, int seat, int pawn, int from, int to)
{
    return QJsonObject { { "id", id }, { "type", "move" }, { "seat", seat }, { "pawn", pawn }, { "from", from },
        { "to", to }, { "captured", QJsonArray() } };
}

QJsonObject roll_event(int id, int seat, int die)
{
    return QJsonObject { { "id", id }, { "type", "roll" }, { "seat", seat }, { "die", die }, { "captured", QJsonArray() } };
}

}

// Snapshots handed to the board one by one, as Network would hand them on.
class OnlineSnapshots : public OnlineFixture {
protected:
    void SetUp() override
    {
        // The base comes first, because open_table() relies on what it sets up.
        OnlineFixture::SetUp();
        open_table("solo");
    }

    OnlineTable& table() { return *tables[0]; }
    void give(const QJsonObject& room, bool replay = false) { table().online().on_room(RoomSnapshot(room), replay); }
    // Holds for seat 0's first pawn only; another seat needs point_of(), since the same number
    // lies elsewhere on its path.
    QPointF point(int at) { return table().point_of(0, at, 0); }
    // The tests count a distance under 1.0 as standing on the point.
    double off(QPointF a, QPointF b) { return std::hypot(a.x() - b.x(), a.y() - b.y()); }
};

TEST_F(OnlineSnapshots, OneNewMoveWalksTwoNewEventsJumpAndAWaitingSnapshotFollows)
{
    give(room_at("room-1", 1, 5), true);
    ASSERT_TRUE(table().online().enabled);
    EXPECT_LT(off(table().pawn_at(0, 0), point(5)), 1.0);

    give(room_at("room-1", 2, 9, { move_event(1, 0, 0, 5, 9) }));
    EXPECT_TRUE(table().online().animating);
    frame(6);
    EXPECT_GT(off(table().pawn_at(0, 0), point(5)), 1.0);
    EXPECT_GT(off(table().pawn_at(0, 0), point(9)), 1.0);

    // Two snapshots come in meanwhile: only the newer waits, and is applied
    // when the walk ends, as a jump over both of its events.
    give(room_at("room-1", 3, 10, { move_event(1, 0, 0, 5, 9), move_event(2, 0, 0, 9, 10) }));
    give(room_at("room-1", 4, 12, { move_event(1, 0, 0, 5, 9), move_event(2, 0, 0, 9, 10), move_event(3, 0, 0, 10, 12) }));
    // displayed already holds the revision being walked to, while the pawn is still on its way;
    // revision 4 has to wait.
    EXPECT_EQ(table().online().displayed.revision(), 2);
    ASSERT_TRUE(settle([&] { return !table().online().animating; }));
    EXPECT_EQ(table().online().displayed.revision(), 4);
    EXPECT_LT(off(table().pawn_at(0, 0), point(12)), 1.0);
    EXPECT_TRUE(table().online().queued_snapshot.is_empty());
}

TEST_F(OnlineSnapshots, AReplayDuringAWalkStopsItAtOnce)
{
    give(room_at("room-1", 1, 5), true);
    give(room_at("room-1", 2, 11, { move_event(1, 0, 0, 5, 11) }));
    frame(3);
    // Same pawn position and no new event, so it is the replay flag alone that ends the walk.
    give(room_at("room-1", 3, 11, { move_event(1, 0, 0, 5, 11) }), true);
    EXPECT_FALSE(table().online().animating);
    EXPECT_TRUE(table().main->tweens.isEmpty());
    EXPECT_LT(off(table().pawn_at(0, 0), point(11)), 1.0);
    // A step left over from the walk would pull the pawn off 11 during these frames.
    frame(30);
    EXPECT_LT(off(table().pawn_at(0, 0), point(11)), 1.0) << "the stopped walk does not come back";
}

TEST_F(OnlineSnapshots, TheFirstSnapshotOfAnotherRoomIsShownAtOnceEvenDuringAnAnimation)
{
    give(room_at("room-1", 1, 5), true);
    give(room_at("room-1", 2, 11, { move_event(1, 0, 0, 5, 11) }));
    ASSERT_TRUE(table().online().animating);
    frame(2);
    // Revision 1 is lower than the 2 on the board and no replay is asked for. Revisions compare
    // only within one room, so the new room id must be enough to show it.
    give(room_at("room-2", 1, 30));
    EXPECT_EQ(table().online().displayed.room_id(), QStringLiteral("room-2"));
    EXPECT_FALSE(table().online().animating);
    frame(40);
    EXPECT_EQ(table().online().displayed.room_id(), QStringLiteral("room-2"));
    EXPECT_LT(off(table().pawn_at(0, 0), point(30)), 1.0) << "the old room's walk left nothing on the new board";
}

TEST_F(OnlineSnapshots, ARollThatDoesNotLandStillEndsItsAnimationAndAppliesWhatWaits)
{
    give(room_at("room-1", 1, 5), true);
    QJsonObject rolled = room_at("room-1", 2, 5, { roll_event(1, 1, 3) });
    give(rolled);
    ASSERT_TRUE(table().online().animating);
    give(room_at("room-1", 3, 20, { roll_event(1, 1, 3), move_event(2, 0, 0, 5, 20) }));
    // The die is stopped before it lands, so the board cannot count on the landing to end the
    // animation. If it did, revision 3 would wait for good.
    table().main->die_sprite->cancel_roll();
    ASSERT_TRUE(settle([&] { return !table().online().animating; }, 2000)) << "the board froze";
    EXPECT_EQ(table().online().displayed.revision(), 3);
    EXPECT_LT(off(table().pawn_at(0, 0), point(20)), 1.0);
}

TEST_F(OnlineSnapshots, ASnapshotThatFailsAcceptanceChangesNothing)
{
    give(room_at("room-1", 1, 5), true);
    QJsonObject bent = room_at("room-1", 2, 9, { move_event(1, 7, 9, 5, 9) });
    // The room has only seats 0 and 1, so a turn of seat 5 makes the whole snapshot unacceptable
    // and revision 1 stays. The bad event is not the cause: the next snapshot carries it too and
    // is accepted.
    give(S::with_game(bent, "current", 5));
    EXPECT_EQ(table().online().displayed.revision(), 1);
    // An event naming a seat or pawn that does not exist animates nothing.
    give(room_at("room-1", 3, 9, { move_event(1, 7, 9, 5, 9) }));
    EXPECT_EQ(table().online().displayed.revision(), 3);
    EXPECT_FALSE(table().online().animating);
    EXPECT_LT(off(table().pawn_at(0, 0), point(9)), 1.0);
}

TEST_F(OnlineSnapshots, ThePhasesMoveTheBoardAndTheResultsRingTheWin)
{
    QJsonObject lobby = S::with(room_at("room-1", 1, -1), "phase", "lobby");
    give(lobby, true);
    EXPECT_TRUE(table().online().screen_shows_lobby);
    give(room_at("room-1", 2, 5));
    EXPECT_FALSE(table().online().animating) << "the start of play is a jump";
    QJsonObject won = S::with(room_at("room-1", 3, 56, { move_event(1, 0, 0, 53, 56) }), "phase", "results");
    won["winner"] = 0;
    // Brings the pawn to 53 without an event, so that the walk from 53 to 56 is the only new thing
    // in the next snapshot.
    give(S::with(room_at("room-1", 3, 53), "revision", 3));
    // Raised to 4 because the snapshot was built with revision 3, which the board already shows.
    give(S::with(won, "revision", 4));
    EXPECT_TRUE(table().online().animating) << "the last move of a match is animated";
    ASSERT_TRUE(settle([&] { return !table().online().animating; }));
    EXPECT_EQ(table().main->game.winner, 0);
    // The results use the same flag as the lobby.
    EXPECT_TRUE(table().online().screen_shows_lobby);
}

TEST_F(OnlineSnapshots, TheRoomKeepsTheProfilesCoinsAndNeverUnverifiesIt)
{
    AccountRecord& account = table().net().account();
    account.json()["profile"] = QJsonObject { { "coins", 120 }, { "phoneVerification", QJsonObject { { "verified", true } } } };
    QJsonObject room = room_at("room-1", 1, 5);
    // The coins replace the profile's 120 with 480, but "verified" false must not undo a
    // verification the profile already has.
    room["chatAccount"] = QJsonObject { { "coins", 480 }, { "verified", false } };
    room["moderation"] = QJsonObject { { "mute", QJsonObject { { "active", true } } } };
    give(room, true);
    const QJsonObject profile = account.profile();
    EXPECT_EQ(profile.value("coins").toInteger(), 480);
    EXPECT_TRUE(profile.value("phoneVerification").toObject().value("verified").toBool());
    EXPECT_TRUE(profile.value("moderation").toObject().contains("mute"));
}

TEST_F(OnlineSnapshots, AWaitingSnapshotOlderThanTheBoardNeverTakesItBack)
{
    give(room_at("room-1", 1, 5), true);
    give(room_at("room-1", 3, 9, { move_event(1, 0, 0, 5, 9) }));
    ASSERT_TRUE(table().online().animating);
    // Arrives during the walk to revision 3. Applying it when the walk ends would put the pawn
    // back on 5.
    give(room_at("room-1", 2, 5));
    ASSERT_TRUE(settle([&] { return !table().online().animating; }));
    EXPECT_EQ(table().online().displayed.revision(), 3);
    EXPECT_LT(off(table().pawn_at(0, 0), point(9)), 1.0);
}

TEST_F(OnlineSnapshots, ACaptureWalksFirstThenSendsTheCaughtPawnHome)
{
    QJsonObject before = room_at("room-1", 1, 5);
    QJsonObject game = before["game"].toObject();
    // Positions run along each seat's own path, so the caught pawn's 35 need not equal the mover's
    // 9; the capture is named by the event.
    game["tokens"] = QJsonArray { QJsonArray { 5, -1, -1, -1 }, QJsonArray { 35, -1, -1, -1 } };
    before["game"] = game;
    give(before, true);
    const QPointF hit = table().pawn_at(1, 0);
    const QPointF yard = table().point_of(1, -1, 0);

    // room_at() puts all of seat 1's pawns at -1, so the snapshot already has the caught pawn home
    // while the board must still draw it where it was hit.
    QJsonObject after = room_at("room-1", 2, 9);
    QJsonObject event = move_event(1, 0, 0, 5, 9);
    event["captured"] = QJsonArray { QJsonObject { { "seat", 1 }, { "pawn", 0 } } };
    after["history"] = QJsonArray { event };
    give(after);
    frame(12);
    EXPECT_LT(off(table().pawn_at(1, 0), hit), 1.0) << "the caught pawn stands where it was hit while the walk runs";
    // Returns as soon as the pawn has left its square. A jump would have it in the yard by then,
    // which the next check rules out.
    ASSERT_TRUE(settle([&] { return off(table().pawn_at(1, 0), hit) > 1.0; }));
    EXPECT_GT(off(table().pawn_at(1, 0), yard), 1.0) << "it slides home, it does not jump";
    ASSERT_TRUE(settle([&] { return !table().online().animating; }));
    EXPECT_LT(off(table().pawn_at(1, 0), yard), 1.0);
}

TEST_F(OnlineSnapshots, UnderReducedMotionAMoveIsOneShortStep)
{
    // A toggle, so the state it ends in is checked before the test relies on it.
    table().main->toggle_motion();
    ASSERT_TRUE(table().main->reduced_motion);
    give(room_at("room-1", 1, 5), true);
    give(room_at("room-1", 2, 11, { move_event(1, 0, 0, 5, 11) }));
    ASSERT_TRUE(table().online().animating);
    // In the first test a move of four steps is still under way after six frames; here six steps
    // must be over by then.
    frame(6);
    EXPECT_FALSE(table().online().animating) << "0.06 s for the whole move";
    EXPECT_LT(off(table().pawn_at(0, 0), point(11)), 1.0);
}
