/*
 * Flattens a node tree into entries that carry everything inherited from their ancestors. walk()
 * goes down depth first, passing each child a State with the accumulated transform, depth,
 * modulate and clip, and build() then sorts the result by layer and depth. Painting reads the list
 * forwards, while hit-testing in InputRouter reads it backwards to meet the topmost item first.
 */
#include "platform/scene/draw_list.h"

#include "platform/scene/canvas_item.h"
#include "platform/scene/canvas_layer.h"

#include <algorithm>

namespace {
// Rotations and shears fail, quarter turns included, because their type is above TxScale; such
// clips are kept as paths.
bool axis_aligned(const QTransform& t) { return t.m12() == 0.0 && t.m21() == 0.0 && t.type() <= QTransform::TxScale; }
}

bool DrawList::Entry::contains(QPointF scene_point) const
{
    if (!clipped)
        return true;
    return clip_is_rect ? clip_rect.contains(scene_point) : clip_path.contains(scene_point);
}

QColor DrawList::multiply(const QColor& a, const QColor& b)
{
    if (a == QColor(Qt::white))
        return b;
    if (b == QColor(Qt::white))
        return a;
    return QColor::fromRgbF(a.redF() * b.redF(), a.greenF() * b.greenF(), a.blueF() * b.blueF(),
        a.alphaF() * b.alphaF());
}

std::vector<DrawList::Entry> DrawList::build(Node* root)
{
    std::vector<Entry> out;
    if (!root)
        return out;
    walk(root, State {}, out);
    // The sort must be stable: entries equal in layer and z keep the walk's order, parents before
    // children and earlier siblings before later ones.
    std::stable_sort(out.begin(), out.end(), [](const Entry& a, const Entry& b) {
        if (a.layer != b.layer)
            return a.layer < b.layer;
        return a.z < b.z;
    });
    return out;
}

void DrawList::walk(Node* node, const State& state, std::vector<Entry>& out)
{
    State here = state;
    if (auto* layer = qobject_cast<CanvasLayer*>(node)) {
        if (!layer->is_visible())
            return;
        // A layer starts from a fresh State, so its items inherit no transform, depth, modulate or
        // clip from the nodes above it.
        here = State {};
        here.layer = layer->layer();
        here.transform = QTransform::fromTranslate(layer->offset().x(), layer->offset().y());
    } else if (auto* item = qobject_cast<CanvasItem*>(node)) {
        if (!item->is_visible())
            return;
        // QTransform applies the left factor first: the item's own transform, then the parent's.
        here.transform = item->transform() * state.transform;
        here.z = item->is_z_relative() ? state.z + item->z_index() : item->z_index();
        here.modulate = multiply(state.modulate, item->modulate());
        Entry e;
        e.item = item;
        e.transform = here.transform;
        e.layer = here.layer;
        e.z = here.z;
        e.order = int(out.size());
        // self_modulate goes into the entry but not into here, so children do not inherit it.
        e.modulate = multiply(here.modulate, item->self_modulate());
        // The entry takes the parent's clip; the item's own clip, worked out below, limits only
        // its descendants.
        e.clipped = state.clipped;
        e.clip_rect = state.clip_rect;
        e.clip_path = state.clip_path;
        e.clip_is_rect = state.clip_is_rect;
        out.push_back(e);
        if (item->is_clipping_children()) {
            const QRectF local = item->clip_rect();
            // Two rectangles intersect to a rectangle, so x 0 to 100 within x 50 to 200 leaves 50
            // to 100. Once an ancestor's clip is a path, this branch is closed to everything below
            // it.
            if (axis_aligned(here.transform) && here.clip_is_rect) {
                const QRectF mine = here.transform.mapRect(local);
                here.clip_rect = here.clipped ? here.clip_rect.intersected(mine) : mine;
            } else {
                QPainterPath mine;
                mine.addPolygon(here.transform.map(QPolygonF(local)));
                mine.closeSubpath();
                QPainterPath previous = here.clip_is_rect ? QPainterPath() : here.clip_path;
                if (here.clipped && here.clip_is_rect)
                    previous.addRect(here.clip_rect);
                here.clip_path = here.clipped ? previous.intersected(mine) : mine;
                here.clip_rect = here.clip_path.boundingRect();
                here.clip_is_rect = false;
            }
            here.clipped = true;
        }
    }
    for (Node* child : node->children())
        walk(child, here, out);
}
