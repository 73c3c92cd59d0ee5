/*
 * Measures a polyline and finds the point at a given distance along it by walking its segments.
 */
#include "art/visual_route.h"

#include <QLineF>
#include <algorithm>

VisualRoute::VisualRoute(QList<QPointF> points)
    : points_(std::move(points))
{
}

double VisualRoute::length() const
{
    double total = 0;
    for (int i = 1; i < points_.size(); ++i)
        total += QLineF(points_[i - 1], points_[i]).length();
    return total;
}

QPointF VisualRoute::at_distance(double distance) const
{
    if (points_.isEmpty())
        return {};
    if (distance <= 0)
        return points_.first();
    double travelled = 0;
    for (int i = 1; i < points_.size(); ++i) {
        const double step = QLineF(points_[i - 1], points_[i]).length();
        // Skipping zero-length steps avoids a division by zero. With points at 0, 10 and 20,
        // distance 15 lands halfway along the second step.
        if (step > 0 && travelled + step >= distance)
            return points_[i - 1] + (points_[i] - points_[i - 1]) * ((distance - travelled) / step);
        travelled += step;
    }
    return points_.last();
}
