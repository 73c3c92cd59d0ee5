/*
 * Times TriangleRasterizer on meshes made in code, with no scene or art classes involved. Two
 * builders supply a die-like cube and a pawn-like figure, with triangles facing away already
 * dropped, and canvas supplies a cleared image to draw on. Most benchmarks construct a rasterizer
 * over the image in each iteration and draw a mesh with it; one times only the search for
 * silhouette edges. The small triangles show the cost per triangle and the large quad the cost per
 * pixel.
 */
#include "platform/draw/triangle_rasterizer.h"

#include <QMatrix4x4>
#include <QVector3D>
#include <QtMath>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>

namespace {
// A rounded cube of six 11 x 11 vertex grids (1200 triangles), turned and
// projected, with a simple light: the shape and size of a rolling die.
TriangleMesh rounded_cube(int lines, double angle)
{
    // The bevel is part of the half size: an inner box of 18 plus a rounding of 6 gives 24.
    const double half = 24, bevel = 6, core = half - bevel;
    QMatrix4x4 turn;
    turn.rotate(float(angle), 0.4f, 1.0f, 0.2f);
    const QVector3D light = QVector3D(-0.48f, 0.72f, 1.0f).normalized();
    // The three tables are read with the same face index. In each face u cross v equals the
    // normal, so all six grids wind the same way; a changed axis must keep that.
    const QVector3D normals[6] = {{0, 0, 1}, {0, 1, 0}, {1, 0, 0}, {-1, 0, 0}, {0, -1, 0}, {0, 0, -1}};
    const QVector3D u_axes[6] = {{1, 0, 0}, {1, 0, 0}, {0, 0, -1}, {0, 0, 1}, {1, 0, 0}, {-1, 0, 0}};
    const QVector3D v_axes[6] = {{0, 1, 0}, {0, 0, -1}, {0, 1, 0}, {0, 1, 0}, {0, 0, 1}, {0, 1, 0}};
    TriangleMesh mesh;
    // Runs parallel to the mesh's vertices: entry n is the normal of vertex n, which the triangle
    // pass below relies on.
    std::vector<QVector3D> turned_normals;
    for (int face = 0; face < 6; ++face) {
        for (int row = 0; row < lines; ++row)
            for (int column = 0; column < lines; ++column) {
                // With 11 lines the columns run from -24 to 24 in steps of 4.8. The division needs
                // at least two lines.
                const double x = -half + 2 * half * column / (lines - 1);
                const double y = -half + 2 * half * row / (lines - 1);
                const QVector3D cube = normals[face] * float(half) + u_axes[face] * float(x) + v_axes[face] * float(y);
                // The nearest point of the inner box. Each cube point has one coordinate at 24 or
                // -24 and the box ends at 18, so the difference is never zero and can be
                // normalized. In the flat part (24, 4.8, 0) stays where it is; on an edge (24, 24,
                // 0) goes to (18, 18, 0) and comes back out 6 along the diagonal, to about (22.2,
                // 22.2, 0).
                const QVector3D inner(std::clamp(cube.x(), float(-core), float(core)),
                                      std::clamp(cube.y(), float(-core), float(core)),
                                      std::clamp(cube.z(), float(-core), float(core)));
                const QVector3D normal = (cube - inner).normalized();
                const QVector3D point = turn.map(inner + normal * float(bevel));
                const QVector3D view_normal = turn.mapVector(normal);
                const float shade = 0.3f + 0.7f * std::max(0.0f, QVector3D::dotProduct(view_normal, light));
                // Perspective from 520 units away: a point at z = 24 grows by 520 / 496, about
                // 1.05. The cube reaches only some 37 units from its centre, so the divisor stays
                // positive. The sign of y is turned because image rows count downwards.
                const double k = 520.0 / (520.0 - point.z());
                mesh.add_vertex(QPointF(point.x() * k, -point.y() * k), {shade, shade * 0.96f, shade * 0.88f, 1});
                turned_normals.push_back(view_normal);
            }
    }
    // Receives every vertex in the same order, so indices hold in both meshes, but only the
    // triangles that face the viewer.
    TriangleMesh visible;
    for (const auto& vertex : mesh.vertices())
        visible.add_vertex({vertex.x, vertex.y}, vertex.color);
    for (int face = 0; face < 6; ++face)
        for (int row = 0; row + 1 < lines; ++row)
            for (int column = 0; column + 1 < lines; ++column) {
                // Corners of one grid cell, in order around it. With 11 lines, face 1, row 2,
                // column 3 gives a = 121 + 22 + 3 = 146, b = 147, c = 158 and d = 157.
                const int a = face * lines * lines + row * lines + column, b = a + 1, c = b + lines, d = a + lines;
                for (auto [p, q, r] : {std::tuple{a, b, c}, std::tuple{a, c, d}}) {
                    const QVector3D sum = turned_normals[p] + turned_normals[q] + turned_normals[r];
                    // The sum points the same way as the mean, and only the sign of z matters, so
                    // there is no need to divide by three.
                    if (sum.z() > 0)
                        visible.add_triangle(p, q, r);
                }
            }
    return visible;
}

// A turned figure of 90 rows by 48 slices (8640 triangles before the back
// ones are dropped), painter-sorted, vertices repeated per triangle.
TriangleMesh lathe_figure()
{
    struct Corner {
        QPointF point;
        MeshColor color;
        double depth;
    };
    struct Triangle {
        Corner corners[3];
        double depth;
    };
    std::vector<Triangle> kept;
    const int rows = 90, slices = 48;
    // The profile of the figure from t = 0 to t = 1: 6 at the start, about 18.3 halfway and about
    // 6.3 at the end.
    const auto radius_at = [](double t) { return 6 + 18 * std::pow(std::sin(M_PI * t * 0.9), 2) * (1.2 - t); };
    const QVector3D light = QVector3D(-0.52f, -0.66f, 0.86f).normalized();
    const auto corner = [&](int row, int slice) {
        const double t = double(row) / rows, y = -59 + 69.5 * t, r = radius_at(t);
        const double theta = 2 * M_PI * slice / slices;
        // Change of radius per unit of height, taken from 0.01 either side of t. The height is
        // 69.5, so the two samples lie 1.39 units apart. Its negative becomes the y part of the
        // normal, which tilts the shading with the profile.
        const double slope = (radius_at(t + 0.01) - radius_at(t - 0.01)) / (69.5 * 0.02);
        const QVector3D normal = QVector3D(float(std::cos(theta)), float(-slope), float(std::sin(theta))).normalized();
        const float shade = 0.25f + 0.75f * std::max(0.0f, QVector3D::dotProduct(normal, light));
        const double z = r * std::sin(theta);
        return std::pair{Corner{QPointF(r * std::cos(theta), y - 0.28 * z), {0.96f * shade, 0.47f * shade, 0.5f * shade, 1},
                                z - 0.28 * y},
                         normal};
    };
    for (int row = 0; row < rows; ++row)
        for (int slice = 0; slice < slices; ++slice) {
            // Slice 47 asks for slice 48, whose angle is a full turn, so the ring closes without
            // wrapping the index.
            const auto q0 = corner(row, slice), q1 = corner(row, slice + 1), q2 = corner(row + 1, slice + 1),
                       q3 = corner(row + 1, slice);
            for (auto [a, b, c] : {std::tuple{q0, q1, q2}, std::tuple{q0, q2, q3}}) {
                const QVector3D sum = a.second + b.second + c.second;
                if (QVector3D::dotProduct(sum, QVector3D(0, -0.28f, 1)) <= 0)
                    continue;
                kept.push_back({{a.first, b.first, c.first}, a.first.depth + b.first.depth + c.first.depth});
            }
        }
    // Ascending, so triangles with the greatest depth are added last. The depths are sums over
    // three corners, which sort just as their means would.
    std::sort(kept.begin(), kept.end(), [](const Triangle& l, const Triangle& r) { return l.depth < r.depth; });
    TriangleMesh mesh;
    for (const Triangle& triangle : kept) {
        // Read before the corners are added, so triangle n uses vertices 3n to 3n + 2.
        int first = mesh.vertex_count();
        for (const Corner& c : triangle.corners)
            mesh.add_vertex(c.point, c.color);
        mesh.add_triangle(first, first + 1, first + 2);
    }
    return mesh;
}

// The fill is needed because a QImage made from a size starts with undefined pixels.
QImage canvas(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}
}

static void BM_RasterDieFrame(benchmark::State& state)
{
    // 160 px across at the die's drawing scale; a fresh mesh every frame, as a rolling die refills its own.
    const int lines = int(state.range(0));
    QImage image = canvas(200, 200);
    double angle = 0;
    int triangles = 0;
    // Points are scaled first and then moved: the mesh's origin lands at (100, 100), and x = 24 at
    // 100 + 64 = 164.
    const QTransform to_device = QTransform::fromTranslate(100, 100).scale(160.0 / 60, 160.0 / 60);
    for (auto _ : state) {
        // Building the mesh and clearing the image are kept out of the time; each mesh is turned 7
        // degrees further than the last.
        state.PauseTiming();
        TriangleMesh mesh = rounded_cube(lines, angle += 7);
        triangles = mesh.triangle_count();
        image.fill(Qt::transparent);
        state.ResumeTiming();
        TriangleRasterizer rasterizer(image);
        rasterizer.set_transform(to_device);
        rasterizer.draw(mesh);
        benchmark::DoNotOptimize(image.constBits());
    }
    // The count from the last mesh. It varies a little with the angle, and the rate below takes it
    // for every frame.
    state.counters["triangles"] = triangles;
    state.counters["triangles_per_second"] =
        benchmark::Counter(double(triangles) * double(state.iterations()), benchmark::Counter::kIsRate);
}
// The argument is the lines per face: 11 gives 1200 triangles before the hidden ones are dropped,
// 7 gives 6 x 36 x 2 = 432.
BENCHMARK(BM_RasterDieFrame)->Arg(11)->Arg(7)->Unit(benchmark::kMicrosecond);

static void BM_RasterDieEdges(benchmark::State& state)
{
    // Finding the silhouette of a fresh die mesh, the part of a frame before any pixel.
    const TriangleMesh mesh = rounded_cube(int(state.range(0)), 33);
    for (auto _ : state) {
        // The edges are asked of a new copy each time and never of the original, so no iteration
        // starts from a mesh already searched. The copying is timed too.
        TriangleMesh copy = mesh;
        benchmark::DoNotOptimize(copy.silhouette_edges().data());
    }
}
BENCHMARK(BM_RasterDieEdges)->Arg(11)->Arg(7)->Unit(benchmark::kMicrosecond);

static void BM_RasterSixteenPawns(benchmark::State& state)
{
    // Board pawns on a 1080 px wide board: two pixels to the unit.
    const TriangleMesh figure = lathe_figure();
    QImage image = canvas(1080, 1080);
    for (auto _ : state) {
        TriangleRasterizer rasterizer(image);
        for (int i = 0; i < 16; ++i) {
            // Each pawn gets a whole new transform, so nothing carries over from the one before:
            // pawn 6 stands at column 2, row 1, which is (620, 450).
            rasterizer.set_transform(QTransform::fromTranslate(120 + (i % 4) * 250, 200 + (i / 4) * 250).scale(2, 2));
            rasterizer.draw(figure);
        }
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["triangles"] = 16.0 * figure.triangle_count();
    state.counters["triangles_per_second"] = benchmark::Counter(16.0 * figure.triangle_count() * double(state.iterations()),
                                                                benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RasterSixteenPawns)->Unit(benchmark::kMillisecond);

static void BM_RasterTriangleThroughput(benchmark::State& state)
{
    // Many small triangles of a given size in pixels: the cost per triangle, setup included.
    const double size = double(state.range(0));
    TriangleMesh mesh;
    for (int row = 0; row < 40; ++row)
        for (int column = 0; column < 40; ++column) {
            // Cells are 12 px apart and the largest triangle is 11, so neighbours don't overlap
            // and the last ones end near 482, inside the 500 px canvas. The fractions keep corners
            // off whole pixels.
            const QPointF corner(column * 12.0 + 3.3, row * 12.0 + 2.7);
            const int a = mesh.add_vertex(corner, {1, 0.5f, 0.2f, 0.9f});
            const int b = mesh.add_vertex(corner + QPointF(size, 0.3), {0.2f, 1, 0.5f, 1});
            const int c = mesh.add_vertex(corner + QPointF(0.4, size), {0.5f, 0.2f, 1, 1});
            mesh.add_triangle(a, b, c);
        }
    QImage image = canvas(500, 500);
    // The result is dropped; the call puts the mesh's first edge search before the timed loop.
    mesh.silhouette_edges();
    for (auto _ : state) {
        TriangleRasterizer rasterizer(image);
        rasterizer.draw(mesh);
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["triangles_per_second"] =
        benchmark::Counter(double(mesh.triangle_count()) * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RasterTriangleThroughput)->Arg(2)->Arg(6)->Arg(11)->Unit(benchmark::kMicrosecond);

static void BM_RasterTexturedQuad(benchmark::State& state)
{
    // A large textured quad with a brightening multiply: the cost per pixel.
    QImage texture = canvas(192, 192);
    texture.fill(QColor(180, 120, 90));
    TriangleMesh mesh;
    mesh.add_vertex({10, 10}, MeshColor::grey(1.3f), {0, 0});
    mesh.add_vertex({490, 30}, MeshColor::grey(1.3f), {1, 0});
    mesh.add_vertex({470, 490}, MeshColor::grey(1.3f), {1, 1});
    mesh.add_vertex({20, 480}, MeshColor::grey(1.3f), {0, 1});
    // The two triangles share the diagonal from vertex 0 to vertex 2, so together they cover the
    // quad once.
    mesh.add_triangle(0, 1, 2);
    mesh.add_triangle(0, 2, 3);
    mesh.set_texture(texture);
    QImage image = canvas(500, 500);
    for (auto _ : state) {
        TriangleRasterizer rasterizer(image);
        rasterizer.draw(mesh);
        benchmark::DoNotOptimize(image.constBits());
    }
    // A round 211,600 pixels stands for the quad, whose corners enclose about 216,300. It doesn't
    // follow the vertices, so change it along with them.
    state.counters["pixels_per_second"] = benchmark::Counter(460.0 * 460.0 * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RasterTexturedQuad)->Unit(benchmark::kMicrosecond);
