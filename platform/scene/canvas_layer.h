#pragma once

#include "platform/scene/node.h"

#include <QPointF>

// Items under a layer are drawn above every item of lower layers, whatever
// their depth, and take no transform from items above the layer.
class CanvasLayer : public Node {
    Q_OBJECT

public:
    CanvasLayer() = default;
    explicit CanvasLayer(int layer) : layer_(layer) { }

    int layer() const { return layer_; }
    void set_layer(int layer);
    QPointF offset() const { return offset_; }
    void set_offset(QPointF offset);
    bool is_visible() const { return visible_; }
    void set_visible(bool visible);
    void show() { set_visible(true); }
    void hide() { set_visible(false); }

private:
    void changed();

    int layer_ = 0;
    QPointF offset_;
    bool visible_ = true;
};
