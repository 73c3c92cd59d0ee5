/*
 * Draws a line icon in a single ink, picking the strokes by comparing the kind string at draw
 * time. The setters queue a redraw just when the value changes, and a kind that matches no branch
 * is kept but draws nothing.
 */
#include "art/match_icon.h"

#include "platform/draw/painter.h"

#include <algorithm>
#include <vector>

namespace {
using Points = std::vector<QPointF>;

// Repeats the first point at the end so that a polyline returns to its start. The list must not be
// empty, as front() needs an element.
Points closed(Points points)
{
    points.push_back(points.front());
    return points;
}
}

const QColor MatchIcon::DEFAULT_INK(0xf2, 0xd9, 0x9e);
const QStringList MatchIcon::KINDS = {"chat", "menu", "back", "close", "send"};

MatchIcon::MatchIcon(const QString& kind)
    : kind_(kind)
{
    set_pointer_mode(PointerMode::Ignore);
    set_mark("material_icon");
    set_size(30, 30);
}

void MatchIcon::set_kind(const QString& kind)
{
    if (kind == kind_)
        return;
    kind_ = kind;
    queue_redraw();
}

void MatchIcon::set_ink(const QColor& ink)
{
    if (ink == ink_)
        return;
    ink_ = ink;
    queue_redraw();
}

void MatchIcon::draw(Painter& painter)
{
    // The shorter side sets the unit and the drawing starts at the origin: a control of 64 by 32
    // gets unit 1 and shows the icon in its left half.
    const double unit = std::min(size().width(), size().height()) / 32.0;
    if (unit <= 0.0)
        return;
    painter.push();
    painter.scale(unit);
    auto line = [&](const Points& points, double width) { painter.draw_polyline(points, ink_, width, true); };
    if (kind_ == "chat") {
        line(closed({{5, 5}, {27, 5}, {27, 23}, {15, 23}, {8, 29}, {8, 23}, {5, 23}}), 2.2);
        for (double x : {10.0, 16.0, 22.0})
            painter.draw_circle({x, 14}, 1.4, ink_, true);
    } else if (kind_ == "menu") {
        for (double y : {8.0, 16.0, 24.0})
            line({{5, y}, {27, y}}, 2.0);
    } else if (kind_ == "back") {
        line({{17, 6}, {7, 16}, {17, 26}}, 2.5);
        line({{7, 16}, {28, 16}}, 2.5);
    } else if (kind_ == "close") {
        line({{8, 8}, {24, 24}}, 2.4);
        line({{24, 8}, {8, 24}}, 2.4);
    } else if (kind_ == "send") {
        line(closed({{5, 6}, {28, 16}, {5, 26}, {10, 16}}), 2.0);
        line({{10, 16}, {28, 16}}, 2.0);
    }
    painter.pop();
}
