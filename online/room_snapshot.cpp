/*
 * Reads typed values out of the room's JSON each time they are asked for, and takes the bounds for
 * seats and pawns from that same JSON. When capacity or pieceCount is missing it reads as 0, and
 * every index checked against it is refused. The list readers build a new list on each call.
 */
#include "online/room_snapshot.h"

#include "online/server_number.h"

#include <algorithm>
#include <cmath>

QString RoomSnapshot::text(const QString& key, const QString& fallback) const
{
    const QJsonValue value = m_data.value(key);
    // An empty string that is present is returned as it is; the fallback covers only missing or
    // non-text values.
    return value.isString() ? value.toString() : fallback;
}

qint64 RoomSnapshot::whole(const QString& key, qint64 fallback) const
{
    return whole_number(m_data.value(key), fallback);
}

int RoomSnapshot::whole_int(const QString& key, int fallback) const
{
    // A number too large for an int gives the fallback here, whereas whole() clamps.
    return ServerNumber::int_or(m_data.value(key), fallback);
}

qint64 RoomSnapshot::whole_number(const QJsonValue& value, qint64 fallback)
{
    // Beyond 2^53 a double holds no exact whole number, and beyond 2^63 the
    // conversion itself is undefined.
    constexpr double LIMIT = 9007199254740992.0;
    if (!value.isDouble() || !std::isfinite(value.toDouble()))
        return fallback;
    // The clamp must come before the cast, which then drops the fraction: 2.9 gives 2 and 1e300
    // gives 2^53.
    return qint64(std::clamp(value.toDouble(), -LIMIT, LIMIT));
}

int RoomSnapshot::seat_or_none(const QJsonValue& value) const
{
    if (!value.isDouble())
        return -1;
    const double number = value.toDouble();
    // A fraction is refused, not rounded to a neighbouring seat: with capacity 4, 3 passes while
    // 2.5 and 4 give -1.
    if (number != std::floor(number) || number < 0 || number >= capacity())
        return -1;
    return int(number);
}

SeatIdentity RoomSnapshot::seat(int index) const
{
    if (!valid_seat(index))
        return {};
    // A players list shorter than the capacity is fine: past its end the value is undefined and
    // becomes an empty identity.
    return SeatIdentity(m_data.value(QStringLiteral("players")).toArray().at(index).toObject());
}

QList<LegalMove> RoomSnapshot::legal() const
{
    QList<LegalMove> out;
    for (const QJsonValue& entry : m_data.value(QStringLiteral("legal")).toArray()) {
        const LegalMove move = LegalMove::from_json(entry.toObject());
        if (valid_pawn(move.pawn))
            out.append(move);
    }
    return out;
}

QList<RoomEvent> RoomSnapshot::history() const
{
    QList<RoomEvent> out;
    for (const QJsonValue& entry : m_data.value(QStringLiteral("history")).toArray()) {
        if (entry.isObject())
            out.append(RoomEvent(entry.toObject(), capacity(), piece_count()));
    }
    return out;
}

qint64 RoomSnapshot::last_event_id() const
{
    const QJsonArray events = m_data.value(QStringLiteral("history")).toArray();
    // Takes the last entry, not the highest id, so it relies on the history running from oldest to
    // newest.
    return events.isEmpty() ? 0 : whole_number(events.last().toObject().value(QStringLiteral("id")), 0);
}

QJsonArray RoomSnapshot::seated(const QString& key) const
{
    QJsonArray out;
    for (const QJsonValue& entry : m_data.value(key).toArray()) {
        if (valid_seat(seat_or_none(entry.toObject().value(QStringLiteral("seat")))))
            out.append(entry);
    }
    return out;
}
