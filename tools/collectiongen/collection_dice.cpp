/*
 * Paints a die face in layers, from a ground computed pixel by pixel up to the corner ornaments.
 * The id gives an appearance and a design; the design's architecture picks a field pattern and a
 * corner motif from a fixed table. The ground works in pixels from the top left, while later
 * layers use face units, 48 to a side, with the origin at the centre. One frame shape, rebuilt at
 * several sizes, serves as clip, margin and inlaid lines. Later layers cover earlier ones, so the
 * order of drawing matters.
 */
#include "tools/collectiongen/collection_dice.h"

#include "art/collection_art.h"
#include "art/premium_design.h"
#include "shell/catalog/materials.h"
#include "tools/collectiongen/grain.h"
#include "tools/collectiongen/ornament.h"

#include <QHash>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

namespace {
using G = Grain;
using Motif = Ornament::Motif;
constexpr double UNIT = CollectionDice::SIDE / 48.0;

enum class Field { None, Rosette, Petals, Sunburst, Lattice, Mosaic, Facets, Veins, Cabochon, Steps, Curls };

struct Style {
    Field field;
    Motif corner;
};

// The table is built on the first call and kept. An architecture it does not list gets no field
// and star corners, so it still draws.
Style style_of(const QString& architecture)
{
    static const QHash<QString, Style> styles {
        { "carved-rosette", { Field::Rosette, Motif::Rose } },
        { "cobalt-petal", { Field::Petals, Motif::Leaf } },
        { "marquetry-diamond", { Field::Lattice, Motif::Lozenge } },
        { "glazed-sun", { Field::Sunburst, Motif::Sun } },
        { "jade-claws", { Field::Curls, Motif::Feather } },
        { "mosaic-star", { Field::Mosaic, Motif::Star } },
        { "riveted-copper", { Field::None, Motif::Knot } },
        { "silversmith-rope", { Field::Steps, Motif::Knot } },
        { "cutglass-prism", { Field::Facets, Motif::Lozenge } },
        { "amber-cabochon", { Field::Cabochon, Motif::Leaf } },
        { "marble-laurel", { Field::None, Motif::Leaf } },
        { "onyx-gold", { Field::Veins, Motif::Star } },
        { "rose-cut", { Field::Facets, Motif::Rose } },
        { "ancient-relief", { Field::Steps, Motif::Knot } },
        { "turquoise-filigree", { Field::Curls, Motif::Wave } },
        { "pearl-shell", { Field::Rosette, Motif::Rose } },
        { "cypress-inlay", { Field::Lattice, Motif::Feather } },
        { "ruby-crown", { Field::Facets, Motif::Crown } },
        { "gold-lattice", { Field::Lattice, Motif::Star } },
        { "kiani-regalia", { Field::Sunburst, Motif::Crown } },
    };
    return styles.value(architecture, { Field::None, Motif::Star });
}

QColor metal_shine(double x, double y, const QColor& body, int seed)
{
    const double streak = Grain::fbm(x * 0.02, y * 1.2, seed, 3);
    // The sweep repeats every 349 pixels of x + y: brightest at the top left corner, darkest near
    // 175, just short of the middle diagonal at 192, then bright again towards the bottom right.
    const double sweep = 0.5 + 0.5 * std::cos((x + y) * 0.018);
    QColor c = G::mix(G::darken(body, 0.22), G::lighten(body, 0.35), 0.25 + 0.5 * sweep);
    return G::mix(c, G::darken(body, 0.3), 0.35 * (streak - 0.4));
}

// Colour of the bare material at one pixel. The name is tested in order, and one that no test
// catches, porcelain among them, ends up with the plain glaze.
QColor ground_at(const DiceAppearance& look, const PremiumDesign& design, double x, double y, int seed)
{
    const QString& m = look.material;
    const QColor body = look.body;
    const double s = UNIT / 2;
    if (m == "wood")
        return G::at({ Grain::Kind::Wood, G::darken(body, 0.4), body, G::lighten(body, 0.28), seed, s }, x, y);
    if (m == "metal" || m == "copper" || m == "silver" || m == "gold" || m == "titanium")
        return metal_shine(x, y, body, seed);
    if (m == "stone" || m == "jade") {
        const bool dark = body.lightnessF() < 0.3;
        // On a dark body a darker vein would be lost, so it takes the design's metal; lighter
        // bodies use a deeper shade of themselves.
        const QColor vein = dark ? design.metal : G::darken(body, m == "jade" ? 0.35 : 0.3);
        return G::at({ Grain::Kind::Stone, vein, body, G::lighten(body, dark ? 0.12 : 0.3), seed, s }, x, y);
    }
    if (m == "crystal" || m == "glass" || m == "resin" || m == "lacquer")
        return G::at({ Grain::Kind::Glass, G::darken(body, 0.3), body, G::lighten(body, 0.45), seed, s }, x, y);
    if (m == "pearl") {
        const double band = std::sin((x * 0.7 + y) * 0.05 + 3 * Grain::fbm(x * 0.01, y * 0.01, seed, 3));
        // As band swings from -1 to 1, the share of pink goes from 0 to 0.6 and that of blue below
        // from 0.5 to 0, so the two tints trade places.
        QColor c = G::mix(body, QColor("#f7e4ef"), 0.3 + 0.3 * band);
        return G::mix(c, QColor("#e1f0f4"), 0.25 * (1 - band));
    }
    // Porcelain and ceramic: a glaze, thicker in places, with a fine craze.
    const double pool = Grain::fbm(x * 0.012, y * 0.012, seed, 4);
    QColor c = G::mix(G::darken(body, 0.08), G::lighten(body, 0.2), pool);
    if (m == "ceramic") {
        // The power of 40 leaves hairlines where the sine crosses zero: at 0 the craze is 1, at
        // 0.05 already about 0.13. The noise inside the sine bends the lines.
        const double craze = std::pow(1 - std::abs(std::sin(x * 0.05 + 6 * Grain::fbm(x * 0.02, y * 0.02, seed + 5, 3))), 40);
        c = G::mix(c, G::darken(body, 0.35), 0.35 * craze);
    }
    return c;
}

// Corners of a frame that reaches r units from the centre, clockwise from the top left. The first
// point is not repeated at the end, so callers wrap the index or close the path.
QPolygonF frame_outline(const QString& frame, double r)
{
    QPolygonF points;
    if (frame == "stepped") {
        // At r = 19.3 the corner is cut back 4.25 units along each side and steps in by 1.93,
        // giving five points a corner and 20 in all.
        const double c = 0.22 * r, a = 0.1 * r;
        const double xy[][2] = { { -r + c, -r }, { r - c, -r }, { r - c, -r + a }, { r - a, -r + a }, { r - a, -r + c }, { r, -r + c },
            { r, r - c }, { r - a, r - c }, { r - a, r - a }, { r - c, r - a }, { r - c, r }, { -r + c, r }, { -r + c, r - a },
            { -r + a, r - a }, { -r + a, r - c }, { -r, r - c }, { -r, -r + c }, { -r + a, -r + c }, { -r + a, -r + a },
            { -r + c, -r + a } };
        for (const auto& p : xy)
            points << QPointF(p[0], p[1]);
        return points;
    }
    // Names other than octagon and stepped get the small cut. At r = 19.3 that is 1.93 units,
    // against 4.63 for the octagon.
    const double k = (frame == "octagon" ? 0.24 : 0.1) * r;
    points << QPointF(-r + k, -r) << QPointF(r - k, -r) << QPointF(r, -r + k) << QPointF(r, r - k) << QPointF(r - k, r)
           << QPointF(-r + k, r) << QPointF(-r, r - k) << QPointF(-r, -r + k);
    return points;
}

QPainterPath frame_path(const QString& frame, double r)
{
    QPainterPath path;
    if (frame == "scallop") {
        // Shallow arcs between the corners.
        const QPolygonF corners = frame_outline("chamfer", r);
        path.moveTo(corners[0]);
        for (int i = 0; i < corners.size(); ++i) {
            const QPointF a = corners[i], b = corners[(i + 1) % corners.size()];
            const QPointF mid = (a + b) / 2;
            const QPointF inward = -mid / std::hypot(mid.x(), mid.y());
            // Only the long sides bend: at r = 19.3 they measure 34.7 units and the corner cuts
            // 2.7, so comparing with r tells them apart. The curve goes half way to its control
            // point, so 2.2 gives a dip of 1.1 at mid-side, whatever r is. A cut has its control
            // on the chord and stays straight.
            path.quadTo(mid + inward * (QLineF(a, b).length() > r ? 2.2 : 0.0), b);
        }
        path.closeSubpath();
        return path;
    }
    path.addPolygon(frame_outline(frame, r));
    path.closeSubpath();
    return path;
}

// Strokes the path twice: a wider dark line shifted down and right as shadow, then the metal over
// it. The gradient spans the whole face, not the path, so frames of different sizes catch the
// light alike. Pen and brush stay changed afterwards.
void metal_line(QPainter& p, const QPainterPath& path, const QColor& metal, double width)
{
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(G::at_alpha(G::darken(metal, 0.6), 0.75), width + 0.7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path.translated(0.25, 0.35));
    QLinearGradient lit(QPointF(-24, -24), QPointF(24, 24));
    lit.setColorAt(0, G::lighten(metal, 0.55));
    lit.setColorAt(0.5, metal);
    lit.setColorAt(1, G::darken(metal, 0.35));
    p.setPen(QPen(QBrush(lit), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path);
}

void paint_field(QPainter& p, Field field, const DiceAppearance& look, const PremiumDesign& design, const QPainterPath& inside)
{
    const QColor ink = look.body.lightnessF() > 0.55 ? G::darken(design.metal, 0.1) : G::lighten(design.metal, 0.1);
    p.save();
    // Several patterns run past the frame and rely on this clip; the restore at the end lifts it
    // for the layers that follow.
    p.setClipPath(inside);
    switch (field) {
    case Field::None:
        break;
    case Field::Rosette:
    case Field::Petals: {
        const int count = field == Field::Petals ? 8 : 12;
        for (int k = 0; k < count; ++k) {
            p.save();
            // The extra half step puts gaps, not petals, on the axes: with 8 petals the first
            // stands at 22.5 degrees, with 12 at 15.
            p.rotate(k * 360.0 / count + 360.0 / count / 2);
            QPainterPath petal;
            petal.moveTo(0, -4);
            petal.cubicTo(QPointF(5, -9), QPointF(4, -15), QPointF(0, -18));
            petal.cubicTo(QPointF(-4, -15), QPointF(-5, -9), QPointF(0, -4));
            p.setPen(QPen(G::at_alpha(ink, 0.55), 0.5));
            p.setBrush(G::at_alpha(ink, field == Field::Petals ? 0.42 : 0.16));
            p.drawPath(petal);
            p.restore();
        }
        p.setPen(QPen(G::at_alpha(ink, 0.45), 0.5));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(0, 0), 4, 4);
        break;
    }
    case Field::Sunburst:
        for (int k = 0; k < 24; ++k) {
            // A ray starts every 15 degrees and is 7.5 wide, so bare ground shows between. Its
            // length of 30 passes the farthest corner of the clip, at most 24.4 units out.
            const double a0 = k * M_PI / 12, a1 = a0 + M_PI / 24;
            QPainterPath ray;
            ray.moveTo(0, 0);
            ray.lineTo(std::cos(a0) * 30, std::sin(a0) * 30);
            ray.lineTo(std::cos(a1) * 30, std::sin(a1) * 30);
            ray.closeSubpath();
            p.setPen(Qt::NoPen);
            p.setBrush(G::at_alpha(ink, k % 2 == 0 ? 0.3 : 0.1));
            p.drawPath(ray);
        }
        p.setPen(QPen(G::at_alpha(ink, 0.6), 0.5));
        p.setBrush(Qt::NoBrush);
        p.drawPath(Ornament::star(QPointF(0, 0), 16, 7.5, 5.5));
        break;
    case Field::Lattice:
        p.setPen(QPen(G::at_alpha(ink, 0.4), 0.55));
        for (double t = -48; t <= 48; t += 5.35) {
            p.drawLine(QPointF(t - 30, -30), QPointF(t + 30, 30));
            p.drawLine(QPointF(t + 30, -30), QPointF(t - 30, 30));
        }
        for (double x = -48; x <= 48; x += 5.35)
            for (double y = -48; y <= 48; y += 10.7) {
                p.setPen(Qt::NoPen);
                p.setBrush(G::at_alpha(ink, 0.5));
                // Every other column drops by half the 10.7 pitch. Left of the centre the
                // remainder is -1, not 1, but still counts as true, so the stagger carries on.
                p.drawEllipse(QPointF(x, y + (int(std::round(x / 5.35)) % 2 ? 5.35 : 0)), 0.55, 0.55);
            }
        break;
    case Field::Mosaic:
        for (int i = -6; i < 6; ++i)
            for (int j = -6; j < 6; ++j) {
                // The hash is keyed on the tile and a fixed number, not on the die, so each mosaic
                // has the same layout of light and dark tiles.
                const double h = Grain::hash(i, j, 77);
                const QColor tile = h < 0.33 ? G::lighten(look.body, 0.25) : h < 0.66 ? look.body : G::darken(look.body, 0.2);
                p.setPen(Qt::NoPen);
                p.setBrush(G::at_alpha(tile, 0.85));
                p.drawRoundedRect(QRectF(i * 4 + 0.35, j * 4 + 0.35, 3.3, 3.3), 0.6, 0.6);
            }
        Ornament::motif(p, Motif::Star, QPointF(0, 0), 15, G::at_alpha(design.metal, 0.3), QColor(0, 0, 0, 0));
        break;
    case Field::Facets: {
        // Corners at 19.5 lie outside the clip at 18.1, so the wedges fill the field to its edge.
        // There are 8 or 20 of them, an even count, so light and dark still alternate where the
        // last meets the first.
        const QPolygonF corners = frame_outline(design.frame, 19.5);
        for (int i = 0; i < corners.size(); ++i) {
            QPainterPath facet;
            facet.moveTo(0, 0);
            facet.lineTo(corners[i]);
            facet.lineTo(corners[(i + 1) % corners.size()]);
            facet.closeSubpath();
            p.setPen(QPen(G::at_alpha(QColor(255, 255, 255), 0.25), 0.35));
            p.setBrush(i % 2 == 0 ? QColor(255, 255, 255, 40) : QColor(0, 0, 0, 30));
            p.drawPath(facet);
        }
        break;
    }
    case Field::Veins: {
        p.setBrush(Qt::NoBrush);
        for (int k = 0; k < 3; ++k) {
            QPainterPath vein;
            vein.moveTo(-26, -14 + 12 * k);
            vein.cubicTo(QPointF(-10, -22 + 14 * k), QPointF(6, -2 + 9 * k), QPointF(26, -18 + 15 * k));
            p.setPen(QPen(G::at_alpha(design.metal, 0.5 - 0.12 * k), 0.5 + 0.2 * (2 - k)));
            p.drawPath(vein);
        }
        break;
    }
    case Field::Cabochon: {
        QRadialGradient glow(QPointF(-3, -4), 22);
        glow.setColorAt(0, QColor(255, 246, 210, 120));
        glow.setColorAt(0.6, QColor(255, 230, 160, 20));
        glow.setColorAt(1, QColor(0, 0, 0, 50));
        p.fillRect(QRectF(-24, -24, 48, 48), glow);
        break;
    }
    case Field::Steps:
        p.setBrush(Qt::NoBrush);
        for (int k = 0; k < 3; ++k) {
            const double r = 16.5 - 4.2 * k;
            p.setPen(QPen(G::at_alpha(ink, 0.32 - 0.07 * k), 0.55));
            p.drawPath(frame_path(design.frame, r));
        }
        break;
    case Field::Curls:
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(G::at_alpha(ink, 0.5), 0.5));
        for (int k = 0; k < 8; ++k) {
            p.save();
            p.rotate(k * 45);
            QPainterPath curl;
            curl.moveTo(0, -17);
            curl.cubicTo(QPointF(4, -17), QPointF(5, -13), QPointF(2, -12));
            curl.cubicTo(QPointF(0, -11.5), QPointF(-0.5, -13.5), QPointF(1, -14));
            p.drawPath(curl);
            p.restore();
        }
        break;
    }
    p.restore();
}

// Extra work for four architectures; others are left as they are. It is drawn over the metal
// lines, so it has to come after them.
void frame_details(QPainter& p, const QString& architecture, const PremiumDesign& design, double r)
{
    if (architecture == "riveted-copper") {
        const QPolygonF corners = frame_outline(design.frame, r);
        for (int i = 0; i < corners.size(); ++i) {
            const QPointF a = corners[i], b = corners[(i + 1) % corners.size()];
            // Sides longer than r take four studs, at 1/8, 3/8, 5/8 and 7/8 of their length, and
            // short ones a single stud in the middle, so none lands on a corner.
            const int steps = QLineF(a, b).length() > r ? 4 : 1;
            for (int k = 0; k < steps; ++k)
                Ornament::stud(p, a + (b - a) * ((k + 0.5) / steps), 0.9, design.metal);
        }
    } else if (architecture == "silversmith-rope") {
        QPainterPath rope = frame_path(design.frame, r);
        QPen twist(G::at_alpha(G::darken(design.metal, 0.55), 0.8), 0.6);
        // Dash lengths count in pen widths of 0.6: 0.72 units on and 0.96 off, before the default
        // square caps lengthen each dash by 0.3 at both ends.
        twist.setDashPattern({ 1.2, 1.6 });
        p.setPen(twist);
        p.setBrush(Qt::NoBrush);
        p.drawPath(rope);
    } else if (architecture == "marble-laurel") {
        for (int k = 0; k < 28; ++k) {
            const double a = k * 2 * M_PI / 28;
            const QPointF at(std::cos(a) * (r - 2.6), std::sin(a) * (r - 2.6));
            p.save();
            p.translate(at);
            // Turning by the angle lays the leaf along the ring; the extra 30 degrees tips it to
            // alternate sides, and 28 being even, the alternation closes.
            p.rotate(a * 180 / M_PI + (k % 2 ? 30 : -30));
            QPainterPath leaf;
            leaf.moveTo(0, -1.8);
            leaf.quadTo(0.9, 0, 0, 1.8);
            leaf.quadTo(-0.9, 0, 0, -1.8);
            p.setPen(Qt::NoPen);
            p.setBrush(G::at_alpha(design.metal, 0.75));
            p.drawPath(leaf);
            p.restore();
        }
    } else if (architecture == "jade-claws") {
        for (int sx : { -1, 1 })
            for (int sy : { -1, 1 }) {
                QPainterPath claw;
                claw.moveTo(sx * (r - 1), sy * (r - 7));
                claw.quadTo(QPointF(sx * (r - 1), sy * (r - 1)), QPointF(sx * (r - 7), sy * (r - 1)));
                p.setPen(QPen(design.metal, 1.1, Qt::SolidLine, Qt::RoundCap));
                p.setBrush(Qt::NoBrush);
                p.drawPath(claw);
            }
    }
}
}

QImage CollectionDice::face(const QString& id)
{
    if (!CollectionArt::DICE.contains(id))
        return {};
    const DiceAppearance look = Materials::dice(id);
    const PremiumDesign design = PremiumDesign::premium_design(id);
    const Style style = style_of(design.architecture);
    // The seed depends on the die's place in the list: the third gets 2 * 13 + 5 = 31. Reordering
    // the list changes the grain of the dice that move.
    const int seed = int(CollectionArt::DICE.indexOf(id)) * 13 + 5;
    QImage image(SIDE, SIDE, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < SIDE; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < SIDE; ++x)
            row[x] = ground_at(look, design, x + 0.5, y + 0.5, seed).rgba();
    }
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(SIDE / 2.0, SIDE / 2.0);
    p.scale(UNIT, UNIT);
    // Light from the upper left over the whole face.
    QRadialGradient light(QPointF(-10, -12), 40);
    // The white fades out 24 units from the light. The shade is full at 40, and the far corner
    // lies beyond that, 49.5 away.
    light.setColorAt(0, QColor(255, 255, 255, 46));
    light.setColorAt(0.6, QColor(255, 255, 255, 0));
    light.setColorAt(1, QColor(0, 0, 0, 44));
    p.fillRect(QRectF(-24, -24, 48, 48), light);
    const double r = 19.3;
    const QPainterPath outer = frame_path(design.frame, r);
    // The clip at 18.1 falls between the two lines drawn later at 19.3 and 17.0: the field passes
    // under the inner line and stops short of the outer one.
    paint_field(p, style.field, look, design, frame_path(design.frame, r - 1.2));
    // The margin outside the frame is a shade deeper, as if the panel were raised.
    QPainterPath margin;
    margin.addRect(QRectF(-24, -24, 48, 48));
    margin = margin.subtracted(outer);
    p.fillPath(margin, QColor(0, 0, 0, 26));
    metal_line(p, outer, design.metal, 1.25);
    metal_line(p, frame_path(design.frame, r - 2.3), design.metal, 0.45);
    frame_details(p, design.architecture, design, r);
    for (int sx : { -1, 1 })
        for (int sy : { -1, 1 })
            Ornament::motif(p, style.corner, QPointF(sx * 20.7, sy * 20.7), 2.0, design.metal, G::darken(design.metal, 0.55));
    p.end();
    return image.convertToFormat(QImage::Format_RGB32);
}
