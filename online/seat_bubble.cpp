/*
 * Builds a panel that ignores the pointer and holds one label. It starts hidden, and setting the
 * text or the colour does not show it; that is left to the owner.
 */
#include "online/seat_bubble.h"

#include "platform/draw/style_box_flat.h"
#include "platform/scene/controls/label.h"
#include "shell/main.h"

SeatBubble::SeatBubble(Main* host)
    : m_host(host)
{
    set_pointer_mode(PointerMode::Ignore);
    set_size(120, HEIGHT);
    auto skin = host->style(QColor(0x17, 0x26, 0x20), QColor(0x70, 0x58, 0x3b), RADIUS, true);
    skin->set_border_width_all(BORDER);
    set_style_override("panel", skin);
    m_label = host->label_at(QString(), QRectF(LABEL_INSET, 2, 120 - 2 * LABEL_INSET, HEIGHT - 4), 14, Main::INK,
        true, TextSpec::Align::Center, this);
    m_label->set_wrap(TextSpec::Wrap::Word);
    m_label->set_max_lines(2);
    m_label->set_ellipsis(true);
    hide();
}

QString SeatBubble::text() const { return m_label->text(); }

void SeatBubble::set_text(const QString& text) { m_label->set_text(text); }

void SeatBubble::set_seat_color(const QColor& colour)
{
    m_seat_color = colour;
    auto skin = style_override("panel");
    if (!skin || skin->border_color() == colour)
        return;
    // The style box is held by shared pointer, so the colour goes on a copy; changing it in place
    // would reach any other holder.
    auto copy = std::make_shared<StyleBoxFlat>(*skin);
    copy->set_border_color(colour);
    copy->set_mark("material_border", colour);
    set_style_override("panel", copy);
}

void SeatBubble::resize_event()
{
    // The constructor sets the size before it creates the label, so a resize at that point finds
    // none.
    if (!m_label)
        return;
    // A width of 120 leaves 104 for the label; one under 16 leaves 0 instead of a negative width.
    m_label->set_rect(QRectF(LABEL_INSET, 2, qMax(0.0, size().width() - 2 * LABEL_INSET), HEIGHT - 4));
    Panel::resize_event();
}
