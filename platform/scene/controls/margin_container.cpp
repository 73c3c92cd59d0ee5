/*
 * Gives every sorted child the same rectangle, the container less its margins, and asks for room
 * for the largest child plus those margins.
 */
#include "platform/scene/controls/margin_container.h"

void MarginContainer::set_margins(const QMarginsF& margins)
{
    if (m_margins == margins)
        return;
    m_margins = margins;
    contents_changed();
}

QSizeF MarginContainer::measure_minimum() const
{
    QSizeF least(0, 0);
    // Children overlap, so sizes are not summed: 50x10 and 20x40 need 50x40.
    for (Control* child : sorted_children())
        least = least.expandedTo(least_size(child));
    return least + QSizeF(m_margins.left() + m_margins.right(), m_margins.top() + m_margins.bottom());
}

void MarginContainer::sort_event()
{
    const QRectF inner = local_rect().marginsRemoved(m_margins);
    for (Control* child : sorted_children())
        fit_child_in_rect(child, inner);
}
