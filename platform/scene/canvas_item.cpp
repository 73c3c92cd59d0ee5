/*
 * Keeps how an item is placed, shown and ordered, and holds its drawing as a recording. Setters of
 * placement and look ignore an equal value and otherwise call mark_changed(), which flags the item
 * and asks the tree for a render. queue_redraw() only makes the recording stale, and recording()
 * runs draw() again when next asked. Visibility, depth and scene transform are not stored but
 * worked out by walking up the parents at each call.
 */
#include "platform/scene/canvas_item.h"

#include "platform/scene/canvas_layer.h"
#include "platform/draw/painter.h"
#include "platform/scene/scene_tree.h"

CanvasItem::CanvasItem() = default;

CanvasItem::~CanvasItem()
{
    // A render_pass other than 0 means the item still has a painted area to clear. exiting_tree()
    // sets it back to 0, so the same area is not reported again here.
    if (tree() && shown_.render_pass)
        tree()->add_damage(shown_.device_bounds);
}

void CanvasItem::set_position(QPointF position)
{
    if (position_ == position)
        return;
    position_ = position;
    mark_changed();
}

void CanvasItem::set_scale(QPointF scale)
{
    if (scale_ == scale)
        return;
    scale_ = scale;
    mark_changed();
}

void CanvasItem::set_rotation(double radians)
{
    if (rotation_ == radians)
        return;
    rotation_ = radians;
    mark_changed();
}

void CanvasItem::set_visible(bool visible)
{
    if (visible_ == visible)
        return;
    visible_ = visible;
    mark_changed();
    propagate_visibility_notification();
    emit visibility_changed();
}

void CanvasItem::propagate_visibility_notification()
{
    propagate_notification(NOTIFICATION_VISIBILITY_CHANGED);
}

bool CanvasItem::is_visible_in_tree() const
{
    for (const Node* n = this; n; n = n->parent_node()) {
        if (auto* item = qobject_cast<const CanvasItem*>(n)) {
            if (!item->visible_)
                return false;
        } else if (auto* layer = qobject_cast<const CanvasLayer*>(n)) {
            // The walk goes on past a visible layer, so a hidden item above the layer hides this
            // one too.
            if (!layer->is_visible())
                return false;
        }
    }
    return true;
}

void CanvasItem::set_z_index(int z)
{
    if (z_index_ == z)
        return;
    z_index_ = z;
    mark_changed();
}

void CanvasItem::set_z_as_relative(bool relative)
{
    if (z_relative_ == relative)
        return;
    z_relative_ = relative;
    mark_changed();
}

int CanvasItem::effective_z_index() const
{
    if (!z_relative_)
        return z_index_;
    for (const Node* n = parent_node(); n; n = n->parent_node()) {
        // The nearest item above adds up the rest by recursion: a relative 2 under a relative 3
        // under an absolute 10 gives 15. Plain nodes in between are skipped, and a layer ends the
        // sum.
        if (auto* item = qobject_cast<const CanvasItem*>(n))
            return z_index_ + item->effective_z_index();
        if (qobject_cast<const CanvasLayer*>(n))
            break;
    }
    return z_index_;
}

void CanvasItem::set_modulate(const QColor& colour)
{
    if (modulate_ == colour)
        return;
    modulate_ = colour;
    mark_changed();
}

void CanvasItem::set_self_modulate(const QColor& colour)
{
    if (self_modulate_ == colour)
        return;
    self_modulate_ = colour;
    mark_changed();
}

void CanvasItem::set_clip_children(bool clip)
{
    if (clip_children_ == clip)
        return;
    clip_children_ = clip;
    mark_changed();
}

QRectF CanvasItem::clip_rect() const
{
    // Asking for the bounds records a pending redraw, so this const call can run draw() and emit
    // draw_recorded().
    return const_cast<CanvasItem*>(this)->recording_bounds();
}

void CanvasItem::set_cache_as_image(bool cached)
{
    if (cache_as_image_ == cached)
        return;
    cache_as_image_ = cached;
    cached_image_ = {};
    mark_changed();
}

void CanvasItem::set_cache_off_thread(bool off_thread)
{
    cache_off_thread_ = off_thread;
    // Off-thread making implies caching, but turning it off leaves the item cached.
    if (off_thread)
        set_cache_as_image(true);
}

// A new recording changes the serial the renderer compares, so the item repaints
// by that alone, and one whose image is made in the background can keep showing
// the old one until the new is ready.
void CanvasItem::queue_redraw()
{
    redraw_pending_ = true;
    if (tree())
        tree()->request_render();
}

void CanvasItem::mark_changed()
{
    shown_.changed = true;
    if (tree())
        tree()->request_render();
}

QTransform CanvasItem::transform() const
{
    QTransform t;
    // Qt applies the last call to a point first, so points are scaled, then rotated, then moved:
    // with position (10, 0) and scale 2, the point (3, 0) lands on (16, 0).
    t.translate(position_.x(), position_.y());
    if (rotation_ != 0.0)
        t.rotateRadians(rotation_);
    if (scale_ != QPointF(1.0, 1.0))
        t.scale(scale_.x(), scale_.y());
    return t;
}

QTransform CanvasItem::global_transform() const
{
    QTransform t = transform();
    for (const Node* n = parent_node(); n; n = n->parent_node()) {
        if (auto* item = qobject_cast<const CanvasItem*>(n)) {
            // The left factor applies first in Qt, so multiplying on the right climbs from this
            // item outwards.
            t *= item->transform();
            continue;
        }
        if (auto* layer = qobject_cast<const CanvasLayer*>(n)) {
            t *= QTransform::fromTranslate(layer->offset().x(), layer->offset().y());
            break;
        }
    }
    return t;
}

QPointF CanvasItem::to_local(QPointF scene_point) const
{
    bool invertible = false;
    const QTransform inverse = global_transform().inverted(&invertible);
    // A scale of 0 on either axis leaves no inverse, and the point then comes back unmapped.
    return invertible ? inverse.map(scene_point) : scene_point;
}

CanvasLayer* CanvasItem::canvas_layer() const
{
    for (Node* n = parent_node(); n; n = n->parent_node()) {
        if (auto* layer = qobject_cast<CanvasLayer*>(n))
            return layer;
    }
    return nullptr;
}

// Looks at the direct parent only: a plain node in between gives null, though global_transform()
// would see past it.
CanvasItem* CanvasItem::parent_item() const { return qobject_cast<CanvasItem*>(parent_node()); }

const PaintRecording& CanvasItem::recording()
{
    if (redraw_pending_) {
        // Cleared before draw(), so that a queue_redraw() made while drawing stays pending instead
        // of being lost.
        redraw_pending_ = false;
        recording_.clear();
        {
            // The inner scope ends the painter before the serial rises and listeners hear of the
            // new recording.
            Painter painter(&recording_);
            draw(painter);
        }
        ++recording_serial_;
        emit draw_recorded();
    }
    return recording_;
}

QRectF CanvasItem::recording_bounds() { return recording().bounds(); }

void CanvasItem::entering_tree()
{
    // What was painted during an earlier stay in a tree no longer holds, so the item starts as
    // never painted.
    shown_ = Shown {};
    mark_changed();
}

void CanvasItem::exiting_tree()
{
    if (tree() && shown_.render_pass)
        tree()->add_damage(shown_.device_bounds);
    shown_.render_pass = 0;
    if (tree())
        tree()->request_render();
}

void CanvasItem::order_changed() { mark_changed(); }
