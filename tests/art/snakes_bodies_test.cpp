/*
 * Checks how a snake is built and drawn, from its route through the body shape and mesh to the
 * head on the finished board. Shape and mesh tests feed in small hand-made data and compare
 * numbers, while the head tests paint a whole board and sample it along the snake's forward
 * direction. That direction comes from the first two path points, since a path starts at the head.
 * A snake's seed is its place among the snakes in mapping order, and it selects the colour or the
 * head picture.
 */
#include "art/snake_mesh.h"
#include "art/snake_shape.h"
#include "art/snakes_board.h"
#include "shell/rules/snakes_rules.h"

#include <QLineF>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace {
QImage solid(QSize size, QColor colour)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(colour);
    return image;
}

// A board whose heads come from the given pictures alone: no atlas.
void keep_heads(SnakesBoard& board, const std::array<QImage, 3>& authored, const QImage& natural)
{
    // The head setters follow configure, so the pictures given here have the last word. An empty
    // atlas with no regions leaves the atlas heads out.
    board.configure(SnakesBoard::mapping_of(SnakesRules::TRANSPORTS), "dream", "theme_classic");
    board.set_colorful_heads(QImage(), {});
    board.set_head_textures(authored);
    board.set_natural_head(natural);
}

QColor board_pixel(const QImage& picture, QPointF board_point)
{
    return picture.pixelColor((board_point * SnakesBoard::CACHE_DENSITY).toPoint());
}

int distance(QColor a, QColor b)
{
    // The largest difference in a single channel, from 0 to 255; alpha is not compared.
    return std::max({ std::abs(a.red() - b.red()), std::abs(a.green() - b.green()), std::abs(a.blue() - b.blue()) });
}

// k is the share of the way to black, and for lightened the share of the way to white. A channel
// of 200 darkened by 0.65 becomes 70, and lightened by 0.12 about 207.
QColor darkened(QColor c, double k) { return QColor::fromRgbF(c.redF() * (1 - k), c.greenF() * (1 - k), c.blueF() * (1 - k)); }
QColor lightened(QColor c, double k)
{
    return QColor::fromRgbF(c.redF() + (1 - c.redF()) * k, c.greenF() + (1 - c.greenF()) * k, c.blueF() + (1 - c.blueF()) * k);
}
}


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
    // 51 points 4 units apart make a straight body 200 units long, so i / 50 is the share of the
    // length already passed.
    for (int i = 0; i <= 50; ++i)
        line.append(QPointF(100, 100 + 4 * i));
    const SnakeShape shape = SnakeShape::from_route(VisualRoute(line));
    for (int i = 0; i <= 4; ++i) {
        const double taper = 1 + 8 * std::pow(1 - i / 50.0, 0.65);
        // The first points are narrowed to 0.44 of the taper: at the head the taper is 1 + 8 = 9
        // and the width 3.96. By point 15 the factor is gone, and at the tail only the 1 remains.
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
    // A height of 200 divided by an aspect of 0.5 gives 400; x is left as it is.
    EXPECT_EQ(squashed.path[2], QPointF(10, 400));
    // The worst case: two equal points have no direction, and an aspect of 0 cannot divide. The
    // normals come out as zero vectors and not as NaN.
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
    // These three points are almost in line, with an area of only 0.00005. The next two calls use
    // an index past the four vertices and a negative one; none of the refused triangles may be
    // counted.
    EXPECT_FALSE(mesh.add_triangle(a, b, c));
    EXPECT_FALSE(mesh.add_triangle(a, b, 9));
    EXPECT_FALSE(mesh.add_triangle(-1, b, d));
    EXPECT_TRUE(mesh.add_triangle(a, b, d));
    EXPECT_EQ(mesh.triangle_count(), 1);
}

TEST(SnakeBodies, AtlasHeadRectanglesAndRefusedRegions)
{
    // The size is scaled to fit 30 by 36, centred on x, with its lower edge at y = 12. So 60 by 40
    // is halved to 30 by 20, and 40 by 80 is scaled by 0.45 to 18 by 36.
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
    // This region ends at 130 in a picture 120 wide. One bad region refuses the whole set, and the
    // six heads accepted before are dropped as well.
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
    // The range must hold for negative and large input too; a fraction cut off toward zero would
    // turn negative at -3.25.
    for (double v : { 0.0, 1.0, 17.5, -3.25, 1e4 }) {
        const double n = SnakesBoard::skin_noise(v);
        EXPECT_GE(n, 0.0);
        EXPECT_LT(n, 1.0);
    }
    EXPECT_EQ(SnakesBoard::SERPENT_COLORS.size(), 6);
}

TEST(SnakeBodies, DrawnHeadIsTheSevenPointHeadWithShadedCorners)
{
    SnakesBoard board;
    // With no atlas, authored or natural picture left, the board has to draw the head itself.
    keep_heads(board, {}, QImage());
    const QImage& picture = board.board_picture();
    // The first three snakes in mapping order: seeds 0, 1 and 2.
    const QList<QPair<int, int>> snakes { { 16, 6 }, { 47, 26 }, { 49, 11 } };
    for (int seed = 0; seed < snakes.size(); ++seed) {
        const SnakeShape shape = board.snake_geometry(snakes[seed].first, snakes[seed].second);
        const QPointF h = shape.path[0];
        // Points out of the snout. The tip lies at 22 units, so 20.6 is on the dark rim, 17.8
        // inside it and 23.5 past the head.
        const QPointF f = SnakeShape::unit(shape.path[0] - shape.path[1]);
        const QColor colour("#" + SnakesBoard::SERPENT_COLORS[seed]);
        // The snout reaches 22 units forward: its point is not rounded off.
        EXPECT_LE(distance(board_pixel(picture, h + 20.6 * f), darkened(colour, 0.65)), 12) << seed;
        // Inside, the snout corner is shaded with its own colour, not the rim's.
        const QColor inside = board_pixel(picture, h + 17.8 * f);
        EXPECT_LT(2 * distance(inside, lightened(colour, 0.12)), distance(inside, darkened(colour, 0.65))) << seed;
        EXPECT_GT(distance(board_pixel(picture, h + 23.5 * f), darkened(colour, 0.65)), 60)
            << "nothing of the head lies past its point";
    }
}

TEST(SnakeBodies, AMissingAuthoredHeadFallsBackForItsSeedAlone)
{
    const QColor authored(0xd0, 0x20, 0x20);
    const QColor natural(0x20, 0x40, 0xd0);
    SnakesBoard board;
    // The authored picture is chosen by the seed modulo 3. Slot 1 is empty, so seeds 1, 4 and 7
    // take the natural head, while 5 uses slot 2 and 9 uses slot 0.
    keep_heads(board, { solid(QSize(40, 40), authored), QImage(), solid(QSize(40, 40), authored) },
        solid(QSize(58, 34), natural));
    const QImage& picture = board.board_picture();
    const struct {
        int from, to, seed;
        QColor head;
    } cases[] = {
        { 16, 6, 0, authored },
        { 47, 26, 1, natural },
        { 49, 11, 2, authored },
        { 62, 19, 4, natural },
        { 64, 60, 5, authored },
        { 93, 73, 7, natural },
        { 98, 78, 9, authored },
    };
    for (const auto& c : cases) {
        const SnakeShape shape = board.snake_geometry(c.from, c.to);
        const QPointF f = SnakeShape::unit(shape.path[0] - shape.path[1]);
        // Twelve units back from the snake's upper cell the sample falls inside the head picture.
        // The pictures are solid, so the colours can be compared exactly.
        const QPointF anchor = SnakesRules::point(0, c.from) - 12 * f;
        EXPECT_EQ(board_pixel(picture, anchor), c.head) << "seed " << c.seed;
    }
}
