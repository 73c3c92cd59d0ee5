/*
 * Reuses the button's press, toggle and font logic, but measures and paints a square box with the
 * text beside it. inner_rect gives the area inside the caller's skin, or the whole control without
 * one; box_rect and text_rect divide that area. Both ask box_on_right, which keeps the box and the
 * text on opposite sides.
 */
#include "platform/scene/controls/check_box.h"

#include "platform/scene/controls/control_defaults.h"
#include "platform/draw/painter.h"
#include "platform/draw/style_box_flat.h"
#include "platform/draw/text_layout.h"

#include <QPainterPath>

namespace {
// Used in the minimum width and in text_rect, so a change moves both together.
constexpr double GAP = 10;
}

CheckBox::CheckBox(const QString& text) : Button(text)
{
    // Without toggle mode set_pressed does nothing, and so set_checked would not either.
    set_toggle_mode(true);
    set_text_alignment(TextSpec::Align::Start);
}

QRectF CheckBox::box_rect() const
{
    const QRectF inner = inner_rect();
    const double side = box_size();
    const double x = box_on_right() ? inner.right() - side : inner.left();
    return QRectF(x, inner.center().y() - side / 2, side, side);
}

QSizeF CheckBox::minimum_size_hint() const
{
    TextSpec spec = text_spec(QRectF());
    spec.width = 0;
    spec.wrap = TextSpec::Wrap::Off;
    spec.ellipsis = false;
    const QSizeF text = this->text().isEmpty() ? QSizeF() : TextLayout::measure(spec);
    const QSizeF frame = has_style_override(state_slot()) ? style_override(state_slot())->minimum_size() : QSizeF();
    return QSizeF(text.width() + box_size() + GAP, qMax(text.height(), box_size())) + frame;
}

// Only a skin set by the caller is drawn: a bare check box is just the box and its text.
void CheckBox::draw(Painter& painter)
{
    QPainter& qp = painter.qpainter();
    if (has_style_override(state_slot()))
        style_override(state_slot())->draw(qp, local_rect());
    const QRectF box = box_rect();
    const QColor ink = current_font_color();
    qp.save();
    qp.setRenderHint(QPainter::Antialiasing);
    if (is_checked()) {
        qp.setPen(Qt::NoPen);
        qp.setBrush(color_override("check_color", ControlDefaults::accent_color()));
        qp.drawRoundedRect(box, 4, 4);
        QPainterPath tick;
        // The points are fractions of the box: at a side of 20 the tick starts 4.8 across and 10.4
        // down.
        tick.moveTo(box.left() + box.width() * 0.24, box.top() + box.height() * 0.52);
        tick.lineTo(box.left() + box.width() * 0.43, box.top() + box.height() * 0.70);
        tick.lineTo(box.left() + box.width() * 0.77, box.top() + box.height() * 0.31);
        qp.setPen(QPen(color_override("check_mark_color", QColor(0x24, 0x1d, 0x12)), qMax(2.0, box.width() * 0.12),
                       Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        qp.setBrush(Qt::NoBrush);
        qp.drawPath(tick);
    } else {
        qp.setPen(QPen(ink, 2));
        qp.setBrush(Qt::NoBrush);
        // The pen is 2 wide and straddles its path, so an inset of 1 gives the empty box the same
        // outer edge as the filled one.
        qp.drawRoundedRect(box.adjusted(1, 1, -1, -1), 4, 4);
    }
    qp.restore();
    draw_text(painter, text_rect());
    // Unlike the button, a focus skin appears only if the caller set one.
    if (has_focus() && !is_disabled() && has_style_override("focus"))
        style_override("focus")->draw(qp, local_rect());
}

QRectF CheckBox::text_rect() const
{
    const QRectF inner = inner_rect();
    const double used = box_size() + GAP;
    return box_on_right() ? inner.adjusted(0, 0, -used, 0) : inner.adjusted(used, 0, 0, 0);
}

// The font must be sized in pixels, as pixelSize() gives -1 for one set in points; 20 pixels make
// a box of 22.
double CheckBox::box_size() const { return qRound(font().pixelSize() * 1.1); }

bool CheckBox::box_on_right() const
{
    if (text_direction() == TextSpec::Direction::RightToLeft)
        return true;
    if (text_direction() == TextSpec::Direction::LeftToRight || text().isEmpty())
        return false;
    // The automatic direction is read from the laid out text. The rectangle is empty because
    // text_rect calls this method and would recurse without end.
    return TextLayout::layout(text_spec(QRectF()))->is_right_to_left();
}

QRectF CheckBox::inner_rect() const
{
    if (has_style_override(state_slot()))
        return style_override(state_slot())->content_rect(local_rect());
    return local_rect();
}
