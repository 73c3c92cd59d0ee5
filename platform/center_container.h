#pragma once

#include "platform/container.h"

// Children at their minimum size, centred.
class CenterContainer : public Container {
    Q_OBJECT

public:
    CenterContainer() = default;

    QSizeF minimum_size_hint() const override;

protected:
    void sort_event() override;
};
