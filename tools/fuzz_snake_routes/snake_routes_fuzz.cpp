/*
 * Each input becomes a routes file in a temporary folder that the asset root is pointed at. The
 * routes are then reset to that file, and the route of each transport is looked up and checked. If
 * at least one route was accepted, the board's snakes are painted too. The file has to be written
 * and closed before the reset.
 */
#include "art/shared_snake_routes.h"
#include "art/snake_shape.h"
#include "art/snakes_board.h"
#include "platform/system/assets.h"
#include "shell/rules/snakes_rules.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {
const QString NAME = QStringLiteral("fuzz-routes.json");

const QTemporaryDir& folder()
{
    // One folder serves the whole process, each input overwrites the same file in it, and Qt
    // removes it when the static is destroyed.
    static const QTemporaryDir dir;
    return dir;
}

bool on_board(QPointF p)
{
    // A NaN coordinate fails these comparisons, so it counts as off the board.
    const double reach = SharedSnakeRoutes::REACH;
    return p.x() >= -reach && p.x() <= 800 + reach && p.y() >= -reach && p.y() <= 800 + reach;
}

// Whatever the file holds, a route handed out lies on the board, starts and ends on its
// cells, and measures to a length that a pawn's ride and a snake's markings can use.
void check(int from, int to)
{
    const VisualRoute route = SharedSnakeRoutes::lookup(from, to);
    if (route.is_empty())
        return;
    if (route.size() < 2 || route.size() > SharedSnakeRoutes::MAX_POINTS)
        std::abort();
    for (QPointF p : route.points()) {
        if (!on_board(p))
            std::abort();
    }
    // Points are compared by distance, as coordinates read from text need not match the cell
    // centres bit for bit.
    if (QLineF(route.first(), SnakesRules::point(0, from)).length() > 0.01
        || QLineF(route.last(), SnakesRules::point(0, to)).length() > 0.01)
        std::abort();
    const double length = route.length();
    if (!std::isfinite(length) || length > 1.5 * 944 * SharedSnakeRoutes::MAX_POINTS)
        std::abort();
    const SnakeShape shape = SnakeShape::from_route(route, 1.0);
    for (double w : shape.widths) {
        if (!std::isfinite(w))
            std::abort();
    }
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (!folder().isValid())
        return 0;
    Assets::set_override_root(folder().path());
    {
        QFile file(folder().filePath(NAME));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    SharedSnakeRoutes::reset("assets/" + NAME);
    bool any = false;
    for (const auto& [from, to] : SnakesRules::TRANSPORTS) {
        check(from, to);
        // Once a route has been found the short circuit skips further lookups here, while check
        // still runs for each transport.
        any = any || !SharedSnakeRoutes::lookup(from, to).is_empty();
    }
    // Paint only when the file gave a route, so most inputs stay fast.
    if (any) {
        SnakesBoard board;
        board.configure(SnakesBoard::mapping_of(SnakesRules::TRANSPORTS), "dream", "theme_classic");
        // At a scale of 0.25 the 200 pixels of width hold the 800 units of the board, and 220
        // pixels hold 880 units of height.
        QImage image(200, 220, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.scale(0.25, 0.25);
        board.paint_snakes(painter);
    }
    Assets::set_override_root({});
    return 0;
}
