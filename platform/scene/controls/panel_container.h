#pragma once

#include "platform/scene/controls/container.h"

// A skin (the "panel" slot) with its children filling the skin's content area.
class PanelContainer : public Container {
    Q_OBJECT

public:
    PanelContainer();

    void draw(Painter& painter) override;

protected:
    void sort_event() override;
    QSizeF measure_minimum() const override;
    void overrides_changed_event() override;
};
