#pragma once

#include "platform/draw/text_spec.h"

#include <QColor>
#include <QGlyphRun>
#include <QList>
#include <QPainterPath>
#include <QRectF>
#include <QSizeF>
#include <memory>

class QPainter;
class QTextLayout;
class QTextLine;

// Text shaped and broken into lines by QTextLayout (Persian joining, bidi,
// mixed digits and Latin words), kept as glyph runs so that drawing it again
// costs only the glyph blits. Layouts are immutable and shared: layout() hands
// out the cached one for an equal spec, so a label may ask on every draw.
// All coordinates are in the painter's units (design units for the UI). The cache
// and the layouts belong to the UI thread.
class TextLayout {
public:
    static std::shared_ptr<const TextLayout> layout(const TextSpec& spec);
    static std::shared_ptr<const TextLayout> layout_uncached(const TextSpec& spec);
    static QSizeF measure(const TextSpec& spec);
    static void clear_cache();
    static void set_cache_capacity(int layouts);
    static int cache_capacity();
    static int cache_count();

    explicit TextLayout(const TextSpec& spec);
    ~TextLayout();
    TextLayout(const TextLayout&) = delete;
    TextLayout& operator=(const TextLayout&) = delete;

    const TextSpec& spec() const { return m_spec; }
    // The laid-out block: widest line by the lines' heights and spacing.
    QSizeF size() const { return m_size; }
    int line_count() const { return int(m_lines.size()); }
    bool is_elided() const { return m_elided; }
    bool is_right_to_left() const;
    // What a line shows, the ellipsis included.
    QString line_text(int line) const;
    QRectF line_rect(int line, const QRectF& rect) const;

    // Where the block lands inside rect under the TextSpec's vertical alignment;
    // each line is then aligned horizontally within rect's width.
    QRectF block_rect(const QRectF& rect) const;
    // outline_size is how far the outline reaches outside the glyphs.
    void draw(QPainter& painter, const QRectF& rect, const QColor& colour,
              qreal outline_size = 0, const QColor& outline_colour = Qt::black) const;
    void draw(QPainter& painter, const QPointF& top_left, const QColor& colour,
              qreal outline_size = 0, const QColor& outline_colour = Qt::black) const;

    // Caret and hit testing in the same coordinates as draw(); positions are
    // indices into spec().text. An elided layout answers for what it shows.
    QRectF cursor_rect(int position, const QRectF& rect) const;
    int position_at(const QPointF& point, const QRectF& rect) const;

private:
    struct Line {
        QList<QGlyphRun> runs; // relative to the line's content left and top
        QString text;
        qreal y = 0;
        qreal height = 0;
        qreal ascent = 0;
        qreal width = 0;
        bool rtl = false;
        bool elided = false;
        int layout = 0; // index into m_layouts
        int line = 0;
        int layout_offset = 0; // where the layout's text starts in spec().text
        int text_start = 0; // what the line shows, in spec().text
        int text_end = 0;
        qreal content_x = 0;
    };

    void build();
    bool bounded() const;
    bool line_allowed(qreal y, qreal height) const;
    void add_paragraph(const QString& text, int text_offset, bool last_paragraph, qreal& y);
    void add_line(int layout_index, const QTextLine& text_line, int layout_offset, bool rtl, qreal y);
    void add_elided_line(const QString& rest, int text_offset, bool rtl, bool forced, qreal y);
    qreal line_x(const Line& line, const QRectF& rect) const;
    int line_at_y(qreal y) const;
    const QPainterPath& glyph_path(int index) const;
    const QPainterPath& fill_path(int index) const;
    void draw_runs(QPainter& painter, int index, const QPointF& at) const;
    void draw_outline(QPainter& painter, int index, const QPointF& at, qreal size, const QColor& colour,
                      bool stamped) const;
    static void fill_line(QPainter& painter, const QPainterPath& path, const QPointF& at, const QColor& colour);
    const QPainterPath& outline_path(int index, qreal outline_size) const;

    TextSpec m_spec;
    QFont m_font;
    QList<std::shared_ptr<QTextLayout>> m_layouts;
    QList<Line> m_lines;
    QSizeF m_size;
    bool m_elided = false;
    bool m_stopped = false;
    mutable QList<QPainterPath> m_glyph_paths;
    mutable QList<QPainterPath> m_fill_paths;
    mutable QList<QPainterPath> m_outline_paths;
    mutable qreal m_outline_size = -1;
};
