/*
 * Asks for the widest and the tallest child's minimum, and lays all the children over one shared
 * centre without reading their size flags.
 */
#include "platform/scene/controls/center_container.h"

QSizeF CenterContainer::measure_minimum() const
{
    QSizeF least(0, 0);
    for (Control* child : sorted_children())
        least = least.expandedTo(least_size(child));
    return least;
}

void CenterContainer::sort_event()
{
    for (Control* child : sorted_children()) {
        const QSizeF least = least_size(child);
        child->set_rect(QRectF(QPointF((size().width() - least.width()) / 2, (size().height() - least.height()) / 2), least));
    }
}
