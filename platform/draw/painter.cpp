/*
 * Draws shapes, textures and text through a QPainter that is either borrowed or owned. Shape calls
 * set pen, brush and antialiasing through stroke() or fill() and leave them set afterwards. Tinted
 * textures go through tinted(), which multiplies the pixels once and keeps the copy in a
 * process-wide cache shared between Painters. push() and pop() count their saves, so the
 * destructor can close those still open.
 */
#include "platform/draw/painter.h"

#include "platform/draw/text_layout.h"

#include <QHash>
#include <QPaintDevice>
#include <QPainterPath>
#include <cmath>
#include <list>

namespace {
// A copy of 2048 by 2048 pixels at 4 bytes each takes 16 MiB, so six of them fill the budget.
constexpr qsizetype TINT_CACHE_BYTES = 96 * 1024 * 1024;

struct TintKey {
    quint64 texture = 0;
    QRect region;
    quint64 tint = 0;
    bool operator==(const TintKey& o) const { return texture == o.texture && region == o.region && tint == o.tint; }
};

// Covers the same fields as operator==, so equal keys hash alike.
size_t qHash(const TintKey& k, size_t seed = 0)
{
    return qHashMulti(seed, k.texture, k.region.x(), k.region.y(), k.region.width(), k.region.height(), k.tint);
}

// Packs four channels of 16 bits in steps of 0.001: 1.0 becomes 1000 and 1.5 becomes 1500, so
// tints above 1 stay distinct up to 65.535. Tints that round to the same steps share a cached
// copy.
quint64 tint_bits(const QColor& c)
{
    auto q = [](float v) { return quint64(std::clamp(int(std::lround(v * 1000.0f)), 0, 65535)); };
    return (q(c.redF()) << 48) | (q(c.greenF()) << 32) | (q(c.blueF()) << 16) | q(c.alphaF());
}

// Least recently used tinted copies, bounded by their bytes.
class TintCache {
public:
    QImage find(const TintKey& key)
    {
        auto it = index_.find(key);
        if (it == index_.end())
            return {};
        // Moves the entry to the front as most recently used. A splice keeps list iterators valid,
        // so index_ needs no update.
        order_.splice(order_.begin(), order_, it.value());
        return it.value()->second;
    }
    // The key must not be in the cache yet, or index_ would lose track of the older entry;
    // tinted() inserts only after find() has missed.
    void insert(const TintKey& key, const QImage& image)
    {
        order_.emplace_front(key, image);
        index_.insert(key, order_.begin());
        bytes_ += image.sizeInBytes();
        // The newest entry is spared even if it alone exceeds the budget; it goes once a later
        // insert pushes it to the back.
        while (bytes_ > TINT_CACHE_BYTES && order_.size() > 1) {
            bytes_ -= order_.back().second.sizeInBytes();
            // The key is read from the list node, so the index entry has to go before the node
            // does.
            index_.remove(order_.back().first);
            order_.pop_back();
        }
    }
    void clear()
    {
        order_.clear();
        index_.clear();
        bytes_ = 0;
    }

private:
    std::list<std::pair<TintKey, QImage>> order_;
    QHash<TintKey, std::list<std::pair<TintKey, QImage>>::iterator> index_;
    qsizetype bytes_ = 0;
};

TintCache& tint_cache()
{
    static TintCache cache;
    return cache;
}

// Works on a copy: writing through scanLine() detaches the image, so the source keeps its pixels.
QImage multiply(const QImage& source, const QColor& tint)
{
    QImage out = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const float r = std::max(0.0f, tint.redF()), g = std::max(0.0f, tint.greenF()),
                b = std::max(0.0f, tint.blueF()), a = std::clamp(tint.alphaF(), 0.0f, 1.0f);
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            const QRgb p = line[x];
            const float na = qAlpha(p) * a;
            if (na <= 0.0f) {
                line[x] = 0;
                continue;
            }
            // Premultiplied channels may not pass alpha, so a tint above 1 saturates at it.
            auto ch = [na](float v) { return int(std::min(na, v) + 0.5f); };
            // The colours are premultiplied, so the tint's alpha scales them too. For a pixel with
            // alpha 200 and red 120 under a tint of red 2 and alpha 0.5, na is 100 and red comes
            // to 120, which is cut to 100.
            line[x] = qRgba(ch(qRed(p) * r * a), ch(qGreen(p) * g * a), ch(qBlue(p) * b * a), int(na + 0.5f));
        }
    }
    return out;
}
}

Painter::Painter(QPainter* painter)
    : painter_(painter)
{
}

Painter::Painter(QPaintDevice* device)
    : owned_(std::make_unique<QPainter>(device))
    , painter_(owned_.get())
{
}

// Gives a borrowed QPainter back without leftover saves from unmatched push() calls.
Painter::~Painter()
{
    while (depth_ > 0)
        pop();
}

// Flat caps end a line exactly at its end points, where Qt's default square cap would reach half a
// width further. Without a brush, closed shapes stay hollow.
void Painter::stroke(const QColor& colour, double width, bool antialiased)
{
    QPen pen(colour, width);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    painter_->setPen(pen);
    painter_->setBrush(Qt::NoBrush);
    painter_->setRenderHint(QPainter::Antialiasing, antialiased);
}

// Without a pen the shape covers just its own area, with no outline around it.
void Painter::fill(const QColor& colour, bool antialiased)
{
    painter_->setPen(Qt::NoPen);
    painter_->setBrush(colour);
    painter_->setRenderHint(QPainter::Antialiasing, antialiased);
}

void Painter::draw_line(QPointF from, QPointF to, const QColor& colour, double width, bool antialiased)
{
    stroke(colour, width, antialiased);
    painter_->drawLine(from, to);
}

void Painter::draw_polyline(std::span<const QPointF> points, const QColor& colour, double width, bool antialiased)
{
    if (points.size() < 2)
        return;
    stroke(colour, width, antialiased);
    painter_->drawPolyline(points.data(), int(points.size()));
}

void Painter::draw_polyline(const QPolygonF& points, const QColor& colour, double width, bool antialiased)
{
    draw_polyline(std::span<const QPointF>(points.constData(), size_t(points.size())), colour, width, antialiased);
}

void Painter::draw_arc(QPointF centre, double radius, double start_angle, double end_angle, int point_count,
    const QColor& colour, double width, bool antialiased)
{
    if (point_count < 2 || radius <= 0.0)
        return;
    QPolygonF points;
    points.reserve(point_count);
    for (int i = 0; i < point_count; ++i) {
        // Both ends are included, hence the division by point_count - 1: five points from 0 to 180
        // degrees lie 45 degrees apart. This is also why at least two points are required.
        const double a = start_angle + (end_angle - start_angle) * i / (point_count - 1);
        points << centre + QPointF(std::cos(a), std::sin(a)) * radius;
    }
    draw_polyline(points, colour, width, antialiased);
}

void Painter::draw_circle(QPointF centre, double radius, const QColor& colour, bool antialiased)
{
    if (radius <= 0.0)
        return;
    fill(colour, antialiased);
    painter_->drawEllipse(centre, radius, radius);
}

void Painter::draw_circle_outline(QPointF centre, double radius, const QColor& colour, double width,
    bool antialiased)
{
    if (radius <= 0.0)
        return;
    stroke(colour, width, antialiased);
    painter_->drawEllipse(centre, radius, radius);
}

void Painter::draw_rect(const QRectF& rect, const QColor& colour, bool antialiased)
{
    fill(colour, antialiased);
    painter_->drawRect(rect);
}

// QPainter centres a stroke on its path, so the path is moved in by half the width: for a
// rectangle from 0 to 10 and a width of 2 it runs from 1 to 9 and the stroke covers 0 to 10.
void Painter::draw_rect_outline(const QRectF& rect, const QColor& colour, double width, bool antialiased)
{
    stroke(colour, width, antialiased);
    QPen pen = painter_->pen();
    pen.setJoinStyle(Qt::MiterJoin);
    painter_->setPen(pen);
    // The stroke lies inside the rectangle, as a border would.
    painter_->drawRect(rect.adjusted(width / 2, width / 2, -width / 2, -width / 2));
}

void Painter::draw_polygon(std::span<const QPointF> points, const QColor& colour, bool antialiased)
{
    if (points.size() < 3)
        return;
    fill(colour, antialiased);
    painter_->drawPolygon(points.data(), int(points.size()));
}

void Painter::draw_polygon(const QPolygonF& points, const QColor& colour, bool antialiased)
{
    draw_polygon(std::span<const QPointF>(points.constData(), size_t(points.size())), colour, antialiased);
}

void Painter::draw_polygon_outline(std::span<const QPointF> points, const QColor& colour, double width,
    bool antialiased)
{
    if (points.size() < 2)
        return;
    stroke(colour, width, antialiased);
    painter_->drawPolygon(points.data(), int(points.size()));
}

void Painter::draw_polygon_outline(const QPolygonF& points, const QColor& colour, double width, bool antialiased)
{
    draw_polygon_outline(std::span<const QPointF>(points.constData(), size_t(points.size())), colour, width,
        antialiased);
}

// Looks at the colour only; callers test alpha themselves, since a white tint may still fade a
// texture.
bool Painter::is_plain_white(const QColor& tint)
{
    return tint.redF() == 1.0f && tint.greenF() == 1.0f && tint.blueF() == 1.0f;
}

// Returns the texture's own image when nothing would change, otherwise a cached copy of the
// requested area. An invalid region means the whole texture, and a region that misses the texture
// gives a null image.
QImage Painter::tinted(const Texture& texture, const QColor& tint, const QRect& region)
{
    if (texture.is_null())
        return {};
    const QRect area = region.isValid() ? region.intersected(texture.rect()) : texture.rect();
    if (area.isEmpty())
        return {};
    const bool whole = area == texture.rect();
    if (whole && is_plain_white(tint) && tint.alphaF() >= 1.0f)
        return texture.image();
    // The key holds the area after clipping to the texture, so requests that differ only beyond
    // its edge share one entry.
    const TintKey key { texture.cache_key(), area, tint_bits(tint) };
    QImage found = tint_cache().find(key);
    if (!found.isNull())
        return found;
    // Only the requested area is copied and multiplied, so time and cache space depend on its size
    // and not on the texture's.
    const QImage source = whole ? texture.image() : texture.image().copy(area);
    QImage made = is_plain_white(tint) && tint.alphaF() >= 1.0f ? source : multiply(source, tint);
    tint_cache().insert(key, made);
    return made;
}

void Painter::clear_tint_cache() { tint_cache().clear(); }

void Painter::draw_texture(const Texture& texture, QPointF top_left, const QColor& tint)
{
    draw_texture_rect(texture, QRectF(top_left, QSizeF(texture.size())), tint);
}

void Painter::draw_texture_rect(const Texture& texture, const QRectF& target, const QColor& tint)
{
    if (texture.is_null() || target.isEmpty())
        return;
    const QImage image = tinted(texture, tint);
    painter_->setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter_->drawImage(target, image);
}

void Painter::draw_texture_region(const Texture& texture, const QRectF& target, const QRectF& source,
    const QColor& tint)
{
    if (texture.is_null() || target.isEmpty() || source.isEmpty())
        return;
    // Untinted, the region is read in place: copying it out would cost a large
    // picture's whole size in time and, kept in the tint cache, in memory.
    if (is_plain_white(tint) && tint.alphaF() >= 1.0f) {
        painter_->setRenderHint(QPainter::SmoothPixmapTransform, true);
        painter_->drawImage(target, texture.image(), source.intersected(QRectF(texture.rect())));
        return;
    }
    // The cache holds whole pixels, so a fractional source is rounded outwards and the fraction
    // kept for drawing: x 10.5 and width 20 give pixels 10 to 31, and inside then starts at 0.5
    // with width 20.
    const QRect whole_pixels = source.toAlignedRect();
    const QImage image = tinted(texture, tint, whole_pixels);
    if (image.isNull())
        return;
    const QRectF inside = source.translated(-whole_pixels.topLeft());
    painter_->setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter_->drawImage(target, image, inside);
}

void Painter::push()
{
    painter_->save();
    ++depth_;
}

// A pop() without a matching push() is ignored, so it cannot undo a save() made by the owner of a
// borrowed QPainter.
void Painter::pop()
{
    if (depth_ == 0)
        return;
    painter_->restore();
    --depth_;
}

void Painter::translate(QPointF by) { painter_->translate(by); }

void Painter::scale(double sx, double sy) { painter_->scale(sx, sy); }

// QPainter takes degrees, so pi / 2 becomes 90; with y pointing down, positive angles turn
// clockwise.
void Painter::rotate(double radians) { painter_->rotate(radians * 180.0 / M_PI); }

void Painter::set_transform(const QTransform& transform, bool combine) { painter_->setTransform(transform, combine); }

QTransform Painter::transform() const { return painter_->transform(); }

double Painter::opacity() const { return painter_->opacity(); }

void Painter::set_opacity(double opacity) { painter_->setOpacity(std::clamp(opacity, 0.0, 1.0)); }

// Fades build on each other: a factor of 0.5 applied twice leaves 0.25 of the starting opacity.
// Wrap it in push() and pop() to get the earlier value back.
void Painter::multiply_opacity(double factor) { set_opacity(painter_->opacity() * factor); }

void Painter::draw_text(const TextSpec& spec, QPointF top_left, const QColor& colour, double outline_size,
    const QColor& outline_colour)
{
    if (spec.text.isEmpty())
        return;
    TextLayout::layout(spec)->draw(*painter_, top_left, colour, outline_size, outline_colour);
}

void Painter::draw_text(const TextSpec& spec, const QRectF& rect, const QColor& colour, double outline_size,
    const QColor& outline_colour)
{
    if (spec.text.isEmpty())
        return;
    TextLayout::layout(spec)->draw(*painter_, rect, colour, outline_size, outline_colour);
}

// Shorthand for plain text: fields of the spec other than text and font keep their defaults.
void Painter::draw_text(const QFont& font, QPointF top_left, const QString& text, const QColor& colour)
{
    TextSpec spec;
    spec.text = text;
    spec.font = font;
    draw_text(spec, top_left, colour);
}
