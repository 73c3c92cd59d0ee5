/*
 * Hands relief shapes to the painter with their points unchanged, dropping polygons of fewer than
 * three points and lines of fewer than two.
 */
#include "art/flat_face_canvas.h"

#include "platform/draw/painter.h"

void FlatFaceCanvas::relief_polygon(const std::vector<QPointF>& points, const QColor& colour)
{
    if (points.size() >= 3)
        painter_.draw_polygon(points, colour, true);
}

void FlatFaceCanvas::relief_line(const std::vector<QPointF>& points, const QColor& colour, double width)
{
    if (points.size() >= 2)
        painter_.draw_polyline(points, colour, width, true);
}
