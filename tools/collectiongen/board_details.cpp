/*
 * Paints square cell tiles and snake heads purely from colours and numbers. BoardDetails::make()
 * picks the colours for an id and passes them to one of two painters. The tile painter starts from
 * a Grain surface and lays bevels, shading and inlay over it, while the head painter starts from
 * an empty image and builds up an outline, scales, gems and eyes. Both scale their painter first,
 * so shapes are given in layout units and not in pixels.
 */
#include "tools/collectiongen/board_details.h"

#include "tools/collectiongen/grain.h"
#include "tools/collectiongen/ornament.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

namespace {
using G = Grain;

// The kind, the first three colours and the seed describe the Grain surface; inlay is used only
// for the line, star and studs on top. make() fills the fields by position, so their order
// matters.
struct Tile {
    Grain::Kind kind;
    QColor dark, mid, light, inlay;
    int seed;
};

QImage cell(const Tile& t)
{
    const int side = BoardDetails::CELL_SIDE;
    // 144 / 72 gives 2 pixels a unit. Grain gets this number as well, since it fills the image in
    // pixels before the painter is scaled.
    const double unit = side / 72.0;
    QImage image = Grain::image(QSize(side, side), { t.kind, t.dark, t.mid, t.light, t.seed, unit });
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(unit, unit);
    // A raised panel: lit upper and left bevels, shaded lower and right ones.
    const double b = 4.5;
    // Fills one four-sided strip. The four strips share their slanted ends from each corner
    // inwards, so they meet like a mitred frame without overlapping, which would show as darker or
    // lighter corners.
    auto bevel = [&](QPointF a, QPointF c, QPointF d, QPointF e, const QColor& colour) {
        QPainterPath side;
        side.moveTo(a);
        side.lineTo(c);
        side.lineTo(d);
        side.lineTo(e);
        side.closeSubpath();
        p.fillPath(side, colour);
    };
    bevel({ 0, 0 }, { 72, 0 }, { 72 - b, b }, { b, b }, QColor(255, 246, 224, 70));
    bevel({ 0, 0 }, { b, b }, { b, 72 - b }, { 0, 72 }, QColor(255, 246, 224, 44));
    bevel({ 0, 72 }, { b, 72 - b }, { 72 - b, 72 - b }, { 72, 72 }, QColor(0, 0, 0, 70));
    bevel({ 72, 0 }, { 72, 72 }, { 72 - b, 72 - b }, { 72 - b, b }, QColor(0, 0, 0, 52));
    QLinearGradient dome(QPointF(b, b), QPointF(72 - b, 72 - b));
    dome.setColorAt(0, QColor(255, 255, 255, 30));
    dome.setColorAt(1, QColor(0, 0, 0, 34));
    p.fillRect(QRectF(b, b, 72 - 2 * b, 72 - 2 * b), dome);
    // A fine inlaid line round the panel and a star at its heart.
    p.setBrush(Qt::NoBrush);
    // The dark line lies 0.2 to the right of and 0.4 below the bright one drawn after it, so a
    // sliver of it shows and the inlay looks sunk.
    p.setPen(QPen(G::at_alpha(G::darken(t.inlay, 0.5), 0.5), 0.9));
    p.drawRoundedRect(QRectF(b + 3.2, b + 3.4, 72 - 2 * b - 6, 72 - 2 * b - 6), 3, 3);
    p.setPen(QPen(G::at_alpha(t.inlay, 0.8), 0.7));
    p.drawRoundedRect(QRectF(b + 3, b + 3, 72 - 2 * b - 6, 72 - 2 * b - 6), 3, 3);
    Ornament::motif(p, Ornament::Motif::Star, QPointF(36, 38), 7, G::at_alpha(t.inlay, 0.42), QColor(0, 0, 0, 0));
    for (const QPointF c : { QPointF(12, 12), QPointF(60, 12), QPointF(12, 60), QPointF(60, 60) })
        Ornament::stud(p, c, 1.4, t.inlay);
    p.end();
    return image.convertToFormat(QImage::Format_RGB32);
}

// Body colours the skin, scales, eye rims and nostrils; pattern colours only the gems.
QImage head(const QColor& body, const QColor& pattern)
{
    const int side = BoardDetails::HEAD_SIDE;
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(side / 40.0, side / 40.0);
    // Snout at the top; the neck leaves through the lower edge.
    QPainterPath outline(QPointF(14, 40));
    // Goes up the left side and down the right, mirrored about x 20: 14 pairs with 26, 8.5 with
    // 31.5. The neck is left 12 wide and flat on the lower edge of the image, so a body can join
    // it there. Move points in pairs to keep the head even.
    outline.cubicTo(QPointF(14, 34), QPointF(11, 31), QPointF(8.5, 28));
    outline.cubicTo(QPointF(4, 23), QPointF(5, 13), QPointF(10, 7));
    outline.cubicTo(QPointF(13.5, 3), QPointF(17, 1.5), QPointF(20, 1.5));
    outline.cubicTo(QPointF(23, 1.5), QPointF(26.5, 3), QPointF(30, 7));
    outline.cubicTo(QPointF(35, 13), QPointF(36, 23), QPointF(31.5, 28));
    outline.cubicTo(QPointF(29, 31), QPointF(26, 34), QPointF(26, 40));
    outline.closeSubpath();
    QRadialGradient fill(QPointF(16, 14), 26);
    fill.setColorAt(0, G::lighten(body, 0.45));
    fill.setColorAt(0.45, body);
    fill.setColorAt(1, G::darken(body, 0.5));
    p.setBrush(fill);
    p.setPen(QPen(G::darken(body, 0.65), 0.9));
    p.drawPath(outline);
    p.save();
    // The scale rows run over the whole width and past the head, so without the clip they would
    // spill onto the transparent surround.
    p.setClipPath(outline);
    p.setPen(QPen(G::at_alpha(G::darken(body, 0.55), 0.4), 0.45));
    p.setBrush(Qt::NoBrush);
    // Every second row is shifted by 1.8, half a scale, and column -1 starts left of the edge so
    // that the shift leaves no gap. drawArc counts in sixteenths of a degree; 200 to 340 is the
    // lower bow of each scale.
    for (int row = 0; row < 14; ++row)
        for (int col = -1; col < 12; ++col)
            p.drawArc(QRectF(col * 3.6 + (row % 2) * 1.8, 7 + row * 2.6, 3.6, 3.2), 200 * 16, 140 * 16);
    // A jewelled crest down the crown.
    for (int k = 0; k < 4; ++k) {
        const QPointF at(20, 12 + 5.2 * k);
        // The gems shrink towards the neck: 2.1, 1.85, 1.6 and 1.35.
        const double r = 2.1 - 0.25 * k;
        QRadialGradient gem(at - QPointF(0.6, 0.7), r * 1.4);
        gem.setColorAt(0, G::lighten(pattern, 0.7));
        gem.setColorAt(0.5, pattern);
        gem.setColorAt(1, G::darken(pattern, 0.5));
        p.setPen(QPen(QColor("#e2b76c"), 0.5));
        p.setBrush(gem);
        p.drawPath(Ornament::star(at, 4, r * 1.25, r * 0.75, -M_PI / 2));
    }
    p.restore();
    // The highlight and glint have the same offset in both eyes and are not mirrored, so both seem
    // lit from the upper left.
    for (const double x : { 11.0, 29.0 }) {
        const QPointF eye(x, 15);
        p.setPen(Qt::NoPen);
        p.setBrush(G::darken(body, 0.7));
        p.drawEllipse(eye, 3.6, 3.3);
        QRadialGradient iris(eye - QPointF(0.5, 0.8), 3);
        iris.setColorAt(0, QColor("#ffe9a0"));
        iris.setColorAt(0.6, QColor("#e1a93a"));
        iris.setColorAt(1, QColor("#8a5a12"));
        p.setBrush(iris);
        p.drawEllipse(eye, 2.7, 2.5);
        p.setBrush(QColor("#1b120a"));
        p.drawEllipse(eye, 0.6, 2.1);
        p.setBrush(QColor(255, 255, 255, 220));
        p.drawEllipse(eye + QPointF(-0.9, -1), 0.7, 0.6);
    }
    // Still without a pen, as the eye loop left it.
    p.setBrush(G::darken(body, 0.75));
    p.drawEllipse(QPointF(17.6, 4.6), 0.7, 0.9);
    p.drawEllipse(QPointF(22.4, 4.6), 0.7, 0.9);
    p.end();
    // Keeps its alpha, unlike a tile, so only the head itself covers what lies below it.
    return image;
}
}

QImage BoardDetails::make(const QString& id)
{
    using K = Grain::Kind;
    if (id == "cell_walnut")
        return cell({ K::Wood, QColor("#8e5e34"), QColor("#b9834f"), QColor("#d6a66e"), QColor("#ecd097"), 3 });
    if (id == "cell_honey")
        return cell({ K::Wood, QColor("#b98443"), QColor("#dcad66"), QColor("#f1cf8c"), QColor("#fff0c4"), 5 });
    if (id == "cell_ivory")
        return cell({ K::Stone, QColor("#c9b48e"), QColor("#efe4cc"), QColor("#fbf6ea"), QColor("#b08a52"), 7 });
    if (id == "head_emerald")
        return head(QColor("#2f8f5b"), QColor("#f4d36b"));
    if (id == "head_copper")
        return head(QColor("#b8683d"), QColor("#4fc2b4"));
    if (id == "head_ivory")
        return head(QColor("#e6dcc2"), QColor("#c8344a"));
    return {};
}
