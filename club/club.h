#pragma once

#include "platform/scene/node.h"

#include <QPointer>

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
};
