/*
 * Turns a skin id into flat outlines, shades them pixel by pixel into one transparent picture, and
 * separately draws thin strokes straight through a Painter. ornament_texture looks in a cache
 * keyed by skin and tint and, on a miss, hands the outlines of silhouette_shapes to rasterize.
 * Shading goes through PawnSculpture::lit, so the plates and the turned body share one light.
 * Outlines and strokes use the same figure units, with y growing downward, so they line up when
 * the picture is drawn over DETAIL_RECT.
 */
#include "art/pawn_ornaments.h"

#include "art/art_color.h"
#include "art/pawn_sculpture.h"
#include "platform/draw/painter.h"

#include <QHash>
#include <QVector3D>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
using Points = std::vector<QPointF>;

QHash<QString, QImage>& ornaments()
{
    static QHash<QString, QImage> cache;
    return cache;
}

PawnOrnaments::Silhouette shape(const char* name, Points polygon, bool gold, double depth)
{
    return {QString::fromLatin1(name), std::move(polygon), gold, depth};
}

// A sigma of -1 flips the outline left to right. That also reverses its winding, which inside and
// nearest_edge do not depend on.
Points mirrored(const Points& points, double sigma)
{
    Points out;
    for (const QPointF& p : points)
        out.emplace_back(sigma * p.x(), p.y());
    return out;
}

// Even-odd test: each edge crossed by a ray from p toward larger x flips the result. Comparing
// both ends with the same strict test skips horizontal edges, so the division by b.y - a.y never
// meets zero. An empty polygon gives false.
bool inside(const Points& polygon, QPointF p)
{
    bool in = false;
    const size_t n = polygon.size();
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const QPointF& a = polygon[i];
        const QPointF& b = polygon[j];
        if ((a.y() > p.y()) != (b.y() > p.y())) {
            const double x = (b.x() - a.x()) * (p.y() - a.y()) / (b.y() - a.y()) + a.x();
            if (p.x() < x)
                in = !in;
        }
    }
    return in;
}

// Distance to the nearest edge and the unit direction toward it; the first edge wins a tie.
double nearest_edge(const Points& polygon, QPointF p, QPointF* direction)
{
    double best = std::numeric_limits<double>::max();
    QPointF toward;
    const size_t n = polygon.size();
    for (size_t i = 0; i < n; ++i) {
        const QPointF a = polygon[i];
        const QPointF b = polygon[(i + 1) % n];
        const QPointF ab = b - a;
        const double length2 = QPointF::dotProduct(ab, ab);
        // The clamp keeps the nearest point on the segment: for an edge from (0, 0) to (10, 0) and
        // p at (12, 3), t is 1.2, becomes 1, and the distance is about 3.61. A repeated point has
        // length2 zero and is measured as a single point.
        const double t = length2 > 0 ? std::clamp(QPointF::dotProduct(p - a, ab) / length2, 0.0, 1.0) : 0.0;
        const QPointF offset = a + ab * t - p;
        const double d = std::hypot(offset.x(), offset.y());
        if (d < best) {
            best = d;
            toward = d > 0 ? offset / d : QPointF();
        }
    }
    *direction = toward;
    return best;
}

void dot(Painter& painter, QPointF centre, double radius, const QColor& colour)
{
    painter.draw_circle(centre, radius, colour, true);
}

// Both ends are included, so count must be at least 2. Sixteen points from 0.2 to 1.3 radians lie
// 1.1 / 15, about 0.073, apart.
Points arc_points(QPointF centre, double radius, double from, double to, int count)
{
    Points points;
    for (int i = 0; i < count; ++i) {
        const double a = from + (to - from) * i / (count - 1);
        points.push_back(centre + QPointF(std::cos(a), std::sin(a)) * radius);
    }
    return points;
}
}

// At 3 pixels per unit this makes a picture of 204 by 192 pixels. rasterize truncates the sides to
// int, so they need to stay whole numbers.
const QRectF PawnOrnaments::DETAIL_RECT(-34, -72, 68, 64);

// Each outline closes itself from its last point to its first. The list runs back to front,
// because rasterize lets a later shape replace the pixels of an earlier one: the mace head hides
// the shaft down to y = -35, and the spiked plate must come before the head that covers it. A skin
// not named here gets an empty list.
std::vector<PawnOrnaments::Silhouette> PawnOrnaments::silhouette_shapes(const QString& skin)
{
    std::vector<Silhouette> shapes;
    if (skin == "pawn_sarv") {
        shapes.push_back(shape("cypress", {{0, -66}, {-8, -51}, {-5, -52}, {-14, -39}, {-9, -40}, {-19, -25}, {-5, -27},
            {-5, -19}, {5, -19}, {5, -27}, {19, -25}, {9, -40}, {14, -39}, {5, -52}, {8, -51}}, false, 4.8));
    } else if (skin == "pawn_anar") {
        shapes.push_back(shape("crown", {{-8, -53}, {-9, -62}, {-4, -59}, {0, -65}, {4, -59}, {9, -62}, {8, -53}}, true, 2));
    } else if (skin == "pawn_gorz") {
        shapes.push_back(shape("shaft", {{-3.5, -52}, {3.5, -52}, {4, -23}, {-4, -23}}, false, 3));
        shapes.push_back(shape("mace head", {{-13, -39}, {-16, -48}, {-22, -51}, {-23, -61}, {-19, -57}, {-16, -55},
            {-10, -58}, {10, -58}, {16, -55}, {19, -57}, {23, -61}, {22, -51}, {16, -48}, {13, -39}, {6, -35}, {-6, -35}},
            false, 5.5));
    } else if (skin == "pawn_kaveh") {
        shapes.push_back(shape("staff", {{-3, -66}, {2, -66}, {2, -23}, {-3, -23}}, true, 2.5));
        shapes.push_back(shape("banner", {{-19, -62}, {17, -62}, {16, -39}, {7, -34}, {0, -38}, {-8, -33}, {-18, -38}}, false, 4));
    } else if (skin == "pawn_azar") {
        shapes.push_back(shape("flame", {{0, -67}, {9, -56}, {7, -46}, {15, -54}, {20, -45}, {18, -34}, {11, -26}, {0, -22},
            {-10, -26}, {-18, -34}, {-17, -43}, {-9, -54}, {-9, -42}, {-3, -51}}, false, 5));
    } else if (skin == "pawn_arash") {
        shapes.push_back(shape("bow", {{-10, -65}, {1, -62}, {13, -53}, {19, -40}, {18, -33}, {10, -24}, {-9, -17},
            {-11, -21}, {7, -29}, {12, -37}, {12, -44}, {8, -51}, {-3, -59}, {-12, -61}}, false, 3));
        shapes.push_back(shape("arrow", {{-3, -60}, {1, -65}, {5, -60}, {2, -60}, {2, -22}, {-1, -22}, {-1, -60}}, true, 1.5));
    } else if (skin == "pawn_rakhsh" || skin == "pawn_azhdaha") {
        if (skin == "pawn_azhdaha")
            shapes.push_back(shape("spiked plate", {{-10, -26}, {-23, -27}, {-16, -35}, {-27, -42}, {-15, -44}, {-21, -54},
                {-10, -50}, {-13, -64}, {-3, -56}}, true, 3));
        shapes.push_back(shape("head", {{-13, -21}, {-15, -37}, {-11, -51}, {-5, -61}, {-3, -68}, {2, -62}, {4, -55},
            {11, -51}, {22, -42}, {25, -37}, {21, -31}, {14, -32}, {7, -37}, {8, -26}, {13, -20}}, false, 5));
    } else if (skin == "pawn_homa" || skin == "pawn_simorgh") {
        const Points wing = {{5, -44}, {13, -49}, {30, -61}, {27, -46}, {25, -39}, {21, -42}, {19, -33}, {16, -36}, {13, -29}, {6, -27}};
        shapes.push_back(shape("wing", mirrored(wing, -1), false, 4.5));
        shapes.push_back(shape("wing", wing, false, 4.5));
        shapes.push_back(shape("beak", {{4, -56}, {14, -53}, {6, -49}}, true, 2));
        if (skin == "pawn_simorgh")
            shapes.push_back(shape("crest", {{-5, -56}, {-10, -67}, {-2, -63}, {1, -69}, {5, -61}, {5, -55}}, true, 2.2));
    }
    return shapes;
}

QImage PawnOrnaments::rasterize(const std::vector<Silhouette>& shapes, const QColor& tint)
{
    const int width = int(DETAIL_RECT.width()) * PIXELS_PER_UNIT;
    const int height = int(DETAIL_RECT.height()) * PIXELS_PER_UNIT;
    QImage image(width, height, QImage::Format_RGBA8888);
    image.fill(Qt::transparent);
    const double left = DETAIL_RECT.left();
    const double top = DETAIL_RECT.top();
    for (const Silhouette& s : shapes) {
        // An empty outline has to be skipped before its first point is read for the bounding box.
        if (s.polygon.size() < 3)
            continue;
        double x0 = s.polygon[0].x(), x1 = x0, y0 = s.polygon[0].y(), y1 = y0;
        for (const QPointF& p : s.polygon) {
            x0 = std::min(x0, p.x());
            x1 = std::max(x1, p.x());
            y0 = std::min(y0, p.y());
            y1 = std::max(y1, p.y());
        }
        const QPointF box_centre((x0 + x1) / 2, (y0 + y1) / 2);
        // The lower limit keeps the bulge division finite for an outline with no width or no
        // height.
        const QPointF box_size(std::max(1e-6, x1 - x0), std::max(1e-6, y1 - y0));
        const QColor base = s.gold ? PawnSculpture::GOLD : tint;
        // Only pixels under the bounding box are visited, clamped to the picture so that an
        // outline reaching past DETAIL_RECT is cut off instead of written outside the image. The
        // cypress runs from row (-66 + 72) * 3 = 18 to row (-19 + 72) * 3 = 159.
        const int row_from = std::max(0, int(std::floor((y0 - top) * PIXELS_PER_UNIT)));
        const int row_to = std::min(height - 1, int(std::floor((y1 - top) * PIXELS_PER_UNIT)));
        const int column_from = std::max(0, int(std::floor((x0 - left) * PIXELS_PER_UNIT)));
        const int column_to = std::min(width - 1, int(std::floor((x1 - left) * PIXELS_PER_UNIT)));
        for (int py = row_from; py <= row_to; ++py) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(py));
            for (int px = column_from; px <= column_to; ++px) {
                const QPointF p(left + (px + 0.5) / PIXELS_PER_UNIT, top + (py + 0.5) / PIXELS_PER_UNIT);
                if (!inside(s.polygon, p))
                    continue;
                QPointF toward;
                const double d = nearest_edge(s.polygon, p, &toward);
                // The bevel is 1 on the rim and falls to 0 at s.depth units inside, so depth must
                // be above zero. With a depth of 4.8, a pixel 1.2 units in gets 0.75. It blends an
                // outward tilt at the rim into a gentle dome across the middle, whose bulge
                // reaches 0.28 at the sides of the box.
                const double bevel = std::clamp(1.0 - d / s.depth, 0.0, 1.0);
                const QPointF bulge((p.x() - box_centre.x()) / box_size.x() * 0.56, (p.y() - box_centre.y()) / box_size.y() * 0.56);
                const double x = toward.x() * bevel + bulge.x() * (1.0 - bevel);
                const double y = toward.y() * bevel + bulge.y() * (1.0 - bevel);
                // On the rim x and y alone can have length 1, and the floor of 0.02 leaves a small
                // z toward the viewer and keeps the root real. lit normalises the result.
                const QVector3D normal(float(x), float(y), float(std::sqrt(std::max(0.02, 1.0 - x * x - y * y))));
                QColor colour = PawnSculpture::lit(normal, base, s.gold);
                // Softens the edge over a third of a unit, which is one pixel: 0.2 units inside
                // gives an alpha of 0.6. This replaces whatever alpha the lit colour had.
                colour.setAlphaF(float(std::clamp(3.0 * d, 0.0, 1.0)));
                const QRgb rgba = qRgba(colour.red(), colour.green(), colour.blue(), colour.alpha());
                // RGBA8888 stores bytes in memory order r, g, b, a.
                uchar* bytes = reinterpret_cast<uchar*>(line + px);
                // The channels are stored unmultiplied, as RGBA8888 expects. They overwrite the
                // pixel rather than blend with it, hence the back-to-front order of the shapes.
                bytes[0] = uchar(qRed(rgba));
                bytes[1] = uchar(qGreen(rgba));
                bytes[2] = uchar(qBlue(rgba));
                bytes[3] = uchar(qAlpha(rgba));
            }
        }
    }
    return image;
}

QImage PawnOrnaments::ornament_texture(const QString& skin, const QColor& tint)
{
    const QString key = skin + ":" + ArtColor::hex8(tint);
    auto& cache = ornaments();
    auto found = cache.constFind(key);
    if (found != cache.constEnd())
        return *found;
    const std::vector<Silhouette> shapes = silhouette_shapes(skin);
    // The null result is not cached, so cached_count counts only skins that have plates.
    if (shapes.empty())
        return {};
    return *cache.insert(key, rasterize(shapes, tint));
}

// Draws on every call and caches nothing. The strokes sit at fixed places chosen to fall on the
// outlines of the same skin, so moving a silhouette means moving its strokes too. Skins without a
// branch get none.
void PawnOrnaments::engraved_details(Painter& painter, const QString& skin, const QColor& tint)
{
    const QColor gold = PawnSculpture::GOLD;
    const QColor incision = ArtColor::at_alpha(ArtColor::darken(tint, 0.66), 0.82);
    auto at = [](const QColor& c, double a) { return ArtColor::at_alpha(c, a); };
    if (skin == "pawn_sarv") {
        painter.draw_line({-0.8, -58}, {-0.8, -25}, at(gold, 0.8), 1.0, true);
    } else if (skin == "pawn_anar") {
        for (double x : {-1.54, 0.0, 1.54})
            painter.draw_polyline(arc_points({x, -43}, 12, 0.2, 1.3, 16), at(ArtColor::darken(tint, 0.4), 0.28), 0.8, true);
    } else if (skin == "pawn_gorz") {
        for (double sigma : {-1.0, 1.0}) {
            painter.draw_line({7 * sigma, -49}, {11 * sigma, -48}, incision, 1.5, true);
            dot(painter, {4 * sigma, -41}, 1.1, incision);
        }
    } else if (skin == "pawn_kaveh") {
        Points star;
        // Alternating radii give an eight-pointed star around (0, -49): point 0 is a tip at (7.4,
        // -49), point 1 a notch near (3.5, -47.5).
        for (int i = 0; i < 16; ++i) {
            const double a = 2.0 * M_PI * i / 16.0;
            const double r = i % 2 == 0 ? 7.4 : 3.8;
            star.emplace_back(r * std::cos(a), -49 + r * std::sin(a));
        }
        painter.draw_polygon(star, gold, true);
        dot(painter, {0, -49}, 2.4, QColor(0xff, 0xf3, 0xc3));
    } else if (skin == "pawn_azar") {
        painter.draw_polyline(Points {{-4, -34}, {0, -41}, {1, -51}}, at(gold, 0.92), 1.8, true);
    } else if (skin == "pawn_arash") {
        painter.draw_line({-8, -61}, {-8, -21}, at(gold, 0.96), 1.0, true);
    } else if (skin == "pawn_rakhsh" || skin == "pawn_azhdaha") {
        dot(painter, {6, -48}, 1.6, incision);
        dot(painter, {5.6, -48.4}, 0.5, QColor(0xff, 0xf7, 0xd9));
        painter.draw_polyline(Points {{-6, -58}, {-10, -47}, {-10, -32}}, at(gold, 0.78), 1.5, true);
        painter.draw_line({17, -36}, {22, -36}, incision, 0.9, true);
    } else if (skin == "pawn_homa" || skin == "pawn_simorgh") {
        for (double sigma : {-1.0, 1.0})
            for (int i = 0; i < 3; ++i)
                painter.draw_line({sigma * (10 + 4 * i), -34.0 - 3 * i}, {sigma * (20 + 3 * i), -46.0 - 5 * i}, at(gold, 0.69), 0.9, true);
        dot(painter, {4, -53}, 1.1, incision);
    }
}

int PawnOrnaments::cached_count() { return int(ornaments().size()); }
