/*
 * Checks TriangleRasterizer and TriangleMesh at pixel level: shared edges, soft silhouettes,
 * colours, textures, clipping, bad input and transforms. The helpers build a quad or a fan-shaped
 * disc, draw it onto a blank premultiplied image, and measure the result by single pixels or by
 * summed alpha. Half-transparent colours probe the edges, since a pixel missed or blended twice
 * changes its value, while the summed alpha is compared with the geometric area.
 */
#include "platform/draw/triangle_rasterizer.h"

#include <QPainter>
#include <QtMath>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {
QImage blank(int width = 64, int height = 64, QColor fill = Qt::transparent)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(fill);
    return image;
}

// Corners go round the outline, so the two triangles share the diagonal from a to c. The texture
// coordinates run from 0 to 1 across the quad whatever its shape.
TriangleMesh quad(QPointF a, QPointF b, QPointF c, QPointF d, MeshColor color)
{
    TriangleMesh mesh;
    const int ia = mesh.add_vertex(a, color, {0, 0});
    const int ib = mesh.add_vertex(b, color, {1, 0});
    const int ic = mesh.add_vertex(c, color, {1, 1});
    const int id = mesh.add_vertex(d, color, {0, 1});
    mesh.add_triangle(ia, ib, ic);
    mesh.add_triangle(ia, ic, id);
    return mesh;
}

// A disc as a fan of thin triangles from its centre: many shared edges meet in one point.
TriangleMesh disc(QPointF centre, double radius, int points, MeshColor color)
{
    TriangleMesh mesh;
    const int middle = mesh.add_vertex(centre, color);
    for (int i = 0; i < points; ++i) {
        const double angle = 2 * M_PI * i / points;
        mesh.add_vertex(centre + radius * QPointF(std::cos(angle), std::sin(angle)), color);
    }
    for (int i = 0; i < points; ++i)
        mesh.add_triangle(middle, 1 + i, 1 + (i + 1) % points);
    return mesh;
}

// A failed ASSERT leaves only this helper, so the calling test goes on to its own checks.
void draw(QImage& image, const TriangleMesh& mesh, const QTransform& transform = {})
{
    TriangleRasterizer rasterizer(image);
    rasterizer.set_transform(transform);
    ASSERT_TRUE(rasterizer.draw(mesh));
}

double alpha_sum(const QImage& image)
{
    double sum = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            sum += qAlpha(image.pixel(x, y)) / 255.0;
    return sum;
}

// Tells whether edges were softened, provided that the mesh itself is opaque: a hard edge then
// leaves no alpha but 0 and 255.
bool has_partial_alpha(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const int alpha = qAlpha(image.pixel(x, y));
            if (alpha > 0 && alpha < 255)
                return true;
        }
    return false;
}
}

// Pixels inside a shape built of triangles that share edges must all be blended
// exactly once: a seam shows as a lighter pixel, a double blend as a darker one.
struct SharedEdgeCase {
    const char* name;
    double rotation;
    double offset;
};

void PrintTo(const SharedEdgeCase& test, std::ostream* out) { *out << test.name; }

class RasterSharedEdges : public ::testing::TestWithParam<SharedEdgeCase> {};

TEST_P(RasterSharedEdges, InteriorIsBlendedExactlyOnce)
{
    const SharedEdgeCase& test = GetParam();
    QTransform transform;
    transform.translate(32 + test.offset, 32 + test.offset).rotate(test.rotation);
    const MeshColor half_red{1, 0, 0, 0.5f};
    for (const TriangleMesh& mesh : {quad({-20, -14}, {18, -20}, {21, 17}, {-15, 20}, half_red),
                                     disc({0, 0}, 22, 28, half_red)}) {
        QImage image = blank(64, 64, Qt::white);
        draw(image, mesh, transform);
        // Half red over white leaves green and blue at 127; a second blend would bring them near
        // 64 and a missed pixel would stay at 255.
        const QRgb expected = qRgb(255, 127, 127);
        int checked = 0;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                // Well inside the shape: at least 2 px from any silhouette edge.
                const QPointF local = transform.inverted().map(QPointF(x + 0.5, y + 0.5));
                // The pixel centre is taken back into mesh space, where the limits do not depend
                // on the rotation. Two triangles mean the quad, with a square of half side 12; the
                // disc of radius 22 uses a circle of 19.
                const bool deep = mesh.triangle_count() == 2
                    ? std::abs(local.x()) < 12 && std::abs(local.y()) < 12
                    : std::hypot(local.x(), local.y()) < 19;
                if (!deep)
                    continue;
                ++checked;
                ASSERT_EQ(image.pixel(x, y), expected) << test.name << " at " << x << "," << y;
            }
        // Keeps the loop from passing on nothing: about 576 pixels qualify in the quad and about
        // 1134 in the disc.
        EXPECT_GT(checked, 400);
    }
}

// An offset of 0.5 puts the disc's centre, where 28 triangles meet, exactly on a pixel centre.
INSTANTIATE_TEST_SUITE_P(Angles, RasterSharedEdges,
                         ::testing::Values(SharedEdgeCase{"upright", 0, 0}, SharedEdgeCase{"turned", 17.3, 0.3},
                                           SharedEdgeCase{"quarter", 90, 0.5}, SharedEdgeCase{"eighth", 45, 0.25}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Raster, OpaqueTrianglesSharingEdgesLeaveNoGap)
{
    QImage image = blank();
    TriangleMesh mesh = disc({32.3, 31.7}, 25, 61, {0, 0, 1, 1});
    draw(image, mesh);
    for (int y = 10; y < 54; ++y)
        for (int x = 10; x < 54; ++x)
            if (std::hypot(x + 0.5 - 32.3, y + 0.5 - 31.7) < 23.5) {
                ASSERT_EQ(image.pixel(x, y), qRgb(0, 0, 255)) << x << "," << y;
            }
}

TEST(Raster, AJitteredGridOfThinTrianglesIsBlendedOnce)
{
    // Every slope and many thin slivers: each pixel of the grid's inside is covered exactly once.
    const int columns = 12, rows = 9;
    TriangleMesh mesh;
    std::uint32_t seed = 12345;
    // A fixed seed and wrapping 32-bit arithmetic give the same grid on every run. The upper 24
    // bits are scaled to 0..1 and shifted, so the result runs from -0.5 to just below 0.5.
    const auto jitter = [&seed]() {
        seed = seed * 1664525u + 1013904223u;
        return double(seed >> 8) / double(1u << 24) - 0.5;
    };
    for (int row = 0; row <= rows; ++row)
        for (int column = 0; column <= columns; ++column) {
            // Outer vertices stay in place so that the grid's outline is a plain rectangle; inner
            // ones move by up to 1.1 across and 1.3 down, in cells of 4.7 by 5.8.
            const bool border = row == 0 || column == 0 || row == rows || column == columns;
            const QPointF place(4 + column * 4.7 + (border ? 0 : 2.2 * jitter()), 6 + row * 5.8 + (border ? 0 : 2.6 * jitter()));
            mesh.add_vertex(place, {0, 0.5f, 1, 0.5f});
        }
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column) {
            // Each row holds columns + 1 = 13 vertices, so the cell at row 1, column 2 has a = 15,
            // b = 16, c = 29 and d = 28.
            const int a = row * (columns + 1) + column, b = a + 1, c = b + columns + 1, d = a + columns + 1;
            mesh.add_triangle(a, b, c);
            mesh.add_triangle(a, c, d);
        }
    // Bits 0 to 2 mark edges that are not joined to a neighbour. In this grid even a corner
    // triangle shares an edge, so 7 means that the jitter spoiled the layout.
    for (std::uint8_t edges : mesh.silhouette_edges())
        ASSERT_NE(edges, 7u) << "no triangle folded over";
    QImage image = blank(64, 64, Qt::white);
    draw(image, mesh);
    const QRgb expected = image.pixel(30, 30);
    // Green 0.5 at half alpha over white gives 255 * (0.25 + 0.5) = 191; the other pixels are
    // compared with this one.
    EXPECT_EQ(qGreen(expected), 191);
    for (int y = 8; y < 6 + rows * 5.8 - 2; ++y)
        for (int x = 6; x < 4 + columns * 4.7 - 2; ++x)
            ASSERT_EQ(image.pixel(x, y), expected) << x << "," << y;
}

TEST(Raster, CoverageAddsUpToTheArea)
{
    // Softened silhouettes neither grow nor shrink a shape.
    for (double radius : {5.3, 12.0, 27.4}) {
        QImage image = blank();
        draw(image, disc({31.2, 32.9}, radius, 64, {1, 1, 1, 1}));
        // Area of the 64-sided polygon that is really drawn, not of the circle: for radius 12 that
        // is 451.7 against 452.4.
        const double area = 0.5 * 64 * radius * radius * std::sin(2 * M_PI / 64);
        EXPECT_NEAR(alpha_sum(image), area, area * 0.01 + 0.5) << radius;
    }
}

TEST(Raster, SilhouetteEdgesHavePartialCoverage)
{
    QImage image = blank();
    // The left edge at x 10.5 halves pixel column 10, leaves column 9 untouched and fills column
    // 11.
    TriangleMesh mesh = quad({10.5, 10}, {40, 10}, {40, 40}, {10.5, 40}, {1, 1, 1, 1});
    draw(image, mesh);
    EXPECT_NEAR(qAlpha(image.pixel(10, 20)), 128, 2);
    EXPECT_EQ(qAlpha(image.pixel(11, 20)), 255);
    EXPECT_EQ(qAlpha(image.pixel(9, 20)), 0);

    QImage slanted = blank();
    draw(slanted, quad({5, 8}, {50, 3}, {57, 55}, {9, 60}, {1, 1, 1, 1}));
    EXPECT_TRUE(has_partial_alpha(slanted));

    QImage hard = blank();
    mesh.set_antialiased(false);
    draw(hard, mesh);
    EXPECT_FALSE(has_partial_alpha(hard));
    // Without softening a pixel belongs to the shape by its centre; 10.5 lies exactly on the left
    // edge and counts as inside.
    EXPECT_EQ(qAlpha(hard.pixel(10, 20)), 255);
}

TEST(Raster, FoldedSharedEdgeIsASilhouette)
{
    // Edge 0 of both triangles is the segment (0, 0)-(10, 0); the second
    // triangle's apex lies below it (folded) or above it (joined).
    for (const auto& [apex, shared] : {std::pair{QPointF(5, -8), true}, std::pair{QPointF(4, 3), false}}) {
        TriangleMesh mesh;
        for (QPointF point : {QPointF(0, 0), QPointF(10, 0), QPointF(5, 8), apex})
            mesh.add_vertex(point);
        mesh.add_triangle(0, 1, 2);
        // Runs along the segment the other way, 1 to 0, as neighbours in a consistently wound mesh
        // do. With the apex at (4, 3) both triangles lie on the same side of it, so the edge stays
        // a silhouette for both.
        mesh.add_triangle(1, 0, 3);
        const unsigned expected = shared ? 0u : 1u;
        EXPECT_EQ(mesh.silhouette_edges()[0] & 1u, expected);
        EXPECT_EQ(mesh.silhouette_edges()[1] & 1u, expected);
        EXPECT_EQ(mesh.silhouette_edges()[0] & 6u, 6u);
    }
}

TEST(Raster, VertexColoursInterpolate)
{
    QImage image = blank();
    TriangleMesh mesh;
    mesh.add_vertex({0, 0}, {1, 0, 0, 1});
    mesh.add_vertex({64, 0}, {0, 0, 1, 1});
    mesh.add_vertex({64, 64}, {0, 0, 1, 1});
    mesh.add_vertex({0, 64}, {1, 0, 0, 1});
    mesh.add_triangle(0, 1, 2);
    mesh.add_triangle(0, 2, 3);
    draw(image, mesh);
    const QColor middle = image.pixelColor(31, 40);
    EXPECT_NEAR(middle.red(), 128, 3);
    EXPECT_NEAR(middle.blue(), 128, 3);
    EXPECT_GT(image.pixelColor(2, 30).red(), 240);
    EXPECT_GT(image.pixelColor(61, 30).blue(), 240);

    // Alpha interpolates as well: transparent on the left, opaque on the right.
    for (int i = 0; i < 4; ++i)
        mesh.set_vertex_color(i, {1, 1, 1, i == 1 || i == 2 ? 1.0f : 0.0f});
    QImage faded = blank();
    draw(faded, mesh);
    EXPECT_NEAR(qAlpha(faded.pixel(15, 30)), 255 * 15.5 / 64, 3);
    EXPECT_NEAR(qAlpha(faded.pixel(47, 30)), 255 * 47.5 / 64, 3);
}

TEST(Raster, AlphaBlendsOverWhatIsThere)
{
    QImage image = blank();
    draw(image, quad({0, 0}, {64, 0}, {64, 64}, {0, 64}, {0, 0, 1, 1}));
    draw(image, quad({0, 0}, {64, 0}, {64, 64}, {0, 64}, {1, 0, 0, 0.5f}));
    const QRgb pixel = image.pixel(30, 30);
    EXPECT_NEAR(qRed(pixel), 128, 1);
    EXPECT_NEAR(qBlue(pixel), 127, 1);
    EXPECT_EQ(qAlpha(pixel), 255);

    QImage clear = blank();
    draw(clear, quad({0, 0}, {64, 0}, {64, 64}, {0, 64}, {1, 0, 0, 0.25f}));
    EXPECT_NEAR(qAlpha(clear.pixel(30, 30)), 64, 1);
    EXPECT_NEAR(qRed(clear.pixel(30, 30)), 64, 1) << "premultiplied";
}

TEST(Raster, ColourMultiplyTintsTheWholeMesh)
{
    QImage image = blank();
    TriangleRasterizer rasterizer(image);
    // Multiplies into the vertex colours before alpha is applied: green becomes 0.5 and is then
    // halved to a stored 64.
    rasterizer.set_color_multiply({1, 0.5f, 0, 0.5f});
    rasterizer.draw(quad({0, 0}, {64, 0}, {64, 64}, {0, 64}, {1, 1, 1, 1}));
    const QRgb pixel = image.pixel(30, 30);
    EXPECT_NEAR(qAlpha(pixel), 128, 1);
    EXPECT_NEAR(qRed(pixel), 128, 1);
    EXPECT_NEAR(qGreen(pixel), 64, 1);
    EXPECT_EQ(qBlue(pixel), 0);

    // Untextured colours beyond 0..1 are clamped, never wrapped.
    QImage bright = blank();
    TriangleRasterizer(bright).draw(quad({0, 0}, {64, 0}, {64, 64}, {0, 64}, {2.0f, 0.5f, -1.0f, 1}));
    EXPECT_EQ(bright.pixel(30, 30), qRgb(255, 128, 0));
}

TEST(Raster, TextureMultiplyAboveOneBrightens)
{
    QImage texture(8, 8, QImage::Format_ARGB32_Premultiplied);
    texture.fill(QColor(100, 60, 200));
    // With a factor of 2, blue 200 would be 400 and ends at 255, while red 100 reaches 200; the
    // limit applies to the product and not to the factor.
    const struct {
        float multiply;
        QRgb expected;
    } cases[] = {{1.0f, qRgb(100, 60, 200)}, {2.0f, qRgb(200, 120, 255)}, {0.5f, qRgb(50, 30, 100)}};
    for (const auto& test : cases) {
        TriangleMesh mesh = quad({0, 0}, {64, 0}, {64, 64}, {0, 64}, MeshColor::grey(test.multiply));
        mesh.set_texture(texture);
        QImage image = blank();
        draw(image, mesh);
        const QRgb pixel = image.pixel(20, 40);
        EXPECT_NEAR(qRed(pixel), qRed(test.expected), 1) << test.multiply;
        EXPECT_NEAR(qGreen(pixel), qGreen(test.expected), 1) << test.multiply;
        EXPECT_NEAR(qBlue(pixel), qBlue(test.expected), 1) << test.multiply;
    }
}

TEST(Raster, TextureCoordinatesMapTheRegionWithoutBleeding)
{
    // Two tiles side by side: red and blue. Drawing the red tile never shows blue.
    QImage atlas(16, 8, QImage::Format_ARGB32_Premultiplied);
    atlas.fill(Qt::blue);
    QPainter(&atlas).fillRect(0, 0, 8, 8, Qt::red);
    TriangleMesh mesh = quad({0, 0}, {64, 0}, {64, 64}, {0, 64}, {});
    // The coordinates 0 to 1 now span just this region. The last column reads at 63.5 / 64 * 8 =
    // 7.9, where smoothing with the next texel would let blue in.
    mesh.set_texture(atlas, QRect(0, 0, 8, 8));
    QImage image = blank();
    draw(image, mesh);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            ASSERT_EQ(qBlue(image.pixel(x, y)), 0) << x << "," << y;

    // The whole atlas: left half red, right half blue, flipped by the uv.
    mesh.set_texture(atlas);
    QImage whole = blank();
    draw(whole, mesh);
    EXPECT_EQ(whole.pixel(10, 30), qRgb(255, 0, 0));
    EXPECT_EQ(whole.pixel(54, 30), qRgb(0, 0, 255));
}

TEST(Raster, DegenerateAndOutsideTrianglesAreSafe)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double huge = 1e12;
    QImage image = blank();
    TriangleMesh mesh;
    // Three vertices in a row form one triangle. By its geometry the huge one would cover the
    // image, and it is still skipped.
    for (QPointF point : {QPointF(5, 5), QPointF(30, 30), QPointF(55, 55),      // a line
                          QPointF(nan, 3), QPointF(10, 40), QPointF(20, 50),    // not a number
                          QPointF(huge, 0), QPointF(0, huge), QPointF(-huge, 0), // out of range
                          QPointF(-500, -500), QPointF(-400, -500), QPointF(-400, -400), // off the image
                          QPointF(200, 10), QPointF(300, 10), QPointF(250, 60),
                          QPointF(20, 20), QPointF(20, 20), QPointF(20, 20)})   // a point
        mesh.add_vertex(point);
    // Positions are not judged when a triangle is added; unusable ones are accepted here and
    // passed over by draw(), which still reports success.
    for (int t = 0; t < 6; ++t)
        EXPECT_TRUE(mesh.add_triangle(3 * t, 3 * t + 1, 3 * t + 2));
    EXPECT_FALSE(mesh.add_triangle(0, 1, 99));
    EXPECT_FALSE(mesh.add_triangle(-1, 1, 2));
    EXPECT_FALSE(mesh.set_vertex_position(99, {}));
    EXPECT_EQ(mesh.triangle_count(), 6);
    draw(image, mesh);
    EXPECT_EQ(alpha_sum(image), 0.0);

    // Partly outside: only the part on the image is drawn.
    draw(image, quad({-100, -100}, {32, -100}, {32, 32}, {-100, 32}, {1, 1, 1, 1}));
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 255);
    EXPECT_EQ(qAlpha(image.pixel(40, 40)), 0);
    EXPECT_NEAR(alpha_sum(image), 32 * 32, 1);

    QImage wrong(8, 8, QImage::Format_RGB32);
    // This format and the null image below are refused with false; nothing is converted.
    EXPECT_FALSE(TriangleRasterizer(wrong).draw(mesh));
    QImage none;
    EXPECT_FALSE(TriangleRasterizer(none).draw(mesh));
}

TEST(Raster, ClipLimitsTheDrawing)
{
    QImage image = blank();
    TriangleRasterizer rasterizer(image);
    rasterizer.set_clip(QRect(10, 10, 20, 20));
    rasterizer.draw(quad({0, 0}, {64, 0}, {64, 64}, {0, 64}, {1, 1, 1, 1}));
    // The clip cuts hard at whole pixels, 20 by 20, and adds no soft edge.
    EXPECT_DOUBLE_EQ(alpha_sum(image), 400.0);
}

TEST(Raster, RegionHoldsTheMeshAtItsDevicePlace)
{
    const TriangleMesh mesh = disc({0, 0}, 10, 40, {0.2f, 0.6f, 0.9f, 0.8f});
    QTransform transform;
    transform.translate(30.25, 20.5).scale(1.5, 1.5);
    const TriangleRasterizer::Region region = TriangleRasterizer::rasterize(mesh, transform);
    ASSERT_FALSE(region.is_null());
    // The scaled radius is 15, so the mesh starts at x 15.25 and y 5.5 and is 30 pixels wide; the
    // region must round outward to take in partly covered pixels and yet stay tight.
    EXPECT_LE(region.origin.x(), 15);
    EXPECT_LE(region.origin.y(), 5);
    EXPECT_LE(region.image.width(), 33);

    QImage direct = blank();
    draw(direct, mesh, transform);
    QImage composed = blank();
    QPainter(&composed).drawImage(region.origin, region.image);
    EXPECT_EQ(direct, composed);

    EXPECT_TRUE(TriangleRasterizer::rasterize(mesh, transform, QRect(100, 100, 10, 10)).is_null());
    // At 1000 times the disc would be 20000 pixels wide; such a size gives a null region, as do a
    // clip that misses the mesh and an empty mesh.
    EXPECT_TRUE(TriangleRasterizer::rasterize(mesh, QTransform::fromScale(1000, 1000)).is_null());
    EXPECT_TRUE(TriangleRasterizer::rasterize(TriangleMesh(), transform).is_null());
}

TEST(Raster, ProjectiveTransformsPlaceEachCorner)
{
    // Each point is divided by w = 1 + 0.004x + 0.002y, so the corner (50, 50) moves to about
    // (38.5, 38.5).
    const QTransform perspective(1, 0, 0.004, 0, 1, 0.002, 0, 0, 1);
    const TriangleMesh mesh = quad({10, 10}, {50, 10}, {50, 50}, {10, 50}, {1, 1, 1, 1});
    QImage image = blank();
    draw(image, mesh, perspective);
    const QRect placed = perspective.mapRect(QRectF(10, 10, 40, 40)).toAlignedRect();
    EXPECT_EQ(qAlpha(image.pixel(perspective.map(QPointF(30, 30)).toPoint())), 255);
    // The mapped quad ends near x 41 and y 44. Without the division by w it would reach 50 and
    // cover this pixel.
    EXPECT_EQ(qAlpha(image.pixel(placed.right() + 2, placed.bottom() + 2)), 0);
    EXPECT_EQ(qAlpha(image.pixel(perspective.map(QPointF(48, 48)).toPoint())), 255);
}
