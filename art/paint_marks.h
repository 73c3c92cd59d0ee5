#pragma once

#include <QColor>
#include <QPointF>

class QPainter;

// The round marks the board and table painters share: a filled disc with no
// outline and an unfilled ring. Each sets the pen and brush it needs.
class PaintMarks {
public:
    PaintMarks() = delete;

    static void disc(QPainter& p, QPointF centre, double radius, const QColor& colour);
    static void ring(QPainter& p, QPointF centre, double radius, const QColor& colour, double width);
};
