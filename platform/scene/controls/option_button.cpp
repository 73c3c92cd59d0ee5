/*
 * Keeps a list of items and shows the selected one as the button's own text, so selecting means
 * storing an index and setting that text. A press toggles a popup: show_list() copies texts and
 * disabled flags into the OptionList child, places it by the button and moves focus to it. The
 * list answers with item_chosen or dismissed; both lead to hide_list(), which gives focus back.
 * The arrow takes its width from the text area and adds the same width to the minimum size.
 */
#include "platform/scene/controls/option_button.h"

#include "platform/scene/canvas_layer.h"
#include "platform/scene/controls/control_defaults.h"
#include "platform/scene/controls/option_list.h"
#include "platform/draw/painter.h"
#include "platform/scene/scene_tree.h"
#include "platform/draw/style_box_flat.h"
#include "platform/draw/text_layout.h"

#include <QPainterPath>

OptionButton::OptionButton()
{
    set_text_alignment(TextSpec::Align::Start);
    set_clip_text(true);
    m_layer = new CanvasLayer(POPUP_LAYER);
    m_layer->hide();
    add_child(m_layer);
    m_list = new OptionList;
    m_list->hide();
    m_layer->add_child(m_list);
    connect(m_list, &OptionList::item_chosen, this, &OptionButton::choose);
    connect(m_list, &OptionList::dismissed, this, &OptionButton::hide_list);
}

void OptionButton::add_item(const QString& text, int id)
{
    // The size is read before the append, so a missing id becomes the new item's index: the third
    // item gets 2.
    m_items.append({text, id < 0 ? int(m_items.size()) : id});
    if (m_selected < 0)
        select(0);
    update_minimum_size();
}

void OptionButton::clear()
{
    hide_list();
    m_items.clear();
    select(-1);
}

QString OptionButton::item_text(int index) const
{
    return index >= 0 && index < m_items.size() ? m_items[index].text : QString();
}

void OptionButton::set_item_text(int index, const QString& text)
{
    if (index < 0 || index >= m_items.size())
        return;
    m_items[index].text = text;
    if (index == m_selected)
        set_text(text);
}

int OptionButton::item_id(int index) const { return index >= 0 && index < m_items.size() ? m_items[index].id : -1; }

int OptionButton::item_index(int id) const
{
    for (int i = 0; i < m_items.size(); ++i)
        if (m_items[i].id == id)
            return i;
    return -1;
}

void OptionButton::select(int index)
{
    // Any index out of range becomes -1, for which item_text() gives an empty string, so the
    // button goes blank.
    m_selected = index >= 0 && index < m_items.size() ? index : -1;
    set_text(item_text(m_selected));
}

bool OptionButton::is_list_open() const { return m_layer->is_visible(); }

void OptionButton::show_list()
{
    if (m_items.isEmpty() || !tree())
        return;
    QStringList texts;
    QList<bool> disabled;
    for (const Item& item : m_items) {
        texts.append(item.text);
        disabled.append(item.disabled);
    }
    m_list->set_items(texts, m_selected);
    m_list->set_disabled_rows(disabled);
    // The list spans the whole visible area so that a press beside its panel still reaches it and
    // dismisses it. place_near() measures the items against this size, so both must be set first.
    m_list->set_rect(QRectF(QPointF(), tree()->visible_size()));
    const QPointF a = to_global(QPointF());
    const QPointF b = to_global(QPointF(size().width(), size().height()));
    m_list->place_near(QRectF(a, b).normalized(), qAbs(b.x() - a.x()));
    m_layer->show();
    m_list->show();
    // Read before grab_focus(), or the list itself would be remembered as the place to return to.
    m_focus_before = tree()->focused_control();
    m_list->grab_focus();
}

void OptionButton::hide_list()
{
    if (!is_list_open())
        return;
    m_list->hide();
    m_layer->hide();
    if (m_focus_before)
        m_focus_before->grab_focus();
    else
        m_list->release_focus();
}

void OptionButton::draw(Painter& painter)
{
    Button::draw(painter);
    const QRectF inner = current_style()->content_rect(local_rect());
    const double side = arrow_width() * 0.5;
    // The triangle sits in the middle of the reserved width: with arrow_width() 12, side is 6 and
    // 3 stay free on either side.
    const double x = arrow_on_left() ? inner.left() + side / 2 : inner.right() - side * 1.5;
    const double y = inner.center().y() - side / 4;
    QPainterPath arrow;
    arrow.moveTo(x, y);
    arrow.lineTo(x + side, y);
    arrow.lineTo(x + side / 2, y + side / 2);
    arrow.closeSubpath();
    painter.qpainter().save();
    painter.qpainter().setRenderHint(QPainter::Antialiasing);
    painter.qpainter().fillPath(arrow, current_font_color());
    painter.qpainter().restore();
}

QSizeF OptionButton::minimum_size_hint() const
{
    QSizeF least = Button::minimum_size_hint();
    return QSizeF(least.width() + arrow_width(), least.height());
}

void OptionButton::pressed_event()
{
    if (is_list_open())
        hide_list();
    else
        show_list();
}

QRectF OptionButton::text_rect() const
{
    const QRectF inner = Button::text_rect();
    return arrow_on_left() ? inner.adjusted(arrow_width(), 0, 0, 0) : inner.adjusted(0, 0, -arrow_width(), 0);
}

void OptionButton::exit_tree()
{
    m_list->hide();
    m_layer->hide();
}

// pixelSize() is -1 for a font sized in points, so 12 is also the fallback.
double OptionButton::arrow_width() const { return qMax(12, font().pixelSize()); }

bool OptionButton::arrow_on_left() const
{
    if (text_direction() != TextSpec::Direction::Auto)
        return text_direction() == TextSpec::Direction::RightToLeft;
    // The spec gets an empty rectangle because text_rect() itself asks arrow_on_left() and would
    // recurse.
    return !text().isEmpty() && TextLayout::layout(text_spec(QRectF()))->is_right_to_left();
}

void OptionButton::set_item_disabled(int index, bool disabled)
{
    if (index < 0 || index >= m_items.size() || m_items[index].disabled == disabled)
        return;
    m_items[index].disabled = disabled;
    if (is_list_open()) {
        QList<bool> rows;
        for (const Item& item : m_items)
            rows.append(item.disabled);
        m_list->set_disabled_rows(rows);
    }
}

bool OptionButton::is_item_disabled(int index) const
{
    return index >= 0 && index < m_items.size() && m_items[index].disabled;
}

void OptionButton::choose(int index)
{
    // Closing first means focus is back and the list is closed when item_selected handlers run.
    // Choosing the current item again still emits.
    hide_list();
    if (index < 0 || index >= m_items.size() || m_items[index].disabled)
        return;
    select(index);
    emit item_selected(index);
}
