#pragma once

#include "platform/draw/text_spec.h"
#include "platform/draw/texture.h"

#include <QColor>
#include <QPainter>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QTransform>
#include <memory>
#include <span>
#include <vector>

class QPaintDevice;

// What art draws with: QPainter plus the shapes and tinted textures the game
// needs. Angles are radians; colours of a tint may exceed 1 on red, green and
// blue (QColor's extended range), which brightens the texture.
class Painter {
public:
    explicit Painter(QPainter* painter);
    explicit Painter(QPaintDevice* device);
    ~Painter();
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    QPainter& qpainter() { return *painter_; }

    void draw_line(QPointF from, QPointF to, const QColor& colour, double width = 1.0, bool antialiased = false);
    void draw_polyline(std::span<const QPointF> points, const QColor& colour, double width = 1.0,
        bool antialiased = false);
    void draw_polyline(const QPolygonF& points, const QColor& colour, double width = 1.0, bool antialiased = false);
    // An arc from start to end angle (radians, clockwise on screen from +x) as
    // point_count points joined by lines.
    void draw_arc(QPointF centre, double radius, double start_angle, double end_angle, int point_count,
        const QColor& colour, double width = 1.0, bool antialiased = false);
    void draw_circle(QPointF centre, double radius, const QColor& colour, bool antialiased = true);
    void draw_circle_outline(QPointF centre, double radius, const QColor& colour, double width = 1.0,
        bool antialiased = true);
    void draw_rect(const QRectF& rect, const QColor& colour, bool antialiased = false);
    void draw_rect_outline(const QRectF& rect, const QColor& colour, double width = 1.0, bool antialiased = false);
    void draw_polygon(std::span<const QPointF> points, const QColor& colour, bool antialiased = true);
    void draw_polygon(const QPolygonF& points, const QColor& colour, bool antialiased = true);
    void draw_polygon_outline(std::span<const QPointF> points, const QColor& colour, double width = 1.0,
        bool antialiased = true);
    void draw_polygon_outline(const QPolygonF& points, const QColor& colour, double width = 1.0,
        bool antialiased = true);

    // Textures: drawn at their pixel size from a top-left point, into a rectangle,
    // or a region of the texture into a rectangle. Regions never sample outside
    // themselves, so atlas neighbours do not bleed in.
    void draw_texture(const Texture& texture, QPointF top_left, const QColor& tint = Qt::white);
    void draw_texture_rect(const Texture& texture, const QRectF& target, const QColor& tint = Qt::white);
    void draw_texture_region(const Texture& texture, const QRectF& target, const QRectF& source,
        const QColor& tint = Qt::white);

    // Text shaped by TextLayout (cached per spec): from a top-left point, or
    // placed inside a rectangle by the TextSpec's alignment.
    void draw_text(const TextSpec& spec, QPointF top_left, const QColor& colour, double outline_size = 0.0,
        const QColor& outline_colour = Qt::black);
    void draw_text(const TextSpec& spec, const QRectF& rect, const QColor& colour, double outline_size = 0.0,
        const QColor& outline_colour = Qt::black);
    // One unbounded line in the given font, its direction taken from the text.
    void draw_text(const QFont& font, QPointF top_left, const QString& text, const QColor& colour);

    // Transform stack; push() also saves opacity.
    void push();
    void pop();
    void translate(QPointF by);
    void translate(double x, double y) { translate(QPointF(x, y)); }
    void scale(double sx, double sy);
    void scale(double uniform) { scale(uniform, uniform); }
    void rotate(double radians);
    void set_transform(const QTransform& transform, bool combine = false);
    QTransform transform() const;

    // Multiplies what follows until pop(), or sets it outright with set_opacity.
    double opacity() const;
    void set_opacity(double opacity);
    void multiply_opacity(double factor);

    // The tinted copy of a texture (or a region of it): cached per texture, region and tint.
    static QImage tinted(const Texture& texture, const QColor& tint, const QRect& region = {});
    static void clear_tint_cache();

private:
    void stroke(const QColor& colour, double width, bool antialiased);
    void fill(const QColor& colour, bool antialiased);
    static bool is_plain_white(const QColor& tint);

    std::unique_ptr<QPainter> owned_;
    QPainter* painter_ = nullptr;
    int depth_ = 0;
};
