/*
 * Stacks the sorted children around one shared centre and takes the greatest child width and the
 * greatest child height as its own minimum.
 */
#include "platform/center_container.h"

QSizeF CenterContainer::minimum_size_hint() const
{
    QSizeF least;
    for (Control* child : sorted_children())
        least = least.expandedTo(child->minimum_size());
    return least;
}

void CenterContainer::sort_event()
{
    for (Control* child : sorted_children()) {
        const QSizeF least = child->minimum_size();
        // In a container 100 wide, a child 40 wide starts at (100 - 40) / 2 = 30.
        child->set_rect(QRectF(QPointF((size().width() - least.width()) / 2, (size().height() - least.height()) / 2), least));
    }
}
