#pragma once

#include "art/visual_route.h"

#include <QList>
#include <QPointF>

// A snake's body line from head to tail with a unit normal and a half-width
// per point: thin at the neck, full a little behind the head, tapering to the tail.
struct SnakeShape {
    QList<QPointF> path;
    QList<QPointF> normals;
    QList<double> widths;

    // Route points have their y divided by aspect (the board's vertical squash).
    static SnakeShape from_route(const VisualRoute& route, double aspect = 1.0);
    static QPointF unit(QPointF v);
    bool is_empty() const { return path.isEmpty(); }
};
