#pragma once

#include "platform/scene/controls/control.h"

#include <QColor>
#include <QPolygonF>

// The drawn inlay of a seat card: rosettes and diamonds in the accent, and for
// the seat to play a glowing rim that runs down with its turn time.
class SeatCardInlay : public Control {
    Q_OBJECT

public:
    static const QColor DEFAULT_ACCENT;

    SeatCardInlay();

    QColor accent() const { return accent_; }
    void set_accent(const QColor& accent);
    bool active() const { return active_; }
    void set_active(bool active);
    double turn_progress() const { return turn_progress_; }
    void set_turn_progress(double progress);
    bool timed() const { return timed_; }
    void set_timed(bool timed);
    bool reduced() const { return reduced_; }
    void set_reduced(bool reduced);
    bool paused() const { return paused_; }
    void set_paused(bool paused);

    // The closed rim path from the top middle, clockwise.
    static QPolygonF rim_path(QSizeF size);
    // The first share of a path's length, its last segment cut in proportion.
    static QPolygonF leading_share(const QPolygonF& path, double share);

    void draw(Painter& painter) override;

protected:
    void resize_event() override { queue_redraw(); }

private:
    void draw_rim(Painter& painter, const QColor& ink);
    void draw_tip_marker(Painter& painter, QPointF tip);
    void draw_rosettes(Painter& painter, const QColor& ink);
    void draw_edge_diamonds(Painter& painter);

    QColor accent_ = DEFAULT_ACCENT;
    bool active_ = false;
    double turn_progress_ = 1.0;
    bool timed_ = false;
    bool reduced_ = false;
    bool paused_ = false;
};
