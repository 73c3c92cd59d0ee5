/*
 * Draws a rounded, bordered box with a soft shadow from outlines and pictures that are kept
 * between draws. Drawing grows the rectangle by the expand margins, paints the shadow, then the
 * fill, then the border. Outlines are cached in each box by size and dropped whenever a setter
 * changes something they were built from. Shadow pictures sit in one list shared by all boxes
 * behind a mutex, while a painter that records into a QPicture gets gradient-filled paths instead.
 * Both kinds of cache are short lists with the latest used entry first.
 */
#include "platform/draw/style_box_flat.h"

#include <QLinearGradient>
#include <QMutex>
#include <QPainter>
#include <QRadialGradient>
#include <QPolygonF>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// This limit holds for each box, while the shadow limit below holds for the whole process.
constexpr int GEOMETRY_CACHE_SIZE = 16;
constexpr int SHADOW_CACHE_SIZE = 32;
// Shadows are soft, so their picture is made at no more than this many pixels and scaled up.
constexpr qreal SHADOW_MAX_PIXELS = 160000;

int index(StyleBoxFlat::Corner corner) { return int(corner); }

// qFuzzyCompare is relative and of no use next to zero, so 1 is added to both sides.
bool same_size(const QSizeF& a, const QSizeF& b)
{
    return qFuzzyCompare(a.width() + 1, b.width() + 1) && qFuzzyCompare(a.height() + 1, b.height() + 1);
}

// A hit moves to the front, which makes the last entry the least recently used. The move shifts
// other entries, so pointers from an earlier lookup no longer refer to the same entry.
template <typename Entry, typename Match>
Entry* find_recent(QList<Entry>& entries, Match match)
{
    for (int i = 0; i < entries.size(); ++i) {
        if (match(entries[i])) {
            if (i > 0)
                entries.move(i, 0);
            return &entries[0];
        }
    }
    return nullptr;
}

// The returned reference is to the new front entry and holds only until the list changes again.
template <typename Entry>
Entry& add_recent(QList<Entry>& entries, Entry entry, int limit)
{
    entries.prepend(std::move(entry));
    while (entries.size() > limit)
        entries.removeLast();
    return entries[0];
}

struct ShadowPiece {
    QPainterPath area;
    QBrush brush;
};

// The square root of the area scale: 2 by 3 gives about 2.45. Rotation does not affect it, and the
// absolute value covers mirrored transforms.
qreal device_scale(const QPainter& painter)
{
    const QTransform t = painter.deviceTransform();
    return std::sqrt(std::abs(t.determinant()));
}

}

// Paths are relative to the box's top-left corner, so one entry serves any position. An empty ring
// means there is no border, and an empty inner path means the borders cover the whole box. The
// shadow pieces stay empty until a recording first needs them.
struct StyleBoxFlat::Geometry {
    QSizeF size;
    QPainterPath outer;
    QPainterPath inner;
    QPainterPath ring;
    QList<ShadowPiece> shadow;
};

struct StyleBoxFlat::Cache {
    QList<Geometry> geometries;
};

StyleBoxFlat::CacheSlot::CacheSlot() = default;
StyleBoxFlat::CacheSlot::CacheSlot(const CacheSlot&) { }
// The box being assigned to takes on new values, so outlines built from its old ones must go.
StyleBoxFlat::CacheSlot& StyleBoxFlat::CacheSlot::operator=(const CacheSlot&)
{
    cache.reset();
    return *this;
}
StyleBoxFlat::CacheSlot::~CacheSlot() = default;

StyleBoxFlat::StyleBoxFlat() = default;

std::shared_ptr<StyleBoxFlat> StyleBoxFlat::duplicate() const { return std::make_shared<StyleBoxFlat>(*this); }

// Created on first use, and written from const methods without a lock, so one box must not be
// drawn from two threads at once.
StyleBoxFlat::Cache& StyleBoxFlat::cache() const
{
    if (!m_slot.cache)
        m_slot.cache = std::make_unique<Cache>();
    return *m_slot.cache;
}

// Needed after a change to border widths, radii, corner detail, or shadow size or colour, which
// are built into the cached entries. The remaining drawing settings are read afresh in draw(), so
// their setters skip it; expand margins change the size that is looked up.
void StyleBoxFlat::changed() { m_slot.cache.reset(); }

void StyleBoxFlat::set_bg_color(const QColor& colour) { m_bg_color = colour; }
void StyleBoxFlat::set_draw_center(bool draw) { m_draw_center = draw; }

void StyleBoxFlat::set_border_width(Side side, qreal width)
{
    m_border[int(side)] = std::max<qreal>(0, width);
    changed();
}

void StyleBoxFlat::set_border_width_all(qreal width)
{
    m_border.fill(std::max<qreal>(0, width));
    changed();
}

void StyleBoxFlat::set_border_color(const QColor& colour) { m_border_color = colour; }

void StyleBoxFlat::set_corner_radius(Corner corner, qreal radius)
{
    m_radius[index(corner)] = std::max<qreal>(0, radius);
    changed();
}

void StyleBoxFlat::set_corner_radius_all(qreal radius)
{
    m_radius.fill(std::max<qreal>(0, radius));
    changed();
}

void StyleBoxFlat::set_corner_detail(int segments)
{
    // The count divides the quarter turn in rounded_polygon(), so it may not be zero. One segment
    // gives a straight bevel.
    m_corner_detail = std::clamp(segments, 1, 64);
    changed();
}

// Expand margins are not clamped: a negative one shrinks the drawn box.
void StyleBoxFlat::set_expand_margin(Side side, qreal margin) { m_expand[int(side)] = margin; }
void StyleBoxFlat::set_expand_margin_all(qreal margin) { m_expand.fill(margin); }

// The colour is part of the cached gradient brushes, so a real change drops them, while setting
// the same colour again keeps the outlines.
void StyleBoxFlat::set_shadow_color(const QColor& colour)
{
    if (colour == m_shadow_color)
        return;
    m_shadow_color = colour;
    changed();
}

void StyleBoxFlat::set_shadow_size(qreal size)
{
    m_shadow_size = std::max<qreal>(0, size);
    changed();
}

void StyleBoxFlat::set_shadow_offset(const QPointF& offset) { m_shadow_offset = offset; }
void StyleBoxFlat::set_anti_aliased(bool anti_aliased) { m_anti_aliased = anti_aliased; }
void StyleBoxFlat::set_content_margin(Side side, qreal margin) { m_content[int(side)] = margin; }
void StyleBoxFlat::set_content_margin_all(qreal margin) { m_content.fill(margin); }

// Zero counts as a set margin. With a border of 2, a content margin of -1 gives 2 and one of 0
// gives 0.
qreal StyleBoxFlat::margin(Side side) const
{
    const qreal content = m_content[int(side)];
    return content >= 0 ? content : m_border[int(side)];
}

QRectF StyleBoxFlat::content_rect(const QRectF& rect) const
{
    return rect.adjusted(margin(Side::Left), margin(Side::Top), -margin(Side::Right), -margin(Side::Bottom));
}

QSizeF StyleBoxFlat::minimum_size() const
{
    return QSizeF(margin(Side::Left) + margin(Side::Right), margin(Side::Top) + margin(Side::Bottom));
}

// Marks travel with copies of the box and have no effect on drawing.
void StyleBoxFlat::set_mark(const QString& key, const QVariant& value) { m_marks.insert(key, value); }

QVariant StyleBoxFlat::mark(const QString& key, const QVariant& fallback) const
{
    return m_marks.value(key, fallback);
}

bool StyleBoxFlat::has_mark(const QString& key) const { return m_marks.contains(key); }
void StyleBoxFlat::remove_mark(const QString& key) { m_marks.remove(key); }

// One factor scales all four radii, so the corners keep their proportions. A box of 100 by 40 with
// radii of 30 needs 60 along its height, so the factor is 40/60 and each radius becomes 20. The
// factor starts at 1, so radii are never enlarged.
std::array<qreal, 4> StyleBoxFlat::clamped_radii(const QSizeF& size) const
{
    std::array<qreal, 4> r = m_radius;
    qreal factor = 1;
    const auto limit = [&](qreal length, qreal a, qreal b) {
        if (a + b > 0)
            factor = std::min(factor, length / (a + b));
    };
    limit(size.width(), r[0], r[1]);
    limit(size.width(), r[3], r[2]);
    limit(size.height(), r[0], r[3]);
    limit(size.height(), r[1], r[2]);
    // A negative side would give a negative factor; the radii become zero instead.
    factor = std::max<qreal>(0, factor);
    for (qreal& radius : r)
        radius *= factor;
    return r;
}

// Walks the corners clockwise from the top left, in the order of the Corner enum. Horizontal and
// vertical radii are separate because unequal borders turn an inner corner into part of an
// ellipse.
QPolygonF StyleBoxFlat::rounded_polygon(const QRectF& rect, const std::array<qreal, 4>& rx,
                                        const std::array<qreal, 4>& ry) const
{
    const QPointF corners[4] = {rect.topLeft(), rect.topRight(), rect.bottomRight(), rect.bottomLeft()};
    const QPointF inward[4] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}};
    QPolygonF polygon;
    polygon.reserve(4 * (m_corner_detail + 1));
    for (int corner = 0; corner < 4; ++corner) {
        // Inner radii drop to zero or below where the border is at least as thick as the outer
        // radius, and such a corner is a single sharp point.
        if (rx[corner] <= 0 || ry[corner] <= 0) {
            polygon << corners[corner];
            continue;
        }
        const QPointF centre(corners[corner].x() + inward[corner].x() * rx[corner],
                             corners[corner].y() + inward[corner].y() * ry[corner]);
        // Clockwise on screen: the top-left arc runs from the left edge up to the top edge.
        const qreal start = std::numbers::pi * (1 + corner * 0.5);
        // Both ends of the arc are included, so a detail of 8 gives nine points. The straight
        // edges come from joining one corner's last point to the next corner's first.
        for (int step = 0; step <= m_corner_detail; ++step) {
            const qreal angle = start + std::numbers::pi * 0.5 * step / m_corner_detail;
            polygon << QPointF(centre.x() + rx[corner] * std::cos(angle), centre.y() + ry[corner] * std::sin(angle));
        }
    }
    return polygon;
}

// The reference points into the cache list and holds only until the next lookup of another size or
// the next changed().
const StyleBoxFlat::Geometry& StyleBoxFlat::geometry(const QSizeF& size) const
{
    Cache& c = cache();
    if (Geometry* hit = find_recent(c.geometries, [&](const Geometry& g) { return same_size(g.size, size); }))
        return *hit;
    Geometry g;
    g.size = size;
    const std::array<qreal, 4> r = clamped_radii(size);
    const QRectF box(QPointF(0, 0), size);
    g.outer.addPolygon(rounded_polygon(box, r, r));
    g.outer.closeSubpath();
    const qreal left = m_border[int(Side::Left)];
    const qreal top = m_border[int(Side::Top)];
    const qreal right = m_border[int(Side::Right)];
    const qreal bottom = m_border[int(Side::Bottom)];
    const QRectF inner_box = box.adjusted(left, top, -right, -bottom);
    // The ring stays empty here, which draw() reads as having no border.
    if (left + top + right + bottom <= 0) {
        g.inner = g.outer;
    } else if (inner_box.width() > 0 && inner_box.height() > 0) {
        // Each inner corner keeps its outer corner's centre, so a border narrower on one side stays even.
        const std::array<qreal, 4> rx {r[0] - left, r[1] - right, r[2] - right, r[3] - left};
        // With a radius of 10, a left border of 3 and a top border of 6, the inner corner is 7
        // wide and 4 high, and both arcs are centred on (10, 10).
        const std::array<qreal, 4> ry {r[0] - top, r[1] - top, r[2] - bottom, r[3] - bottom};
        g.inner.addPolygon(rounded_polygon(inner_box, rx, ry));
        g.inner.closeSubpath();
        g.ring = g.outer;
        g.ring.addPath(g.inner);
        // Odd-even filling makes the inner outline a hole. Both outlines run clockwise, so a
        // winding fill would cover the middle too.
        g.ring.setFillRule(Qt::OddEvenFill);
    } else {
        // The borders meet or overlap, so the whole outer shape is border and no inner area is
        // left to fill.
        g.ring = g.outer;
    }
    return add_recent(c.geometries, std::move(g), GEOMETRY_CACHE_SIZE);
}

// Every skin of the same shape, spread and colour casts the same shadow, and a
// page makes a skin of its own for each card: the pictures are shared by all.
QImage StyleBoxFlat::shadow_image(const QSizeF& size, qreal pixels_per_unit) const
{
    // Everything but the image is the key. The shadow offset is left out because it only moves the
    // finished picture.
    struct Shadow {
        QSizeF size;
        qreal pixels_per_unit = 0;
        qreal spread = 0;
        std::array<qreal, 4> radii {};
        QRgb colour = 0;
        QImage image;
    };
    static QMutex guard;
    static QList<Shadow> shared;
    const std::array<qreal, 4> r = clamped_radii(size);
    const QRgb colour = m_shadow_color.rgba();
    const qreal spread = m_shadow_size;
    const auto same = [&](const Shadow& s) {
        return same_size(s.size, size) && qFuzzyCompare(s.pixels_per_unit, pixels_per_unit) && s.spread == spread
            && s.radii == r && s.colour == colour;
    };
    {
        QMutexLocker lock(&guard);
        if (Shadow* hit = find_recent(shared, same))
            return hit->image;
    }
    const qreal w = size.width();
    const qreal h = size.height();
    const int columns = std::max(1, int(std::ceil((w + 2 * spread) * pixels_per_unit)));
    const int rows = std::max(1, int(std::ceil((h + 2 * spread) * pixels_per_unit)));
    // The pixel counts were rounded up, so the step is worked out again to span the area exactly:
    // 116 units at 0.33 pixels each need 39 columns, each about 2.97 units wide.
    const qreal unit_x = (w + 2 * spread) / columns;
    const qreal unit_y = (h + 2 * spread) / rows;
    const QPointF centres[4] = {{r[0], r[0]}, {w - r[1], r[1]}, {w - r[2], h - r[2]}, {r[3], h - r[3]}};
    // Zero inside the shape. By a rounded corner it is the distance to the corner's centre less
    // the radius; elsewhere it is the distance to the rectangle, which also rounds the shadow
    // about a sharp corner.
    const auto distance = [&](qreal x, qreal y) {
        const bool in_corner[4] = {x < r[0] && y < r[0], x > w - r[1] && y < r[1], x > w - r[2] && y > h - r[2],
                                   x < r[3] && y > h - r[3]};
        for (int k = 0; k < 4; ++k) {
            if (in_corner[k] && r[k] > 0)
                return std::max<qreal>(0, std::hypot(x - centres[k].x(), y - centres[k].y()) - r[k]);
        }
        const qreal dx = std::max<qreal>({0, -x, x - w});
        const qreal dy = std::max<qreal>({0, -y, y - h});
        return std::hypot(dx, dy);
    };
    QImage image(columns, rows, QImage::Format_ARGB32_Premultiplied);
    for (int row = 0; row < rows; ++row) {
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(row));
        // Sampled at the pixel's centre, with the origin at the box's corner, so the first rows
        // lie at negative y.
        const qreal y = (row + 0.5) * unit_y - spread;
        for (int column = 0; column < columns; ++column) {
            const qreal x = (column + 0.5) * unit_x - spread;
            // Alpha falls in a straight line with distance: 2 units out with a spread of 8 leaves
            // 0.75 of it.
            const qreal fade = std::clamp<qreal>(1 - distance(x, y) / spread, 0, 1);
            line[column] = qPremultiply(qRgba(qRed(colour), qGreen(colour), qBlue(colour), qRound(qAlpha(colour) * fade)));
        }
    }
    QMutexLocker lock(&guard);
    return add_recent(shared, Shadow {size, pixels_per_unit, spread, r, colour, image}, SHADOW_CACHE_SIZE).image;
}

// The shadow as a solid core and a fading rim: straight gradients along the
// sides and round ones about each corner's centre. The pieces tile exactly and
// are filled without antialiasing, so no seam shows where they meet.
static QList<ShadowPiece> shadow_pieces(const QSizeF& size, const std::array<qreal, 4>& r, qreal s,
                                        const QColor& solid)
{
    const qreal w = size.width();
    const qreal h = size.height();
    // The same red, green and blue with no alpha, so core and rim differ in alpha alone.
    QColor clear = solid;
    clear.setAlpha(0);
    QList<ShadowPiece> pieces;
    const auto add = [&](const QPolygonF& area, const QBrush& brush) {
        QPainterPath path;
        path.addPolygon(area);
        path.closeSubpath();
        pieces.append({path, brush});
    };
    // The core is the box less a square at each corner, as wide as that corner's radius. Those
    // squares belong to the round pieces below.
    add(QPolygonF({{r[0], 0}, {w - r[1], 0}, {w - r[1], r[1]}, {w, r[1]}, {w, h - r[2]}, {w - r[2], h - r[2]},
                   {w - r[2], h}, {r[3], h}, {r[3], h - r[3]}, {0, h - r[3]}, {0, r[0]}, {r[0], r[0]}}),
        QBrush(solid));
    const auto side = [&](QRectF area, QPointF from, QPointF to) {
        QLinearGradient gradient(from, to);
        gradient.setColorAt(0, solid);
        gradient.setColorAt(1, clear);
        add(QPolygonF(area), QBrush(gradient));
    };
    side(QRectF(QPointF(r[0], -s), QPointF(w - r[1], 0)), {0, 0}, {0, -s});
    side(QRectF(QPointF(w, r[1]), QPointF(w + s, h - r[2])), {w, 0}, {w + s, 0});
    side(QRectF(QPointF(r[3], h), QPointF(w - r[2], h + s)), {0, h}, {0, h + s});
    side(QRectF(QPointF(-s, r[0]), QPointF(0, h - r[3])), {0, 0}, {-s, 0});
    const QPointF centres[4] = {{r[0], r[0]}, {w - r[1], r[1]}, {w - r[2], h - r[2]}, {r[3], h - r[3]}};
    const QPointF outward[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    // Each square runs from a corner's centre outwards by radius plus spread. For a radius of 12
    // and a spread of 4 the reach is 16, so the colour stays solid up to 0.75 and fades over the
    // rest. Squares that extend left or up have negative sides until normalized() turns them
    // round.
    for (int k = 0; k < 4; ++k) {
        const qreal reach = r[k] + s;
        QRadialGradient gradient(centres[k], reach);
        gradient.setColorAt(0, solid);
        gradient.setColorAt(r[k] / reach, solid);
        gradient.setColorAt(1, clear);
        add(QPolygonF(QRectF(centres[k], centres[k] + outward[k] * reach).normalized()), QBrush(gradient));
    }
    return pieces;
}

void StyleBoxFlat::draw_shadow_pieces(QPainter& painter, const QRectF& box) const
{
    // The entry itself lives in the mutable cache and is not const, so the cast may write to it.
    // The pieces then last as long as the entry.
    Geometry& g = const_cast<Geometry&>(geometry(box.size()));
    if (g.shadow.isEmpty())
        g.shadow = shadow_pieces(box.size(), clamped_radii(box.size()), m_shadow_size, m_shadow_color);
    const bool antialiased = painter.testRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::Antialiasing, false);
    const QPointF at = box.topLeft() + m_shadow_offset;
    painter.translate(at);
    for (const ShadowPiece& piece : g.shadow)
        painter.fillPath(piece.area, piece.brush);
    painter.translate(-at);
    painter.setRenderHint(QPainter::Antialiasing, antialiased);
}

void StyleBoxFlat::draw_shadow(QPainter& painter, const QRectF& box) const
{
    // A recording would keep a copy of the picture in every replay, so it gets the pieces.
    if (painter.device() && painter.device()->devType() == QInternal::Picture) {
        draw_shadow_pieces(painter, box);
        return;
    }
    const qreal spread = m_shadow_size;
    const QSizeF area(box.width() + 2 * spread, box.height() + 2 * spread);
    qreal pixels_per_unit = device_scale(painter);
    // Limits the picture's total pixels: an area of 1000 by 640 units gets at most 0.5 pixels per
    // unit.
    pixels_per_unit = std::min(pixels_per_unit, std::sqrt(SHADOW_MAX_PIXELS / (area.width() * area.height())));
    // Rounding to hundredths lets nearly equal zoom levels share a picture, and the floor keeps
    // the scale above zero.
    pixels_per_unit = std::max<qreal>(0.01, std::round(pixels_per_unit * 100) / 100);
    const QImage image = shadow_image(box.size(), pixels_per_unit);
    const bool smooth = painter.testRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    // The picture covers the box plus the spread on each side, so it starts that much further left
    // and up.
    painter.drawImage(QRectF(box.topLeft() + m_shadow_offset - QPointF(spread, spread), area), image);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
}

void StyleBoxFlat::draw(QPainter& painter, const QRectF& rect) const
{
    const QRectF box = rect.adjusted(-m_expand[int(Side::Left)], -m_expand[int(Side::Top)],
                                     m_expand[int(Side::Right)], m_expand[int(Side::Bottom)]);
    // The shadow code divides by the box's area, so empty boxes have to stop here.
    if (box.width() <= 0 || box.height() <= 0)
        return;
    if (m_shadow_size > 0 && m_shadow_color.alpha() > 0)
        draw_shadow(painter, box);
    const bool fill = m_draw_center && m_bg_color.alpha() > 0;
    // No other size may be looked up between here and the last use of this reference.
    const Geometry& g = geometry(box.size());
    const bool border = !g.ring.isEmpty() && m_border_color.alpha() > 0;
    if (!fill && !border)
        return;
    const bool antialiased = painter.testRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::Antialiasing, m_anti_aliased);
    painter.translate(box.topLeft());
    // Under an opaque border the fill runs to the outer edge, so no seam shows between the two.
    if (fill)
        painter.fillPath(border && m_border_color.alpha() == 255 ? g.outer : g.inner, m_bg_color);
    // A border that is not opaque has no fill beneath it, so what was painted earlier, the shadow
    // included, shows through.
    if (border)
        painter.fillPath(g.ring, m_border_color);
    // The shift and the hint are undone by hand, so the painter leaves with the transform and
    // antialiasing it came with.
    painter.translate(-box.topLeft());
    painter.setRenderHint(QPainter::Antialiasing, antialiased);
}
