/*
 * Turns one raw history entry into checked values at the moment of reading. The seat and pawn
 * counts given at construction are the bounds; in a default-built event both are 0, so seat() and
 * pawn() give -1.
 */
#include "online/room_event.h"

#include "online/room_snapshot.h"

#include <QJsonArray>

RoomEvent::RoomEvent(QJsonObject data, int capacity, int piece_count)
    : m_data(std::move(data))
    , m_capacity(capacity)
    , m_piece_count(piece_count)
{
}

qint64 RoomEvent::id() const
{
    return RoomSnapshot::whole_number(m_data.value(QStringLiteral("id")), 0);
}

int RoomEvent::seat() const
{
    const int seat = m_data.value(QStringLiteral("seat")).toInt(-1);
    return valid_seat(seat) ? seat : -1;
}

int RoomEvent::die() const
{
    const int face = m_data.value(QStringLiteral("die")).toInt();
    return face >= 1 && face <= 6 ? face : 0;
}

int RoomEvent::pawn() const
{
    const int pawn = m_data.value(QStringLiteral("pawn")).toInt(-1);
    return valid_pawn(pawn) ? pawn : -1;
}

int RoomEvent::landed() const
{
    const QJsonValue landed = m_data.value(QStringLiteral("landed"));
    // The type test tells a real cell 0 from a missing one: a move to 24 without this key reads as
    // 24, not 0.
    return landed.isDouble() ? landed.toInt() : to();
}

QList<QPair<int, int>> RoomEvent::captured() const
{
    QList<QPair<int, int>> out;
    for (const QJsonValue& entry : m_data.value(QStringLiteral("captured")).toArray()) {
        const int seat = entry.toObject().value(QStringLiteral("seat")).toInt(-1);
        const int pawn = entry.toObject().value(QStringLiteral("pawn")).toInt(-1);
        // With four seats and four pawns each, seat 1 with pawn 5 is dropped while the other
        // captures stay.
        if (valid_seat(seat) && valid_pawn(pawn))
            out.append({ seat, pawn });
    }
    return out;
}
