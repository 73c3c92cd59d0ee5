#pragma once

#include "shell/rules/game_record.h"
#include "shell/rules/legal_move.h"

#include <QList>
#include <QPoint>
#include <QPointF>
#include <QString>
#include <array>

class QRandomGenerator;

// The Ludo rules. The local match has two seats of four pawns; records of more
// seats (online) are served too: every other seat is an opponent and the turn
// goes round the table. Outcomes: "invalid", "triple", "pass", "move".
class Rules {
public:
    Rules() = delete;

    static constexpr int YARD = -1;
    static constexpr int LAST_TRACK = 50;
    static constexpr int HOME = 56;
    static constexpr int TRACK_LENGTH = 52;
    static const QList<int> COLORS;
    static const QList<int> SAFE;
    static const std::array<QPoint, TRACK_LENGTH> TRACK;

    static GameRecord new_game(bool practice = true);
    static int cell(int seat, int progress);
    static int cell(const GameRecord& g, int seat, int progress);
    static bool is_safe(int square);
    static QList<LegalMove> legal(const GameRecord& g);
    static QString roll(GameRecord& g, int value);
    static LegalMove move(GameRecord& g, int pawn);
    static bool advance(GameRecord& g, bool forfeit = false);
    static int bot_choice(const GameRecord& g);
    // Every weight is a whole number of tenths, so scores that are equal by the
    // weights compare equal and the lower pawn wins the tie.
    static int score_tenths(const GameRecord& g, const LegalMove& move);
    static double score(const GameRecord& g, const LegalMove& move) { return score_tenths(g, move) / 10.0; }
    static QPointF point(int color, int progress, int pawn = 0);

    static int draw_face(QRandomGenerator& rng);
    static QPointF grid_point(QPointF grid);

private:
    static int track_square(int color, int progress);
    static QList<int> opponents(const GameRecord& g);
    static bool blocked(const GameRecord& g, int pawn, int target, bool safe);
    static void capture_on(const GameRecord& g, int square, LegalMove& move);
    static int threats(const GameRecord& g, int square);
};
