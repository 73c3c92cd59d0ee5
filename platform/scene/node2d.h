#pragma once

#include "platform/scene/canvas_item.h"

// Art placed and drawn in its own units.
class Node2D : public CanvasItem {
    Q_OBJECT

public:
    Node2D() = default;

    void translate(QPointF by) { set_position(position() + by); }
    void rotate(double radians) { set_rotation(rotation() + radians); }
    void set_global_position(QPointF scene_point);
};
