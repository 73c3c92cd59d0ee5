/*
 * Tests how room JSON from outside is checked, read and taken over. Whole rooms go first to
 * Network::compatible_room, which only answers yes or no; then a RoomSnapshot is built directly,
 * past that check, to see how it reads numbers that are out of range. The fixture tests send rooms
 * through accept_room and look at the room held, the signals sent and the server time. Within such
 * a test the calls depend on their order, because an incoming room is weighed against the one
 * already held. Rooms start from a RoomSamples value with a few fields changed, so a failure
 * points at those fields.
 */
#include "network_fixture.h"
#include "room_samples.h"

namespace {

QJsonObject transports_with(const QString& key, const QJsonValue& value, bool drop_first = false)
{
    // A copy is edited here, so one case can't leak into the next.
    QJsonObject out = RoomSamples::transports();
    // Dropping "1" while adding another key keeps the number of entries unchanged, so a refusal
    // then comes from the new key or its value and not from the size of the map.
    if (drop_first)
        out.remove("1");
    // With an empty key nothing is added: transports_with({}, {}, true) is simply the sample map
    // without its entry "1".
    if (!key.isEmpty())
        out[key] = value;
    return out;
}

// Takes doubles so that a position such as 3.5 can be written; whole positions become ordinary
// JSON numbers.
QJsonArray pawns(std::initializer_list<double> values)
{
    QJsonArray out;
    for (double v : values)
        out.append(v);
    return out;
}

}

TEST(CompatibleRoom, Cases)
{
    using S = RoomSamples;
    const QJsonObject ludo = S::ludo();
    const QJsonObject snakes = S::snakes();
    const QJsonObject team = S::team();
    // The practice flag, the classic pace and the 45000 ms turn go together. The cases below
    // refuse this room once its pace is quick, and refuse a plain room that has only the classic
    // pace or only the 45000 ms turn.
    QJsonObject practice = S::with(S::with(ludo, "practice", true), "pace", "classic");
    practice["turnDurationMs"] = 45000;
    QJsonObject ludo3 = S::ludo(3, 2);
    QJsonObject snakes3 = S::ludo(3, 1);
    snakes3["gameKind"] = "snakes";

    // Several rows sit on either side of a limit: a ludo pawn may stand at 56 but not 57 and at -1
    // but not -2, a snakes pawn at 100 but not -1, and "current" 4 is one past the last of four
    // seats counted from 0. The team prize row fails on its sum, as two winners at 150 make 300
    // and not 200. "unknown kind" sets both kinds to chess, so they agree and only the kind itself
    // can be refused. Undefined stands for an absent field, while Null is a value that is present.
    const QList<std::tuple<const char*, QJsonObject, bool>> cases {
        { "plain ludo", ludo, true },
        { "ludo of 3 with 2 pawns", ludo3, true },
        { "ludo of 3 with 4 pawns", S::ludo(3, 4), true },
        { "ludo of 4", S::ludo(4, 2), true },
        { "ludo of 5", S::ludo(5, 4), false },
        { "ludo of 3 pawns", S::ludo(2, 3), false },
        { "ludo 2 coloured 0 1", S::with_game(ludo, "colors", QJsonArray { 0, 1 }), false },
        { "colours missing", S::with_game(ludo, "colors", QJsonValue::Undefined), false },
        { "snakes", snakes, true },
        { "snakes of 4", S::snakes(4), true },
        { "snakes of 3", snakes3, false },
        { "snakes with 2 pawns", S::with(snakes, "pieceCount", 2), false },
        { "snakes teams", S::with(snakes, "mode", "teams"), false },
        { "17 transports", S::with_game(snakes, "transports", transports_with({}, {}, true)), false },
        { "transport key 100", S::with_game(snakes, "transports", transports_with("100", 50, true)), false },
        { "transport to 25.5", S::with_game(snakes, "transports", transports_with("4", 25.5)), false },
        { "transport onto itself", S::with_game(snakes, "transports", transports_with("4", 4)), false },
        { "transport key 04", S::with_game(snakes, "transports", transports_with("04", 14, true)), false },
        { "game kind differs", S::with_game(snakes, "gameKind", "ludo"), false },
        { "unknown kind", S::with(S::with_game(ludo, "gameKind", "chess"), "gameKind", "chess"), false },
        { "team room", team, true },
        { "team economy null", S::with(team, "economy", QJsonValue::Null), true },
        { "team economy absent", S::with(team, "economy", QJsonValue::Undefined), true },
        { "team economy a number", S::with(team, "economy", 5), false },
        { "team prize not twice", S::with(team, "economy", QJsonObject { { "mode", "teams" }, { "winnerCount", 2 }, { "prizePerPlayer", 150 }, { "prize", 200 } }), false },
        { "team ranked", S::with(team, "ranked", true), false },
        { "team of 2", S::with(S::with(S::ludo(2), "mode", "teams"), "ranked", false), false },
        { "team seats not alternating", S::with(team, "teams", QJsonArray { 0, 0, 1, 1 }), false },
        { "team game mode classic", S::with_game(team, "mode", "classic"), false },
        { "ludo pawn 57", S::with_game(ludo, "tokens", QJsonArray { pawns({ 57, -1, -1, -1 }), pawns({ -1, -1, -1, -1 }) }), false },
        { "ludo pawn -2", S::with_game(ludo, "tokens", QJsonArray { pawns({ -2, -1, -1, -1 }), pawns({ -1, -1, -1, -1 }) }), false },
        { "ludo pawn 56 and 0", S::with_game(ludo, "tokens", QJsonArray { pawns({ 56, 0, -1, -1 }), pawns({ -1, -1, -1, -1 }) }), true },
        { "ludo pawn 3.5", S::with_game(ludo, "tokens", QJsonArray { pawns({ 3.5, -1, -1, -1 }), pawns({ -1, -1, -1, -1 }) }), false },
        { "snakes pawn -1", S::with_game(snakes, "tokens", QJsonArray { pawns({ -1 }), pawns({ 0 }) }), false },
        { "snakes pawn 100", S::with_game(snakes, "tokens", QJsonArray { pawns({ 100 }), pawns({ 0 }) }), true },
        { "three pawns in a seat", S::with_game(ludo, "tokens", QJsonArray { pawns({ -1, -1, -1 }), pawns({ -1, -1, -1, -1 }) }), false },
        { "current 4 of 4", S::with_game(S::ludo(4), "current", 4), false },
        { "current absent", S::with_game(ludo, "current", QJsonValue::Undefined), false },
        { "turn of 47", S::with(ludo, "turn", S::token('a', 47)), false },
        { "turn of 49", S::with(ludo, "turn", S::token('a', 49)), false },
        { "you outside", S::with(ludo, "you", 2), false },
        { "you absent", S::with(ludo, "you", QJsonValue::Undefined), false },
        { "players short", S::with(ludo, "players", QJsonArray { QJsonValue::Null }), false },
        { "practice", practice, true },
        { "practice quick", S::with(practice, "pace", "quick"), false },
        { "normal 45 s turns", S::with(ludo, "turnDurationMs", 45000), false },
        { "no turn duration", S::with(ludo, "turnDurationMs", QJsonValue::Undefined), true },
        { "pace classic", S::with(ludo, "pace", "classic"), false },
        { "no game", S::with(ludo, "game", QJsonValue::Undefined), false },
    };
    // EXPECT and not ASSERT, so one wrong verdict doesn't hide the rows after it; the streamed
    // name tells which row failed.
    for (const auto& [name, room, expected] : cases)
        EXPECT_EQ(Network::compatible_room(room), expected) << name;
    // The check takes any JSON value, so something that isn't an object must be refused as well.
    EXPECT_FALSE(Network::compatible_room(QJsonValue("text")));
}

TEST(RoomSnapshot, SeatAndPawnNumbersFromOutsideAreChecked)
{
    // This sample has two seats, 0 and 1, with four pawns each, 0 to 3. The numbers planted below
    // fall outside those ranges, next to valid ones that must survive.
    QJsonObject room = RoomSamples::ludo();
    room["winner"] = 7;
    // A bad number in an event is blanked and the event stays: seat 5 reads as -1, die 9 as 0 and
    // pawn 4 as -1, and both events are still there. The captured list is filtered instead. Of its
    // three pairs only seat 0 with pawn 1 remains, since seat 2 isn't in the room and -1 is no
    // pawn.
    room["history"] = QJsonArray {
        QJsonObject { { "id", 1 }, { "type", "roll" }, { "seat", 5 }, { "die", 9 } },
        QJsonObject { { "id", 2 }, { "type", "move" }, { "seat", 1 }, { "pawn", 4 }, { "from", -1 }, { "to", 0 },
            { "captured", QJsonArray { QJsonObject { { "seat", 0 }, { "pawn", 1 } }, QJsonObject { { "seat", 2 }, { "pawn", 0 } }, QJsonObject { { "seat", 0 }, { "pawn", -1 } } } } },
    };
    // Here the whole entry goes when its pawn is bad, so the move of pawn 4 vanishes and the move
    // of pawn 1 becomes the first.
    room["legal"] = QJsonArray { QJsonObject { { "pawn", 4 }, { "from", 0 }, { "to", 6 } }, QJsonObject { { "pawn", 1 }, { "from", 0 }, { "to", 6 } } };
    // The line from seat 3 is dropped, which leaves the one from seat 1.
    room["chat"] = QJsonArray { QJsonObject { { "id", 1 }, { "seat", 3 }, { "text", "x" } }, QJsonObject { { "id", 2 }, { "seat", 1 }, { "text", "y" } } };
    // toObject() returns a copy, so the changed game has to be put back into the room or the edit
    // would be lost.
    QJsonObject game = room["game"].toObject();
    game["lastRollSeat"] = -1;
    room["game"] = game;

    const RoomSnapshot snapshot(room);
    EXPECT_EQ(snapshot.winner(), -1);
    EXPECT_EQ(snapshot.last_roll_seat(), -1);
    // Asking for a seat past the end gives an empty seat, so callers can ask without checking the
    // count first.
    EXPECT_TRUE(snapshot.seat(2).is_empty());
    EXPECT_EQ(snapshot.seat(1).name(), "seat 1");
    const QList<RoomEvent> events = snapshot.history();
    // ASSERT, because the lines below index into the list.
    ASSERT_EQ(events.size(), 2);
    EXPECT_EQ(events[0].seat(), -1);
    EXPECT_EQ(events[0].die(), 0);
    EXPECT_EQ(events[1].pawn(), -1);
    EXPECT_EQ(events[1].captured(), (QList<QPair<int, int>> { { 0, 1 } }));
    ASSERT_EQ(snapshot.legal().size(), 1);
    EXPECT_EQ(snapshot.legal().first().pawn, 1);
    ASSERT_EQ(snapshot.chat().size(), 1);
    EXPECT_EQ(snapshot.last_event_id(), 2);
}

using RoomAcceptance = NetworkFixture;

TEST_F(RoomAcceptance, RevisionsOrderSnapshotsOfOneRoom)
{
    // Keeps the revision and the replay flag of each room_changed, so both the order of the
    // signals and the absence of one can be checked.
    QList<std::pair<qint64, bool>> seen;
    QObject::connect(net.get(), &Network::room_changed, [&](const RoomSnapshot& s, bool replay) { seen.append({ s.revision(), replay }); });
    QStringList issues;
    QObject::connect(net.get(), &Network::issue, [&](const QString& text) { issues.append(text); });

    // Revision 9 is the first room and arrives as a replay. The older 7 and the repeated 9 send no
    // signal, and 10 follows as live news.
    net->accept_room(RoomSamples::with(RoomSamples::ludo(), "revision", 9));
    net->accept_room(RoomSamples::with(RoomSamples::ludo(), "revision", 7));
    net->accept_room(RoomSamples::with(RoomSamples::ludo(), "revision", 9));
    net->accept_room(RoomSamples::with(RoomSamples::ludo(), "revision", 10));
    // Revisions are compared only within one room: revision 1 of room-2 replaces revision 10 of
    // room-1.
    QJsonObject other = RoomSamples::with(RoomSamples::ludo(), "roomId", "room-2");
    other["revision"] = 1;
    net->accept_room(other);
    EXPECT_EQ(seen, (QList<std::pair<qint64, bool>> { { 9, true }, { 10, false }, { 1, false } }));
    EXPECT_EQ(net->room().room_id(), "room-2");

    // News of room-1 arrives while room-2 is held. Its revision of 50 doesn't decide the matter,
    // the reason does: an end by inactivity leaves room-2 in place, while admin_cancel brings
    // room-1 back as expired.
    QJsonObject late = RoomSamples::with(RoomSamples::ludo(), "phase", "expired");
    late["revision"] = 50;
    late["result"] = QJsonObject { { "reason", "inactivity" } };
    net->accept_room(late);
    EXPECT_EQ(net->room().room_id(), "room-2");
    late["result"] = QJsonObject { { "reason", "admin_cancel" } };
    net->accept_room(late);
    EXPECT_EQ(net->room().room_id(), "room-1");
    EXPECT_EQ(net->room().phase(), "expired");

    // A room that fails the check raises an issue and changes nothing else. The single issue also
    // shows that the stale and late rooms above were passed over silently, and the four signals
    // are those for 9, 10, 1 and 50.
    net->accept_room(RoomSamples::with(RoomSamples::ludo(), "turn", "short"));
    EXPECT_EQ(issues.size(), 1);
    EXPECT_EQ(net->room().revision(), 50);
    EXPECT_EQ(seen.size(), 4);
}

TEST_F(RoomAcceptance, ARevisionBeyondWholeNumbersStillOrdersLaterSnapshots)
{
    // 1e19 is more than a qint64 can hold (about 9.22e18), and a plain cast of such a double is
    // undefined in C++. It must still read as a very large positive revision; a negative one would
    // let revision 5 below pass as newer.
    net->accept_room(RoomSamples::with(RoomSamples::ludo(), "revision", 1e19));
    EXPECT_GT(net->room().revision(), 1'000'000'000'000);
    net->accept_room(RoomSamples::with(RoomSamples::ludo(), "revision", 5));
    EXPECT_GT(net->room().revision(), 1'000'000'000'000);
    // The same holds for times and coins: a huge value keeps its sign, and the ordinary 250 beside
    // them is read exactly.
    const RoomSnapshot far(RoomSamples::with(RoomSamples::with(RoomSamples::ludo(), "deadline", -1e300), "remainingMs", 1e300));
    EXPECT_LT(far.deadline(), 0);
    EXPECT_GT(far.remaining_ms(), 0);
    const RoomEconomy terms(QJsonObject { { "entry", 1e300 }, { "prize", -1e300 }, { "prizePerPlayer", 250 } });
    EXPECT_GT(terms.entry(), 0);
    EXPECT_LT(terms.prize(), 0);
    EXPECT_EQ(terms.prize_per_player(), 250);
}

TEST_F(RoomAcceptance, ServerClockRunsOnTheSceneClock)
{
    // Accepting the room sets the server time. From there 2.5 s on the scene clock add 2500 ms.
    net->accept_room(RoomSamples::ludo());
    EXPECT_DOUBLE_EQ(net->server_now(), 1'700'000'000'000.0);
    clock.advance_seconds(2.5);
    EXPECT_DOUBLE_EQ(net->server_now(), 1'700'000'002'500.0);
    // Moving the wall clock back to 1999 must not move server time, or a change to the device's
    // date would upset the turn countdown.
    clock.set_wall(QDateTime(QDate(1999, 1, 1), QTime(0, 0), Qt::UTC));
    EXPECT_DOUBLE_EQ(net->server_now(), 1'700'000'002'500.0);
}
