/*
 * Turns the single-line field into a wrapped, vertically scrolled one by overriding its layout,
 * its box and a few keys. spec_for() supplies the wrapping that measuring, scrolling and caret
 * movement share. text_box() shifts the text by m_vertical_scroll and first adjusts that offset to
 * show the caret, which is why a const method can change it.
 */
#include "platform/scene/controls/text_edit.h"

#include "platform/scene/input_event.h"
#include "platform/draw/text_layout.h"

TextEdit::TextEdit(const QString& text) : LineEdit()
{
    // Comes before set_text() so that the buffer is already multi-line when the initial text
    // arrives.
    buffer().set_multi_line(true);
    set_text(text);
}

void TextEdit::set_wrap(TextSpec::Wrap wrap)
{
    m_wrap = wrap;
    queue_redraw();
}

int TextEdit::line_count() const { return TextLayout::layout(spec_for(shown().text))->line_count(); }

QSizeF TextEdit::minimum_size_hint() const
{
    const QSizeF one_line = LineEdit::minimum_size_hint();
    // Naming the base spec_for() leaves out this class's wrapping and width, giving the height of
    // one plain line to add as a second row.
    const double line = TextLayout::measure(LineEdit::spec_for(QStringLiteral("M"))).height();
    return QSizeF(one_line.width(), one_line.height() + line);
}

void TextEdit::gui_input(InputEvent& event)
{
    if (event.type() == InputEvent::Type::Wheel) {
        const auto layout = TextLayout::layout(spec_for(shown().text));
        const double most = qMax(0.0, layout->size().height() - content_rect().height());
        // A delta of 120 scrolls by 40; text 300 high in a content area of 200 stops at 100.
        m_vertical_scroll = qBound(0.0, m_vertical_scroll - event.wheel_delta().y() / 120.0 * 40, most);
        queue_redraw();
        event.accept();
        return;
    }
    LineEdit::gui_input(event);
}

TextSpec TextEdit::spec_for(const QString& text) const
{
    TextSpec spec = LineEdit::spec_for(text);
    spec.wrap = m_wrap;
    // Keeps the wrap width positive even when the content area has none left.
    spec.width = qMax<qreal>(1, content_rect().width());
    spec.align = alignment();
    return spec;
}

QRectF TextEdit::text_box(const TextLayout& layout, const Shown& now) const
{
    const QRectF content = content_rect();
    const double height = qMax(layout.size().height(), content.height());
    const QRectF unscrolled(content.left(), content.top(), content.width(), height);
    const QRectF caret = layout.cursor_rect(now.caret, unscrolled);
    // The caret is measured in the unscrolled box, so the offset is subtracted to compare. With
    // content from 0 to 100 and a caret from 120 to 140, an offset of 0 becomes 40.
    if (caret.top() - m_vertical_scroll < content.top())
        m_vertical_scroll = caret.top() - content.top();
    else if (caret.bottom() - m_vertical_scroll > content.bottom())
        m_vertical_scroll = caret.bottom() - content.bottom();
    m_vertical_scroll = qBound(0.0, m_vertical_scroll, qMax(0.0, layout.size().height() - content.height()));
    return unscrolled.translated(0, -m_vertical_scroll);
}

bool TextEdit::edit_key(InputEvent& event, bool shift, bool control)
{
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (is_editable())
            edited(buffer().insert(QStringLiteral("\n")));
        // The key counts as handled even when the field is not editable, so it never reaches
        // LineEdit::edit_key().
        return true;
    case Qt::Key_Up:
        move_line(-1, shift);
        return true;
    case Qt::Key_Down:
        move_line(1, shift);
        return true;
    case Qt::Key_Home:
        buffer().move_line_start(shift);
        caret_moved();
        return true;
    case Qt::Key_End:
        buffer().move_line_end(shift);
        caret_moved();
        return true;
    default:
        return LineEdit::edit_key(event, shift, control);
    }
}

void TextEdit::move_line(int lines, bool extend)
{
    // The caret stays put during composition or in a secret field, though edit_key() still reports
    // the key as handled.
    if (!buffer().preedit().isEmpty() || is_secret())
        return;
    const auto layout = TextLayout::layout(spec_for(buffer().text()));
    const QRectF box = text_box(*layout, shown());
    const QRectF caret = layout->cursor_rect(buffer().caret(), box);
    // Aims one caret height away in the same column: a caret 20 high centred at y 30 aims at 10 or
    // 50. Past the first or last line the caret goes to the start or end of the text.
    const QPointF target(caret.center().x(), caret.center().y() + lines * caret.height());
    if (target.y() < box.top())
        buffer().move_to_start(extend);
    else if (target.y() > box.top() + layout->size().height())
        buffer().move_to_end(extend);
    else
        buffer().set_caret(layout->position_at(target, box), extend);
    caret_moved();
}
