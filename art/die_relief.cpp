/*
 * Draws the metalwork and gem pips of premium die faces as stacked polygons and lines on a relief
 * canvas, where later shapes cover earlier ones. draw_premium_face() lays the frame first, then
 * either crafted_perimeter() supplies the whole edge decoration or the scallop, corner and side
 * ornaments are added in turn. Side work is written once for the edge at y = -e and rotated to the
 * other three, while corner work is mirrored by sign. Distances are measured from the face centre,
 * with e as the half-size of the ornamented area.
 */
#include "art/die_relief.h"

#include "art/art_color.h"
#include "art/relief_canvas.h"

#include <cmath>

namespace {
using Points = std::vector<QPointF>;

// QColor ignores the alpha byte of a QRgb, so the six-digit values used here come out opaque.
QColor hex(QRgb rgb) { return QColor(rgb); }
QColor alpha(const QColor& c, double a) { return ArtColor::at_alpha(c, a); }
QColor dark(const QColor& c, double k) { return ArtColor::darken(c, k); }
QColor light(const QColor& c, double k) { return ArtColor::lighten(c, k); }

// relief_line() strokes an open path, so an outline needs its first point again at the end. Empty
// input stays empty.
Points closed(Points points)
{
    if (!points.empty())
        points.push_back(points.front());
    return points;
}

// Mirrors by sign and does not rotate, so the two corners with unlike signs get the points in
// reverse winding.
Points at_corner(const Points& points, double sx, double sy)
{
    Points out;
    out.reserve(points.size());
    for (const QPointF& p : points)
        out.emplace_back(sx * p.x(), sy * p.y());
    return out;
}

// Corner work is given for the (+, +) corner and repeated at all four.
template<class Fn>
void each_corner(Fn&& fn)
{
    for (double sx : {-1.0, 1.0})
        for (double sy : {-1.0, 1.0})
            fn(sx, sy);
}

void corner_polygon(ReliefCanvas& canvas, const Points& points, const QColor& colour)
{
    each_corner([&](double sx, double sy) { canvas.relief_polygon(at_corner(points, sx, sy), colour); });
}

void corner_line(ReliefCanvas& canvas, const Points& points, const QColor& colour, double width)
{
    each_corner([&](double sx, double sy) { canvas.relief_line(at_corner(points, sx, sy), colour, width); });
}

// Expects the shape at the y = -e edge; side 0 leaves it there and each further side adds a
// quarter turn.
void side_polygon(ReliefCanvas& canvas, const Points& points, const QColor& colour)
{
    for (int side = 0; side < 4; ++side)
        canvas.relief_polygon(DieRelief::relief_rotate(points, side), colour);
}

void side_line(ReliefCanvas& canvas, const Points& points, const QColor& colour, double width)
{
    for (int side = 0; side < 4; ++side)
        canvas.relief_line(DieRelief::relief_rotate(points, side), colour, width);
}

bool one_of(const QString& value, std::initializer_list<const char*> names)
{
    for (const char* name : names)
        if (value == QLatin1String(name))
            return true;
    return false;
}

// Spreads points evenly round the centre, starting at +x. Equal radii give a near-circle; unequal
// ones give a star with count / 2 tips, so count should be even for the radii to alternate across
// the seam.
Points ring(QPointF centre, int count, double radius_even, double radius_odd)
{
    Points points;
    for (int i = 0; i < count; ++i) {
        const double a = 2.0 * M_PI * i / count;
        const double r = i % 2 == 0 ? radius_even : radius_odd;
        points.push_back(centre + QPointF(std::cos(a), std::sin(a)) * r);
    }
    return points;
}
}

// Returns an open outline of half-size R. "stepped" notches each corner with five points; any
// other name yields an eight-point outline with cut corners. At R = 20 the cut is 4.8 for
// "octagon" and 2 for the rest, "scallop" included, whose waves are drawn separately.
std::vector<QPointF> DieRelief::relief_frame(double R, const QString& frame)
{
    if (frame == QLatin1String("stepped")) {
        const double c = 0.22 * R;
        const double a = 0.1 * R;
        return {{-R + c, -R}, {R - c, -R}, {R - c, -R + a}, {R - a, -R + a}, {R - a, -R + c}, {R, -R + c},
            {R, R - c}, {R - a, R - c}, {R - a, R - a}, {R - c, R - a}, {R - c, R}, {-R + c, R},
            {-R + c, R - a}, {-R + a, R - a}, {-R + a, R - c}, {-R, R - c}, {-R, -R + c}, {-R + a, -R + c},
            {-R + a, -R + a}, {-R + c, -R + a}};
    }
    const double k = (frame == QLatin1String("octagon") ? 0.24 : 0.1) * R;
    return {{-R + k, -R}, {R - k, -R}, {R, -R + k}, {R, R - k}, {R - k, R}, {-R + k, R}, {-R, R - k}, {-R, -R + k}};
}

// Each turn maps (x, y) to (-y, x), so (0, -e) goes to (e, 0), (0, e) and (-e, 0) for sides 1 to
// 3. Swapping coordinates adds no rounding, and the double modulo accepts negative sides: -1
// becomes 3.
std::vector<QPointF> DieRelief::relief_rotate(const std::vector<QPointF>& points, int side)
{
    Points out = points;
    for (int turn = 0; turn < ((side % 4) + 4) % 4; ++turn)
        for (QPointF& p : out)
            p = QPointF(-p.y(), p.x());
    return out;
}

std::vector<QPointF> DieRelief::gem_shape(QPointF centre, double r, const QString& shape, double shift)
{
    // Sixteen points stand for a round gem and serve for any unlisted shape name. draw_gem_pip()
    // recognises a round gem by this count, so the two must change together.
    int k = 16;
    if (shape == QLatin1String("diamond") || shape == QLatin1String("square"))
        k = 4;
    else if (shape == QLatin1String("octagon"))
        k = 8;
    else if (shape == QLatin1String("hexagon"))
        k = 6;
    // Starting at 45 degrees puts the square's sides parallel to the axes; the diamond starts at 0
    // and stands on a corner.
    const double a0 = shape == QLatin1String("square") ? M_PI / 4.0 : 0.0;
    Points points;
    points.reserve(size_t(k));
    for (int i = 0; i < k; ++i) {
        const double a = a0 + 2.0 * M_PI * i / k;
        points.emplace_back(centre.x() + r * std::cos(a), centre.y() + r * std::sin(a) + shift);
    }
    return points;
}

// Stacks the pip from the largest shape down: a dark rim at r + 0.56, bright metal at r + 0.21 and
// the gem at r - 0.39, so each layer leaves a thin ring of the one below. The gem then gets either
// a round highlight or cut facets.
void DieRelief::draw_gem_pip(ReliefCanvas& canvas, QPointF centre, double r, const PremiumDesign& design)
{
    const QString& shape = design.pip_shape;
    canvas.relief_polygon(gem_shape(centre, r + 0.56, shape), dark(design.metal, 0.6));
    canvas.relief_polygon(gem_shape(centre, r + 0.21, shape), light(design.metal, 0.17));
    const Points outer = gem_shape(centre, r - 0.39, shape, -0.18);
    canvas.relief_polygon(outer, dark(design.gem, 0.24));
    // Round gems take a smaller light disc and a short bent glint, and skip the facets.
    if (outer.size() == 16) {
        canvas.relief_polygon(gem_shape(centre, 0.74 * (r - 0.39), shape, -0.46), light(design.gem, 0.14));
        canvas.relief_line({centre + QPointF(-0.45 * r, -0.4 * r), centre + QPointF(-0.1 * r, -0.65 * r),
                               centre + QPointF(0.25 * r, -0.5 * r)},
            light(design.gem, 0.55), 0.46);
        return;
    }
    // Repeats the -0.18 shift given to the outer outline, so that the half-size inner outline
    // stays concentric with it.
    const QPointF pivot(centre.x(), centre.y() - 0.18);
    Points inner;
    for (const QPointF& p : outer)
        inner.push_back(pivot + (p - pivot) * 0.5);
    const int count = int(outer.size());
    for (int i = 0; i < count; ++i) {
        const int next = (i + 1) % count;
        // The first half of the facets is light and the rest dark. A diamond has its points at 0,
        // 90, 180 and 270 degrees, so facets 0 and 1, on the +y side, are light.
        canvas.relief_polygon({outer[size_t(i)], outer[size_t(next)], inner[size_t(next)], inner[size_t(i)]},
            i < count / 2 ? light(design.gem, 0.38) : dark(design.gem, 0.24));
    }
    canvas.relief_polygon(inner, light(design.gem, 0.1));
    // Lays a bright triangle over part of the last facet, which is dark, so it has to be drawn
    // after the loop.
    canvas.relief_polygon({outer.back(), inner.back(), outer.front()}, light(design.gem, 0.67));
}

// Draws nothing for a classic design. The frame is a faint fill under three strokes that get
// thinner as they move inwards: 1.7 wide at e, 0.78 at e - 0.39 and 0.4 at e - 1.27.
void DieRelief::draw_premium_face(ReliefCanvas& canvas, const PremiumDesign& design, const Look& look)
{
    if (design.is_classic())
        return;
    const double e = ornament_half(look.bevel);
    const QColor& metal = design.metal;
    canvas.relief_polygon(relief_frame(e, design.frame), alpha(dark(look.body, 0.12), 0.2));
    canvas.relief_line(closed(relief_frame(e, design.frame)), dark(metal, 0.6), 1.7);
    canvas.relief_line(closed(relief_frame(e - 0.39, design.frame)), metal, 0.78);
    canvas.relief_line(closed(relief_frame(e - 1.27, design.frame)), alpha(light(metal, 0.45), 0.75), 0.4);
    // A crafted perimeter replaces all the ornaments below, and since it returns here it is also
    // drawn in full while the die rolls.
    if (crafted_perimeter(canvas, design.architecture, e))
        return;
    if (design.frame == QLatin1String("scallop"))
        draw_scallops(canvas, metal, e);
    draw_corner_ornaments(canvas, design, look, e);
    // Side ornaments are left out for the first 0.94 of a running roll; frame and corners stay
    // visible throughout.
    if (look.running && look.progress < 0.94)
        return;
    draw_side_ornaments(canvas, design, look, e);
}

// Puts three waves on each side, centred at -0.52e, 0 and 0.52e. Each is 0.38e wide, which leaves
// gaps of 0.14e. The inward offsets are fixed lengths and do not scale with e.
void DieRelief::draw_scallops(ReliefCanvas& canvas, const QColor& metal, double e)
{
    for (int side = 0; side < 4; ++side) {
        for (int n = -1; n <= 1; ++n) {
            const double x0 = 0.52 * e * n;
            const Points wave = {{x0 - 0.19 * e, -e + 1.9}, {x0 - 0.09 * e, -e + 2.82}, {x0, -e + 1.41},
                {x0 + 0.09 * e, -e + 2.82}, {x0 + 0.19 * e, -e + 1.9}};
            canvas.relief_line(relief_rotate(wave, side), alpha(metal, 0.88), 0.6);
        }
    }
}

// Chooses one of five corner styles by architecture name, the last serving every name not listed.
// Each shape is given for the (+, +) corner, running from c = 0.7e on one edge to the same
// distance on the other. Insets such as e - 1.4 are fixed lengths, so the metal keeps its
// thickness when e changes.
void DieRelief::draw_corner_ornaments(ReliefCanvas& canvas, const PremiumDesign& design, const Look& look, double e)
{
    const QString& a = design.architecture;
    const QColor& metal = design.metal;
    const double c = 0.7 * e;
    if (one_of(a, {"cutglass-prism", "rose-cut"})) {
        corner_polygon(canvas, {{c, e - 0.7}, {e - 0.7, c}, {e - 2.1, e - 2.1}}, alpha(light(metal, 0.3), 0.7));
        corner_polygon(canvas, {{c, e - 0.7}, {e - 2.1, e - 2.1}, {c, c}}, alpha(look.edge, 0.55));
    } else if (one_of(a, {"jade-claws", "onyx-gold", "ruby-crown", "kiani-regalia"})) {
        corner_polygon(canvas,
            {{c - 0.7, e - 1.4}, {c + 0.7, e - 2.1}, {e - 2.1, c + 0.7}, {e - 1.4, c - 0.7}, {e, 0.82 * e}, {0.82 * e, e}},
            dark(metal, 0.42));
        corner_line(canvas, {{c, e - 1.4}, {e - 2.1, e - 2.1}, {e - 1.4, c}}, metal, 1.16);
        corner_line(canvas, {{c + 1.4, e - 0.7}, {e - 0.7, c + 1.4}}, light(metal, 0.45), 0.42);
        // An extra coloured facet for this one name, laid over the shared claw. It sits on the arm
        // along the y edge only, so it has no twin on the other arm.
        if (a == QLatin1String("kiani-regalia"))
            corner_polygon(canvas, {{c - 0.7, e - 1.4}, {c + 1.4, e - 2.8}, {c + 2.1, e - 0.7}}, hex(0xbd355b));
    } else if (one_of(a, {"cobalt-petal", "mosaic-star", "glazed-sun", "pearl-shell"})) {
        const double p = e - 2.6;
        // The first point is repeated at the end to close the small kite.
        corner_line(canvas, {{p - 2.1, p}, {p, p - 2.1}, {p + 0.7, p}, {p, p + 0.7}, {p - 2.1, p}}, metal, 0.78);
        corner_line(canvas, {{p - 2.1, p - 2.1}, {p - 0.7, p - 0.7}, {p - 2.1, p + 0.7}}, alpha(metal, 0.86), 0.53);
    } else if (one_of(a, {"carved-rosette", "marble-laurel", "turquoise-filigree", "cypress-inlay"})) {
        corner_line(canvas, {{c - 1.4, e - 1.4}, {c + 0.7, e - 2.8}, {e - 2.8, c + 0.7}, {e - 1.4, c - 1.4}}, metal, 0.67);
        corner_line(canvas, {{c, e - 1.4}, {c + 0.7, e - 3.5}, {c + 2.1, e - 2.1}}, metal, 0.56);
        // The previous stroke with x and y exchanged, which keeps the corner symmetrical about its
        // diagonal; change both together.
        corner_line(canvas, {{e - 1.4, c}, {e - 3.5, c + 0.7}, {e - 2.1, c + 2.1}}, metal, 0.56);
    } else {
        corner_polygon(canvas, {{c - 0.7, e - 1.4}, {e - 1.4, c - 0.7}, {e - 1.4, e - 1.4}}, dark(metal, 0.38));
        corner_line(canvas, {{c, e - 1.4}, {e - 1.4, e - 1.4}, {e - 1.4, c}}, metal, 0.92);
    }
}

// Adds one motif per side, chosen by architecture name; names without a branch, such as
// "marble-laurel" and "cutglass-prism", get none. In -e + d, d is the distance inwards from the
// edge. Motifs with plain x values keep their width at any e, while those with multiples of e
// stretch with the face.
void DieRelief::draw_side_ornaments(ReliefCanvas& canvas, const PremiumDesign& design, const Look& look, double e)
{
    const QString& a = design.architecture;
    const QColor& metal = design.metal;
    if (a == QLatin1String("gold-lattice")) {
        // Each chevron is 3.5 wide and the pitch is 3.5, so one starts where the last ended: n = 0
        // runs from -1.4 to 2.1 and n = 1 begins at 2.1. The five together form an unbroken zigzag
        // from -8.4 to 9.1.
        for (int side = 0; side < 4; ++side)
            for (int n = -2; n <= 2; ++n)
                canvas.relief_line(relief_rotate({{3.5 * n - 1.4, -e + 0.7}, {3.5 * n + 0.7, -e + 2.1}, {3.5 * n + 2.1, -e + 0.7}}, side),
                    alpha(metal, 0.8), 0.5);
    } else if (one_of(a, {"cobalt-petal", "cypress-inlay", "turquoise-filigree", "kiani-regalia"})) {
        side_line(canvas, {{-4.9, -e + 0.7}, {-2.8, -e + 2.1}, {0, -e + 0.7}, {2.8, -e + 2.1}, {4.9, -e + 0.7}},
            alpha(metal, 0.9), 0.6);
    } else if (one_of(a, {"amber-cabochon", "pearl-shell"})) {
        side_line(canvas,
            {{-0.52 * e, -e + 0.7}, {-0.26 * e, -e + 1.4}, {0, -e + 0.35}, {0.26 * e, -e + 1.4}, {0.52 * e, -e + 0.7}},
            alpha(light(metal, 0.3), 0.85), 0.82);
    } else if (a == QLatin1String("glazed-sun")) {
        // The outline touches its own closing edge at x = 0, so the fill shows as two triangles
        // side by side.
        side_polygon(canvas, {{-2.8, -e + 0.7}, {-1.4, -e + 2.8}, {0, -e + 0.7}, {1.4, -e + 2.8}, {2.8, -e + 0.7}},
            alpha(metal, 0.9));
    } else if (a == QLatin1String("mosaic-star")) {
        side_line(canvas, {{-3.5, -e + 0.7}, {-1.4, -e + 0.7}, {0, -e + 2.1}, {1.4, -e + 0.7}, {3.5, -e + 0.7}}, metal, 0.99);
    } else if (a == QLatin1String("onyx-gold")) {
        side_line(canvas, {{-4.2, -e + 0.7}, {-2.1, -e + 0.7}, {0, -e + 2.33}, {2.1, -e + 0.7}, {4.2, -e + 0.7}}, metal, 0.92);
    } else if (a == QLatin1String("ruby-crown")) {
        side_polygon(canvas,
            {{-3.5, -e + 0.56}, {-3.5, -e + 2.47}, {-1.77, -e + 1.41}, {0, -e + 3.25}, {1.77, -e + 1.41},
                {3.5, -e + 2.47}, {3.5, -e + 0.56}},
            alpha(metal, 0.98));
    } else if (a == QLatin1String("rose-cut")) {
        side_polygon(canvas, {{-0.44 * e, -e + 0.35}, {0, -e + 2.8}, {0.44 * e, -e + 0.35}}, alpha(light(metal, 0.42), 0.8));
    } else if (a == QLatin1String("jade-claws")) {
        side_line(canvas, {{-0.45 * e, -e + 1.41}, {0.45 * e, -e + 1.41}}, light(metal, 0.5), 0.32);
    } else if (a == QLatin1String("carved-rosette")) {
        side_line(canvas,
            {{-3.5, -e + 0.7}, {-2.1, -e + 2.1}, {-0.7, -e + 0.7}, {0.7, -e + 2.1}, {2.1, -e + 0.7}, {3.5, -e + 2.1}},
            ArtColor::mix(metal, look.edge, 0.6), 0.78);
    }
}

// Returns true once it has drawn the complete edge decoration for one of four architectures, and
// false, with nothing drawn, for any other name. Positions here are fractions of e, so the
// patterns scale with the face, but stroke widths stay fixed.
bool DieRelief::crafted_perimeter(ReliefCanvas& canvas, const QString& architecture, double e)
{
    if (architecture == QLatin1String("marquetry-diamond")) {
        for (int side = 0; side < 4; ++side) {
            canvas.relief_polygon(relief_rotate({{-0.62 * e, -e}, {0.62 * e, -e}, {0.62 * e, -0.81 * e}, {-0.62 * e, -0.81 * e}}, side),
                hex(0x4d2c19));
            canvas.relief_line(relief_rotate({{-0.62 * e, -0.82 * e}, {0.62 * e, -0.82 * e}}, side), hex(0xedcf93), 0.45);
            // Three diamonds at a pitch of 0.36e. Their centre line, -0.905e, is the middle of the
            // band from -e to -0.81e, and the outermost tips at 0.45e stay within its 0.62e ends.
            for (int n = -1; n <= 1; ++n) {
                const double x0 = 0.36 * e * n;
                canvas.relief_polygon(relief_rotate({{x0 - 0.09 * e, -0.905 * e}, {x0, -0.985 * e}, {x0 + 0.09 * e, -0.905 * e},
                                                        {x0, -0.825 * e}},
                                          side),
                    hex(0xf0d6a3));
            }
        }
        corner_polygon(canvas, {{0.73 * e, 0.97 * e}, {0.97 * e, 0.73 * e}, {0.97 * e, 0.97 * e}}, hex(0x50311c));
        corner_line(canvas, {{0.76 * e, 0.95 * e}, {0.95 * e, 0.76 * e}}, hex(0xecc991), 0.71);
        return true;
    }
    if (architecture == QLatin1String("riveted-copper")) {
        // Finishes one corner's whole stack before the next: dark plate, lighter inset, bright
        // edge, rivet head, then the slot across the head. The slot spans 0.84e plus or minus
        // 0.037e, half the head's radius.
        each_corner([&](double sx, double sy) {
            auto at = [&](const Points& points) { return at_corner(points, sx, sy); };
            canvas.relief_polygon(at({{0.58 * e, e}, {e, 0.58 * e}, {e, e}}), hex(0x6d3927));
            canvas.relief_polygon(at({{0.64 * e, 0.97 * e}, {0.97 * e, 0.64 * e}, {0.97 * e, 0.97 * e}}), hex(0xedb38e));
            canvas.relief_line(at({{0.62 * e, 0.98 * e}, {0.98 * e, 0.62 * e}}), hex(0xffd9b4), 0.78);
            canvas.relief_polygon(at(ring(QPointF(0.84 * e, 0.84 * e), 12, 0.074 * e, 0.074 * e)), hex(0xf0e8d8));
            canvas.relief_line(at({{0.803 * e, 0.84 * e}, {0.877 * e, 0.84 * e}}), hex(0x5b655e), 0.56);
        });
        return true;
    }
    if (architecture == QLatin1String("silversmith-rope")) {
        for (int side = 0; side < 4; ++side) {
            canvas.relief_line(relief_rotate({{-0.78 * e, -0.945 * e}, {0.78 * e, -0.945 * e}}, side), hex(0x425467), 2.3);
            canvas.relief_line(relief_rotate({{-0.78 * e, -0.81 * e}, {0.78 * e, -0.81 * e}}, side), hex(0xfbfdff), 0.85);
            Points first, second, shine;
            // Eleven points at steps of 0.156e run from -0.78e to 0.78e. The two strands zigzag in
            // opposite phase between -0.99e and -0.9e, so they cross between points and look
            // twisted.
            for (int i = 0; i <= 10; ++i) {
                const double x = -0.78 * e + 0.156 * e * i;
                first.emplace_back(x, i % 2 == 0 ? -0.99 * e : -0.9 * e);
                second.emplace_back(x, i % 2 == 0 ? -0.9 * e : -0.99 * e);
                // Follows the first strand 0.21 nearer the edge, so that strand's point must be
                // added before this one.
                shine.emplace_back(x, first.back().y() - 0.21);
            }
            canvas.relief_line(relief_rotate(first, side), hex(0xeff8ff), 0.92);
            canvas.relief_line(relief_rotate(second, side), hex(0x94a6b6), 0.88);
            canvas.relief_line(relief_rotate(shine, side), Qt::white, 0.3);
        }
        return true;
    }
    if (architecture == QLatin1String("ancient-relief")) {
        for (int side = 0; side < 4; ++side) {
            canvas.relief_line(relief_rotate({{-0.63 * e, -0.96 * e}, {0.63 * e, -0.96 * e}}, side), hex(0x5b4b2a), 2.13);
            canvas.relief_line(relief_rotate({{-0.63 * e, -0.94 * e}, {0.63 * e, -0.94 * e}}, side), hex(0xe3ce8d), 0.78);
            // Three brackets per side, each 0.2e wide and open towards the edge, with gaps of
            // 0.16e between them.
            for (int n = -1; n <= 1; ++n) {
                const double x0 = 0.36 * e * n;
                canvas.relief_line(relief_rotate({{x0 - 0.1 * e, -0.98 * e}, {x0 - 0.1 * e, -0.84 * e},
                                                     {x0 + 0.1 * e, -0.84 * e}, {x0 + 0.1 * e, -0.98 * e}},
                                       side),
                    hex(0x806835), 0.71);
            }
        }
        each_corner([&](double sx, double sy) {
            auto at = [&](const Points& points) { return at_corner(points, sx, sy); };
            canvas.relief_polygon(at({{0.64 * e, 0.98 * e}, {0.98 * e, 0.64 * e}, {0.98 * e, 0.98 * e}}), hex(0x877139));
            // Sixteen points with alternating radii make an eight-pointed star; the short diagonal
            // stroke after it passes through the same centre.
            canvas.relief_polygon(at(ring(QPointF(0.81 * e, 0.81 * e), 16, 0.11 * e, 0.0605 * e)), hex(0xedce79));
            canvas.relief_line(at({{0.7704 * e, 0.7704 * e}, {0.8496 * e, 0.8496 * e}}), hex(0x8c6e30), 0.5);
        });
        return true;
    }
    return false;
}
