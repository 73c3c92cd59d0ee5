/*
 * Repaints a rasterised board in theme colours, one pixel at a time. apply packs the theme into
 * ten floats and runs the shared pixel program over the image; its function, finish, works from a
 * pixel's place, its source colour and those floats alone. It first decides whether the pixel is
 * repainted at all, then picks surface or accent, adds the material's texture and last the rim
 * tint.
 */
#include "shell/material_board.h"

#include "platform/draw/pixel_program.h"
#include "shell/catalog/materials.h"

#include <algorithm>
#include <cmath>

namespace {
struct Rgb {
    double r, g, b;
};

Rgb times(Rgb c, double k) { return { c.r * k, c.g * k, c.b * k }; }
Rgb mix(Rgb a, Rgb b, double w) { return { a.r + (b.r - a.r) * w, a.g + (b.g - a.g) * w, a.b + (b.b - a.b) * w }; }

const PixelProgram& program()
{
    static const PixelProgram finish("material_board_finish", &MaterialBoard::finish);
    return finish;
}
}

int MaterialBoard::finish_kind(const QString& material)
{
    if (material == "wood")
        return 1;
    if (material == "glass")
        return 2;
    if (material == "stone" || material == "porcelain" || material == "ceramic")
        return 3;
    return 0;
}

MaterialBoard::Parameters MaterialBoard::parameters(const QString& theme_id)
{
    const MaterialPalette palette = Materials::palette(theme_id);
    // The order is a contract with finish, which reads these by index: 0 to 2 surface, 3 to 5
    // accent, 6 to 8 edge, 9 the kind.
    return { float(palette.surface.redF()), float(palette.surface.greenF()), float(palette.surface.blueF()),
        float(palette.accent.redF()), float(palette.accent.greenF()), float(palette.accent.blueF()),
        float(palette.edge.redF()), float(palette.edge.greenF()), float(palette.edge.blueF()),
        float(finish_kind(palette.material)) };
}

QImage MaterialBoard::apply(const QImage& board, const QString& theme_id)
{
    if (!has_finish(theme_id) || board.isNull())
        return board;
    const Parameters values = parameters(theme_id);
    return program().run(board, values);
}

double MaterialBoard::smooth_step(double e0, double e1, double s)
{
    if (s <= e0)
        return 0;
    if (s >= e1)
        return 1;
    const double x = (s - e0) / (e1 - e0);
    return x * x * (3 - 2 * x);
}

bool MaterialBoard::in_frame(double x, double y)
{
    return std::min({ x, y, BOARD_UNITS - x, BOARD_UNITS - y }) < FRAME - 1e-4;
}

bool MaterialBoard::in_yard(double x, double y)
{
    // The strips from 323 to 477 cut the board into four corners: (100, 100) is in a yard, (400,
    // 100) is not. Frame pixels can pass too, so finish tests for them first.
    return (x < 323 || x > 477) && (y < 323 || y > 477);
}

bool MaterialBoard::is_ground(MeshColor c)
{
    const double luminance = 0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b;
    const double chroma = std::max({ c.r, c.g, c.b }) - std::min({ c.r, c.g, c.b });
    // Both limits matter: a dark red of 0.5, 0.05, 0.05 has luminance 0.15 but chroma 0.45, so it
    // counts as a marking and keeps its colour.
    return luminance < 0.30 && chroma < 0.29;
}

MeshColor MaterialBoard::finish(float u, float v, MeshColor source, std::span<const float> k)
{
    if (k.size() < 10)
        return source;
    const double x = BOARD_UNITS * u, y = BOARD_UNITS * v;
    const double d = std::min({ x, y, BOARD_UNITS - x, BOARD_UNITS - y });
    // u and v arrive as floats: a pixel within float noise of the frame's edge lies on it.
    const bool frame = d < FRAME - 1e-4;
    if (!frame && !(in_yard(x, y) && is_ground(source)))
        return source;
    const Rgb surface { k[0], k[1], k[2] }, accent { k[3], k[4], k[5] }, edge { k[6], k[7], k[8] };
    const int kind = int(k[9]);
    const double Y = 0.2126 * source.r + 0.7152 * source.g + 0.0722 * source.b;
    // Source brightness survives as a factor on the surface colour: Y of 0.1 gives 0.775, while
    // 0.5 would give 1.395 and is held at 1.14.
    Rgb out = times(surface, std::clamp(1.55 * Y + 0.62, 0.64, 1.14));
    if (frame && source.r > 1.23 * source.b && source.g > 1.12 * source.b && Y > 0.37)
        out = times(accent, std::clamp(1.05 * Y + 0.24, 0.6, 1.15));
    if (kind == 1) {
        const double grain = 0.018 * std::sin(0.28 * x + 3 * std::sin(0.016 * y));
        out = { out.r + grain, out.g + grain, out.b + grain };
    } else if (kind == 2) {
        out = mix(out, { 1, 1, 1 }, 0.17 * smooth_step(0.935, 0.98, std::sin(3 * (u + v))));
    } else if (kind == 3) {
        out = mix(out, edge, 0.13 * smooth_step(0.96, 0.999, std::sin(25 * u + 2 * std::sin(19 * v))));
    }
    if (d < RIM)
        out = mix(out, edge, 0.44);
    auto unit = [](double c) { return float(std::clamp(c, 0.0, 1.0)); };
    return { unit(out.r), unit(out.g), unit(out.b), source.a };
}
