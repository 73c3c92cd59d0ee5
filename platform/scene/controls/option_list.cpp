/*
 * Draws a scrolling column of equally high rows in a panel and turns pointer, wheel and key input
 * into item_chosen or dismissed signals; it neither changes the selection nor hides itself. The
 * owner first gives it items and a size, then calls place_near(), which fixes m_panel. The rest
 * derives from that: rows_area() is the panel's content, and row_rect() and row_at() map between
 * rows and points through the shared m_offset. scroll_rows() keeps that offset in range for
 * dragging, wheel, keys and placement alike.
 */
#include "platform/scene/controls/option_list.h"

#include "platform/scene/controls/control_defaults.h"
#include "platform/scene/input_event.h"
#include "platform/draw/painter.h"
#include "platform/draw/style_box_flat.h"
#include "platform/draw/text_layout.h"

#include <cmath>

namespace {
constexpr double EDGE = 8;
constexpr double GAP = 4;
constexpr double ROW_PADDING = 16;
constexpr double DRAG_DEAD_ZONE = 8;
}

OptionList::OptionList()
{
    set_focus_mode(FocusMode::All);
}

void OptionList::set_items(const QStringList& items, int selected)
{
    m_items = items;
    m_selected = selected;
    // The highlight starts on the selected row, so the arrow keys go on from there.
    m_hovered = selected;
    m_offset = 0;
    queue_redraw();
}

void OptionList::set_disabled_rows(const QList<bool>& disabled)
{
    m_disabled = disabled;
    queue_redraw();
}

double OptionList::row_height() const
{
    TextSpec spec;
    spec.text = QStringLiteral("M");
    spec.font = font();
    // Measured on one letter, not on the items, so rows are equally high; half the padding falls
    // above the centred text and half below.
    return TextLayout::measure(spec).height() + ROW_PADDING;
}

void OptionList::place_near(const QRectF& anchor, double least_width)
{
    const auto panel = ControlDefaults::style_of(*this, QStringLiteral("panel"));
    const QSizeF frame = panel->minimum_size();
    double width = least_width;
    for (const QString& item : m_items) {
        TextSpec spec;
        spec.text = item;
        spec.font = font();
        width = qMax(width, TextLayout::measure(spec).width() + frame.width() + 2 * ROW_PADDING);
    }
    width = qMin(width, size().width() - 2 * EDGE);
    const double wanted = frame.height() + row_height() * double(m_items.size());
    const double below = size().height() - EDGE - (anchor.bottom() + GAP);
    const double above = anchor.top() - GAP - EDGE;
    double height = wanted;
    double top = anchor.bottom() + GAP;
    // Opens upward only if the rows do not fit below and there is more room above. In a list 600
    // high with the anchor at 500 to 540, 48 is left below and 488 above; rows and frame of 360 go
    // above, from 136.
    if (wanted > below && above > below) {
        height = qMin(wanted, above);
        top = anchor.top() - GAP - height;
    } else {
        // The panel keeps the height of at least one row, even with less room than that below.
        height = qMin(wanted, qMax(below, row_height() + frame.height()));
    }
    const double left = qBound(EDGE, anchor.left() + (anchor.width() - width) / 2, size().width() - EDGE - width);
    m_panel = QRectF(left, qMax(EDGE, top), width, height);
    // Needs m_panel, which rows_area() reads. From offset 0, a selected row already in view gives
    // a step of zero or less, which scroll_rows() clamps to 0.
    if (m_selected >= 0)
        scroll_rows(row_rect(m_selected).bottom() - rows_area().bottom());
    queue_redraw();
}

QRectF OptionList::rows_area() const
{
    return ControlDefaults::style_of(*this, QStringLiteral("panel"))->content_rect(m_panel);
}

QRectF OptionList::row_rect(int row) const
{
    const QRectF area = rows_area();
    return QRectF(area.left(), area.top() + row * row_height() - m_offset, area.width(), row_height());
}

int OptionList::row_at(QPointF local_point) const
{
    const QRectF area = rows_area();
    if (!area.contains(local_point))
        return -1;
    // A point 50 below the top, with offset 30 and rows of 36, gives 80 / 36, so row 2; space
    // under the last row gives -1.
    const int row = int((local_point.y() - area.top() + m_offset) / row_height());
    return row >= 0 && row < m_items.size() ? row : -1;
}

QFont OptionList::font() const { return ControlDefaults::font_of(*this); }

void OptionList::draw(Painter& painter)
{
    QPainter& qp = painter.qpainter();
    ControlDefaults::style_of(*this, QStringLiteral("panel"))->draw(qp, m_panel);
    const QRectF area = rows_area();
    qp.save();
    qp.setClipRect(area);
    const QColor ink = color_override("font_color", ControlDefaults::text_color());
    for (int row = 0; row < m_items.size(); ++row) {
        const QRectF rect = row_rect(row);
        if (!rect.intersects(area))
            continue;
        if (row == m_hovered)
            ControlDefaults::style_of(*this, QStringLiteral("hover"))->draw(qp, rect);
        QColor colour = ink;
        if (row == m_hovered)
            colour = color_override("font_hover_color", ink);
        else if (row == m_selected)
            colour = color_override("font_selected_color", ControlDefaults::accent_color());
        // Tested last, so a disabled row has the disabled colour even when hovered or selected.
        if (row_disabled(row))
            colour = color_override("font_disabled_color", ControlDefaults::disabled_text_color());
        TextSpec spec;
        spec.text = m_items[row];
        spec.font = font();
        spec.width = rect.width() - 2 * ROW_PADDING;
        spec.ellipsis = true;
        spec.align = TextSpec::Align::Start;
        spec.valign = TextSpec::VAlign::Center;
        TextLayout::layout(spec)->draw(qp, rect.adjusted(ROW_PADDING, 0, -ROW_PADDING, 0), colour);
    }
    qp.restore();
}

void OptionList::gui_input(InputEvent& event)
{
    if (event.is_pointer() || event.type() == InputEvent::Type::Wheel)
        pointer_event(event);
    else if (event.is_key_press())
        key_event(event);
}

void OptionList::pointer_event(InputEvent& event)
{
    event.accept();
    const QPointF at = event.local_position();
    switch (event.type()) {
    case InputEvent::Type::PointerPress:
        m_press_row = row_at(at);
        m_press_y = at.y();
        m_dragged = false;
        if (!m_panel.contains(at))
            emit dismissed();
        else
            set_hovered(m_press_row);
        break;
    case InputEvent::Type::PointerMove:
        if ((event.buttons() & Qt::LeftButton) && m_press_row >= 0)
            drag_rows(at.y());
        else
            set_hovered(row_at(at));
        break;
    case InputEvent::Type::PointerRelease:
        // A choice needs press and release on the same enabled row without a drag between.
        if (m_press_row >= 0 && !m_dragged && row_at(at) == m_press_row && !row_disabled(m_press_row))
            emit item_chosen(m_press_row);
        m_press_row = -1;
        break;
    case InputEvent::Type::Wheel:
        // A delta of 120 moves by one row; a positive one goes back towards the top.
        scroll_rows(-event.wheel_delta().y() / 120.0 * row_height());
        break;
    default:
        break;
    }
}

void OptionList::key_event(InputEvent& event)
{
    switch (event.key()) {
    case Qt::Key_Up:
        set_hovered(qMax(0, m_hovered - 1));
        break;
    case Qt::Key_Down:
        // From no highlight (-1) this goes to row 0; on an empty list it stays at -1.
        set_hovered(qMin(int(m_items.size()) - 1, m_hovered + 1));
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (m_hovered >= 0 && !row_disabled(m_hovered))
            emit item_chosen(m_hovered);
        break;
    case Qt::Key_Escape:
        emit dismissed();
        break;
    default:
        return;
    }
    event.accept();
}

void OptionList::set_hovered(int row)
{
    if (row == m_hovered)
        return;
    m_hovered = row;
    if (row >= 0) {
        const QRectF rect = row_rect(row);
        const QRectF area = rows_area();
        if (rect.top() < area.top())
            scroll_rows(rect.top() - area.top());
        else if (rect.bottom() > area.bottom())
            scroll_rows(rect.bottom() - area.bottom());
    }
    queue_redraw();
}

// A long list scrolls under the finger; the release that ends such a drag picks nothing.
void OptionList::drag_rows(double y)
{
    if (!m_dragged && std::abs(y - m_press_y) > DRAG_DEAD_ZONE) {
        m_dragged = true;
        // Restarting from here keeps the rows from jumping by the dead zone: pressed at 100, a
        // move to 110 scrolls nothing and the next one to 115 moves the rows by 5.
        m_press_y = y;
    }
    if (!m_dragged)
        return;
    scroll_rows(m_press_y - y);
    m_press_y = y;
}

void OptionList::scroll_rows(double by)
{
    // Rows that all fit give 0 and cannot scroll; 10 rows of 36 in an area 200 high stop at 160.
    const double most = qMax(0.0, row_height() * double(m_items.size()) - rows_area().height());
    m_offset = qBound(0.0, m_offset + by, most);
    queue_redraw();
}
