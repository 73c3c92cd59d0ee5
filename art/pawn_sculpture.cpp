/*
 * Spins a skin's profile into a shaded mesh and caches it by skin and tint. build takes the
 * anchors from profile, smooths them with samples, turns each sample into a ring of lit corners,
 * drops triangles facing away, sorts the rest from far to near and only then flattens them with
 * drawn. The colours are fixed in the vertices, so a new tint needs a new mesh.
 */
#include "art/pawn_sculpture.h"

#include "art/art_color.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>

namespace {
QHash<QString, std::shared_ptr<const TriangleMesh>>& sculptures()
{
    static QHash<QString, std::shared_ptr<const TriangleMesh>> cache;
    return cache;
}

const std::vector<QPointF>& common_base()
{
    static const std::vector<QPointF> base = {{8.5, -22}, {11, -16}, {15.5, -9}, {21, -3}, {23.5, 0},
        {24.3, 2}, {25.5, 4.5}, {25.3, 7.5}, {22.5, 10}, {0, 10.5}};
    return base;
}

// Passes through p1 at t = 0 and p2 at t = 1; p0 and p3 only shape the tangents.
QPointF catmull_rom(const QPointF& p0, const QPointF& p1, const QPointF& p2, const QPointF& p3, double t)
{
    const double t2 = t * t;
    const double t3 = t2 * t;
    return 0.5 * (2.0 * p1 + (p2 - p0) * t + (2.0 * p0 - 5.0 * p1 + 4.0 * p2 - p3) * t2 + (3.0 * p1 - p0 - 3.0 * p2 + p3) * t3);
}

struct Corner {
    QVector3D point;
    QVector3D normal;
    QColor colour;
};
}

const QColor PawnSculpture::GOLD(0xe2, 0xb7, 0x6c);
const QVector3D PawnSculpture::LIGHT(-0.52f, -0.66f, 0.86f);

// Because y grows downward, LIGHT shines from the upper left in front. The body colour is mixed
// with a weight from 0.18, turned away, to 1.0, facing the light; a normal of (0, 0, 1) has a
// diffuse of about 0.72 and gets about 0.77. A faint broad sheen and a tight highlight follow, and
// metal has the wider and stronger highlight.
QColor PawnSculpture::lit(const QVector3D& normal, const QColor& base, bool metal)
{
    const QVector3D n = normal.normalized();
    const QVector3D l = LIGHT.normalized();
    const QVector3D h = (l + QVector3D(0.0f, -0.27f, 1.0f).normalized()).normalized();
    const double diffuse = std::max(0.0f, QVector3D::dotProduct(n, l));
    const double facing = std::max(0.0f, QVector3D::dotProduct(n, h));
    const double specular = std::pow(facing, metal ? 48.0 : 64.0);
    const double broad = 0.12 * std::pow(facing, 9.0);
    QColor colour = ArtColor::mix(ArtColor::darken(base, 0.57), ArtColor::lighten(base, 0.12), 0.18 + 0.82 * diffuse);
    colour = ArtColor::mix(colour, ArtColor::lighten(base, 0.5), broad);
    return ArtColor::mix(colour, QColor(0xff, 0xf9, 0xe8), specular * (metal ? 0.62 : 0.52));
}

// Anchors run from the top down to the axis under the base, and build relies on y increasing along
// them. Skins without their own upper part get a short neck that starts at y = -36.
std::vector<QPointF> PawnSculpture::profile(const QString& skin)
{
    std::vector<QPointF> upper;
    if (skin == QLatin1String("pawn_classic"))
        upper = {{0, -59}, {6, -57.7}, {11, -54}, {14, -49}, {14.7, -43}, {13.5, -37.5}, {10, -33}, {7.7, -30}, {7.3, -26}};
    else if (skin == QLatin1String("pawn_anar"))
        upper = {{0, -58}, {8, -56}, {14, -51}, {16.5, -43}, {15, -35}, {9, -29}, {7.3, -26}};
    else if (skin == QLatin1String("pawn_homa") || skin == QLatin1String("pawn_simorgh"))
        upper = {{0, -59}, {6, -57}, {8.5, -52}, {7, -47}, {5, -43}, {8.5, -37}, {8, -31}, {7.3, -26}};
    else
        upper = {{0, -36}, {5.8, -34}, {7.2, -30}, {7.3, -26}};
    upper.insert(upper.end(), common_base().begin(), common_base().end());
    return upper;
}

// Gives five points per span plus the last anchor, so the 19 anchors of pawn_classic become 18 * 5
// + 1 = 91 rows. The end anchors stand in for their missing neighbours. The radius is held at zero
// or more, since an overshoot past the axis would turn the surface inside out.
std::vector<QPointF> PawnSculpture::samples(const std::vector<QPointF>& anchors)
{
    std::vector<QPointF> out;
    const int m = int(anchors.size());
    if (m == 0)
        return out;
    auto at = [&](int i) { return anchors[size_t(std::clamp(i, 0, m - 1))]; };
    for (int i = 0; i + 1 < m; ++i) {
        for (int step = 0; step < 5; ++step) {
            QPointF p = catmull_rom(at(i - 1), at(i), at(i + 1), at(i + 2), step * 0.2);
            p.setX(std::max(0.0, p.x()));
            out.push_back(p);
        }
    }
    out.push_back(anchors.back());
    return out;
}

TriangleMesh PawnSculpture::build(const QString& skin, const QColor& tint)
{
    const std::vector<QPointF> rows = samples(profile(skin));
    const int count = int(rows.size());
    const bool banded = skin != QLatin1String("pawn_classic");
    auto corner = [&](int j, int s) {
        const double theta = 2.0 * M_PI * s / SLICES;
        const QPointF& sample = rows[size_t(j)];
        const QPointF& after = rows[size_t(std::min(j + 1, count - 1))];
        const QPointF& before = rows[size_t(std::max(j - 1, 0))];
        // The change of radius per unit of y. Where the body widens downward the slope is
        // positive, so the normal's y is negative and points up. The 0.001 floor prevents a
        // division by zero.
        const double slope = (after.x() - before.x()) / std::max(0.001, after.y() - before.y());
        Corner c;
        c.point = QVector3D(float(sample.x() * std::cos(theta)), float(sample.y()), float(sample.x() * std::sin(theta)));
        c.normal = QVector3D(float(std::cos(theta)), float(-slope), float(std::sin(theta))).normalized();
        const double y = sample.y();
        const bool gold = banded && ((y > -27.6 && y < -26) || (y > 2.2 && y < 3.3));
        c.colour = gold ? lit(c.normal, GOLD, true) : lit(c.normal, tint);
        if (y > -31 && y < -27)
            c.colour = ArtColor::darken(c.colour, 0.1);
        return c;
    };

    // The extra column repeats the first at a full turn, so the last slice can read s + 1 without
    // wrapping.
    std::vector<std::vector<Corner>> grid(size_t(count), std::vector<Corner>(SLICES + 1));
    for (int j = 0; j < count; ++j)
        for (int s = 0; s <= SLICES; ++s)
            grid[size_t(j)][size_t(s)] = corner(j, s);

    struct Kept {
        Corner corners[3];
        double depth;
    };
    std::vector<Kept> kept;
    kept.reserve(size_t(count * SLICES));
    const QVector3D viewer = toward_viewer();
    for (int j = 0; j + 1 < count; ++j) {
        for (int s = 0; s < SLICES; ++s) {
            const Corner quad[4] = {grid[size_t(j)][size_t(s)], grid[size_t(j)][size_t(s + 1)],
                grid[size_t(j + 1)][size_t(s + 1)], grid[size_t(j + 1)][size_t(s)]};
            for (const auto& tri : {std::array<int, 3> {0, 1, 2}, std::array<int, 3> {0, 2, 3}}) {
                const Corner& a = quad[tri[0]];
                const Corner& b = quad[tri[1]];
                const Corner& c = quad[tri[2]];
                // The summed normals decide what is culled, so the winding of the corners does not
                // matter.
                const QVector3D facing = (a.normal + b.normal + c.normal).normalized();
                if (QVector3D::dotProduct(facing, viewer) <= 0.0f)
                    continue;
                kept.push_back({{a, b, c}, depth(a.point) + depth(b.point) + depth(c.point)});
            }
        }
    }
    // Depth grows toward the viewer, so ascending order lets near triangles cover far ones. It is
    // taken from the 3D points because drawn discards it, and a sum of three serves as well as a
    // mean. Ties keep their build order.
    std::stable_sort(kept.begin(), kept.end(), [](const Kept& l, const Kept& r) { return l.depth < r.depth; });

    TriangleMesh mesh;
    mesh.reserve(int(kept.size() * 3), int(kept.size()));
    for (const Kept& triangle : kept) {
        int index[3];
        for (int i = 0; i < 3; ++i)
            index[i] = mesh.add_vertex(drawn(triangle.corners[i].point), MeshColor::from(triangle.corners[i].colour));
        mesh.add_triangle(index[0], index[1], index[2]);
    }
    return mesh;
}

std::shared_ptr<const TriangleMesh> PawnSculpture::sculpture(const QString& skin, const QColor& tint)
{
    const QString key = skin + ":" + ArtColor::hex8(tint);
    auto& cache = sculptures();
    auto found = cache.constFind(key);
    if (found == cache.constEnd())
        found = cache.insert(key, std::make_shared<const TriangleMesh>(build(skin, tint)));
    return *found;
}

int PawnSculpture::cached_count() { return int(sculptures().size()); }
