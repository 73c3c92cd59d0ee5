#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>

// One move that the seat to play may make now. A default-made record is the
// empty record that a refused move returns.
struct LegalMove {
    int pawn = -1;
    int from = 0;
    int to = 0;
    QList<int> captured;
    // The seat of each pawn in captured, in the same order.
    QList<int> captured_seats;
    bool safe = false;

    int landed = 0;
    QList<int> path;
    QString transport;
    bool finish = false;

    bool empty() const { return pawn < 0; }

    static LegalMove from_json(const QJsonObject& json);
    QJsonObject to_json() const;

    bool operator==(const LegalMove&) const = default;
};
