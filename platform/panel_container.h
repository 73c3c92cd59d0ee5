#pragma once

#include "platform/container.h"

// A skin (the "panel" slot) with its children filling the skin's content area.
class PanelContainer : public Container {
    Q_OBJECT

public:
    PanelContainer();

    QSizeF minimum_size_hint() const override;
    void draw(Painter& painter) override;

protected:
    void sort_event() override;
    void overrides_changed_event() override;
};
