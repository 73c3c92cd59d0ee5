/*
 * Turns a TextSpec into positioned lines of glyph runs, keeps finished layouts in a bounded cache,
 * and draws them or maps between text positions and points. The constructor does the line
 * breaking: build() walks the paragraphs, and add_paragraph() breaks each one and passes its lines
 * to add_line() or add_elided_line(). From then on m_lines and m_layouts stay fixed, while the
 * path lists fill lazily during drawing. Those lists and the static caches take no lock, so calls
 * must stay on one thread. Lines are stored relative to their own content, and alignment is worked
 * out per call from the caller's rectangle.
 */
#include "platform/draw/text_layout.h"

#include "platform/draw/paint_recording.h"

#include <QCache>
#include <QHash>
#include <QPainter>
#include <QPainterPathStroker>
#include <QRawFont>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Line width used when nothing may wrap. It is finite because QTextLine needs a width, and
// harmless because make_layout() aligns left even for right-to-left text.
constexpr qreal UNBOUNDED_WIDTH = 1.0e7;
// Absorbs rounding in measured sizes: a line measuring 100.005 still fits a width of 100.
constexpr qreal FIT_TOLERANCE = 0.01;
const QString ELLIPSIS = QStringLiteral("\u2026");

// QCache owns and deletes its entries, so each entry holds a shared pointer and an evicted layout
// lives on while a caller keeps it.
struct CachedLayout {
    std::shared_ptr<const TextLayout> layout;
};

QCache<TextSpec, CachedLayout>& cache()
{
    // Entries are inserted at the default cost of 1, so the maximum cost is simply a number of
    // layouts.
    static QCache<TextSpec, CachedLayout> layouts(1024);
    return layouts;
}

QTextOption::WrapMode wrap_mode(TextSpec::Wrap wrap)
{
    switch (wrap) {
    case TextSpec::Wrap::Off:
        return QTextOption::NoWrap;
    case TextSpec::Wrap::Word:
        return QTextOption::WordWrap;
    case TextSpec::Wrap::WordOrAnywhere:
        return QTextOption::WrapAtWordBoundaryOrAnywhere;
    case TextSpec::Wrap::Anywhere:
        return QTextOption::WrapAnywhere;
    }
    return QTextOption::NoWrap;
}

// Auto is decided per paragraph, so one text can mix left-to-right and right-to-left lines.
bool resolve_rtl(TextSpec::Direction direction, const QString& paragraph)
{
    switch (direction) {
    case TextSpec::Direction::LeftToRight:
        return false;
    case TextSpec::Direction::RightToLeft:
        return true;
    case TextSpec::Direction::Auto:
        return paragraph.isRightToLeft();
    }
    return false;
}

std::shared_ptr<QTextLayout> make_layout(const QString& text, const QFont& font, bool rtl, QTextOption::WrapMode wrap)
{
    auto layout = std::make_shared<QTextLayout>(text, font);
    QTextOption option;
    option.setTextDirection(rtl ? Qt::RightToLeft : Qt::LeftToRight);
    // Lines are aligned by us at draw time, within whatever rectangle the caller gives.
    option.setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
    option.setWrapMode(wrap);
    layout->setTextOption(option);
    // Keeps the shaping data after endLayout(), since glyph runs and cursor positions are read
    // from the layout later.
    layout->setCacheEnabled(true);
    return layout;
}

qreal single_line_width(const QString& text, const QFont& font, bool rtl)
{
    auto layout = make_layout(text, font, rtl, QTextOption::NoWrap);
    layout->beginLayout();
    QTextLine line = layout->createLine();
    if (line.isValid())
        line.setLineWidth(UNBOUNDED_WIDTH);
    layout->endLayout();
    return line.isValid() ? line.naturalTextWidth() : 0;
}

// Offsets, in UTF-16 units, just past each user-visible character. For "a" followed by "e" and a
// combining accent they are 1 and 3, so a cut there never splits the accent off. Empty text gives
// an empty list.
QList<int> grapheme_ends(const QString& text)
{
    QList<int> ends;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    for (qsizetype at = finder.toNextBoundary(); at > 0; at = finder.toNextBoundary())
        ends.append(int(at));
    return ends;
}

// Overlaps between contours and between glyphs cost every later fill dearly; they are
// merged once, at twice the size so that the curves stay smooth when scaled up.
QPainterPath simplified(const QPainterPath& path)
{
    constexpr qreal FINE = 2;
    const QPainterPath merged = QTransform::fromScale(FINE, FINE).map(path).simplified();
    return QTransform::fromScale(1 / FINE, 1 / FINE).map(merged);
}

// The outline is compared exactly, so sizes 1.5 and 1.51 get separate entries.
struct GrownGlyphKey {
    QRawFont font;
    quint32 glyph = 0;
    qreal outline = 0;
    bool operator==(const GrownGlyphKey&) const = default;
};

// QHash finds this by argument-dependent lookup, so it has to stay in the key's namespace and
// cover the fields that operator== compares.
size_t qHash(const GrownGlyphKey& key, size_t seed = 0) { return qHashMulti(seed, key.font, key.glyph, key.outline); }

constexpr int GROWN_GLYPH_LIMIT = 2048;

// A glyph grown by an outline, merged into plain contours once per font, glyph and
// size and shared by every label: merging a whole line at a time costs far more.
QPainterPath grown_glyph(const QRawFont& font, quint32 glyph, qreal outline)
{
    static QHash<GrownGlyphKey, QPainterPath> grown;
    const GrownGlyphKey key {font, glyph, outline};
    if (auto it = grown.constFind(key); it != grown.constEnd())
        return *it;
    // The whole table is dropped when full. Paths are handed out by value, so ones already
    // returned are unaffected.
    if (grown.size() >= GROWN_GLYPH_LIMIT)
        grown.clear();
    QPainterPath shape = font.pathForGlyph(glyph);
    shape.setFillRule(Qt::WindingFill);
    QPainterPathStroker stroker;
    // A stroke is centred on the contour and only its outer half reaches outside the glyph: an
    // outline of 1.5 needs a stroke of 3.
    stroker.setWidth(2 * outline);
    stroker.setJoinStyle(Qt::RoundJoin);
    stroker.setCapStyle(Qt::RoundCap);
    QPainterPath path = stroker.createStroke(shape);
    // The stroke alone is a band along the contour; adding the glyph itself fills the middle.
    path.addPath(shape);
    return *grown.insert(key, simplified(path));
}

// Trimming keeps a space from standing before the ellipsis: "to be" cut at 3 becomes "to…". A
// length of 0 leaves the ellipsis alone.
QString elided(const QString& text, int length) { return text.left(length).trimmed() + ELLIPSIS; }

// Font contours follow the non-zero rule; glyphs that join overlap.
template<class GlyphShape>
QPainterPath runs_path(const QList<QGlyphRun>& runs, GlyphShape glyph_shape)
{
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    for (const QGlyphRun& run : runs) {
        const QRawFont font = run.rawFont();
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (int i = 0; i < glyphs.size() && i < positions.size(); ++i)
            path.addPath(glyph_shape(font, glyphs[i]).translated(positions[i]));
    }
    return path;
}

}

// The returned pointer shares ownership with the cache, so clearing or shrinking the cache does
// not invalidate it.
std::shared_ptr<const TextLayout> TextLayout::layout(const TextSpec& spec)
{
    if (CachedLayout* hit = cache().object(spec))
        return hit->layout;
    auto made = layout_uncached(spec);
    cache().insert(spec, new CachedLayout{made});
    return made;
}

std::shared_ptr<const TextLayout> TextLayout::layout_uncached(const TextSpec& spec)
{
    return std::make_shared<const TextLayout>(spec);
}

QSizeF TextLayout::measure(const TextSpec& spec) { return layout(spec)->size(); }
void TextLayout::clear_cache() { cache().clear(); }
// At least one entry is always allowed, because QCache refuses an insert that costs more than its
// maximum. Lowering the capacity evicts surplus layouts at once.
void TextLayout::set_cache_capacity(int layouts) { cache().setMaxCost(std::max(1, layouts)); }
int TextLayout::cache_capacity() { return int(cache().maxCost()); }
int TextLayout::cache_count() { return int(cache().count()); }

TextLayout::TextLayout(const TextSpec& spec)
    : m_spec(spec)
    , m_font(spec.font)
{
    // Zero leaves whatever spacing the font already carries. The change goes to m_font, not to the
    // stored spec, and has to come before build(), which shapes with m_font.
    if (spec.letter_spacing != 0)
        m_font.setLetterSpacing(QFont::AbsoluteSpacing, spec.letter_spacing);
    build();
}

TextLayout::~TextLayout() = default;

// The first line speaks for the whole text, even when later paragraphs run the other way.
bool TextLayout::is_right_to_left() const { return !m_lines.isEmpty() && m_lines.first().rtl; }

void TextLayout::build()
{
    const QStringList paragraphs = m_spec.text.split(QLatin1Char('\n'));
    qreal y = 0;
    int offset = 0;
    for (int i = 0; i < paragraphs.size() && !m_stopped; ++i) {
        add_paragraph(paragraphs[i], offset, i == paragraphs.size() - 1, y);
        // The extra 1 is the newline that split() removed: in "ab\ncd" the second paragraph starts
        // at 3.
        offset += int(paragraphs[i].size()) + 1;
    }
    qreal width = 0;
    for (const Line& line : m_lines)
        width = std::max(width, line.width);
    // Taken from the last line rather than from y, which already includes the spacing after it.
    // Two lines of height 20 with spacing 4 give 44, not 48.
    const qreal height = m_lines.isEmpty() ? 0 : m_lines.last().y + m_lines.last().height;
    m_size = QSizeF(width, height);
}

bool TextLayout::bounded() const { return m_spec.width > 0; }

bool TextLayout::line_allowed(qreal y, qreal height) const
{
    // The first line is kept even when it is taller than max_height, so a tight limit never leaves
    // the layout without lines.
    if (m_lines.isEmpty())
        return true;
    if (m_spec.max_lines > 0 && m_lines.size() >= m_spec.max_lines)
        return false;
    return m_spec.max_height <= 0 || y + height <= m_spec.max_height + FIT_TOLERANCE;
}

// Breaks the whole paragraph first, then copies its lines one by one until a limit is reached. On
// a stop it sets m_stopped, which also ends the loop in build(). y is the running top of the next
// line in the block and carries over between paragraphs.
void TextLayout::add_paragraph(const QString& text, int text_offset, bool last_paragraph, qreal& y)
{
    const bool rtl = resolve_rtl(m_spec.direction, text);
    // Wrapping needs a positive width. With wrapping off, a given width still decides whether a
    // line is too wide and gets an ellipsis.
    const bool wraps = m_spec.wrap != TextSpec::Wrap::Off && bounded();
    auto layout = make_layout(text, m_font, rtl, wraps ? wrap_mode(m_spec.wrap) : QTextOption::NoWrap);
    QList<QTextLine> lines;
    qreal local_y = 0;
    layout->beginLayout();
    // An empty paragraph still yields one line, which keeps blank lines at their full height.
    for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
        line.setLineWidth(wraps ? m_spec.width : UNBOUNDED_WIDTH);
        line.setPosition(QPointF(0, local_y));
        local_y += line.height();
        lines.append(line);
    }
    layout->endLayout();
    const int layout_index = int(m_layouts.size());
    // The layout is kept because caret and hit testing go back to its lines by index.
    m_layouts.append(layout);

    for (int i = 0; i < lines.size(); ++i) {
        const QTextLine& line = lines[i];
        const qreal height = line.height();
        // The look-ahead below usually stops first. This catches a line that turns out taller than
        // the one the estimate was based on.
        if (!line_allowed(y, height)) {
            m_elided = true;
            m_stopped = true;
            return;
        }
        const bool more_follows = i + 1 < lines.size() || !last_paragraph;
        const int next_count = int(m_lines.size()) + 1;
        // Asks whether one more line would fit, assuming it is as tall as this one. With y 0,
        // height 20, spacing 4 and max_height 40, the next line would end at 44, so this line is
        // the last one shown.
        const bool next_allowed = (m_spec.max_lines <= 0 || next_count < m_spec.max_lines)
            && (m_spec.max_height <= 0 || y + 2 * height + m_spec.line_spacing <= m_spec.max_height + FIT_TOLERANCE);
        const bool last_shown = more_follows && !next_allowed;
        const bool too_wide = bounded() && line.naturalTextWidth() > m_spec.width + FIT_TOLERANCE;
        if (m_spec.ellipsis && bounded() && (last_shown || too_wide)) {
            const int start = line.textStart();
            // The last shown line takes the rest of the paragraph, not just its own part, so the
            // cut can fill the width beyond the word break. A line that is merely too wide loses
            // only its own tail, as the following lines are still shown.
            const int end = last_shown ? int(text.size()) : start + line.textLength();
            add_elided_line(text.mid(start, end - start), text_offset + start, rtl, last_shown, y);
        } else {
            add_line(layout_index, line, text_offset, rtl, y);
        }
        if (last_shown) {
            m_elided = true;
            m_stopped = true;
            return;
        }
        y += height + m_spec.line_spacing;
    }
}

// Copies one broken line into m_lines. layout_offset turns positions in the layout's text into
// positions in the spec's text.
void TextLayout::add_line(int layout_index, const QTextLine& text_line, int layout_offset, bool rtl, qreal y)
{
    Line line;
    const QRectF natural = text_line.naturalTextRect();
    line.y = y;
    line.height = text_line.height();
    line.ascent = text_line.ascent();
    line.width = text_line.naturalTextWidth();
    line.rtl = rtl;
    line.layout = layout_index;
    line.line = text_line.lineNumber();
    line.layout_offset = layout_offset;
    line.text_start = layout_offset + text_line.textStart();
    line.text_end = line.text_start + text_line.textLength();
    // Remembered so that caret x values, which are in the layout's coordinates, can be converted
    // to and from the shifted runs.
    line.content_x = natural.x();
    line.text = m_layouts[layout_index]->text().mid(text_line.textStart(), text_line.textLength());
    // Subtracting the line's own origin makes each run start at the content's left and the line's
    // top, so drawing needs just one offset.
    const QPointF origin(natural.x(), text_line.y());
    for (QGlyphRun run : text_line.glyphRuns()) {
        QList<QPointF> positions = run.positions();
        for (QPointF& position : positions)
            position -= origin;
        run.setPositions(positions);
        line.runs.append(run);
    }
    m_lines.append(line);
}

// Cuts rest to fit with an ellipsis. forced means text after this line is being dropped, so the
// ellipsis is due even if rest fits whole.
void TextLayout::add_elided_line(const QString& rest, int text_offset, bool rtl, bool forced, qreal y)
{
    const QList<int> ends = grapheme_ends(rest);
    int shown = 0;
    int low = 0;
    // Unforced text is known to be too wide, so at least one character must go. For empty text
    // high becomes -1 and the search is skipped.
    int high = int(ends.size()) - (forced ? 0 : 1);
    // Binary search for the longest run of whole characters that fits with the ellipsis.
    while (low < high) {
        // Rounding up guarantees progress: with low 3 and high 4 it tries 4, whereas rounding down
        // would try 3 forever. Of six characters with room for three, an unforced search tries 3,
        // then 4, and settles on 3.
        const int middle = (low + high + 1) / 2;
        // Each candidate is shaped afresh, because joining and kerning make a cut text's width
        // differ from a sum of its parts.
        if (single_line_width(elided(rest, ends[middle - 1]), m_font, rtl) <= m_spec.width + FIT_TOLERANCE)
            low = middle;
        else
            high = middle - 1;
    }
    if (low > 0)
        shown = ends[low - 1];
    const QString text = elided(rest, shown);
    auto layout = make_layout(text, m_font, rtl, QTextOption::NoWrap);
    layout->beginLayout();
    QTextLine line = layout->createLine();
    line.setLineWidth(UNBOUNDED_WIDTH);
    line.setPosition(QPointF(0, 0));
    layout->endLayout();
    const int layout_index = int(m_layouts.size());
    m_layouts.append(layout);
    add_line(layout_index, line, text_offset, rtl, y);
    Line& added = m_lines.last();
    // add_line() counted the ellipsis in the end position, but the ellipsis is not part of the
    // spec's text.
    added.text_end = text_offset + shown;
    added.elided = true;
    m_elided = true;
}

QString TextLayout::line_text(int line) const
{
    return line >= 0 && line < m_lines.size() ? m_lines[line].text : QString();
}

QRectF TextLayout::line_rect(int line, const QRectF& rect) const
{
    if (line < 0 || line >= m_lines.size())
        return {};
    const Line& l = m_lines[line];
    return QRectF(line_x(l, rect), block_rect(rect).top() + l.y, l.width, l.height);
}

// A block taller than the rectangle is not clipped. Centred, a block of 140 in a height of 100
// starts 20 above the top and ends 20 below the bottom.
QRectF TextLayout::block_rect(const QRectF& rect) const
{
    qreal top = rect.top();
    switch (m_spec.valign) {
    case TextSpec::VAlign::Top:
        break;
    case TextSpec::VAlign::Center:
        top += (rect.height() - m_size.height()) / 2;
        break;
    case TextSpec::VAlign::Bottom:
        top = rect.bottom() - m_size.height();
        break;
    }
    return QRectF(rect.left(), top, rect.width(), m_size.height());
}

qreal TextLayout::line_x(const Line& line, const QRectF& rect) const
{
    // Start and End are resolved per line, so paragraphs of opposite direction land on opposite
    // edges.
    TextSpec::Align align = m_spec.align;
    if (align == TextSpec::Align::Start)
        align = line.rtl ? TextSpec::Align::Right : TextSpec::Align::Left;
    else if (align == TextSpec::Align::End)
        align = line.rtl ? TextSpec::Align::Left : TextSpec::Align::Right;
    switch (align) {
    case TextSpec::Align::Right:
        return rect.right() - line.width;
    case TextSpec::Align::Center:
        return rect.left() + (rect.width() - line.width) / 2;
    default:
        return rect.left();
    }
}

const QPainterPath& TextLayout::glyph_path(int index) const
{
    if (m_glyph_paths.size() != m_lines.size())
        m_glyph_paths = QList<QPainterPath>(m_lines.size());
    QPainterPath& path = m_glyph_paths[index];
    // Empty means not built yet. A line of blanks has no contours and is simply tried again on the
    // next call.
    if (path.isEmpty()) {
        path = runs_path(
            m_lines[index].runs, [](const QRawFont& font, quint32 glyph) { return font.pathForGlyph(glyph); });
    }
    return path;
}

const QPainterPath& TextLayout::fill_path(int index) const
{
    if (m_fill_paths.size() != m_lines.size())
        m_fill_paths = QList<QPainterPath>(m_lines.size());
    QPainterPath& path = m_fill_paths[index];
    if (path.isEmpty())
        path = simplified(glyph_path(index));
    return path;
}

const QPainterPath& TextLayout::outline_path(int index, qreal outline_size) const
{
    // Only one outline size is held at a time; asking for another drops the paths of every line
    // and ends the life of references returned earlier.
    if (m_outline_size != outline_size || m_outline_paths.size() != m_lines.size()) {
        m_outline_paths = QList<QPainterPath>(m_lines.size());
        m_outline_size = outline_size;
    }
    QPainterPath& path = m_outline_paths[index];
    if (path.isEmpty()) {
        path = runs_path(m_lines[index].runs,
            [outline_size](const QRawFont& font, quint32 glyph) { return grown_glyph(font, glyph, outline_size); });
    }
    return path;
}

void TextLayout::fill_line(QPainter& painter, const QPainterPath& path, const QPointF& at, const QColor& colour)
{
    // The cached path stays at the origin; moving the painter there and back avoids copying it for
    // each position.
    painter.translate(at);
    painter.fillPath(path, colour);
    painter.translate(-at);
}

// Glyph runs are drawn in the painter's current pen colour, so the caller sets the pen first.
void TextLayout::draw_runs(QPainter& painter, int index, const QPointF& at) const
{
    for (const QGlyphRun& run : m_lines[index].runs) {
        if (!PaintRecording::record_glyph_run(painter, at, run))
            painter.drawGlyphRun(at, run);
    }
}

// An opaque outline is the glyphs stamped in a ring around their place: it rides
// the font engine's glyph cache and costs a fraction of filling the grown outline,
// which stays for translucent outlines (where stamps would pile up) and for QPicture.
void TextLayout::draw_outline(QPainter& painter, int index, const QPointF& at, qreal size, const QColor& colour,
                              bool stamped) const
{
    if (!stamped) {
        fill_line(painter, outline_path(index, size), at, colour);
        return;
    }
    // Larger outlines need more stamps to keep the ring closed: size 1 gives 8, size 2 gives 16,
    // and size 7 would give 40 but is held at 32.
    const int stamps = std::clamp(8 * int(std::ceil(size / 1.5)), 8, 32);
    painter.setPen(colour);
    for (int k = 0; k < stamps; ++k) {
        const qreal angle = 2 * std::numbers::pi * k / stamps;
        draw_runs(painter, index, at + QPointF(size * std::cos(angle), size * std::sin(angle)));
    }
}

void TextLayout::draw(QPainter& painter, const QRectF& rect, const QColor& colour, qreal outline_size,
                      const QColor& outline_colour) const
{
    const QRectF block = block_rect(rect);
    const bool antialiased = painter.testRenderHint(QPainter::Antialiasing);
    const QPen old_pen = painter.pen();
    painter.setRenderHint(QPainter::Antialiasing, true);
    // QPicture cannot hold glyph runs: it would keep every glyph as its own
    // unmerged outline and fill them all again on each replay. Our own recording keeps them.
    const bool picture = painter.device() && painter.device()->devType() == QInternal::Picture;
    if (outline_size > 0 && outline_colour.alpha() > 0) {
        const bool stamped = outline_colour.alpha() == 255 && !picture;
        // Outlines of all lines come before any fill, so one line's outline cannot cover a
        // neighbour's glyphs.
        for (int i = 0; i < m_lines.size(); ++i)
            draw_outline(painter, i, QPointF(line_x(m_lines[i], rect), block.top() + m_lines[i].y), outline_size,
                         outline_colour, stamped);
    }
    if (colour.alpha() > 0) {
        painter.setPen(colour);
        for (int i = 0; i < m_lines.size(); ++i) {
            const QPointF at(line_x(m_lines[i], rect), block.top() + m_lines[i].y);
            if (picture)
                fill_line(painter, fill_path(i), at, colour);
            else
                draw_runs(painter, i, at);
        }
    }
    painter.setPen(old_pen);
    painter.setRenderHint(QPainter::Antialiasing, antialiased);
}

void TextLayout::draw(QPainter& painter, const QPointF& top_left, const QColor& colour, qreal outline_size,
                      const QColor& outline_colour) const
{
    // A bounded text aligns within its spec width, an unbounded one within its widest line. The
    // height equals the block's, so vertical alignment shifts nothing.
    const qreal width = bounded() ? m_spec.width : m_size.width();
    draw(painter, QRectF(top_left, QSizeF(width, m_size.height())), colour, outline_size, outline_colour);
}

int TextLayout::line_at_y(qreal y) const
{
    for (int i = 0; i < m_lines.size(); ++i) {
        if (y < m_lines[i].y + m_lines[i].height)
            return i;
    }
    return int(m_lines.size()) - 1;
}

QRectF TextLayout::cursor_rect(int position, const QRectF& rect) const
{
    if (m_lines.isEmpty())
        return QRectF(rect.topLeft(), QSizeF(0, 0));
    int index = int(m_lines.size()) - 1;
    for (int i = 0; i < m_lines.size(); ++i) {
        // At a soft wrap the shared position goes to the start of the next line. Before a newline
        // it stays put: in "ab\ncd" position 2 fails this test but is below the next start, 3, so
        // the check after it picks the first line.
        if (position < m_lines[i].text_end || (position == m_lines[i].text_end && i + 1 == m_lines.size())) {
            index = i;
            break;
        }
        if (i + 1 < m_lines.size() && position < m_lines[i + 1].text_start) {
            index = i;
            break;
        }
    }
    const Line& line = m_lines[index];
    const int clamped = std::clamp(position, line.text_start, line.text_end);
    const QTextLine text_line = m_layouts[line.layout]->lineAt(line.line);
    // Goes from the spec's text to the layout's text, then from the layout's x to the line's
    // content, and finally to the caller's rectangle.
    const qreal x = text_line.cursorToX(clamped - line.layout_offset) - line.content_x + line_x(line, rect);
    return QRectF(x, block_rect(rect).top() + line.y, 0, line.height);
}

int TextLayout::position_at(const QPointF& point, const QRectF& rect) const
{
    if (m_lines.isEmpty())
        return 0;
    const Line& line = m_lines[line_at_y(point.y() - block_rect(rect).top())];
    const QTextLine text_line = m_layouts[line.layout]->lineAt(line.line);
    const qreal x = point.x() - line_x(line, rect) + line.content_x;
    const int position = line.layout_offset + text_line.xToCursor(x);
    // Keeps a hit on the ellipsis inside the real text: with "abc…" shown for "abcdef", a point
    // past the end gives 4 and is clamped to 3.
    return std::clamp(position, line.text_start, line.text_end);
}
