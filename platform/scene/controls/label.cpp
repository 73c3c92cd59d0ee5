/*
 * Keeps the settings of a text and turns them into a layout when one is needed for drawing or
 * measuring. Setters that can alter the measured size end in text_changed(), which redraws and
 * compares minimum sizes, while alignment and outline size only ask for a redraw. The fields
 * become layout input in text_spec(), so drawing, measuring and the elision test work from the
 * same values.
 */
#include "platform/scene/controls/label.h"

#include "platform/scene/controls/control_defaults.h"
#include "platform/draw/painter.h"
#include "platform/draw/text_layout.h"

Label::Label(const QString& text) : m_text(text)
{
    set_pointer_mode(PointerMode::Ignore);
}

void Label::set_text(const QString& text)
{
    if (m_text == text)
        return;
    m_text = text;
    text_changed();
}

void Label::set_horizontal_alignment(TextSpec::Align align)
{
    if (m_align == align)
        return;
    m_align = align;
    queue_redraw();
}

void Label::set_vertical_alignment(TextSpec::VAlign align)
{
    if (m_valign == align)
        return;
    m_valign = align;
    queue_redraw();
}

void Label::set_wrap(TextSpec::Wrap wrap)
{
    if (m_wrap == wrap)
        return;
    m_wrap = wrap;
    text_changed();
}

void Label::set_ellipsis(bool ellipsis)
{
    if (m_ellipsis == ellipsis)
        return;
    m_ellipsis = ellipsis;
    text_changed();
}

void Label::set_text_direction(TextSpec::Direction direction)
{
    if (m_direction == direction)
        return;
    m_direction = direction;
    text_changed();
}

void Label::set_outline_size(double size)
{
    if (m_outline_size == size)
        return;
    m_outline_size = size;
    // The outline is not part of text_spec(), so the measured size does not depend on it.
    queue_redraw();
}

void Label::set_line_spacing(double spacing)
{
    if (m_line_spacing == spacing)
        return;
    m_line_spacing = spacing;
    text_changed();
}

void Label::set_letter_spacing(double spacing)
{
    if (m_letter_spacing == spacing)
        return;
    m_letter_spacing = spacing;
    text_changed();
}

void Label::set_max_lines(int lines)
{
    if (m_max_lines == lines)
        return;
    m_max_lines = qMax(0, lines);
    text_changed();
}

QFont Label::font() const { return ControlDefaults::font_of(*this); }

QColor Label::font_color() const { return color_override("font_color", ControlDefaults::text_color()); }

TextSpec Label::text_spec() const
{
    TextSpec spec;
    spec.text = m_text;
    spec.font = font();
    // The floor of 1 keeps a wrapping label that has no width yet from passing 0, the value an
    // unbounded label uses.
    spec.width = bounded_width() ? qMax<qreal>(1, size().width()) : 0;
    // The height limits the text only when it both wraps and elides; a plain wrapping label asks
    // for more height instead.
    spec.max_height = m_ellipsis && m_wrap != TextSpec::Wrap::Off ? size().height() : 0;
    spec.max_lines = m_max_lines;
    spec.direction = m_direction;
    spec.wrap = m_wrap;
    spec.ellipsis = m_ellipsis;
    spec.align = m_align;
    spec.valign = m_valign;
    spec.line_spacing = m_line_spacing;
    spec.letter_spacing = m_letter_spacing;
    return spec;
}

std::shared_ptr<const TextLayout> Label::text_layout() const { return TextLayout::layout(text_spec()); }

bool Label::is_elided() const { return text_layout()->is_elided(); }

QSizeF Label::minimum_size_hint() const
{
    if (!m_hint_known) {
        m_hint = measure_hint();
        m_hint_known = true;
    }
    return m_hint;
}

// A wrapping label asks for the height of its text at its width; one cut with
// an ellipsis asks only for one line, so it may be squeezed to any width.
QSizeF Label::measure_hint() const
{
    if (m_text.isEmpty())
        return QSizeF(0, 0);
    if (!bounded_width())
        return TextLayout::measure(text_spec());
    if (m_wrap == TextSpec::Wrap::Off || m_ellipsis) {
        TextSpec one_line = text_spec();
        // One character is enough to learn the height of a line. Width, wrapping and ellipsis are
        // reset so that a narrow label does not influence the result.
        one_line.text = m_text.left(1);
        one_line.width = 0;
        one_line.wrap = TextSpec::Wrap::Off;
        one_line.ellipsis = false;
        return QSizeF(0, TextLayout::measure(one_line).height());
    }
    return QSizeF(0, TextLayout::measure(text_spec()).height());
}

void Label::draw(Painter& painter)
{
    if (m_text.isEmpty())
        return;
    const QColor outline = color_override("font_outline_color", QColor(0, 0, 0, 0));
    // A fully transparent outline colour, the default here, turns the outline off whatever
    // m_outline_size says.
    const double outline_size = outline.alpha() > 0 ? m_outline_size : 0;
    text_layout()->draw(painter.qpainter(), local_rect(), font_color(), outline_size, outline);
}

void Label::resize_event()
{
    // Only in this mode does the minimum height follow from the width, as a narrower label can
    // need more lines. Other labels keep their cached hint on a resize.
    if (m_wrap != TextSpec::Wrap::Off && !m_ellipsis)
        text_changed();
}

void Label::overrides_changed_event() { text_changed(); }

void Label::text_changed()
{
    queue_redraw();
    const QSizeF before = minimum_size_hint();
    // Clearing the flag forces a new measurement; without it the comparison would set the cached
    // value against itself.
    m_hint_known = false;
    if (minimum_size_hint() != before)
        update_minimum_size();
}
