/*
 * Fills the whole local rectangle with one stored colour; setting the same colour again asks for
 * no redraw.
 */
#include "platform/scene/controls/color_rect.h"

#include "platform/draw/painter.h"

ColorRect::ColorRect(const QColor& color) : m_color(color) { }

void ColorRect::set_color(const QColor& color)
{
    if (m_color == color)
        return;
    m_color = color;
    queue_redraw();
}

void ColorRect::draw(Painter& painter) { painter.draw_rect(local_rect(), m_color); }
