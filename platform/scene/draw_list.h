#pragma once

#include <QColor>
#include <QPainterPath>
#include <QRectF>
#include <QTransform>
#include <vector>

class CanvasItem;
class Node;

// The visible items of a tree in drawing order: by layer, then by depth, then
// in tree order. Transforms and clips are in scene units.
class DrawList {
public:
    struct Entry {
        CanvasItem* item = nullptr;
        QTransform transform;
        int layer = 0;
        int z = 0;
        int order = 0;
        // Inherited modulate times the item's self_modulate.
        QColor modulate;
        bool clipped = false;
        // Axis-aligned clips stay rectangles; a rotated clip is a path.
        QRectF clip_rect;
        QPainterPath clip_path;
        bool clip_is_rect = true;
        bool contains(QPointF scene_point) const;
    };

    static std::vector<Entry> build(Node* root);

private:
    struct State {
        QTransform transform;
        int layer = 0;
        int z = 0;
        QColor modulate { Qt::white };
        bool clipped = false;
        QRectF clip_rect;
        QPainterPath clip_path;
        bool clip_is_rect = true;
    };
    static void walk(Node* node, const State& state, std::vector<Entry>& out);
    static QColor multiply(const QColor& a, const QColor& b);
};
