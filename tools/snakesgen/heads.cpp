/*
 * Draws six snake heads in a row on a transparent image and reports where each one lies. A head is
 * drawn in a fixed 100 x 120 box, and the painter's transform moves and sizes it, so the drawing
 * code never sees pixels. Skin tones come from one body colour by lightening or darkening it,
 * while the iris, pupil and highlights have fixed colours.
 */
#include "tools/snakesgen/generators.h"

#include "art/snakes_board.h"

#include <QJsonArray>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

namespace {
// Positive k moves each channel that share of the way to white, negative k to black, and alpha
// stays. A red of 0.4 becomes 0.7 at k = 0.5 and 0.2 at k = -0.5. Keep k within -1 to 1, or
// channels leave the range QColor accepts.
QColor shade(const QColor& c, double k)
{
    if (k >= 0)
        return QColor::fromRgbF(c.redF() + (1 - c.redF()) * k, c.greenF() + (1 - c.greenF()) * k,
            c.blueF() + (1 - c.blueF()) * k, c.alphaF());
    return QColor::fromRgbF(c.redF() * (1 + k), c.greenF() * (1 + k), c.blueF() * (1 + k), c.alphaF());
}

// One head in a 100 x 120 box, snout up; the neck leaves through the bottom edge.
QPainterPath head_outline()
{
    // The curves mirror each other about x = 50 (37 with 63, 20 with 80, 6 with 94), so a change
    // on one side needs its twin on the other.
    QPainterPath path(QPointF(37, 120));
    path.cubicTo(QPointF(37, 104), QPointF(30, 96), QPointF(20, 86));
    path.cubicTo(QPointF(6, 72), QPointF(8, 46), QPointF(20, 28));
    path.cubicTo(QPointF(30, 12), QPointF(40, 4), QPointF(50, 4));
    path.cubicTo(QPointF(60, 4), QPointF(70, 12), QPointF(80, 28));
    path.cubicTo(QPointF(92, 46), QPointF(94, 72), QPointF(80, 86));
    path.cubicTo(QPointF(70, 96), QPointF(63, 104), QPointF(63, 120));
    path.closeSubpath();
    return path;
}

// Layers go from back to front: socket, iris, slit pupil, glint. The offsets are not mirrored, so
// both eyes catch the light from the upper left.
void draw_eye(QPainter& p, QPointF centre, const QColor& body)
{
    p.setPen(Qt::NoPen);
    p.setBrush(shade(body, -0.7));
    p.drawEllipse(centre, 9.5, 8.5);
    QRadialGradient iris(centre + QPointF(-1.5, -2), 8);
    iris.setColorAt(0, QColor("#ffe9a0"));
    iris.setColorAt(0.6, QColor("#e1a93a"));
    iris.setColorAt(1, QColor("#8a5a12"));
    p.setBrush(iris);
    p.drawEllipse(centre, 7, 6.5);
    p.setBrush(QColor("#1b120a"));
    p.drawEllipse(centre, 1.6, 5.4);
    p.setBrush(QColor(255, 255, 255, 220));
    p.drawEllipse(centre + QPointF(-2.4, -2.6), 1.8, 1.6);
}

void draw_head(QPainter& p, const QColor& body)
{
    const QPainterPath outline = head_outline();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 60));
    p.drawPath(outline.translated(0, 2));
    QRadialGradient fill(QPointF(40, 38), 70);
    fill.setColorAt(0, shade(body, 0.38));
    fill.setColorAt(0.45, body);
    fill.setColorAt(1, shade(body, -0.45));
    p.setBrush(fill);
    p.setPen(QPen(shade(body, -0.62), 2.4));
    p.drawPath(outline);
    // The clip keeps the scales and the ridge inside the outline. The matching restore drops it
    // before the eyes, nostrils and snout highlight are drawn.
    p.save();
    p.setClipPath(outline);
    p.setPen(QPen(QColor::fromRgbF(shade(body, -0.5).redF(), shade(body, -0.5).greenF(), shade(body, -0.5).blueF(), 0.35), 1.2));
    p.setBrush(Qt::NoBrush);
    for (int row = 0; row < 14; ++row)
        for (int col = -1; col < 12; ++col) {
            // Odd rows shift by half a scale, 4.5, so the scales interlock. Starting at column -1
            // covers the left edge for both kinds of row, and rows 7 apart with arcs in boxes 8
            // high overlap slightly.
            const double x = col * 9 + (row % 2) * 4.5, y = 20 + row * 7;
            // Qt counts arcs in sixteenths of a degree, counterclockwise from three o'clock, so
            // 200 to 340 degrees is the lower curve of a scale.
            p.drawArc(QRectF(x, y, 9, 8), 200 * 16, 140 * 16);
        }
    QLinearGradient ridge(QPointF(50, 8), QPointF(50, 90));
    ridge.setColorAt(0, QColor(255, 255, 255, 90));
    ridge.setColorAt(1, QColor(255, 255, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(ridge);
    p.drawEllipse(QRectF(36, 10, 22, 70));
    p.setBrush(shade(body, -0.35));
    QPainterPath crown;
    crown.moveTo(50, 30);
    crown.cubicTo(QPointF(40, 44), QPointF(40, 62), QPointF(50, 74));
    crown.cubicTo(QPointF(60, 62), QPointF(60, 44), QPointF(50, 30));
    p.setBrush(QColor::fromRgbF(shade(body, -0.55).redF(), shade(body, -0.55).greenF(), shade(body, -0.55).blueF(), 0.45));
    p.drawPath(crown);
    p.restore();
    draw_eye(p, QPointF(27, 40), body);
    draw_eye(p, QPointF(73, 40), body);
    p.setBrush(shade(body, -0.75));
    p.drawEllipse(QPointF(44, 13), 1.8, 2.4);
    p.drawEllipse(QPointF(56, 13), 1.8, 2.4);
    p.setPen(QPen(QColor(255, 255, 255, 110), 1.6, Qt::SolidLine, Qt::RoundCap));
    p.drawArc(QRectF(24, 10, 52, 40), 60 * 16, 60 * 16);
}
}

QImage make_head_atlas(QSize head, QJsonObject& description)
{
    const int gap = 4;
    // Each head is followed by its own gap, the last one too: heads 100 wide make an atlas of 624,
    // with the third head at x = 208.
    QImage atlas((head.width() + gap) * 6, head.height(), QImage::Format_ARGB32_Premultiplied);
    atlas.fill(Qt::transparent);
    QPainter p(&atlas);
    p.setRenderHint(QPainter::Antialiasing, true);
    QJsonArray heads;
    for (int k = 0; k < 6; ++k) {
        const double x = k * (head.width() + gap);
        p.save();
        p.translate(x, 0);
        // The translation comes first so that x stays in pixels. A head size that is not 5 to 6
        // stretches the drawing.
        p.scale(head.width() / 100.0, head.height() / 120.0);
        // The colour list must hold at least six entries, written without the leading hash sign.
        draw_head(p, QColor("#" + SnakesBoard::SERPENT_COLORS[k]));
        p.restore();
        heads.append(QJsonArray { x, 0, head.width(), head.height() });
    }
    description = QJsonObject { { "heads", heads } };
    return atlas;
}
