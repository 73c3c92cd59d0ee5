/*
 * Checks the curves drawn for the Snakes board in two groups: the planner's geometry on its own,
 * and a JSON route file read by the shared loader, with the board planning a snake when its entry
 * is refused. The loader keeps static state, so each fixture test writes its file into a temporary
 * asset root, resets the loader onto it, and has that state reset afterwards. Logged messages are
 * part of the expected results. They are collected in one global list, which also makes a silent
 * refusal or a repeated message fail a test.
 */
#include "art/shared_snake_routes.h"
#include "art/snake_route_planner.h"
#include "art/snakes_board.h"
#include "platform/system/assets.h"
#include "shell/rules/snakes_rules.h"

#include <QFile>
#include <QLineF>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// A Qt message handler is a bare function pointer with no room for user data, so the messages have
// to land in a global.
QStringList captured;

void capture(QtMsgType, const QMessageLogContext&, const QString& message) { captured.append(message); }

// Diverts all Qt logging for the life of the object and restores the earlier handler on
// destruction. Use one at a time: a nested capture would clear the list the outer one is still
// counting in.
class LogCapture {
public:
    LogCapture()
    {
        captured.clear();
        previous_ = qInstallMessageHandler(capture);
    }
    ~LogCapture() { qInstallMessageHandler(previous_); }
    // Matches whole messages, not parts of them, so the tests must quote the full text.
    int count(const QString& text) const { return int(captured.count(text)); }

private:
    QtMessageHandler previous_;
};

class SharedRoutesFixture : public ::testing::Test {
protected:
    void SetUp() override { Assets::set_override_root(dir_.path()); }
    void TearDown() override
    {
        // The root is cleared before the reset, so a later load cannot look in this test's
        // temporary directory.
        Assets::set_override_root({});
        SharedSnakeRoutes::reset();
    }
    // The file lies directly in the override root, while the loader is given the same name with
    // the assets/ prefix. A failed open returns from this helper only; the calling test carries
    // on.
    void write(const QByteArray& json, const QString& name = "fixture-routes.json")
    {
        QFile file(dir_.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(json);
        // Closing flushes the bytes to disk before the loader can look for them.
        file.close();
        SharedSnakeRoutes::reset("assets/" + name);
    }
    // Writes a cell's centre as a JSON pair. A non-zero dx moves it sideways, which makes an
    // endpoint that no longer fits the rules.
    static QByteArray point(int cell, double dx = 0)
    {
        const QPointF p = SnakesRules::point(0, cell);
        return "[" + QByteArray::number(p.x() + dx) + "," + QByteArray::number(p.y()) + "]";
    }
    QTemporaryDir dir_;
};

QList<QPair<int, int>> snakes()
{
    QList<QPair<int, int>> list;
    // The table holds both kinds of transport, and only a snake leads to a lower cell: 98 to 78 is
    // kept, 1 to 38 is left out.
    for (const auto& entry : SnakesRules::TRANSPORTS)
        if (entry.second < entry.first)
            list.append(entry);
    return list;
}
}

TEST(SnakeRoutePlanner, PlannedRoutesEndOnTheirCellsAndMissEveryPlate)
{
    for (const auto& [from, to] : snakes()) {
        LogCapture log;
        const auto route = SnakeRoutePlanner::plan(from, to);
        ASSERT_TRUE(route.has_value()) << from << "-" << to;
        EXPECT_EQ(route->first(), SnakesRules::point(0, from));
        EXPECT_EQ(route->last(), SnakesRules::point(0, to));
        const auto& points = route->points();
        for (int i = 1; i < points.size(); ++i) {
            // The small allowance absorbs floating-point rounding in pieces that are exactly one
            // STEP long.
            EXPECT_LE(QLineF(points[i - 1], points[i]).length(), SnakeRoutePlanner::STEP + 1e-9);
            for (const QRectF& obstacle : SnakeRoutePlanner::obstacles())
                ASSERT_FALSE(SnakeRoutePlanner::segment_crosses_number(points[i - 1], points[i], obstacle))
                    << from << "-" << to << " segment " << i;
        }
        // Planning has to succeed without logging anything for any snake.
        EXPECT_TRUE(captured.isEmpty()) << captured.join("; ").toStdString();
    }
}

TEST(SnakeRoutePlanner, PackagedRoutesKeepTheBodyOffTheNumbers)
{
    SharedSnakeRoutes::reset();
    int found = 0;
    for (const auto& [from, to] : snakes()) {
        const VisualRoute route = SharedSnakeRoutes::lookup(from, to);
        // A missing route is passed over here so that the rest are still checked; the count at the
        // end then fails.
        if (route.is_empty())
            continue;
        ++found;
        const auto& points = route.points();
        for (int i = 1; i < points.size(); ++i)
            for (int cell = 1; cell <= 100; ++cell)
                ASSERT_FALSE(SnakeRoutePlanner::segment_crosses_number(points[i - 1], points[i],
                    SnakeRoutePlanner::number_rect(cell).adjusted(-3, -3, 3, 3)))
                    << from << "-" << to << " crosses the plate of " << cell;
    }
    EXPECT_EQ(found, snakes().size()) << "every local snake has a drawn route";
}

TEST(SnakeRoutePlanner, GeometricTests)
{
    const QRectF r(10, 10, 20, 20);
    // Running along an edge or meeting a corner is not a crossing; the line must enter the
    // interior, as the two lines through the middle at 20 do.
    EXPECT_FALSE(SnakeRoutePlanner::segment_crosses_number(QPointF(0, 10), QPointF(40, 10), r)) << "edge touch";
    EXPECT_FALSE(SnakeRoutePlanner::segment_crosses_number(QPointF(0, 0), QPointF(10, 10), r)) << "corner touch";
    EXPECT_TRUE(SnakeRoutePlanner::segment_crosses_number(QPointF(0, 20), QPointF(40, 20), r));
    EXPECT_TRUE(SnakeRoutePlanner::segment_crosses_number(QPointF(20, 0), QPointF(20, 40), r));
    EXPECT_FALSE(SnakeRoutePlanner::segment_crosses_number(QPointF(0, 0), QPointF(5, 40), r));
    const QPointF centre = SnakesRules::point(0, 37);
    // A cell's centre lies outside the obstacle of its own number, so a route can start or end
    // there.
    EXPECT_FALSE(SnakeRoutePlanner::inside_number_obstacle(centre, SnakeRoutePlanner::number_obstacle(37)));
    EXPECT_DOUBLE_EQ(SnakeRoutePlanner::route_cost(QPointF(0, 0), QPointF(3, 4), {}), 5.0);
    // The cost is the length through the via points: 5 out to (3, 4) and 5 back gives 10, although
    // start and end coincide.
    EXPECT_DOUBLE_EQ(SnakeRoutePlanner::route_cost(QPointF(0, 0), QPointF(0, 0), { QPointF(3, 4) }), 10.0);
    // The left limit of 52 is itself inside, and 51.9 is just out.
    EXPECT_FALSE(SnakeRoutePlanner::within_visual_bounds(QPointF(51.9, 400)));
    EXPECT_TRUE(SnakeRoutePlanner::within_visual_bounds(QPointF(52, 748)));
}

TEST(SnakeRoutePlanner, EqualSideExitsGoLeftAndDensifySkipsRepeats)
{
    const QRectF obstacle(200, 700, 20, 60);
    // The point is 10 from the left and right sides and 30 from the top and bottom. The tie goes
    // left, and the exit lands 0.25 beyond the edge at 200, giving 199.75.
    const auto exit = SnakeRoutePlanner::nearest_exit(QPointF(210, 730), obstacle);
    ASSERT_TRUE(exit.has_value());
    EXPECT_EQ(*exit, QPointF(199.75, 730));
    // The left exit from this large obstacle would be at x 39.75, below the limit of 52, and no
    // other side gives a usable one either.
    EXPECT_FALSE(SnakeRoutePlanner::nearest_exit(QPointF(400, 400), QRectF(40, 40, 720, 720)).has_value());

    // The repeated point adds nothing, and the length of 10 is cut into three equal parts rather
    // than full steps with a short remainder.
    const QList<QPointF> dense = SnakeRoutePlanner::densify({ QPointF(0, 0), QPointF(0, 0), QPointF(10, 0) });
    EXPECT_EQ(dense, (QList<QPointF> { QPointF(0, 0), QPointF(10 / 3.0, 0), QPointF(20 / 3.0, 0), QPointF(10, 0) }));
}

TEST_F(SharedRoutesFixture, EndpointOffByOneIsRefusedAndTheSnakeIsPlanned)
{
    // The first endpoint is one unit to the right of cell 98's centre, and that is enough to
    // refuse the route.
    write("{\"version\":\"snakes-visual-0313\",\"routes\":{\"98-78\":[" + point(98, 1) + "," + point(78) + "]}}");
    LogCapture log;
    EXPECT_TRUE(SharedSnakeRoutes::lookup(98, 78).is_empty());
    EXPECT_EQ(log.count("Shared Snakes route endpoints differ from game rules"), 1);
    SnakesBoard board;
    const VisualRoute route = board.transport_points(98, 78);
    EXPECT_EQ(log.count("Shared Snakes route endpoints differ from game rules"), 2) << "refusals are not remembered";
    // A straight fallback would have exactly two points, so more than two shows that the planner
    // was used.
    EXPECT_GT(route.size(), 2) << "planned instead";
    EXPECT_EQ(route.first(), SnakesRules::point(0, 98));
}

TEST_F(SharedRoutesFixture, LadderRouteFromTheFileIsUsedAndCached)
{
    write("{\"version\":\"snakes-visual-0313\",\"routes\":{\"1-38\":[" + point(1) + ",[100,600]," + point(38) + "]}}");
    SnakesBoard board;
    EXPECT_EQ(board.transport_points(1, 38).size(), 3);
    EXPECT_EQ(board.cached_route_count(), 1);
    // Ladder 4 to 14 has no entry in the file. Ladders are not planned, so the board answers with
    // just the two cell centres.
    const VisualRoute plain = board.transport_points(4, 14);
    EXPECT_EQ(plain.points(), (QList<QPointF> { SnakesRules::point(0, 4), SnakesRules::point(0, 14) }));
    EXPECT_EQ(board.cached_route_count(), 1) << "the straight pair is never cached";
}

TEST_F(SharedRoutesFixture, WrongVersionLogsOnceAndBadCoordinatesAreRefused)
{
    write("{\"version\":\"other\",\"routes\":{}}");
    {
        LogCapture log;
        EXPECT_TRUE(SharedSnakeRoutes::lookup(98, 78).is_empty());
        EXPECT_TRUE(SharedSnakeRoutes::lookup(95, 75).is_empty());
        // The version is judged once, when the first lookup loads the file, so the second lookup
        // adds no message. Loading at lookup is also why the capture can start after the file is
        // written.
        EXPECT_EQ(log.count("Invalid shared Snakes visual routes"), 1);
    }
    // Here the file itself is valid and only one route is bad, so the message comes from looking
    // up that route.
    write("{\"version\":\"snakes-visual-0313\",\"routes\":{\"98-78\":[" + point(98) + ",[1,\"x\"]," + point(78) + "]}}");
    {
        LogCapture log;
        EXPECT_TRUE(SharedSnakeRoutes::lookup(98, 78).is_empty());
        EXPECT_EQ(log.count("Invalid shared Snakes route coordinate"), 1);
    }
    // An absent file is a normal case: nothing is logged, and the loader still counts as loaded.
    SharedSnakeRoutes::reset("assets/no-such-routes.json");
    {
        LogCapture log;
        EXPECT_TRUE(SharedSnakeRoutes::lookup(98, 78).is_empty());
        EXPECT_TRUE(captured.isEmpty());
        EXPECT_TRUE(SharedSnakeRoutes::is_loaded());
    }
}

TEST_F(SharedRoutesFixture, PointsOffTheBoardAndOverlongRoutesAreRefused)
{
    // The accepted range runs from -72 to 872 with both limits included, so -73 and 872.5 fail
    // while -72 and 872 pass. The huge values are valid JSON numbers and must be caught by the
    // range check.
    const struct {
        const char* middle;
        bool kept;
    } cases[] = {
        { "[220,111111111142]", false },
        { "[-73,300]", false },
        { "[300,872.5]", false },
        { "[1e308,1e308]", false },
        { "[-72,300]", true },
        { "[872,-72]", true },
    };
    for (const auto& c : cases) {
        write("{\"version\":\"snakes-visual-0313\",\"routes\":{\"98-78\":[" + point(98) + "," + c.middle + ","
            + point(78) + "]}}");
        LogCapture log;
        SnakesBoard board;
        const VisualRoute route = board.transport_points(98, 78);
        // A kept route has exactly the three points of the file; a refused one is replaced by a
        // planned route with a different number of points.
        EXPECT_EQ(route.size() == 3, c.kept) << c.middle;
        EXPECT_EQ(log.count("Invalid shared Snakes route coordinate"), c.kept ? 0 : 1) << c.middle;
        EXPECT_EQ(route.first(), SnakesRules::point(0, 98));
        EXPECT_EQ(route.last(), SnakesRules::point(0, 78));
        // Holds for refused cases too, which shows that no far-off coordinate reaches the drawn
        // route.
        EXPECT_LT(route.length(), 4000) << c.middle;
    }

    // One point, MAX_POINTS - 1 repeats and the final cell make MAX_POINTS + 1. Every coordinate
    // is valid, so only the length can cause the refusal.
    QByteArray many = point(98);
    for (int i = 0; i < SharedSnakeRoutes::MAX_POINTS - 1; ++i)
        many += "," + point(98);
    write("{\"version\":\"snakes-visual-0313\",\"routes\":{\"98-78\":[" + many + "," + point(78) + "]}}");
    LogCapture log;
    EXPECT_TRUE(SharedSnakeRoutes::lookup(98, 78).is_empty());
    EXPECT_EQ(log.count("Invalid shared Snakes route coordinate"), 1);
}
