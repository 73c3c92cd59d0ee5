/*
 * Paints the "panel" skin over the control's full rectangle, looking it up on each draw.
 */
#include "platform/scene/controls/panel.h"

#include "platform/scene/controls/control_defaults.h"
#include "platform/draw/painter.h"
#include "platform/draw/style_box_flat.h"

void Panel::draw(Painter& painter)
{
    ControlDefaults::style_of(*this, QStringLiteral("panel"))->draw(painter.qpainter(), local_rect());
}
