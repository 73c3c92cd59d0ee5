/*
 * Pads its children with a skin. Measuring, sorting and painting all look up the same slot, so the
 * space added to the minimum size belongs to the skin that later sets the children's area.
 */
#include "platform/scene/controls/panel_container.h"

#include "platform/scene/controls/control_defaults.h"
#include "platform/draw/painter.h"
#include "platform/draw/style_box_flat.h"

PanelContainer::PanelContainer()
{
    set_pointer_mode(PointerMode::Stop);
}

QSizeF PanelContainer::measure_minimum() const
{
    QSizeF least(0, 0);
    // Children share one area, so the largest width and height count: 40x10 and 20x30 need 40x30.
    for (Control* child : sorted_children())
        least = least.expandedTo(least_size(child));
    return least + ControlDefaults::style_of(*this, QStringLiteral("panel"))->minimum_size();
}

void PanelContainer::draw(Painter& painter)
{
    ControlDefaults::style_of(*this, QStringLiteral("panel"))->draw(painter.qpainter(), local_rect());
}

void PanelContainer::sort_event()
{
    const QRectF inner = ControlDefaults::style_of(*this, QStringLiteral("panel"))->content_rect(local_rect());
    for (Control* child : sorted_children())
        fit_child_in_rect(child, inner);
}

void PanelContainer::overrides_changed_event()
{
    queue_redraw();
    contents_changed();
}
