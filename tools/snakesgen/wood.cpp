/*
 * Paints wood-like textures pixel by pixel from seeded noise, so the same size always gives the
 * same picture. An integer hash feeds smooth lattice noise, which is summed over octaves and then
 * steers weighted blends between a few colours. Two of the public functions share one plank
 * painter with different palettes, plank counts and seeds, while the third lays striped, tiled
 * flooring on the same noise. No state is kept between calls, and within a pixel the blend order
 * matters because later layers tint earlier ones.
 */
#include "tools/snakesgen/generators.h"

#include <QColor>
#include <QPainter>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {
double hash2(int x, int y, int seed)
{
    // Unsigned arithmetic makes overflow wrap, and negative coordinates convert to well-defined
    // values.
    std::uint32_t h = std::uint32_t(x) * 374761393u + std::uint32_t(y) * 668265263u + std::uint32_t(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    // Keeps the low 24 bits, giving 0 to 1 with both ends included.
    return (h & 0xffffff) / double(0xffffff);
}

double value_noise(double x, double y, int seed)
{
    // Floor rather than truncation keeps fx and fy in 0 to 1 for negative coordinates too.
    const int ix = int(std::floor(x)), iy = int(std::floor(y));
    const double fx = x - ix, fy = y - iy;
    // Smoothstep weights have zero slope at both ends, which hides creases along lattice lines.
    const double sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const double a = hash2(ix, iy, seed), b = hash2(ix + 1, iy, seed);
    const double c = hash2(ix, iy + 1, seed), d = hash2(ix + 1, iy + 1, seed);
    return a + (b - a) * sx + (c - a) * sy + (a - b - c + d) * sx * sy;
}

double fbm(double x, double y, int seed, int octaves = 5)
{
    double sum = 0, amplitude = 0.5, norm = 0;
    for (int o = 0; o < octaves; ++o) {
        sum += amplitude * value_noise(x, y, seed + 17 * o);
        norm += amplitude;
        x *= 2.03;
        y *= 2.03;
        amplitude *= 0.5;
    }
    // Dividing by the summed amplitudes keeps the result in 0 to 1 for any positive octave count;
    // zero octaves would divide 0 by 0.
    return sum / norm;
}

struct Palette {
    QColor dark, mid, light;
};

QColor blend(const QColor& a, const QColor& b, double t)
{
    // Callers rely on this clamp: a negative weight leaves a unchanged, and one above 1 gives b.
    t = std::clamp(t, 0.0, 1.0);
    return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * t, a.greenF() + (b.greenF() - a.greenF()) * t,
        a.blueF() + (b.blueF() - a.blueF()) * t);
}

// Quarter-sawn planks running down the picture: growth rings bent by noise,
// fine fibres, a knot here and there and dark seams between the planks.
QImage planks(QSize size, const Palette& palette, int plank_count, int seed, double ring_density)
{
    QImage image(size, QImage::Format_RGB32);
    const double plank_width = double(size.width()) / plank_count;
    for (int y = 0; y < size.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            // The min keeps rounding at the right edge from producing an index past the last
            // plank.
            const int plank = std::min(plank_count - 1, int(x / plank_width));
            const double px = x - plank * plank_width;
            // Moves each plank to its own stretch of noise, so grain does not run on across a
            // seam.
            const double shift = hash2(plank, 0, seed) * 1000;
            const double warp = fbm(px * 0.006 + shift, y * 0.0016, seed + plank, 4);
            double rings = (px / plank_width) * ring_density + 6.0 * warp + 0.4 * std::sin(y * 0.004 + plank);
            const double knot_y = (0.2 + 0.6 * hash2(plank, 1, seed)) * size.height();
            const double knot_x = (0.25 + 0.5 * hash2(plank, 2, seed)) * plank_width;
            // Scaling y by 0.35 stretches the knot lengthwise: 100 pixels down count as only 35
            // across.
            const double kd = std::hypot((px - knot_x) * 1.0, (y - knot_y) * 0.35);
            // Adds up to three extra rings at the knot centre, which makes nearby ring lines bend
            // around it.
            rings += 3.0 * std::exp(-kd / 26.0);
            const double ring = rings - std::floor(rings);
            // Late wood is a narrow dark line, early wood a wide soft band.
            const double late = std::exp(-std::pow((ring - 0.82) / 0.07, 2));
            const double fibre = fbm(px * 1.4 + shift, y * 0.006, seed + 101, 3);
            const double streak = fbm(px * 0.05 + shift, y * 0.0025, seed + 55, 4);
            const double broad = fbm(px * 0.004 + shift, y * 0.0008, seed + 7, 3);
            // Subtracting 0.5 centres the noise terms on zero, so they lighten or darken around a
            // base of 0.45.
            const double tone = 0.45 + 0.5 * (broad - 0.5) + 0.35 * (streak - 0.5) + 0.12 * (hash2(plank, 3, seed) - 0.5);
            QColor colour = blend(palette.mid, palette.light, tone + 0.12 * ring);
            colour = blend(colour, palette.dark, 0.42 * late + 0.22 * (fibre - 0.45));
            colour = blend(colour, palette.dark, 0.6 * std::exp(-kd / 10.0));
            const double pore = value_noise(px * 0.7 + shift, y * 0.09, seed + 211);
            // Only noise peaks become pores, fading in from the threshold: 0.93 gives a weight of
            // 0.25, 1.0 gives 0.5.
            if (pore > 0.86)
                colour = blend(colour, palette.dark, 0.5 * (pore - 0.86) / 0.14);
            const double sheen = std::exp(-std::pow((px / plank_width - 0.35) / 0.22, 2));
            colour = blend(colour, palette.light, 0.07 * sheen);
            const double seam = std::min(px, plank_width - px);
            // Darkening falls from 0.75 at the plank edge to 0.375 at 1.1 pixels and nothing at
            // 2.2.
            if (seam < 2.2)
                colour = blend(colour, palette.dark.darker(160), 0.75 * (1 - seam / 2.2));
            row[x] = colour.rgb();
        }
    }
    return image;
}
}

QImage make_table_wood(QSize size)
{
    return planks(size, { QColor("#3d2414"), QColor("#8a5a34"), QColor("#c48f5a") }, 4, 281, 7.0);
}

QImage make_walnut_surface(QSize size)
{
    QImage image = planks(size, { QColor("#24140c"), QColor("#5a3621"), QColor("#8c5d38") }, 3, 31, 9.0);
    QPainter p(&image);
    QRadialGradient vignette(QPointF(size.width() / 2.0, size.height() / 2.0), size.height() * 0.75);
    // Clear out to 0.55 of the radius, about 0.41 of the height, then darkening outwards.
    vignette.setColorAt(0.55, QColor(0, 0, 0, 0));
    vignette.setColorAt(1.0, QColor(0, 0, 0, 90));
    p.fillRect(image.rect(), vignette);
    return image;
}

QImage make_exclusive_floor(int side)
{
    QImage image(side, side, QImage::Format_RGB32);
    // Ten cells fit between equal margins, as 2 * 0.108 + 10 * 0.0784 = 1.
    const double start = 0.108 * side, cell = 0.0784 * side;
    const QColor ivory("#efdcb4"), honey("#dcb57c"), edge("#b58954");
    for (int y = 0; y < side; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < side; ++x) {
            // Left of start the column is negative; floor keeps -1 distinct from 0, where
            // truncation would merge them into a wider stripe.
            const int column = int(std::floor((x - start) / cell));
            const bool light = ((column % 2) + 2) % 2 == 0;
            const double grain = fbm(x * 0.012, y * 0.004, 313, 5);
            const double fleck = fbm(x * 0.2, y * 0.05, 314, 2);
            QColor colour = light ? ivory : honey;
            colour = blend(colour, edge, 0.35 * (grain - 0.35) + 0.12 * (fleck - 0.5));
            // Adding 100 cells keeps the fmod argument positive in the margin; cx and cy then run
            // from -0.5 to 0.5 around the cell centre.
            const double cx = std::fmod(x - start + 100 * cell, cell) / cell - 0.5;
            const double cy = std::fmod(y - start + 100 * cell, cell) / cell - 0.5;
            // The eighth power confines shading to the cell rim: halfway out it is only about
            // 0.004.
            const double edge_shade = std::pow(std::max(std::abs(cx), std::abs(cy)) * 2, 8);
            colour = blend(colour, edge, 0.25 * edge_shade);
            const double r = std::hypot(cx, cy), a = std::atan2(cy, cx);
            // The absolute cosine gives eight petals, reaching between 0.10 and 0.26 of a cell.
            const double petal = std::abs(std::cos(4 * a)) * 0.16 + 0.1;
            if (r < petal && r > 0.04)
                colour = blend(colour, light ? honey : ivory, 0.16 * (1 - r / petal));
            // Distance to the nearest side as a fraction of the picture; the brown tint weighs 0.5
            // at 0, 0.25 at 0.055 and nothing from 0.11 inwards.
            const double border = std::min({ double(x), double(y), double(side - x), double(side - y) }) / side;
            colour = blend(colour, QColor("#6b4526"), 0.5 * std::clamp((0.11 - border) / 0.11, 0.0, 1.0));
            row[x] = colour.rgb();
        }
    }
    return image;
}
