#pragma once

#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>

// One entry of a room's history. Seats and pawns are checked against the
// room they came with: one that does not exist there reads as -1, and a
// captured pawn that does not exist is left out.
class RoomEvent {
public:
    RoomEvent() = default;
    RoomEvent(QJsonObject data, int capacity, int piece_count);

    qint64 id() const;
    QString type() const { return m_data.value(QStringLiteral("type")).toString(); }
    bool is_roll() const { return type() == QLatin1String("roll"); }
    bool is_move() const { return type() == QLatin1String("move"); }
    int seat() const;
    // 1 to 6, or 0 when the event carries no face.
    int die() const;
    int pawn() const;
    int from() const { return m_data.value(QStringLiteral("from")).toInt(); }
    int to() const { return m_data.value(QStringLiteral("to")).toInt(); }
    // The cell reached before a snake or ladder; `to` when there was none.
    int landed() const;
    // (seat, pawn) of each pawn sent home.
    QList<QPair<int, int>> captured() const;
    const QJsonObject& json() const { return m_data; }

private:
    bool valid_seat(int seat) const { return seat >= 0 && seat < m_capacity; }
    bool valid_pawn(int pawn) const { return pawn >= 0 && pawn < m_piece_count; }

    QJsonObject m_data;
    int m_capacity { 0 };
    int m_piece_count { 0 };
};
