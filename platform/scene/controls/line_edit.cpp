/*
 * Draws and edits one line of text, with text, caret and selection held in m_buffer and the view
 * derived from it on each use. Input changes the buffer and then passes through edited() or
 * caret_moved(), which restart the blink, ask for a redraw and, for edits, announce the new text.
 * shown() turns the buffer into the visible string, spec_for() and TextLayout lay it out, and
 * text_box() places and scrolls it. Shown indexes can differ from buffer indexes during a
 * composition or in a secret field, so they must be converted, not mixed.
 */
#include "platform/scene/controls/line_edit.h"

#include "platform/scene/controls/control_defaults.h"
#include "platform/system/device.h"
#include "platform/scene/input_event.h"
#include "platform/draw/painter.h"
#include "platform/draw/style_box_flat.h"
#include "platform/draw/text_layout.h"

#include <QFontMetricsF>

namespace {

// Seconds between two flips, so a full on and off cycle takes 1.06.
constexpr double BLINK_SECONDS = 0.53;
constexpr double CARET_WIDTH = 2;

// One control character rejects the whole text, so a key such as Escape, whose text in Qt is a
// control character, inserts nothing.
bool is_typed_text(const QString& text)
{
    for (QChar c : text)
        if (c.category() == QChar::Other_Control)
            return false;
    return !text.isEmpty();
}

}

LineEdit::LineEdit(const QString& text)
{
    m_buffer.set_text(text);
    set_focus_mode(FocusMode::All);
    set_cursor_shape(Qt::IBeamCursor);
}

void LineEdit::set_text(const QString& text)
{
    // Does not go through edited(), so text_changed is not emitted here, whereas clear() and
    // insert_text_at_caret() can emit it.
    m_buffer.set_text(text);
    m_scroll = 0;
    queue_redraw();
}

void LineEdit::set_max_length(int characters)
{
    m_buffer.set_max_length(characters);
    queue_redraw();
}

void LineEdit::set_placeholder(const QString& text)
{
    m_placeholder = text;
    queue_redraw();
}

void LineEdit::set_secret(bool secret)
{
    m_secret = secret;
    queue_redraw();
}

void LineEdit::set_secret_character(QChar character)
{
    m_secret_character = character;
    queue_redraw();
}

void LineEdit::set_editable(bool editable)
{
    m_editable = editable;
    // An open composition is dropped here, not inserted as it is when an editable field loses
    // focus.
    if (!editable)
        m_buffer.set_preedit({});
    queue_redraw();
}

void LineEdit::set_text_direction(TextSpec::Direction direction)
{
    m_direction = direction;
    queue_redraw();
}

void LineEdit::set_alignment(TextSpec::Align align)
{
    m_align = align;
    queue_redraw();
}

void LineEdit::set_keyboard_hint(KeyboardHint hint) { m_keyboard_hint = hint; }

void LineEdit::set_caret_blink(bool blink)
{
    m_caret_blink = blink;
    // Shown at once, since a caret made steady in its dark phase would otherwise stay hidden.
    m_caret_visible = true;
    queue_redraw();
}

void LineEdit::set_caret_position(int position)
{
    m_buffer.set_caret(position);
    caret_moved();
}

void LineEdit::select_all()
{
    m_buffer.select_all();
    caret_moved();
}

void LineEdit::deselect()
{
    m_buffer.deselect();
    caret_moved();
}

void LineEdit::select(int from, int to)
{
    // The first call puts anchor and caret at from and the second moves only the caret, so to may
    // lie before from.
    m_buffer.set_caret(from);
    m_buffer.set_caret(to, true);
    caret_moved();
}

void LineEdit::insert_text_at_caret(const QString& text) { edited(m_buffer.insert(text)); }

void LineEdit::clear()
{
    // Read before the buffer is emptied, so that clearing an empty field does not emit
    // text_changed.
    const bool had_text = !m_buffer.text().isEmpty();
    m_buffer.set_text({});
    m_scroll = 0;
    edited(had_text);
}

QFont LineEdit::font() const { return ControlDefaults::font_of(*this); }

QRectF LineEdit::input_cursor_rect() const
{
    const Shown now = shown();
    const auto layout = TextLayout::layout(spec_for(now.text));
    return layout->cursor_rect(now.caret, text_box(*layout, now));
}

Qt::InputMethodHints LineEdit::input_method_hints() const
{
    Qt::InputMethodHints hints = Qt::ImhNone;
    switch (m_keyboard_hint) {
    case KeyboardHint::Number:
        hints = Qt::ImhDigitsOnly;
        break;
    case KeyboardHint::Decimal:
        hints = Qt::ImhFormattedNumbersOnly;
        break;
    case KeyboardHint::Phone:
        hints = Qt::ImhDialableCharactersOnly;
        break;
    case KeyboardHint::Email:
        hints = Qt::ImhEmailCharactersOnly;
        break;
    case KeyboardHint::Url:
        hints = Qt::ImhUrlCharactersOnly;
        break;
    case KeyboardHint::Password:
        hints = Qt::ImhHiddenText;
        break;
    case KeyboardHint::Default:
        break;
    }
    // Added to the hints already chosen, so the kind of keyboard survives: a secret field with the
    // Number hint still asks for digits.
    if (m_secret || m_keyboard_hint == KeyboardHint::Password)
        hints |= Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase;
    return hints;
}

// A secret is not handed to the input method, so it cannot learn or suggest it.
QVariant LineEdit::input_method_query(Qt::InputMethodQuery query) const
{
    switch (query) {
    case Qt::ImSurroundingText:
        return m_secret ? QString() : m_buffer.text();
    case Qt::ImCursorPosition:
        // A position of 0 agrees with the empty surrounding text reported for a secret.
        return m_secret ? 0 : m_buffer.caret();
    case Qt::ImAnchorPosition:
        return m_secret ? 0 : m_buffer.anchor();
    case Qt::ImCurrentSelection:
        return m_secret ? QString() : m_buffer.selected_text();
    case Qt::ImMaximumTextLength:
        // No limit is reported as an invalid QVariant, since 0 would read as room for no
        // characters.
        return m_buffer.max_length() > 0 ? QVariant(m_buffer.max_length()) : QVariant();
    default:
        return {};
    }
}

QSizeF LineEdit::minimum_size_hint() const
{
    const QSizeF frame = current_style()->minimum_size();
    // Room for two letters M inside the frame, whatever the field holds, so typing does not change
    // the minimum size.
    const QSizeF line = TextLayout::measure(spec_for(QStringLiteral("M")));
    return QSizeF(frame.width() + line.width() * 2, frame.height() + line.height());
}

void LineEdit::draw(Painter& painter)
{
    QPainter& qp = painter.qpainter();
    current_style()->draw(qp, local_rect());
    const Shown now = shown();
    const auto layout = TextLayout::layout(spec_for(now.text));
    const QRectF box = text_box(*layout, now);
    const QRectF content = content_rect();
    const bool focused = has_focus();

    qp.save();
    // The clip is wider than the content by one caret width on both sides, so a caret at the very
    // edge is not cut off.
    qp.setClipRect(content.adjusted(-CARET_WIDTH, 0, CARET_WIDTH, 0));
    if (focused && now.selection_end > now.selection_start) {
        const QRectF from = layout->cursor_rect(now.selection_start, box);
        const QRectF to = layout->cursor_rect(now.selection_end, box);
        // In right-to-left text the later index lies further left, so the two edges are sorted
        // before the width is taken.
        const double left = qMin(from.left(), to.left());
        const double right = qMax(from.left(), to.left());
        qp.fillRect(QRectF(left, box.top(), right - left, box.height()),
                    color_override("selection_color", ControlDefaults::selection_color()));
    }
    const QColor ink = now.placeholder
        ? color_override("font_placeholder_color", QColor(0xc0, 0xb3, 0x98, 0x99))
        : color_override("font_color", ControlDefaults::text_color());
    layout->draw(qp, box, ink);
    if (now.preedit_end > now.preedit_start) {
        const QRectF from = layout->cursor_rect(now.preedit_start, box);
        const QRectF to = layout->cursor_rect(now.preedit_end, box);
        const double left = qMin(from.left(), to.left());
        const double right = qMax(from.left(), to.left());
        // The cursor rectangle starts at the top of the line, so adding the ascent gives the
        // baseline; the composition is underlined 2 below it.
        const double baseline = from.top() + QFontMetricsF(font()).ascent();
        qp.fillRect(QRectF(left, baseline + 2, right - left, 1), ink);
    }
    if (focused && m_editable && m_caret_visible) {
        const QRectF caret = layout->cursor_rect(now.caret, box);
        qp.fillRect(QRectF(caret.left() - CARET_WIDTH / 2, caret.top(), CARET_WIDTH, caret.height()),
                    color_override("caret_color", ControlDefaults::text_color()));
    }
    qp.restore();
    // Drawn after restore() because the focus ring runs along the outer edge of the control,
    // outside the content clip.
    if (focused)
        ControlDefaults::style_of(*this, QStringLiteral("focus"))->draw(qp, local_rect());
}

void LineEdit::gui_input(InputEvent& event)
{
    switch (event.type()) {
    case InputEvent::Type::PointerPress:
        if (event.button() == Qt::LeftButton) {
            grab_focus();
            // The press sets caret and anchor together; the moves that follow extend from that
            // anchor until the release.
            m_buffer.set_caret(buffer_position_at(event.local_position()));
            m_selecting = true;
            caret_moved();
        }
        // Presses of other buttons are accepted too, but leave focus and caret alone.
        event.accept();
        break;
    case InputEvent::Type::PointerMove:
        if (m_selecting) {
            m_buffer.set_caret(buffer_position_at(event.local_position()), true);
            caret_moved();
            event.accept();
        }
        break;
    case InputEvent::Type::PointerRelease:
        m_selecting = false;
        event.accept();
        break;
    case InputEvent::Type::KeyPress:
        key_event(event);
        break;
    case InputEvent::Type::Text:
        if (m_editable && is_typed_text(event.text())) {
            edited(m_buffer.insert(event.text()));
            event.accept();
        }
        break;
    case InputEvent::Type::Composition:
        if (m_editable) {
            composition_event(event);
            event.accept();
        }
        break;
    default:
        break;
    }
}

void LineEdit::process(double delta)
{
    if (!m_caret_blink || !has_focus())
        return;
    m_blink_time += delta;
    if (m_blink_time >= BLINK_SECONDS) {
        // Time beyond the interval is dropped, so one long frame flips the caret only once.
        m_blink_time = 0;
        m_caret_visible = !m_caret_visible;
        queue_redraw();
    }
}

void LineEdit::focus_in_event()
{
    m_caret_visible = true;
    m_blink_time = 0;
    // process() is needed just for the blink, so it runs only while a blinking field has the
    // focus.
    set_process(m_caret_blink);
}

// The word being composed is kept: leaving the field must not lose what was typed.
void LineEdit::focus_out_event()
{
    // Must be a copy: preedit() returns a reference to the string that the next line empties.
    const QString composing = m_buffer.preedit();
    m_buffer.set_preedit({});
    if (m_editable && !composing.isEmpty())
        edited(m_buffer.insert(composing));
    m_buffer.deselect();
    m_selecting = false;
    set_process(false);
}

void LineEdit::overrides_changed_event()
{
    queue_redraw();
    update_minimum_size();
}

LineEdit::Shown LineEdit::shown() const
{
    Shown now;
    const QString& text = m_buffer.text();
    const QString& preedit = m_buffer.preedit();
    // The placeholder gives way as soon as a composition starts, even though the text itself is
    // still empty.
    if (text.isEmpty() && preedit.isEmpty()) {
        now.text = m_placeholder;
        now.placeholder = !m_placeholder.isEmpty();
        return now;
    }
    if (!m_secret) {
        now.text = m_buffer.display_text();
        // With "abc", the caret at 1 and the composition "xy" with its caret at 2, the shown text
        // is "axybc", the preedit spans 1 to 3 and the caret stands at 3.
        now.preedit_start = m_buffer.caret();
        now.preedit_end = now.preedit_start + int(preedit.size());
        now.caret = now.preedit_start + m_buffer.preedit_caret();
    } else {
        // A secret shows one character per grapheme, so positions here are grapheme counts, not
        // UTF-16 indexes. An emoji of two units appears as a single character.
        const int before = EditBuffer::grapheme_count(text.left(m_buffer.caret()));
        const int composing = EditBuffer::grapheme_count(preedit);
        now.text = QString(EditBuffer::grapheme_count(text) + composing, m_secret_character);
        now.preedit_start = before;
        now.preedit_end = before + composing;
        now.caret = before + EditBuffer::grapheme_count(preedit.left(m_buffer.preedit_caret()));
    }
    now.selection_start = shown_position(m_buffer.selection_start());
    now.selection_end = shown_position(m_buffer.selection_end());
    return now;
}

int LineEdit::shown_position(int buffer_position) const
{
    const int caret = m_buffer.caret();
    const QString& preedit = m_buffer.preedit();
    // Positions behind the caret move right by the size of the composition: in "abc" with the
    // caret at 1 and "xy" being composed, buffer position 2 is shown at 4.
    if (!m_secret)
        return buffer_position <= caret ? buffer_position : buffer_position + int(preedit.size());
    const int before = EditBuffer::grapheme_count(m_buffer.text().left(buffer_position));
    return buffer_position <= caret ? before : before + EditBuffer::grapheme_count(preedit);
}

TextSpec LineEdit::spec_for(const QString& text) const
{
    TextSpec spec;
    spec.text = text;
    spec.font = font();
    spec.direction = m_direction;
    // The layout itself stays at the top left; m_align and the vertical centring are applied in
    // text_box(), which also handles scrolling.
    spec.align = TextSpec::Align::Left;
    spec.valign = TextSpec::VAlign::Top;
    return spec;
}

std::shared_ptr<StyleBoxFlat> LineEdit::current_style() const
{
    // The read-only look is used only if an override exists; otherwise a locked field keeps its
    // "normal" style.
    if (!m_editable && has_style_override("read_only"))
        return style_override("read_only");
    return ControlDefaults::style_of(*this, QStringLiteral("normal"));
}

QRectF LineEdit::content_rect() const { return current_style()->content_rect(local_rect()); }

// A text wider than the field scrolls so that the caret stays inside it.
QRectF LineEdit::text_box(const TextLayout& layout, const Shown& now) const
{
    // This const method updates m_scroll, which persists between calls, so a long text shifts only
    // when the caret would leave the field.
    const QRectF content = content_rect();
    const QSizeF text = layout.size();
    const double top = content.top() + (content.height() - text.height()) / 2;
    if (text.width() <= content.width()) {
        m_scroll = 0;
        TextSpec::Align align = m_align;
        // Start and End follow the direction found by the layout, so Start means the right edge
        // for right-to-left text.
        const bool rtl = layout.is_right_to_left();
        if (align == TextSpec::Align::Start)
            align = rtl ? TextSpec::Align::Right : TextSpec::Align::Left;
        else if (align == TextSpec::Align::End)
            align = rtl ? TextSpec::Align::Left : TextSpec::Align::Right;
        double left = content.left();
        if (align == TextSpec::Align::Right)
            left = content.right() - text.width();
        else if (align == TextSpec::Align::Center)
            left = content.center().x() - text.width() / 2;
        return QRectF(QPointF(left, top), text);
    }
    // Measured with the box at the origin, which gives the caret's distance from the left edge of
    // the text, free of any scroll.
    const double caret = layout.cursor_rect(now.caret, QRectF(QPointF(), text)).left();
    if (content.left() + m_scroll + caret < content.left())
        m_scroll = -caret;
    else if (content.left() + m_scroll + caret > content.right() - CARET_WIDTH)
        m_scroll = content.width() - CARET_WIDTH - caret;
    // Keeps the text from leaving a gap at either end. For a content width of 100 and a text width
    // of 150 the range is -52 to 0, and a caret at 150 gives 100 - 2 - 150 = -52.
    m_scroll = qBound(content.width() - text.width() - CARET_WIDTH, m_scroll, 0.0);
    return QRectF(QPointF(content.left() + m_scroll, top), text);
}

int LineEdit::buffer_position_at(QPointF local_point) const
{
    const Shown now = shown();
    // Placeholder characters have no counterpart in the buffer, so a click on them means position
    // 0.
    if (now.placeholder || now.text.isEmpty())
        return 0;
    const auto layout = TextLayout::layout(spec_for(now.text));
    const int shown_index = layout->position_at(local_point, text_box(*layout, now));
    const QString& text = m_buffer.text();
    if (m_secret) {
        // The shown index is a grapheme count here. With the preedit at 1 to 3, index 4 becomes 4
        // - 2 = 2, while index 2 inside the preedit is held at 1. The next return turns the count
        // into a UTF-16 index.
        const int graphemes = shown_index <= now.preedit_start ? shown_index
                                                               : qMax(now.preedit_start, shown_index - (now.preedit_end - now.preedit_start));
        return int(EditBuffer::first_graphemes(text, graphemes).size());
    }
    if (shown_index <= now.preedit_start)
        return shown_index;
    // The composition is not in the buffer yet, so a point inside it maps to the caret where it
    // would be inserted.
    if (shown_index < now.preedit_end)
        return m_buffer.caret();
    return shown_index - int(m_buffer.preedit().size());
}

bool LineEdit::right_to_left() const
{
    const Shown now = shown();
    return TextLayout::layout(spec_for(now.text))->is_right_to_left();
}

void LineEdit::key_event(InputEvent& event)
{
    const bool shift = event.modifiers() & Qt::ShiftModifier;
    const bool control = event.modifiers() & Qt::ControlModifier;
    // An unused key is left unaccepted, so it is not marked as handled here.
    if (edit_key(event, shift, control))
        event.accept();
}

bool LineEdit::edit_key(InputEvent& event, bool shift, bool control)
{
    switch (event.key()) {
    case Qt::Key_Left:
        // The buffer moves in text order, while the arrow keys follow the screen; in right-to-left
        // text the next grapheme lies to the left.
        right_to_left() ? m_buffer.move_next(shift) : m_buffer.move_previous(shift);
        caret_moved();
        return true;
    case Qt::Key_Right:
        right_to_left() ? m_buffer.move_previous(shift) : m_buffer.move_next(shift);
        caret_moved();
        return true;
    case Qt::Key_Home:
        m_buffer.move_to_start(shift);
        caret_moved();
        return true;
    case Qt::Key_End:
        m_buffer.move_to_end(shift);
        caret_moved();
        return true;
    case Qt::Key_Backspace:
        if (m_editable)
            edited(m_buffer.backspace());
        // Consumed even when the field is read-only or there is nothing to delete.
        return true;
    case Qt::Key_Delete:
        if (m_editable)
            edited(m_buffer.delete_forward());
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Holding the key down repeats the press, and those echoes must not submit again.
        if (!event.is_echo())
            emit text_submitted(m_buffer.text());
        return true;
    default:
        break;
    }
    // Plain letters end here unhandled; they are inserted through the Text event instead.
    if (!control)
        return false;
    switch (event.key()) {
    case Qt::Key_A:
        select_all();
        return true;
    case Qt::Key_C:
        copy_selection();
        return true;
    case Qt::Key_X:
        copy_selection();
        // copy_selection() does nothing for a secret, so cutting one would delete text that had
        // not been copied.
        if (m_editable && !m_secret)
            edited(m_buffer.delete_selection());
        return true;
    case Qt::Key_V:
        paste();
        return true;
    default:
        return false;
    }
}

void LineEdit::composition_event(InputEvent& event)
{
    bool changed = false;
    if (event.replace_length() > 0) {
        // replace_from counts from the caret: with the caret at 5, a start of -3 and a length of 3
        // select 2 to 5, which is then deleted.
        const int from = m_buffer.caret() + event.replace_from();
        m_buffer.set_caret(from);
        m_buffer.set_caret(from + event.replace_length(), true);
        changed = m_buffer.delete_selection();
    }
    // insert() must stay on the left of ||, or an earlier deletion would skip the insertion.
    if (!event.text().isEmpty())
        changed = m_buffer.insert(event.text()) || changed;
    // Set after the committed text is in, so that the new composition sits behind it at the moved
    // caret.
    m_buffer.set_preedit(event.preedit(), event.preedit_cursor());
    queue_redraw();
    edited(changed);
}

// A secret is never put on the clipboard.
void LineEdit::copy_selection()
{
    if (m_secret || !m_buffer.has_selection())
        return;
    Device::current().set_clipboard(m_buffer.selected_text());
}

void LineEdit::paste()
{
    if (!m_editable)
        return;
    const QString pasted = Device::current().clipboard();
    // The buffer flattens pasted text, so line breaks become spaces here, whereas a Text event
    // with a control character is refused.
    if (!pasted.isEmpty())
        edited(m_buffer.insert(pasted));
}

void LineEdit::edited(bool changed)
{
    // Redraw and blink are dealt with even if nothing changed, and the signal goes out last, when
    // the buffer already holds the new text.
    caret_moved();
    if (changed)
        emit text_changed(m_buffer.text());
}

void LineEdit::caret_moved()
{
    // Restarting the blink in its visible phase keeps the caret in sight while the user types or
    // moves it.
    m_caret_visible = true;
    m_blink_time = 0;
    queue_redraw();
}
