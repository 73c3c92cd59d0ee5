/*
 * Moves coins in and out of accounts and opens rooms whose empty seats are filled by bots. Entry
 * coins are taken when a player joins the queue, so seating charges nothing more. Both room
 * builders keep one order: draw the next m_room_serial, script and decorate the room, let people
 * join before bots, then insert it into m_rooms, which keeps it alive.
 */
#include "tools/contract_server/game_service.h"

// An unknown account, a negative amount or a short balance is refused with nothing changed. Taking
// 30 from 100 leaves 70, and taking 0 succeeds for a known account.
bool GameService::take_coins(const QByteArray& account, int coins)
{
    const auto found = m_accounts.find(account);
    if (found == m_accounts.end() || coins < 0 || found->coins < coins)
        return false;
    found->coins -= coins;
    return true;
}

void GameService::give_coins(const QByteArray& account, int coins)
{
    const auto found = m_accounts.find(account);
    if (found != m_accounts.end() && coins > 0)
        found->coins += coins;
}

ServerRoom* GameService::seat_queue(const QList<QPair<QByteArray, QString>>& players, const QJsonObject& request, int bots)
{
    const QString kind = request.value("gameKind").toString(QStringLiteral("ludo"));
    const int capacity = request.value("capacity").toInt(2);
    const QString id = QStringLiteral("room-%1").arg(++m_room_serial);
    m_tables.enter(id, request);
    auto made = std::make_shared<ServerRoom>(id, new_code(), capacity, request.value("pieceCount").toInt(4), kind,
        request.value("mode").toString(QStringLiteral("classic")));
    script_new_room(*made, kind);
    decorate(*made);
    for (const auto& [account, name] : players) {
        made->join(account, name);
        m_accounts[account].room = id;
    }
    // The room serial keeps bot ids apart between rooms: the first bot of room-7 is bot-7-0.
    for (int i = 0; i < bots; ++i)
        made->join("bot-" + QByteArray::number(m_room_serial) + "-" + QByteArray::number(i), QStringLiteral("ربات"));
    // Readies by seat number over the whole capacity, so queued people do not have to ready
    // themselves.
    for (int seat = 0; seat < capacity; ++seat)
        made->ready(seat);
    made->set_bot_match(bots > 0);
    m_rooms.insert(id, made);
    changed(*made);
    return made.get();
}

ServerReply GameService::team_practice(const Account& account, const QJsonObject& payload)
{
    const bool fits = m_team_mode && payload.value("mode").toString() == QLatin1String("teams")
        && payload.value("gameKind").toString() == QLatin1String("ludo") && payload.value("capacity").toInt() == 4
        && payload.value("pieceCount").toInt() == 4 && payload.value("tableId").toString() == QLatin1String("free")
        && payload.value("pace").toString() == QLatin1String("classic");
    if (!fits)
        return ServerReply::error(400, QStringLiteral("تمرین تیمی روی این سرور نیست."));
    const QString id = QStringLiteral("room-%1").arg(++m_room_serial);
    auto made = std::make_shared<ServerRoom>(id, new_code(), 4, 4, QStringLiteral("ludo"), QStringLiteral("teams"));
    script_new_room(*made, QStringLiteral("ludo"));
    decorate(*made);
    made->join(account.id, payload.value("name").toString(account.name));
    // Seats 1 to 3 are readied for the bots; nothing here readies the person who joined first.
    for (int i = 1; i < 4; ++i) {
        made->join("bot-" + QByteArray::number(m_room_serial) + "-" + QByteArray::number(i), QStringLiteral("ربات"));
        made->ready(i);
    }
    made->set_bot_match(true);
    m_rooms.insert(id, made);
    m_accounts[account.id].room = id;
    return room_reply(*made, account.id);
}
