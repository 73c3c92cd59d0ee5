/*
 * Builds the JSON table of curves that snakes follow. A transport leading to a lower cell is
 * planned, smoothed under a clearance rule, rounded and stored under its route key. Transports
 * that go up are skipped, and a failed plan just leaves its key out, so a finished table may lack
 * some snakes.
 */
#include "tools/snakesgen/generators.h"

#include "art/shared_snake_routes.h"
#include "art/snake_route_planner.h"
#include "shell/rules/snakes_rules.h"

#include <QJsonArray>
#include <QLineF>
#include <cmath>

namespace {
constexpr double GAP = 3.5;

// Zero inside the rectangle. On each axis at most one side is positive: for a span of 100 to 120,
// x = 90 gives 10 and x = 110 gives 0.
double distance_to(const QRectF& r, QPointF p)
{
    const double dx = std::max({ r.left() - p.x(), 0.0, p.x() - r.right() });
    const double dy = std::max({ r.top() - p.y(), 0.0, p.y() - r.bottom() });
    return std::hypot(dx, dy);
}

// The body narrows from 9 at the route's start to 1 at its end, about 6.1 halfway. Past along = 1
// the power would be NaN.
double half_width(double along) { return 1 + 8 * std::pow(1 - along, 0.65); }

bool clear(QPointF p, double margin)
{
    // This border limits the centre line itself, whatever the margin.
    if (p.x() < 52 || p.x() > 748 || p.y() < 52 || p.y() > 748)
        return false;
    for (int cell = 1; cell <= SnakesRules::FINISH; ++cell)
        if (distance_to(SnakeRoutePlanner::number_rect(cell), p) < margin)
            return false;
    return true;
}

// Spaces points evenly along the line, at most step apart: a length of 10 with step 4 gives 4
// points 3.33 apart. It needs at least two points, since the walk starts on the segment between
// the first two.
QList<QPointF> resample(const QList<QPointF>& points, double step)
{
    double total = 0;
    for (int i = 1; i < points.size(); ++i)
        total += QLineF(points[i - 1], points[i]).length();
    const int count = std::max(2, int(std::ceil(total / step)) + 1);
    QList<QPointF> out;
    int segment = 1;
    double walked = 0;
    for (int k = 0; k < count; ++k) {
        const double target = total * k / (count - 1);
        while (segment < points.size() - 1 && walked + QLineF(points[segment - 1], points[segment]).length() < target) {
            walked += QLineF(points[segment - 1], points[segment]).length();
            ++segment;
        }
        const double length = QLineF(points[segment - 1], points[segment]).length();
        // Duplicate neighbours make a segment of zero length, which must not be divided by.
        const double t = length > 0 ? std::clamp((target - walked) / length, 0.0, 1.0) : 0.0;
        out.append(points[segment - 1] + (points[segment] - points[segment - 1]) * t);
    }
    // Puts the exact ends back, free of rounding, so the route still meets its cells.
    out.first() = points.first();
    out.last() = points.last();
    return out;
}

// Taubin smoothing that refuses any move bringing the body's edge closer than
// GAP to a number plate: corners of the planned line round off, its waves stay.
QList<QPointF> smoothed(QList<QPointF> path)
{
    for (int round = 0; round < 60; ++round) {
        for (int pass = 0; pass < 12; ++pass) {
            // The positive pass pulls points together and the slightly stronger negative one
            // pushes them out again, which keeps the line from shrinking.
            const double factor = pass % 2 == 0 ? 0.5 : -0.53;
            // Moves go into a copy, so each candidate is worked out from neighbours of the same
            // pass. The loop leaves both ends in place.
            QList<QPointF> next = path;
            for (int i = 1; i + 1 < path.size(); ++i) {
                const QPointF candidate = path[i] + ((path[i - 1] + path[i + 1]) / 2 - path[i]) * factor;
                const double along = double(i) / (path.size() - 1);
                // A point that is already too close may move anyway, otherwise it could stay stuck
                // there.
                if (clear(candidate, half_width(along) + GAP) || !clear(path[i], half_width(along) + GAP))
                    next[i] = candidate;
            }
            path = next;
        }
        // Smoothing shifts points unevenly along the line, so the spacing is renewed before the
        // next round.
        path = resample(path, 4);
    }
    return path;
}
}

QJsonObject make_visual_routes()
{
    QJsonObject routes;
    for (const auto& [from, to] : SnakesRules::TRANSPORTS) {
        if (to > from)
            continue;
        const auto planned = SnakeRoutePlanner::plan(from, to);
        if (!planned)
            continue;
        QJsonArray points;
        for (QPointF p : smoothed(planned->points()))
            points.append(QJsonArray { std::round(p.x() * 100) / 100, std::round(p.y() * 100) / 100 });
        routes.insert(SharedSnakeRoutes::route_key(from, to), points);
    }
    return QJsonObject { { "version", SharedSnakeRoutes::VERSION }, { "routes", routes } };
}
