#pragma once

#include "platform/scene/node.h"

#include <QPointer>

class Main;

// The update-policy gate. Without a policy from the server it never holds a
// game back and shows no prompt.
class AndroidUpdate : public Node {
    Q_OBJECT

public:
    AndroidUpdate();

    QPointer<Main> host;

    void setup(Main* main);
    // Set while the server's policy requires an update; no new game starts then.
    bool update_required = false;
    bool allow_new_game() { return !update_required; }
    bool visible_prompt() const { return false; }
    bool consume_back() { return false; }
    void foreground() { }
};
