/*
 * Turns two cell centres into a line that keeps off the number plates. plan() samples a wave,
 * moves samples that landed in a grown plate to its nearest free edge, then repeatedly finds the
 * first segment that still cuts a plate and inserts one or two corner points there. When no
 * segment cuts a plate, the line is densified and returned. The plate list is built once and
 * shared by the steps.
 */
#include "art/snake_route_planner.h"

#include "shell/rules/snakes_rules.h"

#include <QDebug>
#include <QLineF>
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace {
// Makes a plate's border count as outside. A cell's centre lies on the bottom edge of its own
// grown plate, so without this the line's ends could be taken as blocked.
constexpr double INSIDE_EPSILON = 0.000001;
constexpr double PARALLEL_EPSILON = 1e-9;
constexpr double LOW_BOUND = 52;
constexpr double HIGH_BOUND = 748;

struct Crossing {
    int segment = -1;
    QRectF obstacle;
};

double distance(QPointF a, QPointF b) { return QLineF(a, b).length(); }

// Corners run in order round the plate, so index i has its neighbours at i + 1 and i + 3 modulo 4.
// They stand EXIT_GAP outside, clear of the border.
std::array<QPointF, 4> pushed_corners(const QRectF& r)
{
    const double g = SnakeRoutePlanner::EXIT_GAP;
    return { QPointF(r.left() - g, r.top() - g), QPointF(r.right() + g, r.top() - g),
        QPointF(r.right() + g, r.bottom() + g), QPointF(r.left() - g, r.bottom() + g) };
}

// Searches from the head on, so the path is mended in order and the segment index tells plan()
// where to insert.
std::optional<Crossing> first_crossing(const QList<QPointF>& path)
{
    const auto& all = SnakeRoutePlanner::obstacles();
    for (int k = 0; k + 1 < path.size(); ++k)
        for (const QRectF& obstacle : all)
            if (SnakeRoutePlanner::segment_crosses_number(path[k], path[k + 1], obstacle))
                return Crossing { k, obstacle };
    return std::nullopt;
}

// The new points must be clear of all plates, but the new segments are tested against this plate
// only. If one cuts another plate, a later pass of plan() finds it.
bool detour_is_valid(QPointF p, QPointF q, const QList<QPointF>& detour, const QRectF& obstacle)
{
    for (QPointF point : detour)
        if (!SnakeRoutePlanner::clear_number_point(point))
            return false;
    QPointF previous = p;
    for (QPointF point : detour) {
        if (SnakeRoutePlanner::segment_crosses_number(previous, point, obstacle))
            return false;
        previous = point;
    }
    return !SnakeRoutePlanner::segment_crosses_number(previous, q, obstacle);
}

std::optional<QList<QPointF>> best_detour(QPointF p, QPointF q, const QRectF& obstacle)
{
    const auto c = pushed_corners(obstacle);
    std::optional<QList<QPointF>> best;
    double best_cost = 0;
    // Tries each corner alone and with either neighbour, twelve candidates in all. The strict
    // comparison keeps the earlier one when two cost the same.
    for (int i = 0; i < 4; ++i) {
        const std::array<QList<QPointF>, 3> candidates { QList<QPointF> { c[i] },
            QList<QPointF> { c[i], c[(i + 1) % 4] }, QList<QPointF> { c[i], c[(i + 3) % 4] } };
        for (const auto& detour : candidates) {
            if (!detour_is_valid(p, q, detour, obstacle))
                continue;
            const double cost = SnakeRoutePlanner::route_cost(p, q, detour);
            if (!best || cost < best_cost) {
                best = detour;
                best_cost = cost;
            }
        }
    }
    return best;
}

bool push_out_of_plates(QList<QPointF>& samples)
{
    const auto& all = SnakeRoutePlanner::obstacles();
    // The first and last samples are the cell centres and must not move.
    for (int i = 1; i + 1 < samples.size(); ++i) {
        for (const QRectF& obstacle : all) {
            if (!SnakeRoutePlanner::inside_number_obstacle(samples[i], obstacle))
                continue;
            const auto exit = SnakeRoutePlanner::nearest_exit(samples[i], obstacle);
            if (!exit) {
                qWarning().noquote() << "No clear snake number edge";
                return false;
            }
            samples[i] = *exit;
            // An exit has already been checked against all plates, so the remaining ones needn't
            // be looked at.
            break;
        }
    }
    return true;
}
}

QRectF SnakeRoutePlanner::number_rect(int cell)
{
    // The right edge is fixed 30 units right of the centre and the plate widens to the left with
    // the digits: cell 7 spans 12 to 30 from the centre, cell 100 spans -12 to 30.
    const QPointF c = SnakesRules::point(0, cell);
    const double width = cell < 10 ? 18 : (cell < 100 ? 30 : 42);
    return QRectF(c.x() + 30 - width, c.y() - 32, width, 20);
}

QRectF SnakeRoutePlanner::number_obstacle(int cell)
{
    return number_rect(cell).adjusted(-OBSTACLE_MARGIN, -OBSTACLE_MARGIN, OBSTACLE_MARGIN, OBSTACLE_MARGIN);
}

const QList<QRectF>& SnakeRoutePlanner::obstacles()
{
    static const QList<QRectF> all = [] {
        QList<QRectF> list;
        for (int cell = 1; cell <= SnakesRules::FINISH; ++cell)
            list.append(number_obstacle(cell));
        return list;
    }();
    return all;
}

bool SnakeRoutePlanner::inside_number_obstacle(QPointF point, const QRectF& obstacle)
{
    return point.x() > obstacle.left() + INSIDE_EPSILON && point.x() < obstacle.right() - INSIDE_EPSILON
        && point.y() > obstacle.top() + INSIDE_EPSILON && point.y() < obstacle.bottom() - INSIDE_EPSILON;
}

bool SnakeRoutePlanner::within_visual_bounds(QPointF point)
{
    return point.x() >= LOW_BOUND && point.x() <= HIGH_BOUND && point.y() >= LOW_BOUND && point.y() <= HIGH_BOUND;
}

bool SnakeRoutePlanner::clear_number_point(QPointF point)
{
    if (!within_visual_bounds(point))
        return false;
    for (const QRectF& obstacle : obstacles())
        if (inside_number_obstacle(point, obstacle))
            return false;
    return true;
}

// Clips the segment against the x and y extents in turn, keeping the part from low to high that is
// within both. From (0,5) to (10,5) with a rectangle over x 4 to 6 and y 0 to 10, x leaves 0.4 to
// 0.6 and y removes nothing, so it crosses. Touching an edge or a corner leaves no such part.
bool SnakeRoutePlanner::segment_crosses_number(QPointF a, QPointF b, const QRectF& rect)
{
    const QRectF r = rect.adjusted(INSIDE_EPSILON, INSIDE_EPSILON, -INSIDE_EPSILON, -INSIDE_EPSILON);
    double low = 0;
    double high = 1;
    const std::array<std::array<double, 4>, 2> axes { { { a.x(), b.x() - a.x(), r.left(), r.right() },
        { a.y(), b.y() - a.y(), r.top(), r.bottom() } } };
    for (const auto& [start, extent, min, max] : axes) {
        // A segment parallel to this axis's edges would divide by almost zero; it is either
        // between them all the way or misses the rectangle.
        if (std::abs(extent) < PARALLEL_EPSILON) {
            if (start < min || start > max)
                return false;
            continue;
        }
        const double s = (min - start) / extent;
        const double e = (max - start) / extent;
        low = std::max(low, std::min(s, e));
        high = std::min(high, std::max(s, e));
        if (low >= high)
            return false;
    }
    return high > 0 && low < 1;
}

double SnakeRoutePlanner::route_cost(QPointF p, QPointF q, const QList<QPointF>& route)
{
    double cost = 0;
    QPointF previous = p;
    for (QPointF point : route) {
        cost += distance(previous, point);
        previous = point;
    }
    return cost + distance(previous, q);
}

QList<QPointF> SnakeRoutePlanner::wave_samples(QPointF a, QPointF b)
{
    const QPointF delta = b - a;
    // The side vector is as long as delta, so dividing by this makes it a unit; the floor of 1
    // avoids a division by zero when both ends coincide.
    const double length = std::max(1.0, std::hypot(delta.x(), delta.y()));
    const QPointF side(delta.y(), -delta.x());
    QList<QPointF> samples;
    samples.reserve(SAMPLES + 1);
    for (int i = 0; i <= SAMPLES; ++i) {
        const double t = double(i) / SAMPLES;
        // The first sine brings the wave to zero at both ends, the second swings it across the
        // line. A quarter of the way along the offset is about 19.5 units, at the middle about
        // -11.7.
        const double wave = 30 * std::sin(std::numbers::pi * t) * std::sin(2 * std::numbers::pi * t + 0.4);
        const QPointF point = a + delta * t + side * (wave / length);
        samples.append(QPointF(std::clamp(point.x(), LOW_BOUND, HIGH_BOUND), std::clamp(point.y(), LOW_BOUND, HIGH_BOUND)));
    }
    // Restores the exact ends, which rounding and the clamp may have moved.
    samples.first() = a;
    samples.last() = b;
    return samples;
}

std::optional<QPointF> SnakeRoutePlanner::nearest_exit(QPointF sample, const QRectF& obstacle)
{
    // The four straight ways out, one past each edge. One that lands in a neighbouring plate or
    // outside the bounds is passed over, so the result can be empty.
    const std::array<QPointF, 4> exits { QPointF(obstacle.left() - EXIT_GAP, sample.y()),
        QPointF(obstacle.right() + EXIT_GAP, sample.y()), QPointF(sample.x(), obstacle.top() - EXIT_GAP),
        QPointF(sample.x(), obstacle.bottom() + EXIT_GAP) };
    std::optional<QPointF> best;
    for (QPointF exit : exits)
        if (clear_number_point(exit) && (!best || distance(exit, sample) < distance(*best, sample)))
            best = exit;
    return best;
}

QList<QPointF> SnakeRoutePlanner::densify(const QList<QPointF>& points)
{
    QList<QPointF> route;
    if (points.isEmpty())
        return route;
    route.append(points.first());
    for (int i = 1; i < points.size(); ++i) {
        const QPointF from = points[i - 1];
        const double d = distance(from, points[i]);
        // Repeated points are dropped, so the line has no step of zero length.
        if (d <= 0)
            continue;
        // A gap of 10 units becomes 3 steps of 3.33 with two points put in between. The original
        // points stay, so the corners keep their shape.
        const int steps = std::max(1, int(std::ceil(d / STEP)));
        for (int s = 1; s < steps; ++s)
            route.append(from + (points[i] - from) * (double(s) / steps));
        route.append(points[i]);
    }
    return route;
}

std::optional<VisualRoute> SnakeRoutePlanner::plan(int from, int to)
{
    const QPointF a = SnakesRules::point(0, from);
    const QPointF b = SnakesRules::point(0, to);
    QList<QPointF> path = wave_samples(a, b);
    if (!push_out_of_plates(path))
        return std::nullopt;
    // Each pass mends one crossing and then searches again from the head, since a detour can bring
    // the line into another plate.
    for (int pass = 0; pass < MAX_PASSES; ++pass) {
        const auto crossing = first_crossing(path);
        if (!crossing)
            return VisualRoute(densify(path));
        const QPointF p = path[crossing->segment];
        const QPointF q = path[crossing->segment + 1];
        const auto detour = best_detour(p, q, crossing->obstacle);
        if (!detour) {
            qWarning().noquote() << "No clear snake number turn";
            return std::nullopt;
        }
        // The offset k keeps the detour's points in order between p and q.
        for (int k = 0; k < detour->size(); ++k)
            path.insert(crossing->segment + 1 + k, detour->at(k));
    }
    // Running out of passes isn't treated as failure: the line as bent so far is returned, with a
    // warning.
    qWarning().noquote() << "Snake visual path did not settle";
    return VisualRoute(densify(path));
}
