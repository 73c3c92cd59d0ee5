/*
 * Draws a bar that mirrors the viewport's share of the content and fades it after a pause. track()
 * sets the geometry, resets the idle time and turns processing on; process() then lowers the
 * opacity and turns processing off once it reaches zero.
 */
#include "platform/scene/controls/scroll_indicator.h"

#include "platform/draw/painter.h"

#include <QPainter>

ScrollIndicator::ScrollIndicator()
{
    set_z_index(1);
    // Has to match the initial m_opacity of 0, because set_opacity() skips equal values.
    set_self_modulate(QColor(255, 255, 255, 0));
}

void ScrollIndicator::set_color(const QColor& color)
{
    m_color = color;
    queue_redraw();
}

void ScrollIndicator::track(QSizeF viewport, double content_height, double offset)
{
    if (content_height <= viewport.height() || viewport.height() <= 0) {
        set_opacity(0);
        return;
    }
    // A view of 100 over content of 400 gives 25, raised to 28; the travel is 72, so offset 150 of
    // 300 puts the bar at 36.
    const double length = qMax(LEAST_LENGTH, viewport.height() * viewport.height() / content_height);
    const double travel = viewport.height() - length;
    const double most = content_height - viewport.height();
    const QRectF bar(viewport.width() - WIDTH - 2, travel * qBound(0.0, offset / most, 1.0), WIDTH, length);
    if (bar != m_bar) {
        m_bar = bar;
        queue_redraw();
    }
    m_idle = 0;
    set_opacity(1);
    set_process(true);
}

void ScrollIndicator::draw(Painter& painter)
{
    if (m_bar.isEmpty())
        return;
    QPainter& qp = painter.qpainter();
    qp.save();
    qp.setRenderHint(QPainter::Antialiasing);
    qp.setPen(Qt::NoPen);
    qp.setBrush(m_color);
    qp.drawRoundedRect(m_bar, WIDTH / 2, WIDTH / 2);
    qp.restore();
}

void ScrollIndicator::process(double delta)
{
    m_idle += delta;
    if (m_idle <= SHOW_SECONDS)
        return;
    set_opacity(1 - (m_idle - SHOW_SECONDS) / FADE_SECONDS);
    if (m_opacity <= 0)
        set_process(false);
}

void ScrollIndicator::set_opacity(double opacity)
{
    opacity = qBound(0.0, opacity, 1.0);
    if (opacity == m_opacity)
        return;
    m_opacity = opacity;
    set_self_modulate(QColor::fromRgbF(1, 1, 1, float(opacity)));
}
