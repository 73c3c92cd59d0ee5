/*
 * Holds a layer's number, offset and visibility; a setter given a new value stores it and asks the
 * tree, if there is one, for a render.
 */
#include "platform/scene/canvas_layer.h"

#include "platform/scene/scene_tree.h"

void CanvasLayer::set_layer(int layer)
{
    if (layer_ == layer)
        return;
    layer_ = layer;
    changed();
}

void CanvasLayer::set_offset(QPointF offset)
{
    if (offset_ == offset)
        return;
    offset_ = offset;
    changed();
}

void CanvasLayer::set_visible(bool visible)
{
    if (visible_ == visible)
        return;
    visible_ = visible;
    changed();
    // Visibility also has to reach the nodes below, whose is_visible_in_tree() depends on it.
    propagate_notification(NOTIFICATION_VISIBILITY_CHANGED);
}

void CanvasLayer::changed()
{
    if (tree())
        tree()->request_render();
}
