#pragma once

#include <QString>

// What an own action was sent against: the session, the room and the turn.
// Once any of them moved on, what the action showed ahead of the server is stale.
struct PendingContext {
    int generation = 0;
    QString roomId;
    QString turn;
    int ticket = 0;
};
