/*
 * Reads the three coin amounts through RoomSnapshot::whole_number, so a missing or non-numeric one
 * is 0 and a fraction is cut off.
 */
#include "online/room_economy.h"

#include "online/room_snapshot.h"

qint64 RoomEconomy::entry() const
{
    return RoomSnapshot::whole_number(m_data.value(QStringLiteral("entry")), 0);
}

qint64 RoomEconomy::prize() const
{
    return RoomSnapshot::whole_number(m_data.value(QStringLiteral("prize")), 0);
}

qint64 RoomEconomy::prize_per_player() const
{
    return RoomSnapshot::whole_number(m_data.value(QStringLiteral("prizePerPlayer")), 0);
}
