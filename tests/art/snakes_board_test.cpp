/*
 * Checks the board's configuration, its caches, its colours and the picture it paints, all without
 * a scene tree. configure takes the mapping, skin, theme and seated colours and decides whether
 * anything has changed; the picture is painted when board_picture is called. Tests that swap
 * textures do so after configure and before asking for the picture, so that the swapped ones are
 * painted. Pixel checks use board units, which a helper turns into picture pixels.
 */
#include "art/snakes_board.h"
#include "shell/rules/snakes_rules.h"

#include <QLineF>
#include <cmath>
#include <gtest/gtest.h>

namespace {
SnakesBoard::Mapping text_mapping()
{
    SnakesBoard::Mapping mapping;
    // Both ends are stored as text, the form in which a mapping can arrive from a server, while
    // mapping_of is given integers.
    for (const auto& [from, to] : SnakesRules::TRANSPORTS)
        mapping.append({ QVariant(QString::number(from)), QVariant(QString::number(to)) });
    return mapping;
}

QColor pixel_at(const QImage& picture, QPointF board_point)
{
    // Board units times the cache density give picture pixels, and toPoint rounds to the nearest
    // one.
    return picture.pixelColor((board_point * SnakesBoard::CACHE_DENSITY).toPoint());
}
}

TEST(SnakesBoard, RepeatConfigureDoesNothingAndChangesRepaint)
{
    SnakesBoard board;
    const auto mapping = SnakesBoard::mapping_of(SnakesRules::TRANSPORTS);
    board.configure(mapping, "dream", "theme_classic");
    ASSERT_EQ(board.configuration_revision(), 1);
    const int generation = board.cache_generation();
    // Painting clears the pending state, so the check below shows that the repeated configure did
    // not set it again.
    board.board_picture();
    board.configure(mapping, "dream", "theme_classic");
    EXPECT_EQ(board.configuration_revision(), 1);
    EXPECT_EQ(board.cache_generation(), generation);
    EXPECT_FALSE(board.is_paint_pending());

    board.configure(text_mapping(), "dream", "theme_classic");
    EXPECT_EQ(board.configuration_revision(), 2) << "text keys from a server repaint after integer keys";
    board.configure(text_mapping(), "dream", "theme_classic", { 0, 2 });
    EXPECT_EQ(board.configuration_revision(), 3);
    // The new aspect is part of what configure compares: the next call has the same four arguments
    // as the last one and still raises the revision from 3 to 4.
    board.set_glyph_aspect(0.9);
    board.configure(text_mapping(), "dream", "theme_classic", { 0, 2 });
    EXPECT_EQ(board.configuration_revision(), 4) << "a new aspect repaints";
    EXPECT_DOUBLE_EQ(board.painted_aspect(), 0.9);
    board.configure(text_mapping(), "rose", "theme_classic", { 0, 2 });
    EXPECT_EQ(board.configuration_revision(), 5);
    // NaN is not equal even to itself, so comparing the raw value would find a change at every
    // configure. Two calls follow, and the revision may rise only once, from 5 to 6.
    board.set_glyph_aspect(std::nan(""));
    board.configure(text_mapping(), "rose", "theme_classic", { 0, 2 });
    board.configure(text_mapping(), "rose", "theme_classic", { 0, 2 });
    EXPECT_EQ(board.configuration_revision(), 6) << "an unusable aspect repaints once, not at every call";
    EXPECT_TRUE(board.is_paint_pending());
}

TEST(SnakesBoard, RepaintEmptiesRoutesAndShapesThenRebuildsSnakes)
{
    SnakesBoard board;
    board.configure(SnakesBoard::mapping_of(SnakesRules::TRANSPORTS), "dream", "theme_classic");
    // A transport that leads down is a snake; those that lead up add nothing to either cache.
    int snakes = 0;
    for (const auto& [from, to] : SnakesRules::TRANSPORTS)
        snakes += to < from;
    EXPECT_EQ(board.cached_shape_count(), snakes);
    EXPECT_EQ(board.cached_route_count(), snakes);
    // With a single snake left, a count of 1 proves that the entries of the old mapping were
    // dropped and not just added to. No picture is requested, so configure alone fills both
    // caches.
    board.configure(SnakesBoard::mapping_of(QList<QPair<int, int>> { { 98, 78 } }), "dream", "theme_classic");
    EXPECT_EQ(board.cached_shape_count(), 1);
    EXPECT_EQ(board.cached_route_count(), 1);
}

TEST(SnakesBoard, DocksOnlyForSeatedColours)
{
    const auto mapping = SnakesBoard::mapping_of(SnakesRules::TRANSPORTS);
    SnakesBoard all;
    all.configure(mapping, "dream", "theme_classic", { 0, 1, 2, 3 });
    SnakesBoard two;
    two.configure(mapping, "dream", "theme_classic", { 0, 2 });
    EXPECT_EQ(SnakesRules::point(0, 0).x(), 212);
    EXPECT_EQ(SnakesRules::point(2, 0).x(), 516);
    const QImage& a = all.board_picture();
    const QImage& b = two.board_picture();
    for (int colour = 0; colour < 4; ++colour) {
        // Step 0 is a colour's dock. Both boards draw docks 0 and 2, so those pixels agree, while
        // docks 1 and 3 exist on the first board only and must differ.
        const QPointF dock = SnakesRules::point(colour, 0) + QPointF(0, 3);
        const bool seated = colour == 0 || colour == 2;
        EXPECT_EQ(pixel_at(a, dock) == pixel_at(b, dock), seated) << "dock " << colour;
    }
}

TEST(SnakesBoard, LightCellsFormVerticalStripes)
{
    // Odd cells are light in the first ten and even cells in the second. With rows that run back
    // and forth, 20 stands over 1 and 12 over 9, so the light cells line up in columns.
    for (int cell : { 1, 3, 5, 7, 9, 12, 14, 16, 18, 20 })
        EXPECT_TRUE(SnakesBoard::is_light_cell(cell)) << cell;
    for (int cell : { 2, 4, 10, 11, 13, 19 })
        EXPECT_FALSE(SnakesBoard::is_light_cell(cell)) << cell;
    for (int cell = 1; cell <= 90; ++cell) {
        const int above = cell + 10;
        const bool same_column = SnakesRules::point(0, cell).x() == SnakesRules::point(0, above).x();
        if (same_column) {
            EXPECT_EQ(SnakesBoard::is_light_cell(cell), SnakesBoard::is_light_cell(above));
        }
    }
}

TEST(SnakesBoard, CarvedGardenAndThemedColours)
{
    SnakesBoard board;
    const auto mapping = SnakesBoard::mapping_of(SnakesRules::TRANSPORTS);
    board.configure(mapping, "dream", "theme_classic");
    // The carved look belongs to dream together with the classic theme; the same skin under
    // porcelain loses it, as checked below.
    EXPECT_TRUE(board.is_carved_garden());
    EXPECT_EQ(board.surface_colors()[0], QColor("#5b3524"));
    EXPECT_EQ(board.cell_fill(1), QColor("#d4ab75"));
    EXPECT_EQ(board.cell_fill(2), QColor("#b78958"));
    EXPECT_EQ(board.cell_material(), "wood");

    board.configure(mapping, "dream", "theme_porcelain");
    EXPECT_FALSE(board.is_carved_garden());
    EXPECT_NE(board.surface_colors()[0], QColor("#123f3d"));
    EXPECT_EQ(board.cell_material(), "porcelain");

    board.configure(mapping, "board_simorgh", "theme_classic");
    EXPECT_EQ(board.cell_material(), "glass");
    EXPECT_EQ(board.surface_colors()[0], QColor("#153a47"));
    // The fallback takes dream's plain colours and not the carved garden: the surface is #123f3d
    // with velvet cells, where dream itself gives #5b3524 with wood.
    board.configure(mapping, "no_such_skin", "theme_classic");
    EXPECT_EQ(board.surface_colors()[0], QColor("#123f3d")) << "unknown skins wear dream";
    EXPECT_EQ(board.cell_material(), "velvet");
}

TEST(SnakesBoard, NumberPlatesAndDigits)
{
    const QPointF c1 = SnakesRules::point(0, 1);
    // Each digit takes 12 units and the padding 6, so the widths are 18, 30 and 42. The right edge
    // stays 30 units right of the cell's centre and the plate grows to the left: for 100 it starts
    // 12 units left of the centre.
    EXPECT_EQ(SnakesBoard::number_rect(1), QRectF(c1.x() + 12, c1.y() - 32, 18, 20));
    EXPECT_EQ(SnakesBoard::number_rect(42).width(), 30);
    EXPECT_EQ(SnakesBoard::number_rect(100).width(), 42);
    EXPECT_EQ(SnakesBoard::number_rect(100).right(), SnakesRules::point(0, 100).x() + 30);
    EXPECT_EQ(SnakesBoard::fa(100), QString::fromUtf8("۱۰۰"));
    EXPECT_EQ(SnakesBoard::fa(47), QString::fromUtf8("۴۷"));
}

TEST(SnakesBoard, EveryPaintIsOpaqueOverTheGrid)
{
    SnakesBoard board;
    board.configure(SnakesBoard::mapping_of(SnakesRules::TRANSPORTS), "board_alborz", "theme_glass");
    const QImage& picture = board.board_picture();
    EXPECT_EQ(picture.size(), QSize(1600, 1760));
    // Two points near opposite corners, one in the middle and one on the tray below the grid; a
    // gap in any painted layer below them would show as alpha under 255.
    for (QPointF p : { QPointF(60, 60), QPointF(400, 400), QPointF(740, 740), QPointF(400, 820) })
        EXPECT_EQ(pixel_at(picture, p).alpha(), 255) << p.x() << "," << p.y();
    EXPECT_EQ(pixel_at(picture, QPointF(400, 870)).alpha(), 0) << "below the tray stays clear";
}

TEST(SnakesBoard, OddPicturesAndAspectsStillPaint)
{
    SnakesBoard board;
    QImage small(40, 30, QImage::Format_ARGB32_Premultiplied);
    small.fill(QColor("#8a5a34"));
    board.set_wood_texture(small);
    board.set_glyph_aspect(0.0);
    board.configure(SnakesBoard::mapping_of(SnakesRules::TRANSPORTS), "dream", "theme_classic");
    // Given again after configure, as on the plain board below, so both boards paint with the same
    // wood.
    board.set_wood_texture(small);
    const QImage& picture = board.board_picture();
    SnakesBoard plain;
    plain.configure(SnakesBoard::mapping_of(SnakesRules::TRANSPORTS), "dream", "theme_classic");
    plain.set_wood_texture(small);
    const QImage& expected = plain.board_picture();
    EXPECT_EQ(picture, expected) << "an aspect of 0 draws unsquashed";
    // Heights are divided by the aspect, so a raw 0 would give infinite coordinates here. The
    // shape holds one width for each path point, which lets one index serve both lists.
    const SnakeShape shape = board.snake_geometry(98, 78);
    for (int i = 0; i < shape.path.size(); ++i) {
        ASSERT_TRUE(std::isfinite(shape.path[i].y()));
        ASSERT_TRUE(std::isfinite(shape.widths[i]));
    }
}

TEST(SnakesBoard, EnamelCellsAreShadedCornerByCorner)
{
    SnakesBoard board;
    board.configure(SnakesBoard::mapping_of(SnakesRules::TRANSPORTS), "royal", "theme_classic");
    // Takes away the pictures that could cover the cells, so that the samples show the shaded fill
    // itself.
    board.set_collection_table(QImage());
    board.set_exclusive_floor(QImage());
    board.set_cell_textures({});
    const QImage& picture = board.board_picture();
    const auto sum = [](QColor c) { return c.red() + c.green() + c.blue(); };
    for (const int cell : { 2, 3, 12, 33 }) {
        const QColor fill = board.cell_fill(cell);
        // The shading range: lighter goes 2.5 percent of the way to white and darker 2.5 percent
        // of the way to black.
        const QColor lighter = QColor::fromRgbF(fill.redF() + (1 - fill.redF()) * 0.025,
            fill.greenF() + (1 - fill.greenF()) * 0.025, fill.blueF() + (1 - fill.blueF()) * 0.025);
        const QColor darker = QColor::fromRgbF(fill.redF() * 0.975, fill.greenF() * 0.975, fill.blueF() * 0.975);
        // Two points mirrored about the square's falling diagonal: a shade running along
        // that diagonal paints them alike, while the top-right corner is lighter than the
        // bottom-left one.
        const QPointF o = SnakesRules::point(0, cell) - QPointF(36, 36);
        const QColor toward_top_right = pixel_at(picture, o + QPointF(64, 27));
        const QColor toward_bottom_left = pixel_at(picture, o + QPointF(27, 64));
        // The two points lie 37 of 72 units apart on each axis, so a shade that is even from
        // corner to corner gives about 0.51 of the full difference. Asking for 0.4 leaves room for
        // rounding.
        EXPECT_GE(sum(toward_top_right) - sum(toward_bottom_left), 0.4 * (sum(lighter) - sum(darker))) << cell;
    }
}
