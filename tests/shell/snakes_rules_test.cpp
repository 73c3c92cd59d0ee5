/*
 * Plays out the board rules on plain GameRecord values, then checks the record and the LegalMove
 * that come back. A turn runs in a fixed order: roll() sets the die and says whether a move
 * exists, move() carries the current seat's pawn, and advance() settles who rolls next and returns
 * true when the same seat keeps the turn. Other tests feed in JSON records with odd cells or
 * transport tables, and check the board coordinates used for drawing.
 */
#include "shell/rules/snakes_rules.h"

#include <QJsonDocument>
#include <QLineF>
#include <gtest/gtest.h>

namespace {
// Puts seat 0's pawn on a cell and sets the die by hand, without roll(). The stage therefore stays
// "roll", yet legal() still lists the move for that die.
GameRecord at(int cell, int die = 0)
{
    GameRecord g = SnakesRules::new_game();
    g.tokens[0][0] = cell;
    g.die = die;
    return g;
}
}

TEST(SnakesRules, NewGame)
{
    // Two seats get colours 0 and 2, not 0 and 1. Other counts are held to 1 through 4, so 0 gives
    // one seat and 9 gives four.
    const GameRecord two = SnakesRules::new_game();
    EXPECT_TRUE(two.is_snakes());
    EXPECT_EQ(two.tokens, (QList<QList<int>> { { 0 }, { 0 } }));
    EXPECT_EQ(two.colors, (QList<int> { 0, 2 }));
    EXPECT_EQ(two.mode, "classic");
    EXPECT_EQ(two.pieceCount, 1);
    EXPECT_EQ(two.transports->size(), 18);
    EXPECT_EQ(two.stage, "roll");
    EXPECT_EQ(SnakesRules::new_game(3).colors, (QList<int> { 0, 1, 2, 3 }));
    EXPECT_EQ(SnakesRules::new_game(4).seat_count(), 4);
    EXPECT_EQ(SnakesRules::new_game(0).seat_count(), 1);
    EXPECT_EQ(SnakesRules::new_game(9).seat_count(), 4);
}

TEST(SnakesRules, PathsThroughLaddersAndSnakes)
{
    // path lists each cell stepped on after from, and ends with the far end of a ladder or snake
    // if the pawn is carried.
    struct Case {
        int from;
        int die;
        int to;
        QList<int> path;
        QString transport;
        bool finish;
    };
    // Only the landing cell carries a pawn: 94 + 6 walks over the snake heads on 95 and 98 and
    // still finishes on 100, while 94 + 4 stops on 98 and slides to 78.
    const Case cases[] = {
        { 0, 1, 38, { 1, 38 }, "ladder", false },
        { 94, 4, 78, { 95, 96, 97, 98, 78 }, "snake", false },
        { 10, 3, 13, { 11, 12, 13 }, "", false },
        { 94, 6, 100, { 95, 96, 97, 98, 99, 100 }, "", true },
        { 74, 6, 99, { 75, 76, 77, 78, 79, 80, 99 }, "ladder", false },
        { 99, 1, 100, { 100 }, "", true },
    };
    for (const Case& c : cases) {
        const QList<LegalMove> moves = SnakesRules::legal(at(c.from, c.die));
        ASSERT_EQ(moves.size(), 1) << c.from << "+" << c.die;
        const LegalMove& m = moves.first();
        EXPECT_EQ(m.pawn, 0);
        EXPECT_EQ(m.from, c.from);
        // landed is the cell before any ladder or snake, to is the one after: 74 + 6 lands on 80
        // and ends on 99.
        EXPECT_EQ(m.landed, c.from + c.die);
        EXPECT_EQ(m.to, c.to);
        EXPECT_EQ(m.path, c.path);
        EXPECT_EQ(m.transport, c.transport);
        EXPECT_EQ(m.finish, c.finish);
        EXPECT_TRUE(m.captured.isEmpty());
    }
}

TEST(SnakesRules, OvershootIsAPassAndASixStillKeepsTheTurn)
{
    // From 97 only a 3 would reach 100 exactly. Faces 4 to 6 would give 101 to 103, so the pawn
    // stays put, and the turn passes unless the face is 6.
    for (int face = 4; face <= 6; ++face) {
        GameRecord g = at(97);
        EXPECT_EQ(SnakesRules::roll(g, face), "pass") << face;
        EXPECT_EQ(SnakesRules::advance(g), face == 6);
        EXPECT_EQ(g.current, face == 6 ? 0 : 1);
        EXPECT_EQ(g.lastDie, face);
        EXPECT_EQ(g.die, 0);
    }
    EXPECT_TRUE(SnakesRules::legal(at(100, 1)).isEmpty());
}

TEST(SnakesRules, ExactFinishWins)
{
    GameRecord g = at(74);
    ASSERT_EQ(SnakesRules::roll(g, 6), "move");
    EXPECT_EQ(SnakesRules::move(g, 0).to, 99);
    // A move leaves the stage at "move". The next roll has to wait for advance(), which keeps seat
    // 0 here because the die was a 6.
    EXPECT_EQ(g.stage, "move");
    ASSERT_TRUE(SnakesRules::advance(g));
    ASSERT_EQ(SnakesRules::roll(g, 1), "move");
    const LegalMove last = SnakesRules::move(g, 0);
    EXPECT_TRUE(last.finish);
    EXPECT_EQ(g.winner, 0);
    EXPECT_EQ(g.stage, "finished");
    // Once there is a winner, advance() must return false and leave the whole record as it was.
    const GameRecord before = g;
    EXPECT_FALSE(SnakesRules::advance(g));
    EXPECT_EQ(g, before);
}

TEST(SnakesRules, OneRollMovesThePawnOnce)
{
    GameRecord g = SnakesRules::new_game();
    ASSERT_EQ(SnakesRules::roll(g, 3), "move");
    EXPECT_EQ(SnakesRules::move(g, 0).to, 3);
    // The die is spent by the first move. A second move() returns an empty LegalMove and must not
    // change any field, which comparing whole records proves.
    const GameRecord moved = g;
    EXPECT_TRUE(SnakesRules::move(g, 0).empty());
    EXPECT_TRUE(SnakesRules::legal(g).isEmpty());
    EXPECT_EQ(g, moved);
    EXPECT_EQ(g.tokens[0][0], 3);

    // A 3 gives the turn to seat 1. The second argument of move() is a pawn index within the
    // current seat, so pawn 0 is now the other player's, going from 0 to 2.
    EXPECT_FALSE(SnakesRules::advance(g));
    ASSERT_EQ(SnakesRules::roll(g, 2), "move");
    EXPECT_EQ(SnakesRules::move(g, 0).to, 2);
}

TEST(SnakesRules, RefusedMoves)
{
    GameRecord g = SnakesRules::new_game();
    EXPECT_TRUE(SnakesRules::move(g, 0).empty());
    ASSERT_EQ(SnakesRules::roll(g, 2), "move");
    const GameRecord rolled = g;
    // Each seat has a single pawn, so index 0 is the only one accepted.
    for (int pawn : { -1, 1, 4 })
        EXPECT_TRUE(SnakesRules::move(g, pawn).empty());
    EXPECT_EQ(g, rolled);
    // Seat 5 does not exist in a game for two. legal() and move() must refuse it without indexing
    // the tokens, and advance() brings current back to 0.
    g.current = 5;
    EXPECT_TRUE(SnakesRules::legal(g).isEmpty());
    EXPECT_TRUE(SnakesRules::move(g, 0).empty());
    EXPECT_FALSE(SnakesRules::advance(g, true));
    EXPECT_EQ(g.current, 0);
}

TEST(SnakesRules, TripleSix)
{
    GameRecord g = SnakesRules::new_game();
    // The two sixes take the pawn to 6 and then 12, where no transport starts, and the seat keeps
    // the turn each time.
    for (int i = 0; i < 2; ++i) {
        ASSERT_EQ(SnakesRules::roll(g, 6), "move");
        ASSERT_FALSE(SnakesRules::move(g, 0).empty());
        ASSERT_TRUE(SnakesRules::advance(g));
    }
    // The third six in a row is not played: the stage becomes "pass", the turn goes to seat 1
    // despite the six, and the streak starts again at 0.
    EXPECT_EQ(SnakesRules::roll(g, 6), "triple");
    EXPECT_EQ(g.stage, "pass");
    EXPECT_FALSE(SnakesRules::advance(g, true));
    EXPECT_EQ(g.current, 1);
    EXPECT_EQ(g.streak, 0);
}

TEST(SnakesRules, TextAndIntegerTransportKeysAlike)
{
    const GameRecord local = SnakesRules::new_game();
    // Mixes the number forms a record may hold: the token "0", the target "14" as text and 31.0 as
    // a double must all read as plain integers.
    const QByteArray server = R"({"gameKind":"snakes","tokens":[["0"],[0]],"current":0,"die":0,
        "stage":"roll","winner":null,"transports":{"1":38,"4":"14","9":31.0,"16":6,"21":42,"28":84,
        "47":26,"49":11,"51":67,"56":53,"62":19,"64":60,"72":91,"80":99,"87":24,"93":73,
        "95":75,"98":78}})";
    const GameRecord remote = GameRecord::from_json(QJsonDocument::fromJson(server).object());
    const GameRecord round_trip = GameRecord::from_json(local.to_json());
    // A record with no transport table at all falls back to the built-in one, so every cell still
    // leads to the same place.
    GameRecord without = local;
    without.transports.reset();
    for (int cell = 1; cell <= 100; ++cell) {
        const int expected = SnakesRules::destination(local, cell);
        EXPECT_EQ(SnakesRules::destination(remote, cell), expected) << cell;
        EXPECT_EQ(SnakesRules::destination(round_trip, cell), expected) << cell;
        EXPECT_EQ(SnakesRules::destination(without, cell), expected) << cell;
    }
    EXPECT_EQ(SnakesRules::destination(local, 98), 78);
    EXPECT_EQ(SnakesRules::destination(local, 50), 50);
    EXPECT_EQ(local.to_json().value("transports").toObject().value("98").toInt(), 78);
}

TEST(SnakesRules, TransportsOffTheBoardCarryNothing)
{
    // Targets outside the board or not numeric are ignored, and the cell leads to itself. The key
    // "8.0" does not replace "8", so cell 8 goes to 20. Cell 1 stays at 1 because a table that is
    // present, even a partial one, stands in for the built-in ladder to 38.
    const QByteArray server = R"({"gameKind":"snakes","transports":{"5":500,"6":-3,"7":"x","8":20,"8.0":30}})";
    const GameRecord g = GameRecord::from_json(QJsonDocument::fromJson(server).object());
    EXPECT_EQ(SnakesRules::destination(g, 5), 5);
    EXPECT_EQ(SnakesRules::destination(g, 6), 6);
    EXPECT_EQ(SnakesRules::destination(g, 7), 7);
    EXPECT_EQ(SnakesRules::destination(g, 8), 20);
    EXPECT_EQ(SnakesRules::destination(g, 1), 1);
}

TEST(SnakesRules, TwoPawnsShareACell)
{
    GameRecord g = SnakesRules::new_game();
    // 3 + 2 puts the first pawn on the other's cell 5. Both stay there, as nothing is captured in
    // this game.
    g.tokens = { { 3 }, { 5 } };
    ASSERT_EQ(SnakesRules::roll(g, 2), "move");
    const LegalMove m = SnakesRules::move(g, 0);
    EXPECT_TRUE(m.captured.isEmpty());
    EXPECT_EQ(g.tokens, (QList<QList<int>> { { 5 }, { 5 } }));
}

TEST(SnakesRules, Points)
{
    // Cells are 72 apart and the rows alternate direction: 1 to 10 run rightwards, then 11 sits
    // right above 10 and the row runs back to 20.
    EXPECT_EQ(SnakesRules::point(0, 1), QPointF(76, 724));
    EXPECT_EQ(SnakesRules::point(0, 10), QPointF(724, 724));
    EXPECT_EQ(SnakesRules::point(0, 11), QPointF(724, 652));
    EXPECT_EQ(SnakesRules::point(0, 20), QPointF(76, 652));
    EXPECT_EQ(SnakesRules::point(0, 100), QPointF(76, 76));
    // Cell 0 is the dock below the board, with seats 152 apart: seat 2 is at 212 + 2 * 152 = 516.
    // Seats above 3, negative cells and cells above 100 are held to the nearest valid one.
    EXPECT_EQ(SnakesRules::point(0, 0), QPointF(212, 818));
    EXPECT_EQ(SnakesRules::point(2, 0), QPointF(516, 818));
    EXPECT_EQ(SnakesRules::point(3, -4), QPointF(668, 818));
    EXPECT_EQ(SnakesRules::point(9, 0), QPointF(668, 818));
    EXPECT_EQ(SnakesRules::point(0, 250), QPointF(76, 76));
}

TEST(SnakesRules, TransportRoutes)
{
    const QList<QPointF> ladder = SnakesRules::transport_points(1, 38);
    ASSERT_EQ(ladder.size(), 2);
    EXPECT_EQ(ladder.first(), SnakesRules::point(0, 1));
    EXPECT_EQ(ladder.last(), SnakesRules::point(0, 38));

    // Ladders are straight lines of two points and are skipped here. Snakes are curves cut into
    // steps of at most 4 units, with a small margin for rounding.
    for (const auto& [from, to] : SnakesRules::TRANSPORTS) {
        if (to > from)
            continue;
        const QList<QPointF> route = SnakesRules::transport_points(from, to);
        ASSERT_GT(route.size(), 10) << from;
        EXPECT_EQ(route.first(), SnakesRules::point(0, from));
        EXPECT_EQ(route.last(), SnakesRules::point(0, to));
        for (int i = 1; i < route.size(); ++i)
            EXPECT_LE(QLineF(route[i - 1], route[i]).length(), 4.0 + 1e-6) << from;
        // The middle of the route must have left the head, so a list of repeated start points
        // would fail.
        EXPECT_GT(QLineF(route[route.size() / 2], SnakesRules::point(0, from)).length(), 1.0);
    }
}

TEST(SnakesRules, CellsFromOutsideTheBoard)
{
    // The first token is the largest int, so adding a die to it would overflow. It and 150 must
    // end in a pass, not a move.
    const QByteArray server = R"({"gameKind":"snakes","stage":"roll","tokens":[[2147483647],[150],[-4]]})";
    GameRecord g = GameRecord::from_json(QJsonDocument::fromJson(server).object());
    for (int seat : { 0, 1 }) {
        // The record is reused for every seat, so the seat and the stage are set again before each
        // roll.
        g.current = seat;
        g.stage = "roll";
        EXPECT_EQ(SnakesRules::roll(g, 6), "pass") << seat;
        EXPECT_TRUE(SnakesRules::move(g, 0).empty()) << seat;
    }
    g.current = 2;
    g.stage = "roll";
    ASSERT_EQ(SnakesRules::roll(g, 1), "move");
    EXPECT_EQ(SnakesRules::move(g, 0).path, (QList<int> { 1, 38 })) << "a cell below the board is the dock";
}
