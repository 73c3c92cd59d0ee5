#pragma once

#include "platform/draw/paint_recording.h"
#include "platform/scene/draw_list.h"

#include <QColor>
#include <QImage>
#include <QPointer>
#include <QRegion>
#include <QSize>
#include <QTransform>

class CanvasItem;
class QPainter;
class SceneTree;

// Paints a tree into a device-pixel frame, repainting only what changed: the
// old and new screen bounds of every item that moved, changed or redrew.
// What lies under an item that paints the whole frame opaquely is neither
// drawn nor painted; it is made ready a little each frame instead, so that
// what the cover hides shows without a stall when the cover goes.
class SceneRenderer {
public:
    // Returns the region repainted this time (empty when nothing changed).
    QRegion render(SceneTree& tree, QSize device_size, double scale);
    const QImage& frame() const { return frame_; }
    QColor clear_color() const { return clear_color_; }
    void set_clear_color(const QColor& colour) { clear_color_ = colour; full_ = true; }
    void invalidate() { full_ = true; }
    quint64 pass() const { return pass_; }
    int painted_items() const { return painted_items_; }

private:
    static size_t first_uncovered(const std::vector<DrawList::Entry>& list, const QRect& frame, double scale);
    // Returns true when something under the cover is still to be made ready.
    bool prepare_covered(const std::vector<DrawList::Entry>& list, size_t count, double scale);
    void paint(const std::vector<DrawList::Entry>& list, size_t first, const QRegion& damage, double scale);
    void paint_entry(QPainter& painter, const DrawList::Entry& entry, const QTransform& device);
    void paint_tinted(QPainter& painter, CanvasItem* item, const QTransform& device, const QColor& tint);
    void paint_cached(QPainter& painter, CanvasItem* item, const QTransform& device, double opacity);
    static bool same_placement(const CanvasItem* item, const QTransform& linear);
    static QTransform cache_transform(const QTransform& device);
    static bool redraws_in_background(CanvasItem* item, const QTransform& linear);
    static quint64 shown_serial(CanvasItem* item, const QTransform& device);
    static QImage cached_image(const PaintRecording& recording, const QTransform& linear, const QRect& area);
    static void make_cache_in_background(CanvasItem* item, const QTransform& linear, const QRect& area);
    static void make_cache_now(CanvasItem* item, const QTransform& linear);
    static QRect device_bounds(CanvasItem* item, const QTransform& device, const QRect& frame);

    QImage frame_;
    QColor clear_color_ { Qt::black };
    bool full_ = true;
    quint64 pass_ = 0;
    int painted_items_ = 0;
    std::vector<QPointer<CanvasItem>> shown_last_;
};
