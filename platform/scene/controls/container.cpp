/*
 * Merges requests to place the children and caches their combined minimum. A child that comes,
 * goes, shows, hides or changes its minimum leads to contents_changed, which drops the cache,
 * announces the minimum and queues a sort. sort_now runs the subclass's sort_event, then emits
 * sort_children.
 */
#include "platform/scene/controls/container.h"

#include "platform/scene/controls/box_layout.h"

Container::Container()
{
    set_pointer_mode(PointerMode::Pass);
}

QSizeF Container::minimum_size_hint() const
{
    if (!m_minimum_known) {
        m_minimum = measure_minimum().expandedTo(QSizeF(0, 0));
        m_minimum_known = true;
    }
    return m_minimum;
}

void Container::queue_sort()
{
    if (m_sort_queued)
        return;
    m_sort_queued = true;
    call_deferred([this] { sort_now(); });
}

void Container::sort_now()
{
    // A resize may have placed the children already, leaving the deferred call nothing to do.
    if (!m_sort_queued)
        return;
    // Cleared first, so a change made while sorting can queue another sort.
    m_sort_queued = false;
    sort_event();
    emit sort_children();
}

QList<Control*> Container::sorted_children() const
{
    QList<Control*> out;
    for (Node* node : children()) {
        auto* control = qobject_cast<Control*>(node);
        if (control && control->is_visible() && !control->is_queued_for_deletion())
            out.append(control);
    }
    return out;
}

QSizeF Container::least_size(const Control* child) { return child->minimum_size().expandedTo(QSizeF(0, 0)); }

void Container::fit_child_in_rect(Control* child, const QRectF& rect)
{
    const QSizeF least = least_size(child);
    const BoxLayout::Span x = BoxLayout::place({rect.left(), rect.width()}, least.width(), child->h_size_flags());
    const BoxLayout::Span y = BoxLayout::place({rect.top(), rect.height()}, least.height(), child->v_size_flags());
    child->set_rect(QRectF(x.offset, y.offset, x.length, y.length));
}

void Container::child_entered(Node* child)
{
    if (auto* control = qobject_cast<Control*>(child))
        watch(control);
    contents_changed();
}

void Container::child_exited(Node* child)
{
    // Undoes watch; without it a child that is added back would be connected twice.
    if (auto* control = qobject_cast<Control*>(child))
        disconnect(control, nullptr, this, nullptr);
    contents_changed();
}

void Container::order_changed()
{
    Control::order_changed();
    queue_sort();
}

void Container::resize_event()
{
    // Marked as queued because sort_now returns early otherwise.
    m_sort_queued = true;
    sort_now();
}

void Container::ready() { queue_sort(); }

void Container::contents_changed()
{
    // The cache must fall first: update_minimum_size reads the minimum, and may resize the
    // container and so sort at once.
    m_minimum_known = false;
    update_minimum_size();
    queue_sort();
}

void Container::watch(Control* child)
{
    connect(child, &Control::minimum_size_changed, this, &Container::contents_changed);
    connect(child, &CanvasItem::visibility_changed, this, &Container::contents_changed);
}
