#pragma once

#include "platform/scene/node.h"

#include "online/room_snapshot.h"

#include <QPointer>

class Main;

// The support screen. Not shown until tickets are served.
class Support : public Node {
    Q_OBJECT

public:
    Support();

    QPointer<Main> host;

    void setup(Main* main);
    bool visible() const { return false; }
    void close() { }
    void show_panel() { }
    void show_report_players(const RoomSnapshot& room) { Q_UNUSED(room); }
    void show_report(const RoomSnapshot& snapshot, qint64 message_id)
    {
        Q_UNUSED(snapshot);
        Q_UNUSED(message_id);
    }
};
