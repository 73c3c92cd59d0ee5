#pragma once

#include <QList>
#include <QPointF>

// The line a snake or ladder is drawn along and a riding pawn slides along, in
// board units, from the centre of the landing cell to the centre of its target.
class VisualRoute {
public:
    VisualRoute() = default;
    explicit VisualRoute(QList<QPointF> points);

    const QList<QPointF>& points() const { return points_; }
    int size() const { return int(points_.size()); }
    bool is_empty() const { return points_.isEmpty(); }
    QPointF first() const { return points_.isEmpty() ? QPointF() : points_.first(); }
    QPointF last() const { return points_.isEmpty() ? QPointF() : points_.last(); }

    double length() const;
    // The point reached after travelling distance along the route, clamped to its ends.
    QPointF at_distance(double distance) const;
    // The same at a fraction 0..1 of the whole length.
    QPointF at_fraction(double fraction) const { return at_distance(fraction * length()); }

    bool operator==(const VisualRoute&) const = default;

private:
    QList<QPointF> points_;
};
