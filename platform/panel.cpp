/*
 * Draws the style box of the "panel" slot over the control's whole local rectangle.
 */
#include "platform/panel.h"

#include "platform/control_defaults.h"
#include "platform/painter.h"
#include "platform/style_box_flat.h"

void Panel::draw(Painter& painter)
{
    ControlDefaults::style_of(*this, QStringLiteral("panel"))->draw(painter.qpainter(), local_rect());
}
