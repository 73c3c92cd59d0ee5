/*
 * Keeps the list of coin tables and remembers, by room id, the table each room was entered at.
 * enter() fills that map; decorate_room() and quote() later read it to describe the room's stakes.
 */
#include "tools/contract_server/coin_tables.h"

#include "tools/contract_server/server_room.h"

namespace {

// The fee is what remains of all entries after the prize: two seats at 50 with a prize of 90 leave
// 10, and four seats at 50 with a prize of 180 leave 20.
QJsonObject table(const QString& id, const QString& title, int capacity, int entry, int prize)
{
    return QJsonObject {
        { "id", id },
        { "title", title },
        { "entry", entry },
        { "prize", prize },
        { "fee", capacity * entry - prize },
        { "capacity", capacity },
        { "gameKinds", QJsonArray { "ludo", "snakes" } },
        { "minLevel", 1 },
        { "minWins", 0 },
        { "enabled", true },
        { "team", QJsonObject { { "enabled", false }, { "gameKinds", QJsonArray() }, { "prizePerPlayer", 0 } } },
    };
}

}

CoinTables::CoinTables()
    : m_tables { table("bronze-2", QStringLiteral("برنزی"), 2, 50, 90), table("bronze-4", QStringLiteral("برنزی چهارنفره"), 4, 50, 180),
        table("silver-2", QStringLiteral("نقره‌ای"), 2, 200, 360) }
{
}

// A payload without a table id is accepted and leaves no entry, so that room has no coin table.
bool CoinTables::enter(const QString& room_id, const QJsonObject& payload)
{
    const QString id = payload.value("tableId").toString();
    if (id.isEmpty())
        return true;
    for (const QJsonValue& value : std::as_const(m_tables)) {
        const QJsonObject candidate = value.toObject();
        if (candidate.value("id").toString() != id)
            continue;
        if (!candidate.value("enabled").toBool())
            return false;
        // The room keeps its own copy of the table, so a later set_tables() does not alter rooms
        // already entered.
        m_room_tables.insert(room_id, candidate);
        return true;
    }
    return false;
}

void CoinTables::decorate_room(const QString& room_id, QJsonObject& snapshot) const
{
    const auto found = m_room_tables.constFind(room_id);
    if (found == m_room_tables.constEnd())
        return;
    snapshot.insert("economy", QJsonObject {
                                   { "tableId", found->value("id") },
                                   { "title", found->value("title") },
                                   { "entry", found->value("entry") },
                                   { "prize", found->value("prize") },
                                   { "mode", "classic" },
                                   { "winnerCount", 1 },
                                   { "status", "held" },
                               });
}

ServerReply CoinTables::quote(const QJsonObject& payload, const std::function<ServerRoom*(const QString&)>& room_by_code) const
{
    // The override wins before the code is looked at, and stays in force until it is set to
    // nullopt.
    if (m_quote_override)
        return ServerReply::object(200, *m_quote_override);
    // Typed codes are normalised first, so " ab12 " is looked up as "AB12".
    ServerRoom* room = room_by_code(payload.value("code").toString().trimmed().toUpper());
    if (!room)
        return ServerReply::error(404, QStringLiteral("اتاقی با این کد پیدا نشد."));
    const QJsonObject held = m_room_tables.value(room->id());
    // An unknown room id gives an empty object here, which separates a room without a table (409)
    // from a code without a room (404).
    if (held.isEmpty())
        return ServerReply::error(409, QStringLiteral("این اتاق میز سکه‌ای ندارد."));
    return ServerReply::object(200, QJsonObject { { "table", held }, { "mode", "classic" } });
}
