/*
 * Draws circles that leave their pen and brush set on the painter; a ring's stroke straddles its
 * radius, so width 1.2 at 12 covers 11.4 to 12.6.
 */
#include "art/paint_marks.h"

#include <QPainter>

void PaintMarks::disc(QPainter& p, QPointF centre, double radius, const QColor& colour)
{
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawEllipse(centre, radius, radius);
}

void PaintMarks::ring(QPainter& p, QPointF centre, double radius, const QColor& colour, double width)
{
    p.setPen(QPen(colour, width));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(centre, radius, radius);
}
