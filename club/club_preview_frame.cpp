/*
 * Paints the themed frame from back to front: shadow, shell, inlay and glow, then ornaments and a
 * rule on top. A new theme or size queues a redraw, which the cached image needs to change.
 */
#include "club/club_preview_frame.h"

#include "art/art_color.h"
#include "platform/draw/painter.h"
#include "shell/catalog/materials.h"

#include <QPainter>

ClubPreviewFrame::ClubPreviewFrame()
{
    set_pointer_mode(PointerMode::Ignore);
    set_mark("cosmetic_preview", true);
    set_mark("material_frame", true);
    // Its glow and shadow are many soft shapes that change only with the theme or size.
    set_cache_as_image(true);
}

void ClubPreviewFrame::set_theme_id(const QString& id)
{
    if (id == m_theme_id)
        return;
    m_theme_id = id;
    queue_redraw();
}

void ClubPreviewFrame::draw(Painter& painter)
{
    const MaterialPalette palette = Materials::palette(m_theme_id);
    const double w = size().width();
    const double h = size().height();
    // The inlay loses 16 units in each direction, so smaller sizes would leave it almost nothing
    // or turn it inside out.
    if (w <= 20 || h <= 20)
        return;
    QPainter& qp = painter.qpainter();
    qp.save();
    qp.setRenderHint(QPainter::Antialiasing, true);
    const QRectF shell(0, 0, w, h);
    // Eight black layers of 4% alpha shrink towards the shell. Where all overlap they reach about
    // 28%, and the outermost edge has just one.
    for (int i = 8; i >= 1; --i) {
        qp.setPen(Qt::NoPen);
        qp.setBrush(QColor::fromRgbF(0, 0, 0, 0.32 / 8));
        qp.drawRoundedRect(shell.translated(0, 5).adjusted(-i, -i, i, i), 28 + i, 28 + i);
    }
    qp.setBrush(palette.surface);
    qp.setPen(QPen(palette.edge, 2));
    qp.drawRoundedRect(shell.adjusted(1, 1, -1, -1), 28, 28);
    qp.setBrush(ArtColor::mix(palette.surface, palette.bg, 0.35));
    qp.setPen(QPen(ArtColor::at_alpha(palette.edge, 0.45), 1));
    qp.drawRoundedRect(shell.adjusted(8, 8, -8, -8), 21, 21);
    qp.setPen(Qt::NoPen);
    qp.setBrush(ArtColor::at_alpha(palette.accent, 0.012));
    // Circles with radii from 154.8 down to 8.6 pile up at the centre, so the faint accent fades
    // outwards.
    for (int k = 18; k >= 1; --k)
        qp.drawEllipse(QPointF(w / 2, 174), 8.6 * k, 8.6 * k);
    qp.restore();
    for (const double x : { 27.0, w - 27 }) {
        for (const double y : { 36.0, h - 33 }) {
            const QPointF diamond[] = { { x, y - 8 }, { x + 5, y }, { x, y + 8 }, { x - 5, y } };
            painter.draw_polygon(std::span<const QPointF>(diamond), palette.accent);
            // Each line runs towards the nearer side: the left one from x 19 to 3, the right one
            // from w - 19 to w - 3.
            const double side = x < w / 2 ? -1 : 1;
            painter.draw_line(QPointF(x + side * 8, y), QPointF(x + side * 24, y), palette.edge, 1, true);
        }
    }
    painter.draw_line(QPointF(30, 312), QPointF(w - 30, 312), palette.edge, 1, true);
}
