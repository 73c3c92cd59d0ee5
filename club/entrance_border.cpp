/*
 * Paints the border from the control's current size and a single accent colour, varying only the
 * alpha between parts. The result is cached as an image, so a new accent or a resize has to queue
 * a redraw.
 */
#include "club/entrance_border.h"

#include "art/art_color.h"
#include "platform/draw/painter.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

const QColor EntranceBorder::DEFAULT_ACCENT(0xdf, 0xbc, 0x78);

EntranceBorder::EntranceBorder()
{
    set_pointer_mode(PointerMode::Ignore);
    set_cache_as_image(true);
}

void EntranceBorder::set_accent(const QColor& accent)
{
    if (accent == m_accent)
        return;
    m_accent = accent;
    queue_redraw();
}

void EntranceBorder::draw(Painter& painter)
{
    const double w = size().width();
    const double h = size().height();
    // Below 40 either way the corner rosettes, centred 19 from the edges, would collide.
    if (w < 40 || h < 40)
        return;
    QPainter& qp = painter.qpainter();
    qp.save();
    qp.setRenderHint(QPainter::Antialiasing, true);
    qp.setBrush(Qt::NoBrush);
    const QRectF outer(5, 5, w - 10, h - 10);
    qp.setPen(QPen(ArtColor::at_alpha(m_accent, 0.5), 1.0));
    qp.drawRoundedRect(outer, 18, 18);
    qp.setPen(QPen(ArtColor::at_alpha(m_accent, 0.16), 1.0));
    qp.drawRoundedRect(outer.adjusted(4, 4, -4, -4), 14, 14);
    qp.restore();

    const QPointF corners[] = { { 19, 19 }, { w - 19, 19 }, { 19, h - 19 }, { w - 19, h - 19 } };
    for (const QPointF& corner : corners) {
        painter.draw_circle(corner, 8, ArtColor::at_alpha(m_accent, 0.1));
        // Eight arcs sit 45 degrees apart, each bulging outwards. Centres 4 out plus radius 3
        // reach 7, inside the backing circle of 8.
        for (int n = 0; n < 8; ++n) {
            const double a = n * M_PI / 4;
            const QPointF centre = corner + QPointF(std::cos(a), std::sin(a)) * 4;
            painter.draw_arc(centre, 3, a - 1.1, a + 1.1, 8, ArtColor::at_alpha(m_accent, 0.75), 0.8, true);
        }
        painter.draw_circle(corner, 1.6, m_accent);
    }
    for (const double y : { 7.5, h - 7.5 }) {
        // Keeps the row clear of the rosettes: width 120 gives diamonds at 40 and 62, while 80 or
        // less gives none.
        for (double x = 40; x < w - 40; x += 22) {
            const QPointF diamond[] = { { x - 4, y }, { x, y - 2 }, { x + 4, y }, { x, y + 2 }, { x - 4, y } };
            painter.draw_polyline(std::span<const QPointF>(diamond), ArtColor::at_alpha(m_accent, 0.38), 0.7, true);
        }
    }
}
