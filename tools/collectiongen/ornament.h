#pragma once

#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QPointF>

// The small emblems inlaid in the collection's frames, cells and faces, each
// drawn inside a circle of the given radius.
class Ornament {
public:
    Ornament() = delete;

    enum class Motif { Star, Rose, Lozenge, Leaf, Knot, Peak, Sun, Wave, Crown, Feather };

    static QPainterPath path(Motif motif, QPointF centre, double radius);
    // Filled, with a fine edge when the edge colour is not clear, and a lit
    // upper half when it is drawn in metal.
    static void motif(QPainter& p, Motif motif, QPointF centre, double radius, const QColor& fill, const QColor& edge);
    static void stud(QPainter& p, QPointF centre, double radius, const QColor& metal);
    static void medallion(QPainter& p, QPointF centre, double radius, const QColor& metal, const QColor& shade, const QColor& ground);
    static QPainterPath star(QPointF centre, int points, double outer, double inner, double turn = -M_PI / 2);
};
