/*
 * Serves snake and ladder lines from a JSON file that is read at the first lookup and then kept in
 * one state shared by the whole program. Each lookup checks the route it is asked for again, so
 * one bad route yields an empty result without spoiling the others. An empty result is the only
 * failure signal to the caller; the log tells malformed data from a route that isn't there.
 */
#include "art/shared_snake_routes.h"

#include "platform/system/assets.h"
#include "shell/rules/snakes_rules.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <cmath>

namespace {
struct State {
    QString path = SharedSnakeRoutes::PATH;
    bool loaded = false;
    QJsonObject routes;
};

State& state()
{
    static State s;
    return s;
}

void load_once()
{
    State& s = state();
    if (s.loaded)
        return;
    // Set before reading, so a missing or invalid file is tried once and not again at each lookup
    // until reset() is called.
    s.loaded = true;
    if (!Assets::exists(s.path))
        return;
    const QJsonDocument document = QJsonDocument::fromJson(Assets::read(s.path));
    const QJsonObject root = document.object();
    if (!document.isObject() || root.value("version").toString() != SharedSnakeRoutes::VERSION
        || !root.value("routes").isObject()) {
        qWarning().noquote() << "Invalid shared Snakes visual routes";
        return;
    }
    s.routes = root.value("routes").toObject();
}

bool near(double value, double expected)
{
    // The tolerance grows with the expected value but is at least 0.00001: for 436 it is 0.00436.
    return std::abs(value - expected) <= std::max(0.00001, 0.00001 * std::abs(expected));
}

// Within a cell of the board space, so every length measured along a route stays small.
bool on_board(double coordinate)
{
    // With REACH at 72 this accepts -72 to 872, both ends included.
    return std::isfinite(coordinate) && coordinate >= -SharedSnakeRoutes::REACH
        && coordinate <= 800 + SharedSnakeRoutes::REACH;
}

bool near(QPointF point, QPointF expected) { return near(point.x(), expected.x()) && near(point.y(), expected.y()); }
}

const QString SharedSnakeRoutes::PATH = QStringLiteral("assets/snakes-visual-routes.json");
const QString SharedSnakeRoutes::VERSION = QStringLiteral("snakes-visual-0313");

// Direction counts: 16 to 6 is "16-6", a different entry from "6-16".
QString SharedSnakeRoutes::route_key(int from, int to) { return QString::number(from) + "-" + QString::number(to); }

bool SharedSnakeRoutes::is_loaded() { return state().loaded; }

void SharedSnakeRoutes::reset(const QString& path)
{
    // A fresh state also drops the routes already read, so none from the former file can be
    // returned.
    state() = State {};
    state().path = path;
}

VisualRoute SharedSnakeRoutes::lookup(int from, int to)
{
    load_once();
    const QJsonValue value = state().routes.value(route_key(from, to));
    // A missing key or fewer than two points is no route and passes without a warning.
    if (!value.isArray() || value.toArray().size() < 2)
        return {};
    const QJsonArray entries = value.toArray();
    if (entries.size() > SharedSnakeRoutes::MAX_POINTS) {
        qWarning().noquote() << "Invalid shared Snakes route coordinate";
        return {};
    }
    QList<QPointF> points;
    for (const QJsonValue& entry : entries) {
        const QJsonArray pair = entry.toArray();
        if (!entry.isArray() || pair.size() != 2 || !pair[0].isDouble() || !pair[1].isDouble()
            || !on_board(pair[0].toDouble()) || !on_board(pair[1].toDouble())) {
            qWarning().noquote() << "Invalid shared Snakes route coordinate";
            return {};
        }
        points.append(QPointF(pair[0].toDouble(), pair[1].toDouble()));
    }
    // Runs after the loop because it needs the converted points, and there are at least two by
    // then. A line drawn for other cells is refused, so the picture can't contradict the rules.
    if (!near(points.first(), SnakesRules::point(0, from)) || !near(points.last(), SnakesRules::point(0, to))) {
        qWarning().noquote() << "Shared Snakes route endpoints differ from game rules";
        return {};
    }
    return VisualRoute(points);
}
