/*
 * Turns pointer and key input into presses, and draws a skin and text that follow the state.
 * gui_input starts a press, tracks whether the pointer is still over the button and ends it
 * through press_ended; a release inside and the confirm keys both lead to fire. draw_state ranks
 * the flags once, for the skin and the font colour alike. Changes of text, direction, wrapping or
 * clipping go through contents_changed, which drops the cached size hint.
 */
#include "platform/scene/controls/button.h"

#include "platform/scene/controls/control_defaults.h"
#include "platform/system/device.h"
#include "platform/scene/input_event.h"
#include "platform/draw/painter.h"
#include "platform/draw/style_box_flat.h"
#include "platform/draw/text_layout.h"

Button::Button(const QString& text) : m_text(text)
{
    set_focus_mode(FocusMode::All);
    set_cursor_shape(Qt::PointingHandCursor);
}

void Button::set_text(const QString& text)
{
    if (m_text == text)
        return;
    m_text = text;
    contents_changed();
}

void Button::set_text_alignment(TextSpec::Align align)
{
    m_align = align;
    queue_redraw();
}

void Button::set_text_direction(TextSpec::Direction direction)
{
    m_direction = direction;
    contents_changed();
}

void Button::set_wrap(TextSpec::Wrap wrap)
{
    m_wrap = wrap;
    contents_changed();
}

void Button::set_clip_text(bool clip)
{
    m_clip_text = clip;
    contents_changed();
}

void Button::set_outline_size(double size)
{
    m_outline_size = size;
    queue_redraw();
}

void Button::set_disabled(bool disabled)
{
    if (m_disabled == disabled)
        return;
    m_disabled = disabled;
    // A press held at this moment ends with button_up, so a listener that saw button_down is not
    // left waiting.
    if (disabled)
        cancel_press();
    queue_redraw();
}

void Button::set_toggle_mode(bool toggle)
{
    m_toggle_mode = toggle;
    // The state is cleared without toggled(), and set_pressed refuses to change it from here on.
    if (!toggle)
        m_pressed = false;
    queue_redraw();
}

void Button::set_pressed(bool pressed)
{
    // The equal test also stops a toggled() handler that sets the same value again from looping.
    if (!m_toggle_mode || m_pressed == pressed)
        return;
    m_pressed = pressed;
    queue_redraw();
    emit toggled(pressed);
}

void Button::set_pressed_no_signal(bool pressed)
{
    if (!m_toggle_mode || m_pressed == pressed)
        return;
    m_pressed = pressed;
    queue_redraw();
}

void Button::cancel_press()
{
    if (!m_pressing)
        return;
    // Cleared before the signal, so a handler that calls back in finds no press left to cancel.
    m_pressing = false;
    queue_redraw();
    emit button_up();
}

void Button::set_icon(Control* icon)
{
    if (m_icon == icon)
        return;
    if (m_icon)
        m_icon->queue_free();
    m_icon = icon;
    if (!icon)
        return;
    icon->set_pointer_mode(PointerMode::Ignore);
    // An icon that is already a child of the button is not added a second time.
    if (icon->parent_node() != this)
        add_child(icon);
    place_icon();
}

Button::DrawState Button::draw_state() const
{
    // The order is the precedence: disabled hides the rest, then pressed, then hover. A held press
    // looks pressed only while the pointer is over the button, which shows that a release outside
    // will not fire; a toggle that is on looks pressed without any pointer.
    if (m_disabled)
        return DrawState::Disabled;
    if ((m_pressing && m_pointer_inside) || (m_toggle_mode && m_pressed))
        return DrawState::Pressed;
    // A finger leaves its hover behind after a tap; on a touch screen only a held press shows.
    if (is_hovered() && !Device::current().is_android())
        return DrawState::Hover;
    return DrawState::Normal;
}

QString Button::state_slot() const
{
    switch (draw_state()) {
    case DrawState::Disabled:
        return QStringLiteral("disabled");
    case DrawState::Pressed:
        return QStringLiteral("pressed");
    case DrawState::Hover:
        return QStringLiteral("hover");
    case DrawState::Normal:
        break;
    }
    return QStringLiteral("normal");
}

std::shared_ptr<StyleBoxFlat> Button::current_style() const
{
    return ControlDefaults::style_of(*this, state_slot(), QStringLiteral("normal"));
}

QColor Button::current_font_color() const
{
    // The normal colour is the fallback for hover, pressed and focus, so setting "font_color"
    // alone colours them too. Disabled has a default of its own.
    const QColor normal = color_override("font_color", ControlDefaults::text_color());
    switch (draw_state()) {
    case DrawState::Disabled:
        return color_override("font_disabled_color", ControlDefaults::disabled_text_color());
    case DrawState::Pressed:
        return color_override("font_pressed_color", normal);
    case DrawState::Hover:
        return color_override("font_hover_color", normal);
    case DrawState::Normal:
        break;
    }
    return has_focus() ? color_override("font_focus_color", normal) : normal;
}

QFont Button::font() const
{
    // With a font override present, the "font_size" override is not read here.
    if (has_font_override("font"))
        return ControlDefaults::font_of(*this);
    return ControlDefaults::bold(font_size_override("font_size", ControlDefaults::FONT_SIZE));
}

// Measured with the normal skin, so that hovering or pressing never moves the layout.
QSizeF Button::minimum_size_hint() const
{
    // The measured hint is kept until contents_changed clears the flag.
    if (!m_hint_known) {
        m_hint = measure_hint();
        m_hint_known = true;
    }
    return m_hint;
}

QSizeF Button::measure_hint() const
{
    const QSizeF frame = ControlDefaults::style_of(*this, QStringLiteral("normal"))->minimum_size();
    QSizeF least = frame;
    if (!m_text.isEmpty()) {
        TextSpec spec = text_spec(QRectF());
        // text_spec gives clipped or wrapping text a width of 1 for an empty rectangle, so the
        // limits are lifted to measure the text at its natural width.
        spec.width = 0;
        spec.wrap = TextSpec::Wrap::Off;
        spec.ellipsis = false;
        const QSizeF text = TextLayout::measure(spec);
        // Text that can be cut or wrapped asks for no width, which lets a layout narrow the
        // button; the height is still that of the unwrapped text.
        const bool squeezable = m_clip_text || m_wrap != TextSpec::Wrap::Off;
        least += QSizeF(squeezable ? 0 : text.width(), text.height());
    }
    // The icon lies over the text, not beside it, so the larger need counts on each axis. With a
    // frame of 20, text 50 wide and an icon 60 wide, the width is 80, not 130.
    if (m_icon)
        least = least.expandedTo(m_icon->minimum_size().expandedTo(QSizeF(0, 0)) + frame);
    return least;
}

void Button::draw(Painter& painter)
{
    current_style()->draw(painter.qpainter(), local_rect());
    draw_text(painter, text_rect());
    if (has_focus() && !m_disabled)
        ControlDefaults::style_of(*this, QStringLiteral("focus"))->draw(painter.qpainter(), local_rect());
}

void Button::draw_text(Painter& painter, const QRectF& area)
{
    if (m_text.isEmpty())
        return;
    const QColor outline = color_override("font_outline_color", QColor(0, 0, 0, 0));
    // The default outline colour is transparent, so a size alone draws no outline.
    const double outline_size = outline.alpha() > 0 ? m_outline_size : 0;
    TextLayout::layout(text_spec(area))->draw(painter.qpainter(), area, current_font_color(), outline_size, outline);
}

QRectF Button::text_rect() const { return current_style()->content_rect(local_rect()); }

TextSpec Button::text_spec(const QRectF& area) const
{
    TextSpec spec;
    spec.text = m_text;
    spec.font = font();
    spec.direction = m_direction;
    spec.wrap = m_wrap;
    spec.ellipsis = m_clip_text;
    // A collapsed area still gives 1, because 0 is the width used for text without a limit.
    spec.width = (m_clip_text || m_wrap != TextSpec::Wrap::Off) ? qMax<qreal>(1, area.width()) : 0;
    spec.align = m_align;
    spec.valign = TextSpec::VAlign::Center;
    return spec;
}

void Button::gui_input(InputEvent& event)
{
    const bool inside = has_point(event.local_position());
    if (event.is_pointer_press() && event.button() == Qt::LeftButton) {
        if (!m_disabled)
            press_began();
        // A disabled button in Stop mode still accepts the press, though it starts nothing.
        if (pointer_mode() == PointerMode::Stop)
            event.accept();
    } else if (event.is_pointer_move() && m_pressing) {
        // With no control holding the pointer, a release off the button never reaches it.
        if (!(event.buttons() & Qt::LeftButton)) {
            cancel_press();
            return;
        }
        // A redraw is needed only when the pointer crosses the edge, not for every move.
        if (inside != m_pointer_inside) {
            m_pointer_inside = inside;
            queue_redraw();
        }
    } else if (event.is_pointer_release() && event.button() == Qt::LeftButton) {
        if (m_pressing)
            press_ended(inside);
    } else if (event.is_key_press() && !event.is_echo() && has_focus() && !m_disabled
               && (event.key() == Qt::Key_Space || event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter)) {
        // Keys fire on the way down, without button_down or button_up, and the echo test above
        // lets a held key fire once.
        fire();
        event.accept();
    }
}

void Button::press_began()
{
    m_pressing = true;
    m_pointer_inside = true;
    queue_redraw();
    emit button_down();
}

void Button::press_ended(bool inside)
{
    m_pressing = false;
    queue_redraw();
    emit button_up();
    // The disabled flag is read after button_up, so a handler that disables the button there keeps
    // it from firing.
    if (inside && !m_disabled)
        fire();
}

void Button::fire()
{
    // The toggle flips first, so pressed_event and the pressed() handlers read the new state.
    if (m_toggle_mode)
        set_pressed(!m_pressed);
    pressed_event();
    emit pressed();
}

void Button::place_icon()
{
    if (!m_icon)
        return;
    // An icon larger than the button stays centred through a negative offset: 60 wide in 40 is
    // placed at -10.
    const QSizeF icon_size = m_icon->size();
    m_icon->set_position((size().width() - icon_size.width()) / 2, (size().height() - icon_size.height()) / 2);
}

void Button::resize_event() { place_icon(); }

void Button::overrides_changed_event() { contents_changed(); }

void Button::contents_changed()
{
    // The flag must fall before update_minimum_size, which asks for the hint again and would get
    // the old one.
    m_hint_known = false;
    queue_redraw();
    update_minimum_size();
}
