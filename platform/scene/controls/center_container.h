#pragma once

#include "platform/scene/controls/container.h"

// Children at their minimum size, centred.
class CenterContainer : public Container {
    Q_OBJECT

public:
    CenterContainer() = default;


protected:
    void sort_event() override;
    QSizeF measure_minimum() const override;
};
