#include "art/snake_mesh.h"
#include "art/snake_shape.h"
#include "art/snakes_board.h"
#include "shell/rules/snakes_rules.h"

#include <QLineF>
#include <cmath>
#include <gtest/gtest.h>

TEST(SnakeBodies, HeadSitsOnTheHigherCell)
{
    SnakesBoard board;
    board.configure(SnakesBoard::mapping_of(SnakesRules::TRANSPORTS), "dream", "theme_classic");
    const SnakeShape shape = board.snake_geometry(98, 78);
    ASSERT_GE(shape.path.size(), 2);
    EXPECT_EQ(shape.path.first(), SnakesRules::point(0, 98));
    EXPECT_EQ(shape.path.last(), SnakesRules::point(0, 78));
    const VisualRoute route = board.transport_points(98, 78);
    EXPECT_EQ(shape.path, route.points()) << "with no squash the body lies on the ride";
}

TEST(SnakeBodies, NeckIsHeldThenTapers)
{
    QList<QPointF> line;
    for (int i = 0; i <= 50; ++i)
        line.append(QPointF(100, 100 + 4 * i));
    const SnakeShape shape = SnakeShape::from_route(VisualRoute(line));
    for (int i = 0; i <= 4; ++i) {
        const double taper = 1 + 8 * std::pow(1 - i / 50.0, 0.65);
        EXPECT_NEAR(shape.widths[i], 0.44 * taper, 1e-9) << i;
    }
    EXPECT_NEAR(shape.widths[15], 1 + 8 * std::pow(1 - 15 / 50.0, 0.65), 1e-9);
    EXPECT_NEAR(shape.widths.last(), 1.0, 1e-9);
    for (QPointF n : shape.normals)
        EXPECT_NEAR(std::hypot(n.x(), n.y()), 1.0, 1e-9);
}

TEST(SnakeBodies, SquashDividesHeightsAndRepeatedPointsStayFinite)
{
    const VisualRoute route({ QPointF(0, 100), QPointF(0, 100), QPointF(10, 200) });
    const SnakeShape squashed = SnakeShape::from_route(route, 0.5);
    EXPECT_EQ(squashed.path[2], QPointF(10, 400));
    const SnakeShape flat = SnakeShape::from_route(VisualRoute({ QPointF(5, 5), QPointF(5, 5) }), 0.0);
    for (QPointF n : flat.normals) {
        EXPECT_TRUE(std::isfinite(n.x()) && std::isfinite(n.y()));
        EXPECT_EQ(n, QPointF());
    }
    EXPECT_EQ(SnakeShape::unit(QPointF()), QPointF());
}

TEST(SnakeBodies, MeshRefusesSliversAndBadIndices)
{
    SnakeMesh mesh;
    const int a = mesh.add_vertex(QPointF(0, 0), Qt::red);
    const int b = mesh.add_vertex(QPointF(10, 0), Qt::red);
    const int c = mesh.add_vertex(QPointF(20, 0.00001), Qt::red);
    const int d = mesh.add_vertex(QPointF(0, 10), Qt::red);
    EXPECT_FALSE(mesh.add_triangle(a, b, c));
    EXPECT_FALSE(mesh.add_triangle(a, b, 9));
    EXPECT_FALSE(mesh.add_triangle(-1, b, d));
    EXPECT_TRUE(mesh.add_triangle(a, b, d));
    EXPECT_EQ(mesh.triangle_count(), 1);
}

TEST(SnakeBodies, AtlasHeadRectanglesAndRefusedRegions)
{
    EXPECT_EQ(SnakesBoard::colorful_head_rect(QSizeF(60, 40)), QRectF(-15, -8, 30, 20));
    EXPECT_EQ(SnakesBoard::colorful_head_rect(QSizeF(40, 80)), QRectF(-9, -24, 18, 36));
    EXPECT_TRUE(SnakesBoard::colorful_head_rect(QSizeF(0, 10)).isNull());

    QImage atlas(120, 20, QImage::Format_ARGB32_Premultiplied);
    atlas.fill(Qt::green);
    QList<QRectF> rects;
    for (int k = 0; k < 6; ++k)
        rects.append(QRectF(20 * k, 0, 20, 20));
    SnakesBoard board;
    board.set_colorful_heads(atlas, rects);
    EXPECT_EQ(board.colorful_head_count(), 6);
    auto outside = rects;
    outside[5] = QRectF(110, 0, 20, 20);
    board.set_colorful_heads(atlas, outside);
    EXPECT_EQ(board.colorful_head_count(), 0) << "a region past the picture is refused";
    auto empty = rects;
    empty[2] = QRectF(40, 0, 0, 20);
    board.set_colorful_heads(atlas, empty);
    EXPECT_EQ(board.colorful_head_count(), 0) << "a region with no area is refused";
    board.set_colorful_heads(atlas, rects.mid(0, 5));
    EXPECT_EQ(board.colorful_head_count(), 0);
}

TEST(SnakeBodies, SkinNoiseAndColoursRepeat)
{
    for (double v : { 0.0, 1.0, 17.5, -3.25, 1e4 }) {
        const double n = SnakesBoard::skin_noise(v);
        EXPECT_GE(n, 0.0);
        EXPECT_LT(n, 1.0);
    }
    EXPECT_EQ(SnakesBoard::SERPENT_COLORS.size(), 6);
}
