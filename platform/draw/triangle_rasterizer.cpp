/*
 * Paints a mesh into a premultiplied 32-bit image, one triangle after another in index order.
 * draw() first places the vertices on a grid of sixteenths of a pixel, which has to happen before
 * fill_triangle() reads m_points. fill_triangle() then turns a triangle into edge functions and
 * colour planes held in a Setup, and fill_rows() walks its rows. On each row three edge walkers
 * bound a span, which is split into a whole middle and soft ends and shaded from left to right.
 * rasterize() wraps all this for a new image sized to the mesh's bounds and the clip.
 */
#include "platform/draw/triangle_rasterizer.h"

#include <QtGlobal>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {
constexpr int SUBPIXEL_BITS = 4;
constexpr int SUBPIXEL = 1 << SUBPIXEL_BITS;
// Points stay within 2^20 pixels, or 2^24 grid steps, so coordinate differences stay within 2^25
// and their products within 2^50, well inside 64 bits.
constexpr double GUARD_PIXELS = 1 << 20;
constexpr float SOFT_REACH = 0.5f;
// Shading runs in integers with 16 fraction bits: colours in 0..255 (a multiply may go past 255), texels in texel units.
constexpr int FRACTION_BITS = 16;
constexpr double ONE = 1 << FRACTION_BITS;
// The cap of 4080 keeps a product with an 8-bit factor at 1040400 or less, so shade_pixel() can
// multiply in 32 bits.
constexpr std::int64_t BRIGHTEST = 255 * 16;

struct EdgeFunction {
    // E(X, Y) = a·X + b·Y + c on the subpixel grid; inside is E > 0, and E == 0
    // only on a top or left edge.
    std::int64_t a = 0;
    std::int64_t b = 0;
    std::int64_t c = 0;
    // The least E that counts as inside: 0 on a top or left edge, 1 on the others, as E is a whole
    // number.
    std::int64_t threshold = 0;
    bool soft = false;
    // Signed distance in pixels from the edge, positive inside.
    double distance_a = 0.0;
    double distance_b = 0.0;
    double distance_c = 0.0;
    double inverse_distance_a = 0.0;
};

struct Plane {
    double dx = 0.0;
    double dy = 0.0;
    double at_origin = 0.0;
    double at(double x, double y) const { return at_origin + dx * x + dy * y; }
};

inline float clamp01(float value) { return value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value); }

// Rounds to nearest: 127 gives 0 and 128 gives 1.
inline std::uint32_t divide_255(std::uint32_t value) { return (value + 127) / 255; }

// Source over; source is premultiplied and packed like the target.
inline void blend(std::uint32_t& pixel, std::uint32_t source)
{
    // No colour of the source may exceed its alpha. The scaled old channel is at most keep and the
    // source channel at most 255 - keep, so the final addition cannot carry into the next channel.
    const std::uint32_t keep = 255u - (source >> 24);
    if (keep == 0) {
        pixel = source;
        return;
    }
    // Two channels at a time, each divided by 255 with rounding.
    const std::uint32_t old = pixel;
    // For a channel of 200 and keep 127, 200 * 127 + 128 = 25528; adding 25528 >> 8 = 99 and
    // shifting by 8 gives 100, the rounded value of 99.6.
    std::uint32_t red_blue = (old & 0x00ff00ffu) * keep + 0x00800080u;
    red_blue = ((red_blue + ((red_blue >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
    std::uint32_t alpha_green = ((old >> 8) & 0x00ff00ffu) * keep + 0x00800080u;
    alpha_green = (alpha_green + ((alpha_green >> 8) & 0x00ff00ffu)) & 0xff00ff00u;
    pixel = source + (red_blue | alpha_green);
}

// Weighs two packed pixels, weights out of 256.
inline std::uint32_t interpolate(std::uint32_t x, std::uint32_t a, std::uint32_t y, std::uint32_t b)
{
    // The weights must add up to 256; a channel then peaks at 255 * 256 = 65280 and cannot spill
    // into its neighbour. 200 and 100 weighed 192 and 64 give 44800 >> 8 = 175.
    std::uint32_t red_blue = (x & 0x00ff00ffu) * a + (y & 0x00ff00ffu) * b;
    red_blue = (red_blue >> 8) & 0x00ff00ffu;
    std::uint32_t alpha_green = ((x >> 8) & 0x00ff00ffu) * a + ((y >> 8) & 0x00ff00ffu) * b;
    alpha_green &= 0xff00ff00u;
    return alpha_green | red_blue;
}

// Borrows the pixels of the mesh's image, so the mesh must outlive the view. bits stays null
// without a texture, which fill_rows() uses as its test.
struct TextureView {
    const uchar* bits = nullptr;
    qsizetype stride = 0;
    std::int64_t left = 0, top = 0, right = 0, bottom = 0;

    explicit TextureView(const TriangleMesh& mesh)
    {
        if (!mesh.has_texture())
            return;
        const QImage& image = mesh.texture();
        const QRect region = mesh.texture_region();
        bits = image.constBits();
        stride = image.bytesPerLine();
        left = std::int64_t(region.left()) << FRACTION_BITS;
        top = std::int64_t(region.top()) << FRACTION_BITS;
        right = std::int64_t(region.right()) << FRACTION_BITS;
        bottom = std::int64_t(region.bottom()) << FRACTION_BITS;
    }

    // Bilinear at a point in texel units, clamped to the region's texel
    // centres so neighbouring atlas tiles never bleed in.
    std::uint32_t sample(std::int64_t u, std::int64_t v) const
    {
        constexpr std::int64_t half = std::int64_t(1) << (FRACTION_BITS - 1);
        // Texel k has its centre at k + 0.5; taking off half a texel makes a whole number mean one
        // texel exactly. A u of 3.0 becomes 2.5 and mixes texels 2 and 3 equally.
        const std::int64_t x = std::clamp(u - half, left, right);
        const std::int64_t y = std::clamp(v - half, top, bottom);
        const int x0 = int(x >> FRACTION_BITS), y0 = int(y >> FRACTION_BITS);
        // On the last column the right-hand neighbour is the texel itself, so nothing past the
        // region is read.
        const int x1 = x < right ? x0 + 1 : x0;
        const int y1 = y < bottom ? y0 + 1 : y0;
        const std::uint32_t fx = std::uint32_t(x >> (FRACTION_BITS - 8)) & 0xff;
        const std::uint32_t fy = std::uint32_t(y >> (FRACTION_BITS - 8)) & 0xff;
        const auto* upper = reinterpret_cast<const std::uint32_t*>(bits + stride * y0);
        const auto* lower = reinterpret_cast<const std::uint32_t*>(bits + stride * y1);
        const std::uint32_t top_mix = interpolate(upper[x0], 256 - fx, upper[x1], fx);
        const std::uint32_t bottom_mix = interpolate(lower[x0], 256 - fx, lower[x1], fx);
        return interpolate(top_mix, 256 - fy, bottom_mix, fy);
    }
};

// Serves both as the values at a pixel and as their change per pixel or row. Colours and texture
// coordinates have 16 fraction bits; distances are in pixels.
struct Interpolants {
    std::int64_t red = 0, green = 0, blue = 0, alpha = 0, u = 0, v = 0;
    float distance[3] = {};

    void advance(const Interpolants& step, int count, bool textured = true, bool soft = true)
    {
        red += step.red * count;
        green += step.green * count;
        blue += step.blue * count;
        alpha += step.alpha * count;
        if (textured) {
            u += step.u * count;
            v += step.v * count;
        }
        if (soft)
            advance_distances(step, count);
    }

    void advance_distances(const Interpolants& step, int count)
    {
        for (int e = 0; e < 3; ++e)
            distance[e] += step.distance[e] * float(count);
    }
    void add(const Interpolants& step)
    {
        red += step.red;
        green += step.green;
        blue += step.blue;
        alpha += step.alpha;
        u += step.u;
        v += step.v;
        for (int e = 0; e < 3; ++e)
            distance[e] += step.distance[e];
    }
};

inline std::uint32_t whole_part(std::int64_t value, std::int64_t highest)
{
    // The shift rounds down, so a value just below zero becomes -1 and is caught by the clamp.
    // Fringe pixels need this, since their centres can lie outside the triangle, where colours are
    // extrapolated.
    const std::int64_t whole = value >> FRACTION_BITS;
    return std::uint32_t(whole < 0 ? 0 : (whole > highest ? highest : whole));
}

// One pixel; coverage is out of 255.
template <bool Textured>
[[gnu::always_inline]] inline void shade_pixel(std::uint32_t& pixel, const Interpolants& here, std::uint32_t coverage,
                        const TextureView& texture)
{
    std::uint32_t alpha = whole_part(here.alpha, 255);
    if (coverage < 255)
        alpha = divide_255(alpha * coverage);
    std::uint32_t red = whole_part(here.red, BRIGHTEST), green = whole_part(here.green, BRIGHTEST);
    std::uint32_t blue = whole_part(here.blue, BRIGHTEST);
    std::uint32_t out_alpha = alpha;
    if constexpr (Textured) {
        const std::uint32_t texel = texture.sample(here.u, here.v);
        out_alpha = divide_255((texel >> 24) * alpha);
        // The texel is already premultiplied, so its colour is scaled by the vertex colour and
        // alpha but not by its own alpha again.
        red = divide_255(divide_255(((texel >> 16) & 0xff) * red) * alpha);
        green = divide_255(divide_255(((texel >> 8) & 0xff) * green) * alpha);
        blue = divide_255(divide_255((texel & 0xff) * blue) * alpha);
    } else {
        red = divide_255(red * alpha);
        green = divide_255(green * alpha);
        blue = divide_255(blue * alpha);
    }
    if (out_alpha == 0)
        return;
    // However bright the multiply, colour never exceeds alpha.
    red = std::min(red, out_alpha);
    green = std::min(green, out_alpha);
    blue = std::min(blue, out_alpha);
    blend(pixel, (out_alpha << 24) | (red << 16) | (green << 8) | blue);
}

inline std::uint32_t soft_coverage(const float distance[3])
{
    // Hard edges carry a distance of 1e9 and contribute a factor of 1. A centre exactly on one
    // soft edge and deep inside the others gives 0.5 * 255 + 0.5 = 128.
    const float coverage = clamp01(distance[0] + SOFT_REACH) * clamp01(distance[1] + SOFT_REACH)
        * clamp01(distance[2] + SOFT_REACH);
    return std::uint32_t(coverage * 255.0f + 0.5f);
}

inline void step_colour(Interpolants& here, const Interpolants& step)
{
    here.red += step.red;
    here.green += step.green;
    here.blue += step.blue;
    here.alpha += step.alpha;
    here.u += step.u;
    here.v += step.v;
}

// An untextured opaque triangle covering the whole pixel replaces it. Inside
// a triangle whose corner colours all lie within 0..1 every colour does too,
// so only brighter corners need the clamp.
template <bool Clamped, bool Soft>
void shade_span_opaque(std::uint32_t* row, int from, int to, Interpolants& at, const Interpolants& step)
{
    if (from > to)
        return;
    // A full channel is held as 255.5 because of the half step added in find_gradients(), and
    // still shifts down to 255 without the clamp.
    std::int64_t red = at.red, green = at.green, blue = at.blue;
    for (int x = from; x <= to; ++x) {
        if constexpr (Clamped)
            row[x] = 0xff000000u | (whole_part(red, 255) << 16) | (whole_part(green, 255) << 8) | whole_part(blue, 255);
        else
            row[x] = 0xff000000u | std::uint32_t((red >> FRACTION_BITS) << 16) | std::uint32_t((green >> FRACTION_BITS) << 8)
                | std::uint32_t(blue >> FRACTION_BITS);
        red += step.red;
        green += step.green;
        blue += step.blue;
    }
    at.red = red;
    at.green = green;
    at.blue = blue;
    if (Soft)
        at.advance_distances(step, to - from + 1);
}

// Pixels from..to of one row. Fringe pixels lie near a soft edge and take their coverage from it.
template <bool Textured, bool Fringe>
void shade_span(std::uint32_t* row, int from, int to, Interpolants& at, const Interpolants& step,
                const TextureView& texture)
{
    // An empty span leaves at untouched, so the next span still starts at the right pixel.
    if (from > to)
        return;
    Interpolants here = at;
    for (int x = from; x <= to; ++x) {
        std::uint32_t coverage = 255;
        if constexpr (Fringe) {
            coverage = soft_coverage(here.distance);
            for (int e = 0; e < 3; ++e)
                here.distance[e] += step.distance[e];
        }
        shade_pixel<Textured>(row[x], here, coverage, texture);
        step_colour(here, step);
    }
    // The middle span ignores distances while shading, but the right fringe needs them at its
    // first pixel.
    if constexpr (!Fringe)
        here.advance_distances(step, to - from + 1);
    at = here;
}

// Plain conversions: the library's rounding functions are calls on the
// baseline instruction set, and these run for every row.
inline std::int64_t to_fixed(double value, double scale)
{
    // The clamp keeps the cast within range for extreme gradients. Halves round away from zero:
    // 2.5 gives 3 and -2.5 gives -3.
    const double scaled = std::clamp(value * scale, -1e15, 1e15);
    return std::int64_t(scaled >= 0 ? scaled + 0.5 : scaled - 0.5);
}

inline std::int64_t floor_div(std::int64_t numerator, std::int64_t denominator)
{
    // C++ division drops the fraction towards zero, so a negative inexact result needs one less:
    // -7 / 2 gives -3, then -4.
    std::int64_t quotient = numerator / denominator;
    if (numerator % denominator != 0 && ((numerator < 0) != (denominator < 0)))
        --quotient;
    return quotient;
}

inline std::int64_t floor_of(double value)
{
    const auto whole = std::int64_t(value);
    return double(whole) > value ? whole - 1 : whole;
}

inline std::int64_t ceil_of(double value)
{
    const auto whole = std::int64_t(value);
    return double(whole) < value ? whole + 1 : whole;
}
}

namespace {
// Where one edge lets a row begin or end, stepped down the rows. Hard edges
// step floor((E at x = 0) / |E step per pixel|) exactly, with a quotient and a
// remainder, so neighbouring triangles agree on every pixel; soft edges step
// the places where their coverage starts and becomes whole.
struct EdgeWalker {
    enum class Kind { Left, Right, Level, SoftLeft, SoftRight, SoftLevel };
    Kind kind = Kind::Level;
    std::int64_t quotient = 0, remainder = 0, divisor = 1, quotient_step = 0, remainder_step = 0;
    std::int64_t level = 0, level_step = 0;
    double outer = 0, inner = 0, outer_step = 0, inner_step = 0;

    void start(const EdgeFunction& edge, int top)
    {
        const double centre_y = top + 0.5;
        if (edge.soft) {
            if (std::abs(edge.distance_a) < 1e-9) {
                kind = Kind::SoftLevel;
                outer = edge.distance_b * centre_y + edge.distance_c;
                outer_step = edge.distance_b;
                return;
            }
            kind = edge.distance_a > 0 ? Kind::SoftLeft : Kind::SoftRight;
            // Solving distance_a * (x + 0.5) + rest = -0.5 and +0.5 for x gives the two limits. A
            // vertical left edge at x = 10 has distance_a 1 and rest -10, so outer is 9 and inner
            // is 10: pixel 9 has no coverage and pixel 10 is whole.
            const double rest = edge.distance_b * centre_y + edge.distance_c;
            // Pixel x has its centre at x + 0.5.
            outer = (-SOFT_REACH - rest) * edge.inverse_distance_a - 0.5;
            inner = (SOFT_REACH - rest) * edge.inverse_distance_a - 0.5;
            outer_step = inner_step = -edge.distance_b * edge.inverse_distance_a;
            return;
        }
        const std::int64_t fixed_y = std::int64_t(top) * SUBPIXEL + SUBPIXEL / 2;
        // E at the centre of pixel 0, less the threshold, so that on a hard edge inside now means
        // at least 0.
        const std::int64_t at_zero = edge.a * (SUBPIXEL / 2) + edge.b * fixed_y + edge.c - edge.threshold;
        const std::int64_t down = edge.b * SUBPIXEL;
        if (edge.a == 0) {
            kind = Kind::Level;
            level = at_zero;
            level_step = down;
            return;
        }
        kind = edge.a > 0 ? Kind::Left : Kind::Right;
        divisor = std::abs(edge.a) * SUBPIXEL;
        // E changes by divisor per pixel across. On a left edge x is inside when at_zero + x *
        // divisor >= 0, so the first pixel is -quotient; on a right edge the last pixel is
        // quotient. With a = 16 and a vertical left edge at x = 10, at_zero is -2432 and divisor
        // 256, so the quotient is -10 and the row starts at pixel 10.
        quotient = floor_div(at_zero, divisor);
        remainder = at_zero - quotient * divisor;
        quotient_step = floor_div(down, divisor);
        // The step's remainder is also below divisor, so one carry in step() is enough.
        remainder_step = down - quotient_step * divisor;
    }

    void step()
    {
        quotient += quotient_step;
        remainder += remainder_step;
        if (remainder >= divisor) {
            remainder -= divisor;
            ++quotient;
        }
        level += level_step;
        outer += outer_step;
        inner += inner_step;
    }
};
}

// Holds what fill_triangle() works out for one triangle and fill_rows() reads. The pixel bounds
// are inclusive, and the defaults describe an empty area.
struct TriangleRasterizer::Setup {
    EdgeFunction edges[3];
    Plane red, green, blue, alpha, u, v;
    int top = 0;
    int bottom = -1;
    int left = 0;
    int right = -1;
    bool any_soft = false;
    bool opaque = false;
    bool colours_in_range = false;
    uchar* bits = nullptr;
    qsizetype stride = 0;
    // Shading values at the centre of pixel (left, top) and their change per pixel across and down.
    Interpolants origin, across, down;

    // Needs the planes, edges, left and top to be final, since it evaluates them at the first
    // pixel's centre.
    void find_gradients(bool textured)
    {
        constexpr double colour = 255.0 * ONE;
        // Colours start half a step up, so taking the whole part rounds.
        constexpr std::int64_t rounding = std::int64_t(0.5 * ONE);
        const double x0 = left + 0.5, y0 = top + 0.5;
        const Plane* planes[] = {&red, &green, &blue, &alpha, &u, &v};
        std::int64_t Interpolants::*fields[] = {&Interpolants::red, &Interpolants::green, &Interpolants::blue,
                                                &Interpolants::alpha, &Interpolants::u, &Interpolants::v};
        for (int i = 0; i < (textured ? 6 : 4); ++i) {
            const double scale = i < 4 ? colour : ONE;
            origin.*fields[i] = to_fixed(planes[i]->at(x0, y0), scale) + (i < 4 ? rounding : 0);
            across.*fields[i] = to_fixed(planes[i]->dx, scale);
            down.*fields[i] = to_fixed(planes[i]->dy, scale);
        }
        for (int e = 0; e < 3; ++e) {
            const EdgeFunction& edge = edges[e];
            origin.distance[e] =
                edge.soft ? float(edge.distance_a * x0 + edge.distance_b * y0 + edge.distance_c) : 1e9f;
            across.distance[e] = edge.soft ? float(edge.distance_a) : 0.0f;
            down.distance[e] = edge.soft ? float(edge.distance_b) : 0.0f;
        }
    }
};

TriangleRasterizer::TriangleRasterizer(QImage& target)
    : m_target(target)
    , m_clip(target.rect())
{
}

void TriangleRasterizer::set_clip(const QRect& device_rect) { m_clip = device_rect.intersected(m_target.rect()); }

// False means only that the target cannot be painted: no image or another pixel format. An empty
// clip, a mesh without triangles or a multiplier without alpha is a success with nothing to do.
bool TriangleRasterizer::draw(const TriangleMesh& mesh)
{
    if (m_target.isNull() || m_target.format() != QImage::Format_ARGB32_Premultiplied)
        return false;
    m_clip = m_clip.intersected(m_target.rect());
    if (m_clip.isEmpty() || mesh.triangle_count() == 0 || m_multiply.a <= 0.0f)
        return true;
    place_vertices(mesh);
    const auto& silhouette = mesh.silhouette_edges();
    const Canvas whole{m_target.bits(), m_target.bytesPerLine(), m_clip};
    // A mask of 0 makes all three edges hard when antialiasing is off. Triangles are blended in
    // index order, so later ones lie on top.
    for (int t = 0; t < mesh.triangle_count(); ++t)
        fill_triangle(mesh, t, mesh.antialiased() ? silhouette[t] : 0u, whole);
    return true;
}

// Each vertex is snapped once, so triangles that share it get identical grid points and their
// common edge has no gap.
void TriangleRasterizer::place_vertices(const TriangleMesh& mesh)
{
    m_points.resize(mesh.vertex_count());
    const auto& vertices = mesh.vertices();
    const bool affine = m_transform.type() <= QTransform::TxShear;
    const QTransform& t = m_transform;
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const double x = vertices[i].x, y = vertices[i].y;
        const QPointF device = affine ? QPointF(t.m11() * x + t.m21() * y + t.dx(), t.m12() * x + t.m22() * y + t.dy())
                                      : t.map(QPointF(x, y));
        DevicePoint& point = m_points[i];
        // A projected point can be infinite or very far off; fill_triangle() then drops the
        // triangles using it whole rather than cutting them.
        point.usable = std::isfinite(device.x()) && std::isfinite(device.y()) && std::abs(device.x()) < GUARD_PIXELS
            && std::abs(device.y()) < GUARD_PIXELS;
        if (!point.usable)
            continue;
        point.fixed_x = to_fixed(device.x(), SUBPIXEL);
        point.fixed_y = to_fixed(device.y(), SUBPIXEL);
        // Read back from the grid so that distances and colour planes describe the same corner as
        // the integer edges: 10.03 is stored as 160 and becomes 10.0.
        point.x = double(point.fixed_x) / SUBPIXEL;
        point.y = double(point.fixed_y) / SUBPIXEL;
    }
}

void TriangleRasterizer::fill_triangle(const TriangleMesh& mesh, int triangle, unsigned soft_edges, const Canvas& canvas)
{
    const int* index = &mesh.indices()[3 * triangle];
    int corner[3] = {index[0], index[1], index[2]};
    for (int i : corner)
        if (!m_points[i].usable)
            return;
    // Outside the rows, with a pixel to spare for soft edges: nothing to do here.
    const long long clip_top = (canvas.clip.top() - 1) * SUBPIXEL, clip_bottom = (canvas.clip.bottom() + 2) * SUBPIXEL;
    if (std::max({m_points[corner[0]].fixed_y, m_points[corner[1]].fixed_y, m_points[corner[2]].fixed_y}) < clip_top
        || std::min({m_points[corner[0]].fixed_y, m_points[corner[1]].fixed_y, m_points[corner[2]].fixed_y})
            > clip_bottom)
        return;
    const auto fixed_area = [this](int a, int b, int c) {
        const DevicePoint &p = m_points[a], &q = m_points[b], &r = m_points[c];
        return (q.fixed_x - p.fixed_x) * (r.fixed_y - p.fixed_y) - (q.fixed_y - p.fixed_y) * (r.fixed_x - p.fixed_x);
    };
    std::int64_t area = fixed_area(corner[0], corner[1], corner[2]);
    // A thin triangle can lose its area by snapping. It has no inside, and inverse_area below
    // would divide by zero.
    if (area == 0)
        return;
    // Edge e runs from corner e to corner e + 1; swapping corners 1 and 2
    // reverses the winding and renumbers edges 0 and 2.
    unsigned soft = soft_edges & 0x7;
    if (area < 0) {
        std::swap(corner[1], corner[2]);
        area = -area;
        // A mask of 001 marks the side between corners 0 and 1; after the swap that side runs from
        // corner 2 to corner 0, so the mask becomes 100.
        soft = (soft & 0x2) | ((soft & 0x1) << 2) | ((soft & 0x4) >> 2);
    }

    Setup setup;
    double min_x = 1e30, max_x = -1e30, min_y = 1e30, max_y = -1e30;
    for (int e = 0; e < 3; ++e) {
        const DevicePoint& from = m_points[corner[e]];
        const DevicePoint& to = m_points[corner[(e + 1) % 3]];
        EdgeFunction& edge = setup.edges[e];
        const std::int64_t dx = to.fixed_x - from.fixed_x;
        const std::int64_t dy = to.fixed_y - from.fixed_y;
        edge.a = -dy;
        edge.b = dx;
        edge.c = dy * from.fixed_x - dx * from.fixed_y;
        // Once areas are positive, triangles on opposite sides of a shared edge run it in opposite
        // directions, so it is top or left for exactly one of them. A pixel centre exactly on a
        // hard shared edge is painted once, neither missed nor blended twice.
        const bool top_left = dy < 0 || (dy == 0 && dx > 0);
        edge.threshold = top_left ? 0 : 1;
        edge.soft = (soft >> e) & 1u;
        if (edge.soft) {
            const double length = std::sqrt(double(dx) * double(dx) + double(dy) * double(dy)) / SUBPIXEL;
            // The edge's a and b divided by its length form a unit normal, so distances come out
            // in pixels: an edge going straight up 4 pixels has length 4 and distance_a 1. The
            // length cannot be 0, as the area is not.
            edge.distance_a = -double(dy) / SUBPIXEL / length;
            edge.distance_b = double(dx) / SUBPIXEL / length;
            edge.distance_c = -(edge.distance_a * from.x + edge.distance_b * from.y);
            if (std::abs(edge.distance_a) >= 1e-9)
                edge.inverse_distance_a = 1.0 / edge.distance_a;
            setup.any_soft = true;
        }
        min_x = std::min(min_x, from.x);
        max_x = std::max(max_x, from.x);
        min_y = std::min(min_y, from.y);
        max_y = std::max(max_y, from.y);
    }

    const double pad = setup.any_soft ? SOFT_REACH : 0.0;
    // A row counts when its centre, y + 0.5, lies in the padded range. For y from 2.25 to 6.25
    // hard edges give rows 2..5 and soft edges rows 2..6.
    setup.top = int(std::max<std::int64_t>(canvas.clip.top(), ceil_of(min_y - pad - 0.5)));
    setup.bottom = int(std::min<std::int64_t>(canvas.clip.bottom(), floor_of(max_y + pad - 0.5)));
    setup.left = int(std::max<std::int64_t>(canvas.clip.left(), ceil_of(min_x - pad - 0.5)));
    setup.right = int(std::min<std::int64_t>(canvas.clip.right(), floor_of(max_x + pad - 0.5)));
    setup.bits = canvas.bits;
    setup.stride = canvas.stride;
    if (setup.top > setup.bottom || setup.left > setup.right)
        return;

    const auto& vertices = mesh.vertices();
    const TriangleMesh::Vertex& va = vertices[corner[0]];
    const TriangleMesh::Vertex& vb = vertices[corner[1]];
    const TriangleMesh::Vertex& vc = vertices[corner[2]];
    const DevicePoint& pa = m_points[corner[0]];
    const DevicePoint& pb = m_points[corner[1]];
    const DevicePoint& pc = m_points[corner[2]];
    const double bx = pb.x - pa.x, by = pb.y - pa.y, cx = pc.x - pa.x, cy = pc.y - pa.y;
    const double inverse_area = double(SUBPIXEL * SUBPIXEL) / double(area);
    const auto plane = [&](double at_a, double at_b, double at_c) {
        Plane result;
        // Finds the slopes that fit all three corner values. Corners (0,0), (4,0) and (0,4) with
        // values 0, 1 and 0 give an inverse area of 1/16, dx = 4/16 = 0.25 and dy = 0.
        result.dx = ((at_b - at_a) * cy - (at_c - at_a) * by) * inverse_area;
        result.dy = ((at_c - at_a) * bx - (at_b - at_a) * cx) * inverse_area;
        result.at_origin = at_a - result.dx * pa.x - result.dy * pa.y;
        return result;
    };
    const MeshColor ca = va.color * m_multiply, cb = vb.color * m_multiply, cc = vc.color * m_multiply;
    setup.red = plane(ca.r, cb.r, cc.r);
    setup.green = plane(ca.g, cb.g, cc.g);
    setup.blue = plane(ca.b, cb.b, cc.b);
    setup.alpha = plane(ca.a, cb.a, cc.a);
    // Alpha of at least 1 at the corners means at least 1 everywhere between them; a texture could
    // still bring in transparency, so it rules the shortcut out.
    setup.opaque = ca.a >= 1.0f && cb.a >= 1.0f && cc.a >= 1.0f && !mesh.has_texture();
    const auto in_range = [](const MeshColor& c) {
        return c.r >= 0.0f && c.r <= 1.0f && c.g >= 0.0f && c.g <= 1.0f && c.b >= 0.0f && c.b <= 1.0f;
    };
    setup.colours_in_range = in_range(ca) && in_range(cb) && in_range(cc);
    if (mesh.has_texture()) {
        const QRect region = mesh.texture_region();
        const auto texel_u = [&](float u) { return region.left() + double(u) * region.width(); };
        const auto texel_v = [&](float v) { return region.top() + double(v) * region.height(); };
        setup.u = plane(texel_u(va.u), texel_u(vb.u), texel_u(vc.u));
        setup.v = plane(texel_v(va.v), texel_v(vb.v), texel_v(vc.v));
    }
    setup.find_gradients(mesh.has_texture());
    fill_rows(setup, mesh);
}

void TriangleRasterizer::fill_rows(const Setup& setup, const TriangleMesh& mesh)
{
    const TextureView texture(mesh);
    const bool textured = texture.bits != nullptr;
    uchar* const bits = setup.bits;
    const qsizetype stride = setup.stride;
    const Interpolants& steps = setup.across;
    Interpolants row_origin = setup.origin;
    EdgeWalker walkers[3];
    for (int e = 0; e < 3; ++e)
        walkers[e].start(setup.edges[e], setup.top);
    // A nearly level soft edge can cross the row very far away; clamping to one pixel beyond the
    // span keeps the casts to integers in range and still lets the edge empty the row.
    const double bound_low = setup.left - 1.0, bound_high = setup.right + 1.0;
    // Walkers and row_origin advance in the loop header so that rows skipped by continue advance
    // them too.
    for (int y = setup.top; y <= setup.bottom;
         ++y, row_origin.add(setup.down), walkers[0].step(), walkers[1].step(), walkers[2].step()) {
        // Hard edges give the exact span of pixel centres inside; soft edges a
        // span where coverage may be above zero and, within it, where it is whole.
        std::int64_t first = setup.left, last = setup.right;
        double inner_first = setup.left, inner_last = setup.right;
        for (const EdgeWalker& walker : walkers) {
            switch (walker.kind) {
            case EdgeWalker::Kind::Left:
                first = std::max(first, -walker.quotient);
                break;
            case EdgeWalker::Kind::Right:
                last = std::min(last, walker.quotient);
                break;
            case EdgeWalker::Kind::Level:
                // On a level edge the test is the same for each pixel, so one failure empties the
                // row.
                if (walker.level < 0)
                    first = last + 1;
                break;
            case EdgeWalker::Kind::SoftLeft:
                // Rounding outwards may add a pixel with coverage 0, which paints nothing;
                // rounding the inner limit inwards keeps partly covered pixels out of the whole
                // span.
                first = std::max(first, floor_of(std::clamp(walker.outer, bound_low, bound_high)));
                inner_first = std::max(inner_first, double(ceil_of(std::clamp(walker.inner, bound_low, bound_high))));
                break;
            case EdgeWalker::Kind::SoftRight:
                last = std::min(last, ceil_of(std::clamp(walker.outer, bound_low, bound_high)));
                inner_last = std::min(inner_last, double(floor_of(std::clamp(walker.inner, bound_low, bound_high))));
                break;
            case EdgeWalker::Kind::SoftLevel:
                // Here outer holds the row's distance from the edge: at -0.5 or below the row is
                // empty, below 0.5 it is all fringe, and from 0.5 on this edge covers it whole.
                if (walker.outer <= -SOFT_REACH)
                    first = last + 1;
                else if (walker.outer < SOFT_REACH)
                    inner_first = inner_last + 1;
                break;
            }
        }
        if (first > last)
            continue;

        Interpolants at = row_origin;
        at.advance(steps, int(first) - setup.left, textured, setup.any_soft);
        auto* row = reinterpret_cast<std::uint32_t*>(bits + stride * y);
        const int from = int(first), to = int(last);
        // The clamps make the three spans cover from..to exactly once. With 3..10 and an inner
        // range of 5..8 they are 3..4, 5..8 and 9..10; if the inner range is empty, so is the
        // middle span, and the fringes cover everything.
        const int whole_from = std::clamp(int(inner_first), from, to + 1);
        const int whole_to = std::clamp(int(inner_last), whole_from - 1, to);
        if (textured) {
            // The order matters, as each call moves at on to the pixel where the next one begins.
            shade_span<true, true>(row, from, whole_from - 1, at, steps, texture);
            shade_span<true, false>(row, whole_from, whole_to, at, steps, texture);
            shade_span<true, true>(row, whole_to + 1, to, at, steps, texture);
        } else {
            shade_span<false, true>(row, from, whole_from - 1, at, steps, texture);
            if (setup.opaque && setup.colours_in_range && !setup.any_soft)
                shade_span_opaque<false, false>(row, whole_from, whole_to, at, steps);
            else if (setup.opaque && setup.colours_in_range)
                shade_span_opaque<false, true>(row, whole_from, whole_to, at, steps);
            else if (setup.opaque)
                shade_span_opaque<true, true>(row, whole_from, whole_to, at, steps);
            else
                shade_span<false, false>(row, whole_from, whole_to, at, steps, texture);
            shade_span<false, true>(row, whole_to + 1, to, at, steps, texture);
        }
    }
}

QRect TriangleRasterizer::device_bounds(const TriangleMesh& mesh, const QTransform& to_device)
{
    if (mesh.vertex_count() == 0)
        return {};
    // Started inside out, so left > right afterwards means that no vertex had a finite position.
    double left = 1e300, right = -1e300, top = 1e300, bottom = -1e300;
    for (const TriangleMesh::Vertex& vertex : mesh.vertices()) {
        const QPointF device = to_device.map(QPointF(vertex.x, vertex.y));
        if (!std::isfinite(device.x()) || !std::isfinite(device.y()))
            continue;
        left = std::min(left, device.x());
        right = std::max(right, device.x());
        top = std::min(top, device.y());
        bottom = std::max(bottom, device.y());
    }
    if (left > right)
        return {};
    const auto bound = [](double value) { return std::clamp(value, -GUARD_PIXELS, GUARD_PIXELS); };
    // A pixel is added on each side for soft edges. QRect takes its last pixel, hence the - 1
    // below: 2.3 to 7.6 gives columns 1..8.
    const int x0 = int(std::floor(bound(left))) - 1, x1 = int(std::ceil(bound(right))) + 1;
    const int y0 = int(std::floor(bound(top))) - 1, y1 = int(std::ceil(bound(bottom))) + 1;
    return QRect(QPoint(x0, y0), QPoint(x1 - 1, y1 - 1));
}

TriangleRasterizer::Region TriangleRasterizer::rasterize(const TriangleMesh& mesh, const QTransform& to_device,
                                                         const QRect& clip, MeshColor multiply)
{
    QRect area = device_bounds(mesh, to_device);
    if (clip.isValid())
        area = area.intersected(clip);
    if (area.isEmpty() || area.width() > MAX_REGION_SIDE || area.height() > MAX_REGION_SIDE)
        return {};
    Region region;
    region.origin = area.topLeft();
    region.image = QImage(area.size(), QImage::Format_ARGB32_Premultiplied);
    if (region.image.isNull())
        return {};
    // A new QImage has undefined contents, and blend() reads the pixels it paints over.
    region.image.fill(Qt::transparent);
    TriangleRasterizer rasterizer(region.image);
    // The shift comes after to_device, so the area's corner lands on pixel (0, 0): with
    // area.left() at 40, device x 45 is painted at 5.
    rasterizer.set_transform(to_device * QTransform::fromTranslate(-area.left(), -area.top()));
    rasterizer.set_color_multiply(multiply);
    rasterizer.draw(mesh);
    return region;
}
