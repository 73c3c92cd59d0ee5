/*
 * Paints a snake onto the board in layers: drop shadow, flat body, lit skin, scales and saddles,
 * and finally the head. A route from one cell to another comes from a cache, the shared routes,
 * the planner or the plain rules, and is turned into a shape of path points, normals and widths
 * that the drawing steps index in parallel. Everything is drawn under a vertical scale of
 * squash(), so positions taken from the board have their y divided by it first. Filled meshes pass
 * through one function that draws them and then keeps them in meshes_. Irregularities come from a
 * repeatable noise, so a snake looks the same on each repaint.
 */
#include "art/art_color.h"
#include "art/paint_marks.h"
#include "art/shared_snake_routes.h"
#include "art/snake_route_planner.h"
#include "art/snakes_board.h"
#include "shell/rules/snakes_rules.h"

#include <QLineF>
#include <QMutex>
#include <QMutexLocker>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <numbers>

namespace {
using A = ArtColor;


struct Vec3 {
    double x, y, z;
    double dot(const Vec3& o) const { return x * o.x + y * o.y + z * o.z; }
};

// Divides by the length, so a zero vector would give NaN; the callers pass fixed non-zero
// directions.
Vec3 unit3(double x, double y, double z)
{
    const double l = std::sqrt(x * x + y * y + z * z);
    return { x / l, y / l, z / l };
}

// Screen y grows downwards, so negative x and y put the light at the upper left, and positive z
// points towards the viewer.
const Vec3 LAMP = unit3(-0.4, -0.55, 0.74);
const Vec3 REFLECTION = unit3(-0.23, -0.34, 0.91);

// The picture with each channel multiplied, keeping its alpha: a head's cast shadow.
QImage shadow_of(const QImage& source, double r, double g, double b)
{
    // In plain ARGB32 the colours are not premultiplied, so scaling red, green and blue leaves
    // soft edges with their own alpha.
    QImage out = source.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            row[x] = qRgba(int(qRed(row[x]) * r), int(qGreen(row[x]) * g), int(qBlue(row[x]) * b), qAlpha(row[x]));
    }
    return out;
}

void line(QPainter& p, QPointF a, QPointF b, const QColor& colour, double width)
{
    p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(a, b);
}

double angle_of(QPointF v) { return std::atan2(v.y(), v.x()); }
}

// Returns a repeatable value from 0 up to 1 for the same input. Subtracting the floor keeps
// negative products in range too: -3.2 becomes 0.8.
double SnakesBoard::skin_noise(double v)
{
    const double x = std::sin(12.9898 * v) * 43758.5453;
    return x - std::floor(x);
}

// Fits the picture into 30 by 36 with its proportions kept, centred on x and with its bottom edge
// at y = 12. A 100 by 100 picture first gets 36 by 36, is then limited to 30 by 30, and lands at
// (-15, -18). An empty size gives an empty rectangle and avoids the division by zero.
QRectF SnakesBoard::colorful_head_rect(QSizeF picture)
{
    if (picture.width() <= 0 || picture.height() <= 0)
        return {};
    double height = 36;
    double width = picture.width() * height / picture.height();
    if (width > 30) {
        width = 30;
        height = picture.height() * width / picture.width();
    }
    return QRectF(-width / 2, 12 - height, width, height);
}

VisualRoute SnakesBoard::transport_points(int from, int to)
{
    const QString key = SharedSnakeRoutes::route_key(from, to);
    const auto cached = visual_transport_cache_.constFind(key);
    if (cached != visual_transport_cache_.constEnd())
        return *cached;
    // Asked before the failure check below, so a shared route that turns up later still replaces
    // the fallback.
    const VisualRoute shared = SharedSnakeRoutes::lookup(from, to);
    if (!shared.is_empty()) {
        visual_transport_cache_.insert(key, shared);
        return shared;
    }
    // Routes to a higher cell are never planned; they use the points from the rules. The same
    // holds for a pair whose planning failed before, so the planner is not run again for it on
    // each repaint.
    if (to > from || failed_plans_.contains(key))
        return VisualRoute(SnakesRules::transport_points(from, to));
    const auto planned = SnakeRoutePlanner::plan(from, to);
    if (!planned) {
        // Only the failure is remembered. The fallback points stay out of the cache, which would
        // otherwise hide a later shared route.
        failed_plans_.insert(key);
        return VisualRoute(SnakesRules::transport_points(from, to));
    }
    visual_transport_cache_.insert(key, *planned);
    return *planned;
}

SnakeShape SnakesBoard::snake_geometry(int from, int to)
{
    return SnakeShape::from_route(transport_points(from, to), squash());
}

void SnakesBoard::draw_indexed_mesh(QPainter& p, SnakeMesh mesh)
{
    if (mesh.is_empty())
        return;
    // Drawing comes before the move, as the mesh may be empty once its contents have gone to
    // meshes_.
    mesh.draw(p);
    meshes_.push_back(std::move(mesh));
}

// Fills a strip along the path. left and right are multiples of the width at each point, measured
// along the normal, so -1 and 1 are the body's edges. The normals and widths need an entry for
// each path point.
void SnakesBoard::draw_tube(QPainter& p, const QList<QPointF>& path, const QList<QPointF>& normals,
    const QList<double>& widths, double left, double right, const QColor& color_left, const QColor& color_right)
{
    SnakeMesh mesh;
    for (int i = 0; i < path.size(); ++i) {
        mesh.add_vertex(path[i] + normals[i] * widths[i] * left, color_left);
        mesh.add_vertex(path[i] + normals[i] * widths[i] * right, color_right);
    }
    // Point i owns vertices 2i (left) and 2i + 1 (right). The first two points give triangles 0,
    // 2, 3 and 0, 3, 1; a path of one point gives none.
    for (int i = 0; i + 1 < path.size(); ++i) {
        mesh.add_triangle(2 * i, 2 * i + 2, 2 * i + 3);
        mesh.add_triangle(2 * i, 2 * i + 3, 2 * i + 1);
    }
    draw_indexed_mesh(p, std::move(mesh));
}

// The lit body: bands side by side between left and right, sharing their
// edge vertices, so sixteen bands cost one mesh.
void SnakesBoard::draw_skin_band(QPainter& p, const QList<QPointF>& path, const QList<QPointF>& normals,
    const QList<double>& widths, double left, double right, const QColor& color, int bands)
{
    const QColor dark = A::darken(color, 0.42);
    const QColor lit = A::mix(color, A::hex("fff1dd"), 0.22);
    const QColor glint_colour = A::hex("f0d8a5");
    auto shade = [&](QPointF normal, double e) {
        // Treats the body as a half cylinder: e runs from -1 to 1 across it, and the surface
        // height is what remains of a unit normal. At e = 0 it faces the viewer and the light is
        // about 0.74. The max keeps rounding, or an e beyond the edge, from taking the root of a
        // negative number.
        const Vec3 surface { normal.x() * e, normal.y() * e, std::sqrt(std::max(0.0, 1 - e * e)) };
        const double light = std::max(0.0, surface.dot(LAMP));
        // The high power keeps the glint to a narrow streak, and 0.19 is the most it can add to
        // the mix.
        const double glint = 0.19 * std::pow(std::max(0.0, surface.dot(REFLECTION)), 28);
        return A::mix(A::mix(dark, lit, light), glint_colour, glint);
    };
    // At least one band, since the column position below is divided by this number.
    bands = std::max(1, bands);
    const int columns = bands + 1;
    SnakeMesh mesh;
    for (int i = 0; i < path.size(); ++i)
        for (int c = 0; c < columns; ++c) {
            // The product is already a double when it is divided, so nothing is truncated: 16
            // bands from -1 to 1 step by 0.125.
            const double e = left + (right - left) * c / bands;
            mesh.add_vertex(path[i] + normals[i] * widths[i] * e, shade(normals[i], e));
        }
    for (int i = 0; i + 1 < path.size(); ++i)
        for (int c = 0; c < bands; ++c) {
            // a and b are the same column in neighbouring rows. With 16 bands a row has 17
            // vertices, so row 1, band 2 starts at a = 19 and b = 36.
            const int a = i * columns + c;
            const int b = (i + 1) * columns + c;
            mesh.add_triangle(a, b, b + 1);
            mesh.add_triangle(a, b + 1, a + 1);
        }
    draw_indexed_mesh(p, std::move(mesh));
}

namespace {
// Gathers the scales between two saddles, so a whole stretch costs one mesh and two strokes
// instead of several calls for each scale.
struct ScaleBatch {
    SnakeMesh fills;
    QPainterPath outlines;
    QPainterPath highlights;

    bool is_empty() const { return fills.is_empty(); }
    void add(const std::array<QPointF, 6>& hexagon, const QColor& colour)
    {
        // Read before the corners are added, because the triangle indices count from this scale's
        // first vertex. Four triangles fan out from that corner to fill the hexagon.
        const int first = fills.vertex_count();
        for (QPointF corner : hexagon)
            fills.add_vertex(corner, colour);
        for (int k = 1; k <= 4; ++k)
            fills.add_triangle(first, first + k, first + k + 1);
        for (int k = 0; k < 6; ++k) {
            outlines.moveTo(hexagon[k]);
            outlines.lineTo(hexagon[(k + 1) % 6]);
        }
        // Only the edges from corner 0 to corner 2 are lit, which puts the highlight on one side
        // of the scale.
        highlights.moveTo(hexagon[0]);
        highlights.lineTo(hexagon[1]);
        highlights.lineTo(hexagon[2]);
    }
};
}

// Paints an irregular twelve-cornered blotch across the body at path point i, with a spot on
// either side further along. Each corner's radius varies between 0.85 and 1.05, so the blotch
// reaches at most about 0.9 of the width and stays inside the edge.
void SnakesBoard::draw_saddle(QPainter& p, const SnakeShape& shape, int i, const QColor& colour, int seed)
{
    const QPointF P = shape.path[i];
    const QPointF normal = shape.normals[i];
    // The direction along the body is the normal given a quarter turn: (0, 1) becomes (1, 0).
    const QPointF T(normal.y(), -normal.x());
    const double w = shape.widths[i];
    QPolygonF ringpoints;
    for (int k = 0; k < 12; ++k) {
        const double theta = 2 * std::numbers::pi * k / 12;
        const double r = 0.85 + 0.2 * skin_noise(seed + 31 * i + k);
        ringpoints.append(P + T * std::cos(theta) * 8 * r + normal * std::sin(theta) * 0.86 * w * r);
    }
    p.setPen(QPen(A::at_alpha(A::lighten(colour, 0.42), 0.8), 1.3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(A::at_alpha(A::darken(colour, 0.65), 0.86));
    p.drawPolygon(ringpoints);
    for (int k : { -1, 1 })
        PaintMarks::disc(p, P + 11 * T + 0.62 * k * w * normal, 0.23 * w, A::at_alpha(A::darken(colour, 0.67), 0.78));
}

void SnakesBoard::draw_snake(QPainter& p, int from, int to, int seed)
{
    // Stored shapes are keyed by the starting cell alone; without one the shape is worked out for
    // this call.
    const auto stored = serpent_geometry_.constFind(from);
    const SnakeShape shape = stored != serpent_geometry_.constEnd() ? *stored : snake_geometry(from, to);
    // The head takes its direction from the first two points, so a shorter path cannot be drawn.
    if (shape.path.size() < 2)
        return;
    // The remainder of a negative seed is negative in C++, so 6 is added and the remainder taken
    // again: -1 gives 5.
    const QColor colour = A::hex(SERPENT_COLORS[((seed % 6) + 6) % 6]);
    const double g = squash();
    p.save();
    // Must stay in force until the head is drawn, since head_anchor() divides by the same factor
    // to cancel it.
    p.scale(1, g);
    QList<QPointF> shadow_path;
    for (QPointF point : shape.path)
        shadow_path.append(point + QPointF(3, 5));
    const QColor shadow = A::at_alpha(A::hex("24190e"), 0.29);
    draw_tube(p, shadow_path, shape.normals, shape.widths, -1.1, 1.1, shadow, shadow);
    const QColor body = A::darken(colour, 0.64);
    draw_tube(p, shape.path, shape.normals, shape.widths, -1, 1, body, body);
    draw_skin_band(p, shape.path, shape.normals, shape.widths, -1, 1, colour, 16);

    const int n = int(shape.path.size());
    ScaleBatch batch;
    // Runs before each saddle, which then lies over the scales behind it, while the next scales
    // lie over the saddle. The batch is replaced afterwards because its fills were moved away and
    // its outlines would be stroked again.
    auto flush = [&] {
        if (batch.is_empty())
            return;
        draw_indexed_mesh(p, std::move(batch.fills));
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(A::at_alpha(A::hex("332519"), 0.43), 0.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(batch.outlines);
        p.setPen(QPen(A::at_alpha(A::hex("efcf91"), 0.38), 0.42, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(batch.highlights);
        batch = ScaleBatch {};
    };
    double travelled = 0;
    // Kept a real number: a length is never cast to an integer, however long the route.
    double marking = -1;
    // Three points at either end stay without scales, which also keeps i - 1 and i + 1 inside the
    // path. A path of fewer than seven points gets neither scales nor saddles.
    for (int i = 3; i <= n - 4; ++i) {
        travelled += QLineF(shape.path[i - 1], shape.path[i]).length();
        // Numbers the 28-unit stretch reached so far. The start value -1 differs from 0, so the
        // first saddle comes at once and the next when travelled reaches 28.
        const double mark = std::floor(travelled / 28);
        if (mark != marking) {
            flush();
            draw_saddle(p, shape, i, colour, seed);
            marking = mark;
        }
        const QPointF P = shape.path[i];
        const QPointF normal = shape.normals[i];
        const QPointF T(normal.y(), -normal.x());
        const double w = shape.widths[i];
        const double s = 0.105 * w;
        // Half the scale's length follows the spacing of the points and is capped: neighbours 8
        // apart give 1.28.
        const double a = std::min(2.5, 0.16 * QLineF(shape.path[i + 1], shape.path[i - 1]).length());
        for (int c = -4; c <= 4; ++c) {
            // Nine scales lie across the body, with odd rows shifted by 0.35 of the spacing. The
            // outermost centre is at 4.35 * 0.205 = 0.892 of the width; with the half width 0.105
            // it ends at 0.997, just inside the edge.
            const QPointF centre = P + normal * (c + 0.35 * (i % 2)) * 0.205 * w;
            const std::array<QPointF, 6> hexagon { centre - a * T, centre - 0.48 * a * T + s * normal,
                centre + 0.48 * a * T + s * normal, centre + a * T, centre + 0.48 * a * T - s * normal,
                centre - 0.48 * a * T - s * normal };
            batch.add(hexagon, A::at_alpha(A::lighten(colour, 0.5), 0.03 + 0.1 * skin_noise(seed + 17 * i + c)));
        }
    }
    // The scales after the last saddle are still waiting in the batch.
    flush();
    draw_head(p, shape, from, seed, colour);
    p.restore();
}

// Dividing y by the squash cancels the painter's scale, so the head sits on the real cell centre,
// moved 12 units back along its direction.
QPointF SnakesBoard::head_anchor(int from, QPointF forward) const
{
    const double g = squash();
    const QPointF centre = SnakesRules::point(0, from);
    return QPointF(centre.x(), centre.y() / g) - 12 * forward;
}

void SnakesBoard::draw_head(QPainter& p, const SnakeShape& shape, int from, int seed, const QColor& colour)
{
    // Points from the second path point to the first, out of the body.
    const QPointF forward = SnakeShape::unit(shape.path[0] - shape.path[1]);
    const int positive = ((seed % 6) + 6) % 6;
    // Shared by all boards, hence the lock. The key is the image's cache key without the tint, so
    // one image has to come with the same three factors each time.
    static QHash<qint64, QImage> shadows;
    static auto* lock = new QMutex;
    auto shadow = [](const QImage& image, double r, double g, double b) {
        const QMutexLocker locked(lock);
        auto found = shadows.constFind(image.cacheKey());
        if (found != shadows.constEnd())
            return *found;
        return *shadows.insert(image.cacheKey(), shadow_of(image, r, g, b));
    };
    // Each seed falls back on its own: one missing picture leaves the other two heads authored.
    const QImage& authored = head_textures_[positive % 3];
    p.save();
    // The coloured heads are used only as a complete set of six, because positive indexes them
    // directly.
    if (colorful_heads_.size() == 6) {
        const QImage& picture = colorful_heads_[positive].picture;
        const QRectF rect = colorful_head_rect(picture.size());
        p.translate(head_anchor(from, forward));
        // The quarter turn is there because the picture faces up: its top ends up pointing along
        // forward.
        p.rotate((angle_of(forward) + std::numbers::pi / 2) * 180 / std::numbers::pi);
        p.setOpacity(0.23);
        p.drawImage(rect.translated(1.4, 2.5), shadow(picture, 0.09, 0.055, 0.025));
        p.setOpacity(1);
        p.drawImage(rect, picture);
    } else if (!authored.isNull()) {
        const QImage& picture = authored;
        p.translate(head_anchor(from, forward));
        p.rotate((angle_of(forward) + std::numbers::pi / 2) * 180 / std::numbers::pi);
        p.setOpacity(0.25);
        p.drawImage(QRectF(-18, -17, 40, 40), shadow(picture, 0.12, 0.08, 0.035));
        p.setOpacity(1);
        p.drawImage(QRectF(-20, -20, 40, 40), picture);
    } else if (!natural_head_.isNull()) {
        p.translate(shape.path[0]);
        // This picture faces left, so it needs a half turn instead of a quarter.
        p.rotate((angle_of(forward) + std::numbers::pi) * 180 / std::numbers::pi);
        p.setOpacity(0.25);
        p.drawImage(QRectF(-27, -13, 58, 34), shadow(natural_head_, 0.12, 0.08, 0.035));
        p.setOpacity(1);
        p.drawImage(QRectF(-29, -17, 58, 34), natural_head_);
    } else {
        draw_drawn_head(p, shape.path[0], forward, colour);
    }
    p.restore();
}

void SnakesBoard::draw_drawn_head(QPainter& p, QPointF h, QPointF f, const QColor& colour)
{
    // Sideways unit: f given a quarter turn, so the outline can be written as steps forward and
    // steps to the side.
    const QPointF s(-f.y(), f.x());
    const std::array<QPointF, 7> outline { h - 15 * f - 10 * s, h - 17 * s, h + 14 * f - 12 * s, h + 22 * f,
        h + 14 * f + 12 * s, h + 17 * s, h - 15 * f + 10 * s };
    p.setPen(Qt::NoPen);
    p.setBrush(A::darken(colour, 0.65));
    p.drawPolygon(outline.data(), int(outline.size()));
    const std::array<QColor, 7> corners { colour, A::lighten(colour, 0.4), A::lighten(colour, 0.26),
        A::lighten(colour, 0.12), A::darken(colour, 0.1), A::darken(colour, 0.28), colour };
    // The outline shrunk to 86 percent around h, which leaves the dark polygon showing as a rim.
    // Five triangles fan out from corner 0.
    SnakeMesh face;
    for (int k = 0; k < 7; ++k)
        face.add_vertex(h + (outline[k] - h) * 0.86, corners[k]);
    for (int k = 1; k + 1 < 7; ++k)
        face.add_triangle(0, k, k + 1);
    draw_indexed_mesh(p, std::move(face));
    // One eye on each side. The slit runs along f, and the small light dot is moved the same way
    // in both eyes, as from one lamp.
    for (int k : { -1, 1 }) {
        const QPointF e = h + 8 * f + 10 * k * s;
        PaintMarks::disc(p, e, 1.7, A::darken(colour, 0.68));
        PaintMarks::disc(p, e, 1.15, A::hex("b79157"));
        line(p, e - 0.8 * f, e + 0.8 * f, A::hex("21180f"), 0.8);
        PaintMarks::disc(p, e - 0.4 * s - 0.3 * f, 0.35, A::hex("ead9b3"));
    }
    line(p, h - 7 * f - 7 * s, h + 12 * f - 5 * s, A::at_alpha(A::lighten(colour, 0.32), 0.35), 1.1);
    line(p, h + 13 * f - 8 * s, h + 18 * f, A::at_alpha(A::darken(colour, 0.4), 0.7), 1);
    for (int k : { -1, 1 })
        PaintMarks::disc(p, h + 16 * f + 3 * k * s, 1, A::darken(colour, 0.68));
}
