/*
 * Places an item at a scene point through its parent's coordinates.
 */
#include "platform/scene/node2d.h"

void Node2D::set_global_position(QPointF scene_point)
{
    CanvasItem* parent = parent_item();
    set_position(parent ? parent->to_local(scene_point) : scene_point);
}
