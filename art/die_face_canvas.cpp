/*
 * Draws outlines on one die face by lifting their face coordinates to a depth, projecting them
 * through the die and passing the result to the painter. Die and painter are held by reference, so
 * both must outlive the canvas.
 */
#include "art/die_face_canvas.h"

#include "art/die.h"
#include "platform/draw/painter.h"

DieFaceCanvas::DieFaceCanvas(const Die& die, Painter& painter, int face)
    : die_(die)
    , painter_(painter)
    , face_(face)
{
}

std::vector<QPointF> DieFaceCanvas::projected(const std::vector<QPointF>& points, double depth) const
{
    std::vector<QPointF> out;
    out.reserve(points.size());
    for (const QPointF& p : points)
        out.push_back(die_.project(Die::face_point(face_, p.x(), p.y(), depth)));
    return out;
}

void DieFaceCanvas::relief_polygon(const std::vector<QPointF>& points, const QColor& colour)
{
    // Fewer than three points enclose no area, so nothing is drawn.
    if (points.size() < 3)
        return;
    painter_.draw_polygon(projected(points, polygon_depth_), colour, true);
}

void DieFaceCanvas::relief_line(const std::vector<QPointF>& points, const QColor& colour, double width)
{
    if (points.size() < 2)
        return;
    painter_.draw_polyline(projected(points, line_depth_), colour, width, true);
}
