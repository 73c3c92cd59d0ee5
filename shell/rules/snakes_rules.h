#pragma once

#include "shell/rules/game_record.h"
#include "shell/rules/legal_move.h"

#include <QList>
#include <QPair>
#include <QPointF>
#include <QString>

class QRandomGenerator;

// The Snakes and Ladders rules: one pawn a seat on a serpentine 10 x 10 board,
// the die alone decides, the first to land exactly on 100 wins.
class SnakesRules {
public:
    SnakesRules() = delete;

    static constexpr int FINISH = 100;
    static constexpr int DOCK = 0;
    static constexpr int MAX_SEATS = 4;
    // Landing cell and the cell it carries the pawn to, in board order.
    static const QList<QPair<int, int>> TRANSPORTS;

    static GameRecord new_game(int capacity = 2);
    static int destination(const GameRecord& game, int landed);
    static QList<LegalMove> legal(const GameRecord& game);
    static QString roll(GameRecord& game, int value);
    static LegalMove move(GameRecord& game, int pawn);
    static bool advance(GameRecord& game, bool forfeit = false);
    static int bot_choice(const GameRecord& game);
    static QPointF point(int color, int cell, int pawn = 0);
    static QList<QPointF> transport_points(int from, int to);

    static int draw_face(QRandomGenerator& rng);
    static QMap<int, int> transport_map();
};
