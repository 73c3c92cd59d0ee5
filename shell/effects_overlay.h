#pragma once

#include "platform/scene/node2d.h"

#include <functional>

class Painter;

// The layer of sparks and the route preview over the board; what it shows is
// drawn by its owner.
class EffectsOverlay : public Node2D {
    Q_OBJECT

public:
    explicit EffectsOverlay(std::function<void(Painter&)> painter);

    void draw(Painter& painter) override;

private:
    std::function<void(Painter&)> painter_;
};
