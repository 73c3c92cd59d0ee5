/*
 * Derives a snake's outline data from a route in one walk from head to tail, giving each path
 * point one normal and one width at the same index.
 */
#include "art/snake_shape.h"

#include <QLineF>
#include <algorithm>
#include <cmath>

QPointF SnakeShape::unit(QPointF v)
{
    const double length = std::hypot(v.x(), v.y());
    // Written as a negation so that NaN also ends here. Coinciding points yield a zero vector, and
    // so a zero normal, instead of a division by zero.
    if (!(length > 1e-12))
        return {};
    return v / length;
}

SnakeShape SnakeShape::from_route(const VisualRoute& route, double aspect)
{
    SnakeShape shape;
    const double g = aspect > 1e-6 ? aspect : 1.0;
    for (QPointF p : route.points())
        shape.path.append(QPointF(p.x(), p.y() / g));
    const int n = int(shape.path.size());
    double travelled = 0;
    for (int i = 0; i < n; ++i) {
        if (i > 0)
            travelled += QLineF(shape.path[i - 1], shape.path[i]).length();
        // The direction is taken from the neighbours on both sides, or from one side at either
        // end.
        const QPointF tangent = unit(shape.path[std::min(i + 1, n - 1)] - shape.path[std::max(i - 1, 0)]);
        shape.normals.append(QPointF(-tangent.y(), tangent.x()));
        // Eases from 0 at 18 units behind the head to 1 at 60, so the half-width starts at 9 *
        // 0.44 = 3.96 and ends at 1 on a snake longer than that.
        double neck = std::clamp((travelled - 18) / 42, 0.0, 1.0);
        neck = neck * neck * (3 - 2 * neck);
        const double along = n > 1 ? double(i) / (n - 1) : 0.0;
        shape.widths.append((1 + 8 * std::pow(1 - along, 0.65)) * (0.44 + 0.56 * neck));
    }
    return shape;
}
