#pragma once

#include "art/visual_route.h"

#include <QList>
#include <QPointF>
#include <QRectF>
#include <optional>

// Plans a snake's body line beside the cells' number plates: a gentle sideways
// wave from the head cell to the tail cell, pushed out of the plates and bent
// round their corners, then densified to at most 4 units a step.
class SnakeRoutePlanner {
public:
    SnakeRoutePlanner() = delete;

    static constexpr int SAMPLES = 64;
    static constexpr int MAX_PASSES = 1024;
    static constexpr double OBSTACLE_MARGIN = 12;
    static constexpr double EXIT_GAP = 0.25;
    static constexpr double STEP = 4;

    // The plate of cell n (1 to 100) in board units.
    static QRectF number_rect(int cell);
    // The plate grown by the margin the planner keeps clear.
    static QRectF number_obstacle(int cell);
    static const QList<QRectF>& obstacles();

    static bool inside_number_obstacle(QPointF point, const QRectF& obstacle);
    static bool within_visual_bounds(QPointF point);
    static bool clear_number_point(QPointF point);
    static bool segment_crosses_number(QPointF a, QPointF b, const QRectF& rect);
    static double route_cost(QPointF p, QPointF q, const QList<QPointF>& route);

    // Empty when planning failed (logged); the caller falls back to the rules' curve.
    static std::optional<VisualRoute> plan(int from, int to);

    // The inner steps, for tests.
    static QList<QPointF> wave_samples(QPointF a, QPointF b);
    static std::optional<QPointF> nearest_exit(QPointF sample, const QRectF& obstacle);
    static QList<QPointF> densify(const QList<QPointF>& points);
};
