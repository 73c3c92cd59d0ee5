/*
 * Plays a dice race with one pawn a seat on a GameRecord that the caller owns, and works out where
 * cells and transports are drawn. A turn runs through roll, then move if the stage became "move",
 * then advance, which clears the die for the next roll. Both roll and move ask legal for the
 * possible move, so the two cannot disagree about it. No game state is kept here, only constant
 * tables.
 */
#include "shell/rules/snakes_rules.h"

#include <QLineF>
#include <QRandomGenerator>
#include <algorithm>
#include <cmath>

namespace {
constexpr double CELL = 72;
constexpr double SAMPLE_STEP = 4;
constexpr int FLATTEN_STEPS = 48;

// The handles in and out are offsets from at, not board positions; flatten adds them to the knot.
struct Knot {
    QPointF at;
    QPointF in;
    QPointF out;
};

QPointF bezier(QPointF p0, QPointF p1, QPointF p2, QPointF p3, double t)
{
    const double u = 1 - t;
    return u * u * u * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t * p3;
}

// Needs at least one knot. Each span starts at i = 1 because its first point already ended the
// span before, so three knots give 1 + 2 * 48 = 97 points with no repeats at the joins.
QList<QPointF> flatten(const QList<Knot>& knots)
{
    QList<QPointF> line { knots.first().at };
    for (int k = 0; k + 1 < knots.size(); ++k) {
        const Knot& p = knots[k];
        const Knot& q = knots[k + 1];
        for (int i = 1; i <= FLATTEN_STEPS; ++i)
            line.append(bezier(p.at, p.at + p.out, q.at + q.in, q.at, double(i) / FLATTEN_STEPS));
    }
    return line;
}

// Places points at equal distances along the line, running on across its corners. With step 4 and
// two segments of length 6, the first gives a point at 4 and carries 2, so the second gives points
// at 2 and 6. The line must not be empty.
QList<QPointF> resample(const QList<QPointF>& line, double step)
{
    QList<QPointF> out { line.first() };
    double carried = 0;
    for (int i = 1; i < line.size(); ++i) {
        const QPointF a = line[i - 1];
        const QPointF b = line[i];
        const double length = QLineF(a, b).length();
        double along = step - carried;
        while (along <= length) {
            out.append(a + (b - a) * (along / length));
            along += step;
        }
        // What is left after the last point stays below step, so along starts above zero and a
        // segment of no length never reaches the division.
        carried = length - (along - step);
    }
    // The true end is kept even when it falls between steps, so the last gap may be shorter than
    // the others.
    if (QLineF(out.last(), line.last()).length() > 1e-6)
        out.append(line.last());
    return out;
}
}

// No target here is also a landing cell, so a single lookup settles where a pawn ends up.
const QList<QPair<int, int>> SnakesRules::TRANSPORTS {
    { 1, 38 }, { 4, 14 }, { 9, 31 }, { 16, 6 }, { 21, 42 }, { 28, 84 },
    { 47, 26 }, { 49, 11 }, { 51, 67 }, { 56, 53 }, { 62, 19 }, { 64, 60 },
    { 72, 91 }, { 80, 99 }, { 87, 24 }, { 93, 73 }, { 95, 75 }, { 98, 78 },
};

QMap<int, int> SnakesRules::transport_map()
{
    QMap<int, int> map;
    for (const auto& [from, to] : TRANSPORTS)
        map.insert(from, to);
    return map;
}

GameRecord SnakesRules::new_game(int capacity)
{
    capacity = std::clamp(capacity, 1, MAX_SEATS);
    GameRecord g;
    g.gameKind = QStringLiteral("snakes");
    g.mode = QStringLiteral("classic");
    g.pieceCount = 1;
    g.tokens = QList<QList<int>>(capacity, QList<int> { DOCK });
    g.colors = capacity == 2 ? QList<int> { 0, 2 } : QList<int> { 0, 1, 2, 3 };
    g.transports = transport_map();
    return g;
}

// A target off the board is treated as no transport, so a bad record never
// carries a pawn outside the grid.
int SnakesRules::destination(const GameRecord& game, int landed)
{
    // Serves records that carry no transports of their own, and is built just once.
    static const QMap<int, int> fixed = transport_map();
    const QMap<int, int>& map = game.transports ? *game.transports : fixed;
    const int to = map.value(landed, landed);
    return to >= 1 && to <= FINISH ? to : landed;
}

QList<LegalMove> SnakesRules::legal(const GameRecord& game)
{
    // A spent roll gives no move, which is what stops the same die from being played twice.
    if (game.die < 1 || game.die > 6 || game.roll_spent || !game.has_pawn(game.current, 0))
        return {};
    const int from = std::max(game.tokens[game.current][0], DOCK);
    // Tested before adding the die, so a cell far past the finish cannot overflow.
    if (from >= FINISH)
        return {};
    // The finish needs an exact count: from 97 a 3 lands on 100, while a 5 would reach 102 and
    // gives no move.
    const int landed = from + game.die;
    if (landed > FINISH)
        return {};
    LegalMove move;
    move.pawn = 0;
    move.from = from;
    move.landed = landed;
    move.to = destination(game, landed);
    // The path holds every cell walked, then the far end of a transport. With the fixed table, a 2
    // from cell 14 gives 15, 16, 6 and the transport "snake".
    for (int c = from + 1; c <= landed; ++c)
        move.path.append(c);
    if (move.to != landed) {
        move.path.append(move.to);
        move.transport = move.to > landed ? QStringLiteral("ladder") : QStringLiteral("snake");
    }
    move.finish = move.to == FINISH;
    return { move };
}

QString SnakesRules::roll(GameRecord& game, int value)
{
    game.die = value;
    game.lastDie = value;
    game.roll_spent = false;
    game.streak = value == 6 ? game.streak + 1 : 0;
    // The third six in a row ends in "pass" without asking legal. The die still reads 6, so
    // advance must be called with forfeit or it would grant another roll.
    if (game.streak >= 3) {
        game.stage = QStringLiteral("pass");
        return QStringLiteral("triple");
    }
    game.stage = legal(game).isEmpty() ? QStringLiteral("pass") : QStringLiteral("move");
    return game.stage;
}

LegalMove SnakesRules::move(GameRecord& game, int pawn)
{
    if (pawn != 0 || game.stage != QLatin1String("move"))
        return {};
    const QList<LegalMove> moves = legal(game);
    if (moves.isEmpty())
        return {};
    const LegalMove& entry = moves.first();
    game.tokens[game.current][0] = entry.to;
    game.roll_spent = true;
    if (entry.to == FINISH) {
        game.winner = game.current;
        game.stage = QStringLiteral("finished");
    }
    return entry;
}

bool SnakesRules::advance(GameRecord& game, bool forfeit)
{
    if (game.stage == QLatin1String("finished"))
        return false;
    // A six keeps the seat and its streak, even if no move was possible; a change of seat starts
    // the streak again at zero.
    const bool bonus = game.die == 6 && !forfeit;
    if (!bonus) {
        game.current = game.next_seat();
        game.streak = 0;
    }
    game.stage = QStringLiteral("roll");
    game.die = 0;
    game.roll_spent = false;
    return bonus;
}

int SnakesRules::bot_choice(const GameRecord&) { return 0; }

QPointF SnakesRules::point(int color, int cell, int)
{
    if (cell <= DOCK)
        return QPointF(212 + 152 * std::clamp(color, 0, 3), 818);
    cell = std::min(cell, FINISH);
    // Rows count upwards from the bottom and odd ones run right to left. Cell 10 is at (724, 724)
    // and cell 11 straight above it at (724, 652).
    const int row = (cell - 1) / 10;
    int column = (cell - 1) % 10;
    if (row % 2 == 1)
        column = 9 - column;
    return QPointF(76 + CELL * column, 724 - CELL * row);
}

QList<QPointF> SnakesRules::transport_points(int from, int to)
{
    const QPointF a = point(0, from);
    const QPointF b = point(0, to);
    if (to > from)
        return { a, b };
    const QPointF D = b - a;
    const double length = std::hypot(D.x(), D.y());
    // Guards the division below when both cells share one point.
    if (length < 1e-9)
        return { a, b };
    const QPointF d = D / length;
    const QPointF n(-d.y(), d.x());
    // Shares of D stretch with the distance, while the sideways shifts along n are fixed, so a
    // long snake swings no wider than a short one.
    const QList<Knot> knots {
        { a, {}, 0.24 * D + 64 * n },
        { a + 0.48 * D + 36 * n, -0.16 * D, 0.16 * D - 72 * n },
        { b, -0.24 * D + 40 * n, {} },
    };
    return resample(flatten(knots), SAMPLE_STEP);
}

// The upper bound of bounded is exclusive, so this gives 1 to 6.
int SnakesRules::draw_face(QRandomGenerator& rng) { return int(rng.bounded(1, 7)); }
