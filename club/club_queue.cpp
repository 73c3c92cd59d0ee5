#include "club/club.h"

#include "online/room_snapshot.h"

QCoro::Task<> Club::poll_queue() { co_return; }

QCoro::Task<> Club::cancel_queue() { co_return; }

void Club::show_admitted_room() { screen->hide(); }

void Club::room_changed(const RoomSnapshot& snapshot, bool replay)
{
    Q_UNUSED(replay);
    active_room = snapshot.room_id();
    active_phase = snapshot.phase();
}

void Club::render_queue_card() { }

void Club::adopt_room(const QJsonObject& snapshot) { Q_UNUSED(snapshot); }
