/*
 * Computes repeatable noise from hashed lattice points and turns it into pictures of wood, stone,
 * velvet and glass. hash gives a number for a lattice point, noise blends four of them, fbm sums
 * octaves of noise, and the surface functions use the results as weights for mix. at picks the
 * surface function for one point, and image calls it for each pixel. No state is kept, so equal
 * arguments give equal pixels, and a changed constant in hash or noise alters all four surfaces.
 */
#include "tools/collectiongen/grain.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

double Grain::hash(int x, int y, int seed)
{
    // Unsigned arithmetic wraps by definition, so negative coordinates and large products are well
    // defined here.
    std::uint32_t h = std::uint32_t(x) * 374761393u + std::uint32_t(y) * 668265263u + std::uint32_t(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    // The low 24 bits are scaled to 0 to 1, both ends included.
    return (h & 0xffffff) / double(0xffffff);
}

double Grain::noise(double x, double y, int seed)
{
    // floor, unlike a plain cast, keeps the cells even below zero: x = -0.25 gives ix = -1 and fx
    // = 0.75.
    const int ix = int(std::floor(x)), iy = int(std::floor(y));
    const double fx = x - ix, fy = y - iy;
    // The eased weights have zero slope at 0 and 1, which hides the cell borders; fx = 0.25
    // becomes 0.15625.
    const double sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const double a = hash(ix, iy, seed), b = hash(ix + 1, iy, seed);
    const double c = hash(ix, iy + 1, seed), d = hash(ix + 1, iy + 1, seed);
    return a + (b - a) * sx + (c - a) * sy + (a - b - c + d) * sx * sy;
}

// Dividing by norm keeps the result in 0 to 1 for any octave count from one up; four octaves have
// weights adding up to 0.9375. With none it would be 0 / 0.
double Grain::fbm(double x, double y, int seed, int octaves)
{
    double sum = 0, amplitude = 0.5, norm = 0;
    for (int o = 0; o < octaves; ++o) {
        sum += amplitude * noise(x, y, seed + 17 * o);
        norm += amplitude;
        // A factor just off 2 keeps the lattices of successive octaves from lining up.
        x *= 2.03;
        y *= 2.03;
        amplitude *= 0.5;
    }
    return sum / norm;
}

QColor Grain::mix(const QColor& a, const QColor& b, double t)
{
    // The surface formulas can pass weights outside 0 to 1 and rely on this clamp.
    t = std::clamp(t, 0.0, 1.0);
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t), float(a.greenF() + (b.greenF() - a.greenF()) * t),
        float(a.blueF() + (b.blueF() - a.blueF()) * t), float(a.alphaF() + (b.alphaF() - a.alphaF()) * t));
}

QColor Grain::lighten(const QColor& c, double k)
{
    return QColor::fromRgbF(float(c.redF() + (1 - c.redF()) * k), float(c.greenF() + (1 - c.greenF()) * k),
        float(c.blueF() + (1 - c.blueF()) * k), c.alphaF());
}

QColor Grain::darken(const QColor& c, double k)
{
    return QColor::fromRgbF(float(c.redF() * (1 - k)), float(c.greenF() * (1 - k)), float(c.blueF() * (1 - k)), c.alphaF());
}

QColor Grain::at_alpha(QColor c, double alpha)
{
    c.setAlphaF(float(std::clamp(alpha, 0.0, 1.0)));
    return c;
}

namespace {
// Growth rings bent by slow noise, fine fibres and open pores, running down.
QColor wood(const Grain::Surface& s, double x, double y)
{
    const double u = x / s.scale, v = y / s.scale;
    const double warp = Grain::fbm(u * 0.012, v * 0.0032, s.seed, 4);
    double rings = u * 0.055 + 7.0 * warp + 0.5 * std::sin(v * 0.006);
    const double ring = rings - std::floor(rings);
    // The dark band peaks at 1 where ring is 0.8 and falls to about 0.37 at 0.72 and 0.88.
    const double late = std::exp(-std::pow((ring - 0.8) / 0.08, 2));
    const double fibre = Grain::fbm(u * 0.9, v * 0.012, s.seed + 101, 3);
    const double broad = Grain::fbm(u * 0.006, v * 0.0015, s.seed + 7, 3);
    QColor colour = Grain::mix(s.mid, s.light, 0.35 + 0.7 * (broad - 0.5) + 0.18 * ring);
    colour = Grain::mix(colour, s.dark, 0.38 * late + 0.2 * (fibre - 0.42));
    const double pore = Grain::noise(u * 0.6, v * 0.08, s.seed + 211);
    if (pore > 0.88)
        colour = Grain::mix(colour, s.dark, 0.4 * (pore - 0.88) / 0.12);
    return colour;
}

// Marble: a cloudy ground crossed by thin branching veins.
QColor stone(const Grain::Surface& s, double x, double y)
{
    const double u = x / s.scale, v = y / s.scale;
    const double cloud = Grain::fbm(u * 0.01, v * 0.01, s.seed, 5);
    const double turbulence = Grain::fbm(u * 0.006, v * 0.006, s.seed + 31, 5);
    // The power thins the veins: the value is 1 where the sine crosses zero, but already about
    // 0.23 where it reaches 0.1.
    const double vein = std::pow(1 - std::abs(std::sin((u * 0.7 + v * 0.45) * 0.018 + 9.0 * turbulence)), 14);
    const double fine = std::pow(1 - std::abs(std::sin((u * 0.3 - v * 0.8) * 0.03 + 7.0 * Grain::fbm(u * 0.012, v * 0.012, s.seed + 57, 4))), 30);
    QColor colour = Grain::mix(s.mid, s.light, 0.2 + 0.9 * (cloud - 0.3));
    colour = Grain::mix(colour, s.dark, 0.42 * vein + 0.14 * fine);
    const double fleck = Grain::hash(int(u * 1.3), int(v * 1.3), s.seed + 5);
    if (fleck > 0.985)
        colour = Grain::mix(colour, s.light, 0.35);
    return colour;
}

// Pile that catches the light in soft folds.
QColor velvet(const Grain::Surface& s, double x, double y)
{
    const double u = x / s.scale, v = y / s.scale;
    const double fold = Grain::fbm(u * 0.004 + 0.3 * std::sin(v * 0.004), v * 0.007, s.seed, 4);
    const double pile = Grain::fbm(u * 0.6, v * 0.6, s.seed + 9, 2);
    QColor colour = Grain::mix(s.dark, s.mid, 0.25 + 1.1 * (fold - 0.35));
    // The clamp must come before the square, or folds below 0.5 would turn positive and be lit
    // too.
    colour = Grain::mix(colour, s.light, 0.5 * std::pow(std::clamp((fold - 0.5) * 2.2, 0.0, 1.0), 2));
    return Grain::mix(colour, s.dark, 0.14 * (pile - 0.4));
}

// Cast glass: deep colour with moving caustics and a few bubbles.
QColor glass(const Grain::Surface& s, double x, double y)
{
    const double u = x / s.scale, v = y / s.scale;
    const double depth = Grain::fbm(u * 0.005, v * 0.005, s.seed, 4);
    const double caustic = std::pow(1 - std::abs(std::sin(u * 0.02 + 6.0 * Grain::fbm(u * 0.008, v * 0.008, s.seed + 3, 4))), 8);
    const double ripple = std::pow(1 - std::abs(std::sin(v * 0.025 + 5.0 * Grain::fbm(u * 0.01, v * 0.01, s.seed + 13, 3))), 10);
    QColor colour = Grain::mix(s.dark, s.mid, 0.3 + 0.9 * (depth - 0.3));
    return Grain::mix(colour, s.light, 0.32 * caustic + 0.22 * ripple);
}
}

QColor Grain::at(const Surface& surface, double x, double y)
{
    switch (surface.kind) {
    case Kind::Wood:
        return wood(surface, x, y);
    case Kind::Stone:
        return stone(surface, x, y);
    case Kind::Velvet:
        return velvet(surface, x, y);
    case Kind::Glass:
        return glass(surface, x, y);
    }
    // Reached when kind holds a value outside the enumeration.
    return surface.mid;
}

QImage Grain::image(QSize size, const Surface& surface)
{
    QImage picture(size, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < size.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < size.width(); ++x)
            row[x] = at(surface, x + 0.5, y + 0.5).rgba();
    }
    return picture;
}
