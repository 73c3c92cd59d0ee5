/*
 * Works on QColor's 0..1 float channels and clamps each computed channel before building the
 * result, so factors outside 0..1 saturate instead of giving an invalid colour.
 */
#include "art/art_color.h"

#include "shell/catalog/hex_color.h"

#include <algorithm>

namespace {
double unit(double v) { return std::clamp(v, 0.0, 1.0); }

QColor rgba(double r, double g, double b, double a) { return QColor::fromRgbF(float(unit(r)), float(unit(g)), float(unit(b)), float(unit(a))); }
}

QColor ArtColor::darken(const QColor& c, double k)
{
    // k is the share taken away: 0.4 leaves 60 percent of each channel, so 0.5 becomes 0.3.
    const double f = 1.0 - k;
    return rgba(c.redF() * f, c.greenF() * f, c.blueF() * f, c.alphaF());
}

QColor ArtColor::lighten(const QColor& c, double k)
{
    // Covers the share k of the distance left to white: 0.2 with k = 0.75 becomes 0.2 + 0.8 * 0.75
    // = 0.8.
    auto up = [k](double v) { return v + (1.0 - v) * k; };
    return rgba(up(c.redF()), up(c.greenF()), up(c.blueF()), c.alphaF());
}

QColor ArtColor::mix(const QColor& a, const QColor& b, double w)
{
    auto blend = [w](double x, double y) { return x + (y - x) * w; };
    return rgba(blend(a.redF(), b.redF()), blend(a.greenF(), b.greenF()), blend(a.blueF(), b.blueF()),
        blend(a.alphaF(), b.alphaF()));
}

QColor ArtColor::at_alpha(const QColor& c, double alpha) { return rgba(c.redF(), c.greenF(), c.blueF(), alpha); }

QColor ArtColor::hex(const QString& text, const QColor& fallback) { return HexColor::parse(text, fallback); }

QString ArtColor::hex6(const QColor& c)
{
    return QString::asprintf("%02x%02x%02x", c.red(), c.green(), c.blue());
}

QString ArtColor::hex8(const QColor& c)
{
    // Alpha comes last here, whereas Qt's own "#AARRGGBB" names put it first.
    return QString::asprintf("%02x%02x%02x%02x", c.red(), c.green(), c.blue(), c.alpha());
}
