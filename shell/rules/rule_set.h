#pragma once

#include "shell/rules/game_record.h"
#include "shell/rules/legal_move.h"

#include <QList>
#include <QPointF>
#include <QString>

class QRandomGenerator;

// The operations both rule sets share, so the match and the server can act on
// a record without asking its game kind at every call.
struct RuleSet {
    QList<LegalMove> (*legal)(const GameRecord&);
    QString (*roll)(GameRecord&, int);
    LegalMove (*move)(GameRecord&, int);
    bool (*advance)(GameRecord&, bool);
    int (*bot_choice)(const GameRecord&);
    QPointF (*point)(int, int, int);
    int (*draw_face)(QRandomGenerator&);
    int finish;

    static const RuleSet& ludo();
    static const RuleSet& snakes();
    static const RuleSet& of(const GameRecord& game);
};
