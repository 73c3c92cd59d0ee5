/*
 * Steers rooms from outside normal play: openings, turn length, economy, pauses and expiry. The
 * calls that take a room id ignore an unknown one, and otherwise pass the room to changed() once
 * it is altered. The turn length stays in m_turn_ms, so rooms opened later get it too.
 */
#include "tools/contract_server/game_service.h"

void GameService::script_new_room(ServerRoom& room, const QString& kind) const
{
    if (m_openings.contains(kind))
        room.set_opening(m_openings.value(kind));
    room.set_turn_ms(m_turn_ms);
}

void GameService::set_turn_ms(qint64 ms)
{
    m_turn_ms = ms;
    for (const std::shared_ptr<ServerRoom>& room : std::as_const(m_rooms))
        room->set_turn_ms(ms);
    // The 25 ms clock runs just for turns shorter than TURN_MS; any other length stops it.
    if (ms < ServerRoom::TURN_MS)
        m_seat_clock.start(25);
    else
        m_seat_clock.stop();
}

void GameService::seat_clock_tick()
{
    // One reading of the time serves the whole sweep, so all rooms are judged against the same
    // instant.
    const qint64 at = now();
    for (const std::shared_ptr<ServerRoom>& room : std::as_const(m_rooms)) {
        if (room->run_out(at))
            changed(*room);
    }
}

void GameService::set_room_economy(const QString& room_id, const QJsonValue& economy, bool bot_match)
{
    if (ServerRoom* held = room(room_id)) {
        held->set_economy(economy);
        held->set_bot_match(bot_match);
        changed(*held);
    }
}

void GameService::pause_room(const QString& room_id, bool paused)
{
    if (ServerRoom* held = room(room_id)) {
        held->set_paused(paused, now());
        changed(*held);
    }
}

void GameService::expire_room(const QString& room_id, const QString& reason)
{
    ServerRoom* held = room(room_id);
    if (!held)
        return;
    held->expire(reason);
    changed(*held);
}

void GameService::touch_room(const QString& room_id)
{
    if (ServerRoom* held = room(room_id))
        changed(*held);
}
