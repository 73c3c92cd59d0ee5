/*
 * Plays Ludo on a record and places its pawns on the board. A turn runs roll, then move if the
 * stage became "move", then advance; the stage string guards the order. The list from legal
 * decides what roll announces, what move accepts and what the bot weighs. Pawns store progress
 * along their own colour's route, which must be turned into a shared track square before two seats
 * can be compared.
 */
#include "shell/rules/rules.h"

#include <QRandomGenerator>
#include <algorithm>

namespace {
constexpr int QUARTER = 13;

std::array<QPoint, Rules::TRACK_LENGTH> make_track()
{
    static constexpr QPoint first_quarter[QUARTER] = {
        { 6, 13 }, { 6, 12 }, { 6, 11 }, { 6, 10 }, { 6, 9 }, { 5, 8 }, { 4, 8 },
        { 3, 8 }, { 2, 8 }, { 1, 8 }, { 0, 8 }, { 0, 7 }, { 0, 6 },
    };
    std::array<QPoint, Rules::TRACK_LENGTH> track {};
    for (int i = 0; i < QUARTER; ++i)
        track[i] = first_quarter[i];
    // Each further square is the one 13 back, turned a quarter round the 15 by 15 board: (6, 13)
    // becomes (1, 6).
    for (int i = QUARTER; i < Rules::TRACK_LENGTH; ++i) {
        const QPoint before = track[i - QUARTER];
        track[i] = QPoint(14 - before.y(), before.x());
    }
    return track;
}

QPointF yard_grid(int color, int pawn)
{
    static constexpr QPointF origins[4] = { { 0, 9 }, { 0, 0 }, { 9, 0 }, { 9, 9 } };
    return origins[color] + QPointF(1.5 + 2 * (pawn % 2), 1.5 + 2 * (pawn / 2));
}

// Here k is 0 on the first square past the shared track and grows towards the centre.
QPointF column_grid(int color, int k)
{
    switch (color) {
    case 0: return { 7.0, 13.0 - k };
    case 1: return { 1.0 + k, 7.0 };
    case 2: return { 7.0, 1.0 + k };
    default: return { 13.0 - k, 7.0 };
    }
}

QPointF home_grid(int color, int pawn)
{
    static constexpr QPointF spots[4] = { { 6.6, 7.9 }, { 6.1, 6.6 }, { 7.4, 6.1 }, { 7.9, 7.4 } };
    return spots[color] + QPointF(0.25 * (pawn % 2), 0.22 * (pawn / 2));
}
}

const QList<int> Rules::COLORS { 0, 2 };
const QList<int> Rules::SAFE { 0, 8, 13, 21, 26, 34, 39, 47 };
const std::array<QPoint, Rules::TRACK_LENGTH> Rules::TRACK = make_track();

GameRecord Rules::new_game(bool practice)
{
    GameRecord g;
    if (practice)
        g.tokens = { { 0, 12, 35, YARD }, { 0, 13, 39, YARD } };
    else
        g.tokens = { QList<int>(4, YARD), QList<int>(4, YARD) };
    return g;
}

// Each colour starts 13 squares after the one before, so colour 2 at progress 5 stands on 26 + 5 =
// 31. The yard, the home column and home give -1, as they are not shared squares.
int Rules::track_square(int color, int progress)
{
    if (progress < 0 || progress > LAST_TRACK)
        return -1;
    return (std::clamp(color, 0, 3) * QUARTER + progress) % TRACK_LENGTH;
}

int Rules::cell(int seat, int progress)
{
    if (seat < 0 || seat >= COLORS.size())
        return -1;
    return track_square(COLORS[seat], progress);
}

// Uses the record's own colours, which may differ from the fixed COLORS of the other overload.
int Rules::cell(const GameRecord& g, int seat, int progress)
{
    if (!g.has_seat(seat))
        return -1;
    return track_square(g.color_of(seat), progress);
}

bool Rules::is_safe(int square) { return square >= 0 && SAFE.contains(square); }

QList<int> Rules::opponents(const GameRecord& g)
{
    QList<int> seats;
    for (int s = 0; s < g.seat_count(); ++s) {
        if (s != g.current)
            seats.append(s);
    }
    return seats;
}

// Comparing progress is enough, since one seat's pawns share a route. Safe squares and home hold
// several of them, but in the home column they block each other. The current seat must exist;
// legal checks that.
bool Rules::blocked(const GameRecord& g, int pawn, int target, bool safe)
{
    if (safe || target == HOME)
        return false;
    const QList<int>& own = g.tokens[g.current];
    for (int q = 0; q < own.size(); ++q) {
        if (q != pawn && own[q] == target)
            return true;
    }
    return false;
}

// The square must not be -1: pawns in the yard or home column also give -1 and would all count as
// captured.
void Rules::capture_on(const GameRecord& g, int square, LegalMove& move)
{
    for (int s : opponents(g)) {
        for (int q = 0; q < g.pawn_count(s); ++q) {
            if (cell(g, s, g.tokens[s][q]) == square) {
                move.captured.append(q);
                move.captured_seats.append(s);
            }
        }
    }
}

QList<LegalMove> Rules::legal(const GameRecord& g)
{
    QList<LegalMove> moves;
    if (g.die < 1 || g.die > 6 || !g.has_seat(g.current))
        return moves;
    const QList<int>& own = g.tokens[g.current];
    for (int pawn = 0; pawn < own.size(); ++pawn) {
        const int progress = own[pawn];
        const bool in_yard = progress < 0;
        // Only a 6 brings a pawn out, and it then lands on progress 0, not 6.
        if (progress >= HOME || (in_yard && g.die != 6))
            continue;
        const int target = in_yard ? 0 : progress + g.die;
        // Home needs the exact count; a pawn that would overshoot cannot move.
        if (target > HOME)
            continue;
        const int square = cell(g, g.current, target);
        const bool safe = is_safe(square);
        if (blocked(g, pawn, target, safe))
            continue;
        LegalMove move;
        move.pawn = pawn;
        move.from = in_yard ? YARD : progress;
        move.to = target;
        move.safe = safe;
        if (square >= 0 && !safe)
            capture_on(g, square, move);
        moves.append(move);
    }
    return moves;
}

QString Rules::roll(GameRecord& g, int value)
{
    if (g.stage != QLatin1String("roll") || value < 1 || value > 6)
        return QStringLiteral("invalid");
    g.die = value;
    g.streak = value == 6 ? g.streak + 1 : 0;
    // The third 6 in a row ends the turn without a move. The die still shows 6, so advance passes
    // the turn on only when called with forfeit.
    if (g.streak >= 3) {
        g.stage = QStringLiteral("pass");
        return QStringLiteral("triple");
    }
    g.stage = legal(g).isEmpty() ? QStringLiteral("pass") : QStringLiteral("move");
    return g.stage;
}

LegalMove Rules::move(GameRecord& g, int pawn)
{
    if (g.stage != QLatin1String("move"))
        return {};
    // The list is made before the record changes, so altering tokens inside the loop is harmless,
    // and a pawn not in it leaves the record untouched.
    for (const LegalMove& entry : legal(g)) {
        if (entry.pawn != pawn)
            continue;
        g.tokens[g.current][pawn] = entry.to;
        for (int i = 0; i < entry.captured.size(); ++i)
            g.tokens[entry.captured_seats[i]][entry.captured[i]] = YARD;
        g.stage = QStringLiteral("moved");
        const QList<int>& own = g.tokens[g.current];
        if (std::all_of(own.begin(), own.end(), [](int p) { return p == HOME; })) {
            g.winner = g.current;
            g.stage = QStringLiteral("over");
        }
        return entry;
    }
    return {};
}

bool Rules::advance(GameRecord& g, bool forfeit)
{
    if (g.stage == QLatin1String("over"))
        return false;
    // Must be read before die is cleared below. A 6 keeps the seat and its streak even when no
    // pawn could move; the result tells whether the same seat rolls again.
    const bool bonus = g.die == 6 && !forfeit;
    if (!bonus) {
        g.current = g.next_seat();
        g.streak = 0;
    }
    g.die = 0;
    g.stage = QStringLiteral("roll");
    return bonus;
}

int Rules::threats(const GameRecord& g, int square)
{
    int count = 0;
    for (int s : opponents(g)) {
        for (int q = 0; q < g.pawn_count(s); ++q) {
            const int theirs = cell(g, s, g.tokens[s][q]);
            if (theirs < 0)
                continue;
            // Steps the other pawn needs to reach the square, counted round the track. From 10 to
            // 14 is 4, within one roll; a pawn on 16 has already passed and would need nearly a
            // full lap.
            const int behind = (square - theirs + TRACK_LENGTH) % TRACK_LENGTH;
            if (behind >= 1 && behind <= 6)
                ++count;
        }
    }
    return count;
}

// Whole tenths avoid fractions. Landing on progress 14 with one capture scores 42 + 750 = 792,
// less 90 for each pawn within reach; leaving the yard onto a safe start scores 240 + 120 = 360.
int Rules::score_tenths(const GameRecord& g, const LegalMove& move)
{
    int total = 3 * move.to + 750 * int(move.captured.size());
    if (move.to == HOME)
        total += 2000;
    if (move.from == YARD)
        total += 240;
    if (move.safe)
        total += 120;
    const int square = cell(g, g.current, move.to);
    if (square >= 0 && !move.safe)
        total -= 90 * threats(g, square);
    return total;
}

int Rules::bot_choice(const GameRecord& g)
{
    int best = -1;
    int best_score = 0;
    for (const LegalMove& move : legal(g)) {
        const int s = score_tenths(g, move);
        // The test on best lets a negative first score count, such as 12 - 90 = -78. On a tie the
        // lower pawn number stays, and without moves the result is -1.
        if (best < 0 || s > best_score) {
            best = move.pawn;
            best_score = s;
        }
    }
    return best;
}

// Cells are 48 units wide behind a margin of 40, and the half cell moves to the centre: (6, 13)
// becomes (352, 688).
QPointF Rules::grid_point(QPointF grid) { return QPointF(40, 40) + (grid + QPointF(0.5, 0.5)) * 48; }

QPointF Rules::point(int color, int progress, int pawn)
{
    color = std::clamp(color, 0, 3);
    pawn = std::clamp(pawn, 0, 3);
    if (progress < 0)
        return grid_point(yard_grid(color, pawn));
    if (progress <= LAST_TRACK)
        return grid_point(TRACK[track_square(color, progress)]);
    if (progress < HOME)
        return grid_point(column_grid(color, progress - LAST_TRACK - 1));
    return grid_point(home_grid(color, pawn));
}

// The upper bound is exclusive, so faces run from 1 to 6.
int Rules::draw_face(QRandomGenerator& rng) { return int(rng.bounded(1, 7)); }
