#pragma once

#include "platform/scene/node.h"

#include "online/room_snapshot.h"

#include <QPointer>
#include <QString>

class Main;

// The club of pages around the matches. It has no screen yet, so the match
// stays in front and its back step has nothing to close.
class Club : public Node {
    Q_OBJECT

public:
    Club();

    QPointer<Main> host;
    bool practice_active = false;

    void setup(Main* main);
    bool screen_exists() const { return false; }
    bool screen_visible() const { return false; }
    void back() { }
    void show_home() { }
    void layout_viewport() { }
    void show_server_notice(const QString& message) { Q_UNUSED(message); }
    void next_bot_table(const RoomSnapshot& finished) { Q_UNUSED(finished); }
};
