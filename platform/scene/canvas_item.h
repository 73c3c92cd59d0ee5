#pragma once

#include "platform/scene/node.h"
#include "platform/draw/paint_recording.h"

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QTransform>

class Painter;
class CanvasLayer;

// Something drawn: a transform relative to its parent item, visibility, depth,
// colour multiply and clipping. draw() is recorded once (PaintRecording) and replayed until
// queue_redraw(), so an unchanged item costs a replay, not a re-draw.
class CanvasItem : public Node {
    Q_OBJECT
    Q_PROPERTY(QPointF position READ position WRITE set_position)
    Q_PROPERTY(QPointF scale READ scale WRITE set_scale)
    Q_PROPERTY(double rotation READ rotation WRITE set_rotation)
    Q_PROPERTY(bool visible READ is_visible WRITE set_visible)
    Q_PROPERTY(QColor modulate READ modulate WRITE set_modulate)
    Q_PROPERTY(QColor self_modulate READ self_modulate WRITE set_self_modulate)
    Q_PROPERTY(int z_index READ z_index WRITE set_z_index)

public:
    CanvasItem();
    ~CanvasItem() override;

    QPointF position() const { return position_; }
    void set_position(QPointF position);
    void set_position(double x, double y) { set_position(QPointF(x, y)); }
    QPointF scale() const { return scale_; }
    void set_scale(QPointF scale);
    void set_scale(double uniform) { set_scale(QPointF(uniform, uniform)); }
    // Radians, clockwise on screen.
    double rotation() const { return rotation_; }
    void set_rotation(double radians);

    bool is_visible() const { return visible_; }
    void set_visible(bool visible);
    void show() { set_visible(true); }
    void hide() { set_visible(false); }
    bool is_visible_in_tree() const;

    int z_index() const { return z_index_; }
    void set_z_index(int z);
    bool is_z_relative() const { return z_relative_; }
    void set_z_as_relative(bool relative);
    int effective_z_index() const;

    // modulate multiplies this item and its descendants; self_modulate only this item.
    QColor modulate() const { return modulate_; }
    void set_modulate(const QColor& colour);
    QColor self_modulate() const { return self_modulate_; }
    void set_self_modulate(const QColor& colour);

    // Descendants are cut to clip_rect().
    bool is_clipping_children() const { return clip_children_; }
    void set_clip_children(bool clip);
    virtual QRectF clip_rect() const;

    // Expensive drawings that rarely change are kept as an image at device scale
    // and blitted while only their position changes.
    bool is_cached_as_image() const { return cache_as_image_; }
    void set_cache_as_image(bool cached);
    // A cached item big enough to stall a frame when its image is made again
    // (a table filling the screen, a board picture) has it made by background
    // work while the previous image stays shown, at the same scale; a first
    // image, a new scale, or a drawing with pixmaps or glyph runs is made at once.
    bool caches_off_thread() const { return cache_off_thread_; }
    void set_cache_off_thread(bool off_thread);
    // True while a new image is being made in the background.
    bool cache_in_progress() const { return cache_job_serial_ != 0; }

    void queue_redraw();
    virtual void draw(Painter& painter) { Q_UNUSED(painter); }
    // Local area that draw() covers with fully opaque paint, if any: what
    // lies under it on screen need not be drawn.
    virtual QRectF opaque_area() const { return {}; }

    // Transforms in scene (root) units: local maps this item's units into its parent's.
    QTransform transform() const;
    QTransform global_transform() const;
    QPointF global_position() const { return global_transform().map(QPointF()); }
    QPointF to_local(QPointF scene_point) const;
    QPointF to_global(QPointF local_point) const { return global_transform().map(local_point); }
    // The layer this item is drawn in, or null for the default layer 0.
    CanvasLayer* canvas_layer() const;
    CanvasItem* parent_item() const;

    // The recorded drawing; records it now when a redraw is pending.
    const PaintRecording& recording();
    QRectF recording_bounds();
    quint64 recording_serial() const { return recording_serial_; }

signals:
    void visibility_changed();
    void draw_recorded();

protected:
    void entering_tree() override;
    void exiting_tree() override;
    void order_changed() override;
    // Something about how this item shows changed: the next frame renders.
    void mark_changed();

private:
    friend class SceneRenderer;
    void propagate_visibility_notification();

    QPointF position_;
    QPointF scale_ { 1.0, 1.0 };
    double rotation_ = 0.0;
    bool visible_ = true;
    int z_index_ = 0;
    bool z_relative_ = true;
    QColor modulate_ { Qt::white };
    QColor self_modulate_ { Qt::white };
    bool clip_children_ = false;
    bool cache_as_image_ = false;

    PaintRecording recording_;
    bool redraw_pending_ = true;
    quint64 recording_serial_ = 0;

    // What the renderer painted last time, to find damage.
    struct Shown {
        quint64 render_pass = 0;
        QRect device_bounds;
        QTransform device_transform;
        QColor modulate;
        quint64 recording_serial = 0;
        int layer = 0;
        int z = 0;
        QRectF clip;
        bool clipped = false;
        bool changed = true;
    } shown_;
    QImage cached_image_;
    QTransform cached_for_;
    quint64 cached_serial_ = 0;
    QPoint cached_origin_;
    bool cache_off_thread_ = false;
    quint64 cache_job_serial_ = 0;
    QTransform cache_job_for_;
    // The tinted picture of an item drawn under a colour multiply.
    QImage tinted_image_;
    QTransform tinted_for_;
    QColor tinted_by_;
    quint64 tinted_serial_ = 0;
    QPoint tinted_origin_;
};
