/*
 * Paints the ornaments of a seat card and, while the seat is active, a rim whose length follows
 * the turn progress. The setters only store state and queue a redraw; draw then reads it all at
 * once. The rim and the marker at its tip both come from leading_share over rim_path, so they meet
 * at the same point. Colours derive from the accent, apart from the fixed warm tones of the tip
 * marker.
 */
#include "shell/seat_card_inlay.h"

#include "art/art_color.h"
#include "platform/draw/painter.h"
#include "platform/scene/scene_clock.h"
#include "platform/draw/style_box_flat.h"

#include <algorithm>
#include <cmath>

const QColor SeatCardInlay::DEFAULT_ACCENT(0xdf, 0xbc, 0x78);

SeatCardInlay::SeatCardInlay()
{
    set_name(QStringLiteral("SeatCardInlay"));
    set_pointer_mode(PointerMode::Ignore);
}

// An unchanged value returns early, so setting the same accent again costs no redraw.
void SeatCardInlay::set_accent(const QColor& accent)
{
    if (accent_ == accent)
        return;
    accent_ = accent;
    queue_redraw();
}

void SeatCardInlay::set_active(bool active)
{
    if (active_ == active)
        return;
    active_ = active;
    queue_redraw();
}

void SeatCardInlay::set_turn_progress(double progress)
{
    // A value that is not finite counts as a full turn. NaN would pass through clamp and compare
    // unequal to itself, so every call would queue a redraw.
    progress = std::isfinite(progress) ? std::clamp(progress, 0.0, 1.0) : 1.0;
    if (turn_progress_ == progress)
        return;
    turn_progress_ = progress;
    queue_redraw();
}

void SeatCardInlay::set_timed(bool timed)
{
    timed_ = timed;
    queue_redraw();
}

void SeatCardInlay::set_reduced(bool reduced)
{
    reduced_ = reduced;
    queue_redraw();
}

void SeatCardInlay::set_paused(bool paused)
{
    paused_ = paused;
    queue_redraw();
}

// The straight edges are simply the gaps between the last point of one corner and the first of the
// next. Inset and radius take 18 from each side, so a size below 36 either way makes the corner
// centres cross.
QPolygonF SeatCardInlay::rim_path(QSizeF size)
{
    const double inset = 2.5;
    const double r = 15.5;
    const QRectF box(inset, inset, size.width() - 2 * inset, size.height() - 2 * inset);
    QPolygonF path;
    path << QPointF(box.center().x(), box.top());
    // Clockwise on screen: top-right, bottom-right, bottom-left, top-left.
    const QPointF centres[4] = { QPointF(box.right() - r, box.top() + r), QPointF(box.right() - r, box.bottom() - r),
        QPointF(box.left() + r, box.bottom() - r), QPointF(box.left() + r, box.top() + r) };
    for (int corner = 0; corner < 4; ++corner) {
        // With y pointing down, -90 degrees is straight up. Corner 0 turns from there to 0 degrees
        // in eight steps of 11.25, and each later corner starts where the previous one stopped.
        const double start = -M_PI / 2 + corner * M_PI / 2;
        for (int i = 0; i < 9; ++i) {
            const double a = start + i * (M_PI / 16);
            path << centres[corner] + QPointF(std::cos(a), std::sin(a)) * r;
        }
    }
    path << path.first();
    return path;
}

// Measures the whole path, then uses up the wanted length segment by segment. For two segments of
// 10 and a share of 0.75, left is 15; the first leaves 5, and the second is cut at its middle. A
// path under two points or a share of zero or less gives an empty result.
QPolygonF SeatCardInlay::leading_share(const QPolygonF& path, double share)
{
    if (path.size() < 2 || share <= 0)
        return {};
    double total = 0;
    for (int i = 1; i < path.size(); ++i)
        total += std::hypot(path[i].x() - path[i - 1].x(), path[i].y() - path[i - 1].y());
    double left = total * std::min(1.0, share);
    QPolygonF out;
    out << path.first();
    for (int i = 1; i < path.size(); ++i) {
        const QPointF a = path[i - 1];
        const QPointF b = path[i];
        const double length = std::hypot(b.x() - a.x(), b.y() - a.y());
        if (length >= left) {
            // A segment of no length can get here when nothing is left, and must not be divided
            // by.
            out << a + (b - a) * (length > 0 ? left / length : 0.0);
            return out;
        }
        left -= length;
        out << b;
    }
    // Reached when rounding leaves a trace of length after the last segment; the whole path is
    // then the answer.
    return out;
}

void SeatCardInlay::draw(Painter& painter)
{
    const QSizeF s = size();
    if (s.width() <= 0 || s.height() <= 0)
        return;
    const QColor ink = ArtColor::at_alpha(accent_, active_ ? 0.74 : 0.38);
    // The rim goes first so that the frame lines, diamonds and rosettes lie on top of it.
    if (active_ && turn_progress_ > 0)
        draw_rim(painter, ink);

    StyleBoxFlat frame;
    frame.set_draw_center(false);
    frame.set_border_width_all(1);
    frame.set_border_color(ArtColor::at_alpha(accent_, 0.2));
    frame.set_corner_radius_all(13);
    frame.draw(painter.qpainter(), local_rect().adjusted(5, 5, -5, -5));

    if (active_) {
        StyleBoxFlat inner;
        inner.set_draw_center(false);
        inner.set_border_width_all(1);
        inner.set_border_color(ArtColor::at_alpha(accent_, 0.72));
        inner.set_corner_radius_all(10);
        inner.draw(painter.qpainter(), local_rect().adjusted(8, 8, -8, -8));
        // The tip marker needs a running clock: it is left out for untimed or paused turns, while
        // the rim itself stays.
        if (timed_ && turn_progress_ > 0 && !paused_) {
            const QPolygonF rim = leading_share(rim_path(s), turn_progress_);
            if (!rim.isEmpty())
                draw_tip_marker(painter, rim.last());
        }
        const QColor diamond = ArtColor::at_alpha(accent_, 0.95);
        for (double fx : { 0.38, 0.62 }) {
            const double x = fx * s.width();
            const QPointF points[4] = { { x - 6, 5 }, { x, 1 }, { x + 6, 5 }, { x, 9 } };
            painter.draw_polygon(std::span<const QPointF>(points, 4), diamond, true);
        }
    }
    draw_rosettes(painter, ink);
    draw_edge_diamonds(painter);
}

void SeatCardInlay::draw_rim(Painter& painter, const QColor& ink)
{
    Q_UNUSED(ink);
    // A full turn is drawn as one bordered box with a shadow, with no need for the cut path.
    if (turn_progress_ >= 1) {
        StyleBoxFlat glow;
        glow.set_draw_center(false);
        glow.set_border_width_all(5);
        glow.set_border_color(accent_);
        glow.set_corner_radius_all(18);
        glow.set_shadow_color(ArtColor::at_alpha(accent_, 0.46));
        glow.set_shadow_size(9);
        glow.draw(painter.qpainter(), local_rect());
        return;
    }
    const QPolygonF rim = leading_share(rim_path(size()), turn_progress_);
    // Widest and faintest first, so the solid line of width 5 ends on top and the others show as a
    // glow around it. Each alpha multiplies the accent's own, which keeps a translucent accent
    // translucent.
    const struct {
        double width;
        double alpha;
    } strokes[4] = { { 23, 0.04 }, { 15, 0.1 }, { 8, 0.22 }, { 5, 1.0 } };
    for (const auto& stroke : strokes)
        painter.draw_polyline(rim, ArtColor::at_alpha(accent_, accent_.alphaF() * stroke.alpha), stroke.width, true);
}

void SeatCardInlay::draw_tip_marker(Painter& painter, QPointF tip)
{
    const double ms = double(SceneClock::current().msec());
    // The pulse swings between 0 and 1 about every 0.7 seconds, taking the halo radius from 4.3 to
    // 5.3; reduced motion holds it at 4.8. No further frame is requested here, so the motion
    // advances only with each redraw.
    const double pulse = reduced_ ? 0.5 : 0.5 + 0.5 * std::sin(0.009 * ms);
    painter.draw_circle(tip, 4.3 + pulse, QColor::fromRgbF(0xf4 / 255.0, 0xb2 / 255.0, 0x60 / 255.0, 0.14));
    painter.draw_circle(tip, 2.1, QColor(0xf4, 0xbc, 0x72));
    painter.draw_circle(tip + QPointF(0, -0.5), 1.0, QColor(0xff, 0xf1, 0xc8));
    if (reduced_)
        return;
    for (int e = 0; e < 2; ++e) {
        // The fraction r runs from 0 to 1 in about 667 ms, the second spark half a cycle apart
        // from the first. Each rises from 3 to 9 above the tip while its alpha falls from 0.65 to
        // 0.
        const double raw = 0.0015 * ms + 0.5 * e;
        const double r = raw - std::floor(raw);
        const QPointF at = tip + QPointF(std::sin(5 * r + e) * 2.5, -3 - 6 * r);
        painter.draw_circle(at, 0.65, QColor::fromRgbF(0xf4 / 255.0, 0xbc / 255.0, 0x72 / 255.0, (1 - r) * 0.65));
    }
}

void SeatCardInlay::draw_rosettes(Painter& painter, const QColor& ink)
{
    const double w = size().width();
    const double h = size().height();
    const QPointF corners[4] = { { 18, 18 }, { w - 18, 18 }, { 18, h - 18 }, { w - 18, h - 18 } };
    for (const QPointF& corner : corners) {
        for (int k = 0; k < 4; ++k) {
            const double a = k * M_PI / 2;
            // Each arc's centre lies 2 from the corner and its radius is 2 as well, so the four
            // petals bulge outwards around the shared dot.
            const QPointF centre = corner + QPointF(std::cos(a), std::sin(a)) * 2.0;
            painter.draw_arc(centre, 2.0, a - 1.1, a + 1.1, 8, ink, 0.8, true);
        }
        painter.draw_circle(corner, 1.1, ink);
    }
}

void SeatCardInlay::draw_edge_diamonds(Painter& painter)
{
    const double w = size().width();
    const double h = size().height();
    const QColor line = ArtColor::at_alpha(accent_, 0.2);
    // The bound is w - 17 so that a diamond exactly 18 from the right edge still counts: a width
    // of 180 gives nine on each edge, at 18 to 162.
    for (double x = 18; x < w - 17; x += 18) {
        for (double y : { 3.5, h - 3.5 }) {
            const QPointF points[4] = { { x - 3, y }, { x, y - 1 }, { x + 3, y }, { x, y + 1 } };
            painter.draw_polygon_outline(std::span<const QPointF>(points, 4), line, 0.65, true);
        }
    }
}
