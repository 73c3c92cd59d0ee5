#pragma once

#include <QColor>
#include <QHash>
#include <QImage>
#include <QMarginsF>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QVariant>
#include <QVariantHash>
#include <array>
#include <memory>

class QPainter;

// A flat skin: optional fill, borders of their own width per side, rounded
// corners of their own radius, and a soft shadow, all in the painter's units.
// It is a value: copies are independent. The outlines and the shadow picture
// are cached per drawn size, so drawing a skin again at the same size costs
// only the fills.
class StyleBoxFlat {
public:
    enum class Side { Left, Top, Right, Bottom };
    enum class Corner { TopLeft, TopRight, BottomRight, BottomLeft };

    StyleBoxFlat();

    std::shared_ptr<StyleBoxFlat> duplicate() const;

    QColor bg_color() const { return m_bg_color; }
    void set_bg_color(const QColor& colour);
    bool draw_center() const { return m_draw_center; }
    void set_draw_center(bool draw);

    qreal border_width(Side side) const { return m_border[int(side)]; }
    void set_border_width(Side side, qreal width);
    void set_border_width_all(qreal width);
    QColor border_color() const { return m_border_color; }
    void set_border_color(const QColor& colour);

    qreal corner_radius(Corner corner) const { return m_radius[int(corner)]; }
    void set_corner_radius(Corner corner, qreal radius);
    void set_corner_radius_all(qreal radius);
    // Segments per quarter circle.
    int corner_detail() const { return m_corner_detail; }
    void set_corner_detail(int segments);

    // Grows the drawn box beyond the rectangle it is given, without moving its content.
    qreal expand_margin(Side side) const { return m_expand[int(side)]; }
    void set_expand_margin(Side side, qreal margin);
    void set_expand_margin_all(qreal margin);

    QColor shadow_color() const { return m_shadow_color; }
    void set_shadow_color(const QColor& colour);
    qreal shadow_size() const { return m_shadow_size; }
    void set_shadow_size(qreal size);
    QPointF shadow_offset() const { return m_shadow_offset; }
    void set_shadow_offset(const QPointF& offset);

    bool anti_aliased() const { return m_anti_aliased; }
    void set_anti_aliased(bool anti_aliased);

    // A negative content margin (the default) falls back to that side's border width.
    qreal content_margin(Side side) const { return m_content[int(side)]; }
    void set_content_margin(Side side, qreal margin);
    void set_content_margin_all(qreal margin);
    qreal margin(Side side) const;
    QRectF content_rect(const QRectF& rect) const;
    QSizeF minimum_size() const;

    void set_mark(const QString& key, const QVariant& value);
    QVariant mark(const QString& key, const QVariant& fallback = {}) const;
    bool has_mark(const QString& key) const;
    void remove_mark(const QString& key);
    const QVariantHash& marks() const { return m_marks; }

    void draw(QPainter& painter, const QRectF& rect) const;

    // The radii actually drawn for a box of this size: scaled down together
    // when two corners on one side would overlap.
    std::array<qreal, 4> clamped_radii(const QSizeF& size) const;

private:
    struct Geometry;
    struct Cache;
    // Copies of a box start with an empty cache of their own.
    struct CacheSlot {
        CacheSlot();
        CacheSlot(const CacheSlot&);
        CacheSlot& operator=(const CacheSlot&);
        ~CacheSlot();
        std::unique_ptr<Cache> cache;
    };

    void changed();
    const Geometry& geometry(const QSizeF& size) const;
    QPolygonF rounded_polygon(const QRectF& rect, const std::array<qreal, 4>& rx,
                              const std::array<qreal, 4>& ry) const;
    QImage shadow_image(const QSizeF& size, qreal pixels_per_unit) const;
    Cache& cache() const;
    void draw_shadow(QPainter& painter, const QRectF& box) const;
    void draw_shadow_pieces(QPainter& painter, const QRectF& box) const;

    QColor m_bg_color = QColor(0x99, 0x99, 0x99);
    bool m_draw_center = true;
    std::array<qreal, 4> m_border {0, 0, 0, 0};
    QColor m_border_color = QColor(0xcc, 0xcc, 0xcc);
    std::array<qreal, 4> m_radius {0, 0, 0, 0};
    int m_corner_detail = 8;
    std::array<qreal, 4> m_expand {0, 0, 0, 0};
    QColor m_shadow_color = QColor(0, 0, 0, 0x99);
    qreal m_shadow_size = 0;
    QPointF m_shadow_offset;
    bool m_anti_aliased = true;
    std::array<qreal, 4> m_content {-1, -1, -1, -1};
    QVariantHash m_marks;
    mutable CacheSlot m_slot;
};
