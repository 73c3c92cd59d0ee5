#pragma once

#include "online/pending_context.h"

#include <QList>
#include <QPointF>

// The own Ludo move walked ahead of the server's answer.
struct PendingMove : PendingContext {
    int seat = 0;
    int pawn = 0;
    int from = 0;
    int to = 0;
    QPointF origin;
    double originHop = 0;
    int originZ = 0;
    QList<int> steps;
    bool complete = false;
    // A snapshot confirmed this very move: the walk stands for the server's.
    bool authoritative = false;
};
