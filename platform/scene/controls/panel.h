#pragma once

#include "platform/scene/controls/control.h"

// A skin (the "panel" slot) filling the control.
class Panel : public Control {
    Q_OBJECT

public:
    Panel() = default;

    void draw(Painter& painter) override;
};
