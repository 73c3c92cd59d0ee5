/*
 * Pins the rules of the board game: rolling, legal moves, captures, turn order, bot scoring and
 * the points where pawns are drawn. A pawn's place is its progress along its own route: 0 is the
 * start square, 51 to 55 the home column and 56 home, with a separate value for the yard. A turn
 * goes through the stages roll, move or pass, and moved, and advance() leads back to roll or on to
 * the next seat. Most tests set up a position with ludo() and then read the moves or the changed
 * record.
 */
#include "shell/rules/rules.h"

#include <QRandomGenerator>
#include <QSet>
#include <gtest/gtest.h>

namespace {
// Skips the roll: with the default stage the record is ready for legal() and move(). Pass a die of
// 0 and the stage "roll" to test rolling itself.
GameRecord ludo(QList<int> mine, QList<int> theirs, int die, QString stage = "move")
{
    GameRecord g = Rules::new_game(false);
    g.tokens = { mine, theirs };
    g.die = die;
    g.stage = stage;
    return g;
}

// Keeps the order of legal(), so callers compare lists by position.
QList<int> targets(const GameRecord& g)
{
    QList<int> out;
    for (const LegalMove& m : Rules::legal(g))
        out.append(m.to);
    return out;
}

// The pointer leads into the list passed in and is valid as long as that list lives. It is null
// when the pawn has no legal move.
const LegalMove* move_of(const QList<LegalMove>& moves, int pawn)
{
    for (const LegalMove& m : moves) {
        if (m.pawn == pawn)
            return &m;
    }
    return nullptr;
}

constexpr int Y = Rules::YARD;
constexpr int H = Rules::HOME;
}

TEST(Rules, NewGameStartPositions)
{
    const GameRecord quick = Rules::new_game();
    // The quick game starts with three pawns already out for either side; new_game(false) leaves
    // all of them in the yard.
    EXPECT_EQ(quick.tokens, (QList<QList<int>> { { 0, 12, 35, Y }, { 0, 13, 39, Y } }));
    EXPECT_EQ(quick.stage, "roll");
    EXPECT_EQ(quick.winner, -1);
    EXPECT_TRUE(quick.gameKind.isEmpty());
    EXPECT_TRUE(quick.colors.isEmpty());
    EXPECT_EQ(Rules::new_game(false).tokens, (QList<QList<int>> { QList<int>(4, Y), QList<int>(4, Y) }));
}

TEST(Rules, TrackFollowsTheQuarterTurns)
{
    QSet<QPair<int, int>> seen;
    for (int i = 0; i < Rules::TRACK_LENGTH; ++i) {
        const QPoint p = Rules::TRACK[i];
        seen.insert({ p.x(), p.y() });
        if (i >= 13) {
            // A quarter turn about the centre cell (7, 7) of the 15 by 15 grid takes (x, y) to (14
            // - y, x), so each 13 squares repeat the previous arm.
            EXPECT_EQ(p, QPoint(14 - Rules::TRACK[i - 13].y(), Rules::TRACK[i - 13].x())) << i;
        }
    }
    // A set drops duplicates, so 52 entries prove that no cell is used twice.
    EXPECT_EQ(seen.size(), 52);
    EXPECT_EQ(Rules::TRACK[18], QPoint(6, 5));
    EXPECT_EQ(Rules::TRACK[38], QPoint(14, 8));
    EXPECT_EQ(Rules::TRACK[50], QPoint(7, 14));
    // The second seat starts halfway round the 52 squares.
    EXPECT_EQ(Rules::cell(1, 0), 26);
    // The home column, the yard and an unknown seat have no square on the shared track, and -1
    // says so.
    EXPECT_EQ(Rules::cell(0, 51), -1);
    EXPECT_EQ(Rules::cell(0, Y), -1);
    EXPECT_EQ(Rules::cell(5, 3), -1);
}

TEST(Rules, SixFromTheYard)
{
    EXPECT_EQ(targets(ludo(QList<int>(4, Y), QList<int>(4, Y), 6)), (QList<int> { 0, 0, 0, 0 }));
    for (int face = 1; face <= 5; ++face) {
        GameRecord g = ludo(QList<int>(4, Y), QList<int>(4, Y), 0, "roll");
        // Without a six no pawn can leave the yard, so the roll ends in a pass.
        EXPECT_EQ(Rules::roll(g, face), "pass") << face;
    }
}

TEST(Rules, ExactCountToHome)
{
    struct Case {
        int die;
        QList<int> expected;
    };
    // From 53 a 3 reaches 56 exactly; a 4 would give 57 and is not offered.
    const Case cases[] = { { 1, { 54 } }, { 2, { 55 } }, { 3, { H } }, { 4, {} }, { 5, {} }, { 6, {} } };
    for (const Case& c : cases)
        EXPECT_EQ(targets(ludo({ 53, H, H, H }, { Y, Y, Y, Y }, c.die)), c.expected) << c.die;
}

TEST(Rules, OwnPawnsShareOnlySafeSquaresAndHome)
{
    struct Case {
        const char* what;
        QList<int> mine;
        int die;
        bool listed;
    };
    // Pawn 0 is the mover, and its target is already held by an own pawn: 2 + 3 is 5, 51 + 2 is
    // 53, 5 + 3 is 8, and 54 + 2 is home.
    const Case cases[] = {
        { "plain square", { 2, 5, Y, Y }, 3, false },
        { "home column", { 51, 53, Y, Y }, 2, false },
        { "star square", { 5, 8, Y, Y }, 3, true },
        { "start square", { Y, 0, H, H }, 6, true },
        { "home", { 54, H, Y, Y }, 2, true },
    };
    for (const Case& c : cases) {
        const QList<LegalMove> moves = Rules::legal(ludo(c.mine, { Y, Y, Y, Y }, c.die));
        EXPECT_EQ(move_of(moves, 0) != nullptr, c.listed) << c.what;
    }
}

TEST(Rules, CapturesOnPlainSquaresOnly)
{
    // The bot's colour starts 26 squares on: its progress 36 stands on square 10,
    // 34 on the star square 8 and 39 on the start square 13.
    struct Case {
        const char* what;
        int from;
        int die;
        QList<int> theirs;
        QList<int> captured;
    };
    const Case cases[] = {
        { "plain", 6, 4, { 36, Y, Y, Y }, { 0 } },
        { "two on one square", 6, 4, { 36, 36, Y, 20 }, { 0, 1 } },
        { "star", 6, 2, { 34, Y, Y, Y }, {} },
        { "start", 7, 6, { 39, Y, Y, Y }, {} },
    };
    for (const Case& c : cases) {
        GameRecord g = ludo({ c.from, Y, Y, Y }, c.theirs, c.die);
        const LegalMove moved = Rules::move(g, 0);
        ASSERT_FALSE(moved.empty()) << c.what;
        EXPECT_EQ(moved.captured, c.captured) << c.what;
        // In these cases safe is the opposite of a capture; a pawn on a star or start square
        // shares it with the rival.
        EXPECT_EQ(moved.safe, c.captured.isEmpty()) << c.what;
        for (int q = 0; q < 4; ++q)
            EXPECT_EQ(g.tokens[1][q], c.captured.contains(q) ? Y : c.theirs[q]) << c.what;
    }
}

TEST(Rules, LeavingTheYardNeverCaptures)
{
    // Progress 26 puts the rival on square (26 + 26) % 52 = 0, exactly where the pawn comes out,
    // and both remain there.
    GameRecord g = ludo({ Y, Y, Y, Y }, { 26, Y, Y, Y }, 6);
    const LegalMove moved = Rules::move(g, 0);
    EXPECT_TRUE(moved.captured.isEmpty());
    EXPECT_EQ(g.tokens[1][0], 26);
}

TEST(Rules, ThirdSixIsATriple)
{
    GameRecord g = Rules::new_game();
    for (int i = 0; i < 2; ++i) {
        ASSERT_EQ(Rules::roll(g, 6), "move");
        // The first six brings pawn 3 out of the yard, the second takes pawn 2 from 35 to 41.
        ASSERT_FALSE(Rules::move(g, 3 - i).empty());
        ASSERT_TRUE(Rules::advance(g));
        EXPECT_EQ(g.streak, i + 1);
    }
    // The third six allows no move, though the die keeps its value until advance() clears it with
    // the streak.
    EXPECT_EQ(Rules::roll(g, 6), "triple");
    EXPECT_EQ(g.stage, "pass");
    EXPECT_EQ(g.die, 6);
    EXPECT_FALSE(Rules::advance(g, true));
    EXPECT_EQ(g.current, 1);
    EXPECT_EQ(g.streak, 0);
    EXPECT_EQ(g.die, 0);
}

TEST(Rules, PassOnASixKeepsTheTurnUnlessForfeited)
{
    for (bool forfeit : { false, true }) {
        GameRecord g = ludo({ 53, H, H, H }, { Y, Y, Y, Y }, 0, "roll");
        // 53 + 6 overshoots home, so there is nothing to move, but the six still earns another
        // roll unless the turn is forfeited.
        ASSERT_EQ(Rules::roll(g, 6), "pass");
        EXPECT_EQ(Rules::advance(g, forfeit), !forfeit);
        EXPECT_EQ(g.current, forfeit ? 1 : 0);
        EXPECT_EQ(g.streak, forfeit ? 0 : 1);
        EXPECT_EQ(g.stage, "roll");
    }
}

TEST(Rules, WinningMoveEndsTheMatch)
{
    GameRecord g = ludo({ 53, H, H, H }, { 5, Y, Y, Y }, 3);
    const LegalMove moved = Rules::move(g, 0);
    EXPECT_EQ(moved.to, H);
    EXPECT_EQ(g.winner, 0);
    EXPECT_EQ(g.stage, "over");
    const GameRecord before = g;
    // Once a match is over, advance(), roll() and move() all refuse and leave the record as it
    // was.
    EXPECT_FALSE(Rules::advance(g));
    EXPECT_EQ(g, before);
    EXPECT_EQ(Rules::roll(g, 2), "invalid");
    EXPECT_TRUE(Rules::move(g, 0).empty());
    EXPECT_EQ(g, before);
}

TEST(Rules, RefusalsLeaveTheRecordAlone)
{
    GameRecord g = Rules::new_game();
    const GameRecord fresh = g;
    for (int face : { 0, 7, -3 })
        EXPECT_EQ(Rules::roll(g, face), "invalid");
    EXPECT_TRUE(Rules::move(g, 0).empty());
    EXPECT_EQ(g, fresh);

    ASSERT_EQ(Rules::roll(g, 2), "move");
    const GameRecord rolled = g;
    EXPECT_EQ(Rules::roll(g, 3), "invalid");
    // Pawn 3 is a real pawn but sits in the yard and cannot leave on a 2; the other three are
    // outside the range.
    for (int pawn : { -1, 3, 4, 99 })
        EXPECT_TRUE(Rules::move(g, pawn).empty()) << pawn;
    EXPECT_EQ(g, rolled);
    ASSERT_FALSE(Rules::move(g, 0).empty());
    EXPECT_TRUE(Rules::move(g, 1).empty());
    EXPECT_EQ(g.stage, "moved");
}

TEST(Rules, RecordsFromOutsideAreBoundsChecked)
{
    GameRecord g = Rules::new_game();
    // Seat 7 does not exist in a record of two, so looking up its pawns unchecked would read past
    // the list.
    g.current = 7;
    EXPECT_TRUE(Rules::legal(g).isEmpty());
    EXPECT_EQ(Rules::roll(g, 6), "pass");
    EXPECT_EQ(Rules::bot_choice(g), -1);
    g.stage = "move";
    EXPECT_TRUE(Rules::move(g, 0).empty());
    EXPECT_FALSE(Rules::advance(g, true));
    EXPECT_EQ(g.current, 0);

    GameRecord empty;
    empty.stage = "roll";
    EXPECT_EQ(Rules::roll(empty, 6), "pass");
    // With no seats at all, a remainder by the seat count would divide by zero; the turn has to
    // settle on seat 0.
    EXPECT_FALSE(Rules::advance(empty, true));
    EXPECT_EQ(empty.current, 0);
}

TEST(Rules, FourSeatRecordsGoRoundTheTable)
{
    // Square 10 is progress 49 of colour 1 and 36 of colour 2.
    GameRecord g = ludo({ 6, Y, Y, Y }, { 49, Y, Y, Y }, 4);
    g.tokens.append({ 36, Y, Y, Y });
    g.tokens.append({ Y, Y, Y, Y });
    g.colors = { 0, 1, 2, 3 };
    const LegalMove moved = Rules::move(g, 0);
    // The two lists run in parallel: entry 0 is pawn 0 of seat 1, entry 1 is pawn 0 of seat 2.
    EXPECT_EQ(moved.captured, (QList<int> { 0, 0 }));
    EXPECT_EQ(moved.captured_seats, (QList<int> { 1, 2 }));
    EXPECT_EQ(g.tokens[1][0], Y);
    EXPECT_EQ(g.tokens[2][0], Y);
    EXPECT_FALSE(Rules::advance(g));
    EXPECT_EQ(g.current, 1);
    // From the last seat the turn wraps round to the first.
    g.current = 3;
    EXPECT_FALSE(Rules::advance(g, true));
    EXPECT_EQ(g.current, 0);
}

TEST(Rules, BotScoresOfTheQuickStart)
{
    GameRecord g = ludo({ 0, 12, 35, Y }, { Y, Y, Y, Y }, 6);
    const QList<LegalMove> moves = Rules::legal(g);
    ASSERT_EQ(moves.size(), 4);
    // The pawns on the track get 0.3 per step of target progress: 6, 18 and 41 give 1.8, 5.4 and
    // 12.3. Leaving the yard scores 36 and wins.
    const double expected[] = { 1.8, 5.4, 12.3, 36 };
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(Rules::score(g, moves[i]), expected[i], 1e-9) << i;
    EXPECT_EQ(Rules::bot_choice(g), 3);
}

TEST(Rules, BotScoresThreatsCapturesAndTies)
{
    // The real quick start: the bot's pawn at progress 39 stands on square 13,
    // five squares behind the target 18 of pawn 1.
    GameRecord g = ludo({ 0, 12, 35, Y }, { 0, 13, 39, Y }, 6);
    // Pawn 1 moves to 18 for 5.4 and loses 9, because a rival five squares behind could hit it
    // with one roll. The temporary list lives until score() has returned.
    EXPECT_NEAR(Rules::score(g, *move_of(Rules::legal(g), 1)), 5.4 - 9, 1e-9);

    // The loss counts per threatening pawn, not per square: two rivals on square 13 cost 18.
    GameRecord threatened_twice = ludo({ 12, H, H, H }, { 39, 39, Y, Y }, 6);
    EXPECT_NEAR(Rules::score(threatened_twice, Rules::legal(threatened_twice).first()), 5.4 - 18, 1e-9);

    GameRecord capture = ludo({ 6, 11, Y, Y }, { 36, Y, Y, Y }, 4);
    EXPECT_EQ(Rules::bot_choice(capture), 0);
    // Target 10 gives 3, and the capture adds 75.
    EXPECT_NEAR(Rules::score(capture, *move_of(Rules::legal(capture), 0)), 3 + 75, 1e-9);

    GameRecord home = ludo({ 52, 20, Y, Y }, { Y, Y, Y, Y }, 4);
    EXPECT_EQ(Rules::bot_choice(home), 0);

    // Pawns 0, 1 and 3 can all leave the yard for the same score, so the lowest index is taken;
    // pawn 2 would get 10.8 for reaching 36.
    GameRecord tie = ludo({ Y, Y, 30, Y }, { Y, Y, Y, Y }, 6);
    EXPECT_EQ(Rules::bot_choice(tie), 0);
    EXPECT_EQ(Rules::bot_choice(ludo({ 30, Y, Y, Y }, { Y, Y, Y, Y }, 0)), -1);
}

TEST(Rules, BotTiesReachedThroughDifferentSumsGoToTheLowerPawn)
{
    // Each pair of moves scores the same by the weights, summed differently.
    const struct {
        const char* what;
        QList<int> mine;
        QList<int> theirs;
        int die;
        int tenths;
    } cases[] = {
        { "0.3 x 48 against 0.3 x 8 + 12 on a star", { 44, 4, Y, Y }, { Y, Y, Y, Y }, 4, 144 },
        { "0.3 x 53 in the home column against 0.3 x 13 + 12", { 48, 8, Y, Y }, { Y, Y, Y, Y }, 5, 159 },
        { "0.3 x 37 - 9 for a threat against 0.3 x 7", { 34, 4, Y, Y }, { 7, Y, Y, Y }, 3, 21 },
    };
    for (const auto& c : cases) {
        const GameRecord g = ludo(c.mine, c.theirs, c.die);
        const QList<LegalMove> moves = Rules::legal(g);
        ASSERT_GE(moves.size(), 2) << c.what;
        EXPECT_EQ(Rules::score_tenths(g, *move_of(moves, 0)), c.tenths) << c.what;
        EXPECT_EQ(Rules::score_tenths(g, *move_of(moves, 1)), c.tenths) << c.what;
        EXPECT_EQ(Rules::bot_choice(g), 0) << c.what;
    }
}

TEST(Rules, PointsOnTheBoard)
{
    // The yard places form a square with 96 units between neighbours, filled row by row.
    EXPECT_EQ(Rules::point(0, Y, 0), QPointF(136, 568));
    EXPECT_EQ(Rules::point(0, Y, 1), QPointF(232, 568));
    EXPECT_EQ(Rules::point(0, Y, 2), QPointF(136, 664));
    EXPECT_EQ(Rules::point(0, Y, 3), QPointF(232, 664));
    EXPECT_EQ(Rules::point(0, 0), QPointF(352, 688));
    // Here the first argument is a colour, and the four start points are quarter turns of one
    // another about (400, 400).
    EXPECT_EQ(Rules::point(1, 0), QPointF(112, 352));
    EXPECT_EQ(Rules::point(2, 0), QPointF(448, 112));
    EXPECT_EQ(Rules::point(3, 0), QPointF(688, 448));
    // Progress 50 is the last shared square; from 51 on the point lies in the colour's own column,
    // one cell nearer the centre.
    EXPECT_EQ(Rules::point(0, 50), Rules::grid_point(QPointF(7, 14)));
    EXPECT_EQ(Rules::point(0, 51), Rules::grid_point(QPointF(7, 13)));
    EXPECT_EQ(Rules::point(1, 55), Rules::grid_point(QPointF(5, 7)));
    EXPECT_EQ(Rules::point(2, 51), Rules::grid_point(QPointF(7, 1)));
    EXPECT_EQ(Rules::point(3, 53), Rules::grid_point(QPointF(11, 7)));
    EXPECT_EQ(Rules::point(0, H, 3), Rules::grid_point(QPointF(6.85, 8.12)));
    // Values out of range are held to the nearest valid one: colour 7 becomes 3, pawn 9 becomes 3,
    // and progress 70 counts as home.
    EXPECT_EQ(Rules::point(7, Y, 9), Rules::point(3, Y, 3));
    EXPECT_EQ(Rules::point(-1, 0), Rules::point(0, 0));
    EXPECT_EQ(Rules::point(0, 70), Rules::point(0, H));
}

TEST(Rules, DrawnFacesComeFromTheGivenGenerator)
{
    // Equal seeds must give equal faces, which would fail if draw_face() took its numbers from
    // some other source.
    QRandomGenerator a(42);
    QRandomGenerator b(42);
    for (int i = 0; i < 50; ++i) {
        const int face = Rules::draw_face(a);
        EXPECT_EQ(face, Rules::draw_face(b));
        EXPECT_GE(face, 1);
        EXPECT_LE(face, 6);
    }
}
