/*
 * Places children one after another in a row or a column, each filling the box across.
 * measure_minimum() and sort_event() both start from sorted_children() and least_size(), so the
 * space asked for and the space shared out rest on the same figures. Setters that can alter the
 * minimum size call contents_changed(), while those that only move children call queue_sort().
 */
#include "platform/scene/controls/box_container.h"

BoxContainer::BoxContainer(Orientation orientation) : m_orientation(orientation) { }

void BoxContainer::set_orientation(Orientation orientation)
{
    if (m_orientation == orientation)
        return;
    m_orientation = orientation;
    contents_changed();
}

void BoxContainer::set_separation(double separation)
{
    if (m_separation == separation)
        return;
    m_separation = separation;
    contents_changed();
}

void BoxContainer::set_alignment(BoxLayout::Alignment alignment)
{
    if (m_alignment == alignment)
        return;
    m_alignment = alignment;
    queue_sort();
}

void BoxContainer::set_right_to_left(bool right_to_left)
{
    if (m_right_to_left == right_to_left)
        return;
    m_right_to_left = right_to_left;
    queue_sort();
}

QSizeF BoxContainer::measure_minimum() const
{
    double along = 0;
    double across = 0;
    const QList<Control*> children = sorted_children();
    for (Control* child : children) {
        const QSizeF least = least_size(child);
        along += is_vertical() ? least.height() : least.width();
        across = qMax(across, is_vertical() ? least.width() : least.height());
    }
    // Separation lies only between children: three of length 20 with separation 5 need 70. Without
    // the test an empty box would get a negative length.
    if (!children.isEmpty())
        along += m_separation * double(children.size() - 1);
    return is_vertical() ? QSizeF(across, along) : QSizeF(along, across);
}

void BoxContainer::sort_event()
{
    const QList<Control*> children = sorted_children();
    QList<BoxLayout::Item> items;
    for (Control* child : children) {
        const QSizeF least = least_size(child);
        const int flags = is_vertical() ? child->v_size_flags() : child->h_size_flags();
        items.append({is_vertical() ? least.height() : least.width(), bool(flags & SIZE_EXPAND), child->stretch_ratio()});
    }
    const double available = is_vertical() ? size().height() : size().width();
    // Spans are read by child index below, so there must be one for each item, in the same order.
    const QList<BoxLayout::Span> spans = BoxLayout::fit(items, available, m_separation, m_alignment);
    for (int i = 0; i < children.size(); ++i) {
        BoxLayout::Span span = spans[i];
        // Mirrors the span within the row: in a width of 100, offset 0 and length 30 become offset
        // 70. Columns ignore the setting.
        if (m_right_to_left && !is_vertical())
            span.offset = available - span.offset - span.length;
        const QRectF slot = is_vertical() ? QRectF(0, span.offset, size().width(), span.length)
                                          : QRectF(span.offset, 0, span.length, size().height());
        fit_child_in_rect(children[i], slot);
    }
}
