#pragma once

#include "art/visual_route.h"

#include <QJsonObject>
#include <QString>

// Hand-made snake and ladder lines from the packaged routes file, read once a
// run. A route is handed out only when its points are pairs of numbers on or
// near the board, there are not too many of them, and it starts and ends on
// the centres of its cells.
class SharedSnakeRoutes {
public:
    SharedSnakeRoutes() = delete;

    static const QString PATH;
    static const QString VERSION;
    // How far past the 800-unit board space a point may lie: one cell.
    static constexpr double REACH = 72;
    static constexpr int MAX_POINTS = 4096;

    static QString route_key(int from, int to);
    // Empty when the file has no valid route for these cells.
    static VisualRoute lookup(int from, int to);
    static bool is_loaded();

    // Tests read their own file: the next lookup reads it again.
    static void reset(const QString& path = PATH);
};
