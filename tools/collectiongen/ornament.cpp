/*
 * Builds emblem outlines as painter paths scaled by a radius, and paints them flat or with a
 * metallic look. path makes the outline for a motif, using star for the pointed ones, and motif
 * fills it; stud and medallion paint complete fittings. Shading is made of radial gradients whose
 * centre is shifted up and left, over shadows shifted down and right, so all pieces seem lit from
 * the same side. The painting methods save and restore the painter, leaving the caller's pen and
 * brush as they were.
 */
#include "tools/collectiongen/ornament.h"

#include "tools/collectiongen/grain.h"

#include <QRadialGradient>
#include <cmath>

// Walks 2 * points corners at equal angles, outer and inner radius in turn. Eight points give 16
// corners, 22.5 degrees apart. As y grows downwards, a turn of -M_PI / 2 puts the first tip at the
// top.
QPainterPath Ornament::star(QPointF centre, int points, double outer, double inner, double turn)
{
    QPainterPath path;
    for (int i = 0; i < 2 * points; ++i) {
        const double a = turn + i * M_PI / points;
        const double r = i % 2 == 0 ? outer : inner;
        const QPointF at = centre + QPointF(std::cos(a), std::sin(a)) * r;
        if (i == 0)
            path.moveTo(at);
        else
            path.lineTo(at);
    }
    path.closeSubpath();
    return path;
}

QPainterPath Ornament::path(Motif motif, QPointF c, double r)
{
    QPainterPath path;
    // With the default odd-even rule, the overlapping circles of the rose would leave holes where
    // two of them cross.
    path.setFillRule(Qt::WindingFill);
    switch (motif) {
    case Motif::Star:
        // An eight-pointed star of two squares, the tile-work star.
        return star(c, 8, r, r * 0.62);
    case Motif::Rose:
        // Five petals sit at half the radius and reach 0.5 + 0.46 = 0.96 of it; the small disc
        // added afterwards covers the middle.
        for (int k = 0; k < 5; ++k) {
            const double a = -M_PI / 2 + k * 2 * M_PI / 5;
            path.addEllipse(c + QPointF(std::cos(a), std::sin(a)) * r * 0.5, r * 0.46, r * 0.46);
        }
        path.addEllipse(c, r * 0.3, r * 0.3);
        return path;
    case Motif::Lozenge:
        path.moveTo(c + QPointF(0, -r));
        path.lineTo(c + QPointF(r * 0.62, 0));
        path.lineTo(c + QPointF(0, r));
        path.lineTo(c + QPointF(-r * 0.62, 0));
        path.closeSubpath();
        return path;
    case Motif::Leaf:
        path.moveTo(c + QPointF(0, -r));
        path.cubicTo(c + QPointF(r * 0.75, -r * 0.45), c + QPointF(r * 0.6, r * 0.55), c + QPointF(0, r));
        path.cubicTo(c + QPointF(-r * 0.6, r * 0.55), c + QPointF(-r * 0.75, -r * 0.45), c + QPointF(0, -r));
        return path;
    case Motif::Knot:
        for (int k = 0; k < 4; ++k) {
            const double a = k * M_PI / 2 + M_PI / 4;
            path.addEllipse(c + QPointF(std::cos(a), std::sin(a)) * r * 0.45, r * 0.42, r * 0.42);
        }
        // The circles lie on the diagonals and the star tips on the axes. united merges them into
        // one outline, so an edge pen does not trace the overlaps inside.
        return path.united(star(c, 4, r, r * 0.35, 0));
    case Motif::Peak:
        path.moveTo(c + QPointF(-r, r * 0.6));
        path.lineTo(c + QPointF(-r * 0.35, -r * 0.35));
        path.lineTo(c + QPointF(-r * 0.1, 0));
        path.lineTo(c + QPointF(r * 0.3, -r * 0.8));
        path.lineTo(c + QPointF(r, r * 0.6));
        path.closeSubpath();
        return path;
    case Motif::Sun:
        path = star(c, 12, r, r * 0.68);
        return path;
    case Motif::Wave: {
        // Half the height of the band at its two ends. The upper edge is drawn left to right and
        // the lower one back again, which closes the shape.
        const double w = r * 0.28;
        QPainterPath wave;
        wave.moveTo(c + QPointF(-r, -w));
        wave.cubicTo(c + QPointF(-r * 0.5, -r * 0.9), c + QPointF(-r * 0.1, r * 0.4), c + QPointF(r * 0.4, -w));
        wave.cubicTo(c + QPointF(r * 0.6, -r * 0.5), c + QPointF(r * 0.9, -r * 0.4), c + QPointF(r, -w));
        wave.lineTo(c + QPointF(r, w));
        wave.cubicTo(c + QPointF(r * 0.9, -r * 0.1), c + QPointF(r * 0.6, -r * 0.1), c + QPointF(r * 0.4, w));
        wave.cubicTo(c + QPointF(-r * 0.1, r * 0.9), c + QPointF(-r * 0.5, -r * 0.4), c + QPointF(-r, w));
        wave.closeSubpath();
        return wave;
    }
    case Motif::Crown:
        path.moveTo(c + QPointF(-r * 0.85, r * 0.55));
        path.lineTo(c + QPointF(-r, -r * 0.55));
        path.lineTo(c + QPointF(-r * 0.45, -r * 0.05));
        path.lineTo(c + QPointF(0, -r));
        path.lineTo(c + QPointF(r * 0.45, -r * 0.05));
        path.lineTo(c + QPointF(r, -r * 0.55));
        path.lineTo(c + QPointF(r * 0.85, r * 0.55));
        path.closeSubpath();
        return path;
    case Motif::Feather:
        path.moveTo(c + QPointF(0, -r));
        path.cubicTo(c + QPointF(r * 0.7, -r * 0.5), c + QPointF(r * 0.5, r * 0.4), c + QPointF(r * 0.08, r));
        path.lineTo(c + QPointF(-r * 0.08, r));
        path.cubicTo(c + QPointF(-r * 0.5, r * 0.4), c + QPointF(-r * 0.7, -r * 0.5), c + QPointF(0, -r));
        return path;
    }
    // An empty path, for a value outside the enumeration; drawing it paints nothing.
    return path;
}

void Ornament::motif(QPainter& p, Motif kind, QPointF centre, double radius, const QColor& fill, const QColor& edge)
{
    const QPainterPath shape = path(kind, centre, radius);
    p.save();
    // A fully clear edge selects the flat look, with no shadow, gradient or outline.
    if (edge.alpha() > 0) {
        p.setPen(Qt::NoPen);
        p.setBrush(Grain::at_alpha(edge, edge.alphaF() * 0.7));
        // The shadow goes down before the shape that covers most of it. Its offset is fixed in
        // painter units and does not grow with the radius.
        p.drawPath(shape.translated(0.5, 0.8));
        QRadialGradient lit(centre - QPointF(radius * 0.3, radius * 0.4), radius * 1.3);
        lit.setColorAt(0, Grain::lighten(fill, 0.55));
        lit.setColorAt(0.55, fill);
        lit.setColorAt(1, Grain::darken(fill, 0.3));
        p.setBrush(lit);
        // The floor keeps small emblems outlined: radius 5 would give 0.3 and gets 0.35, while
        // radius 10 gets 0.6.
        p.setPen(QPen(edge, std::max(0.35, radius * 0.06)));
    } else {
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
    }
    p.drawPath(shape);
    p.restore();
}

void Ornament::stud(QPainter& p, QPointF c, double r, const QColor& metal)
{
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 90));
    p.drawEllipse(c + QPointF(0.3, 0.5), r * 1.1, r * 1.1);
    QRadialGradient lit(c - QPointF(r * 0.35, r * 0.4), r * 1.2);
    lit.setColorAt(0, Grain::lighten(metal, 0.7));
    lit.setColorAt(0.5, metal);
    lit.setColorAt(1, Grain::darken(metal, 0.45));
    p.setBrush(lit);
    p.drawEllipse(c, r, r);
    p.restore();
}

void Ornament::medallion(QPainter& p, QPointF c, double r, const QColor& metal, const QColor& shade, const QColor& ground)
{
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 110));
    p.drawEllipse(c + QPointF(0.6, 1.0), r + 0.6, r + 0.6);
    QRadialGradient rim(c - QPointF(r * 0.3, r * 0.35), r * 1.4);
    rim.setColorAt(0, Grain::lighten(metal, 0.6));
    rim.setColorAt(0.5, metal);
    rim.setColorAt(1, Grain::darken(metal, 0.5));
    p.setBrush(rim);
    p.drawEllipse(c, r, r);
    p.setBrush(Grain::darken(ground, 0.1));
    p.drawEllipse(c, r * 0.78, r * 0.78);
    QRadialGradient petals(c - QPointF(r * 0.2, r * 0.25), r);
    petals.setColorAt(0, Grain::lighten(metal, 0.5));
    petals.setColorAt(1, metal);
    p.setBrush(petals);
    // This pen stays set for the hub as well, so both the star and the hub get a shade outline.
    p.setPen(QPen(shade, 0.4));
    p.drawPath(star(c, 8, r * 0.7, r * 0.3, -M_PI / 2));
    p.setBrush(Grain::darken(ground, 0.2));
    p.drawEllipse(c, r * 0.2, r * 0.2);
    p.setPen(QPen(Grain::at_alpha(Grain::lighten(metal, 0.7), 0.7), 0.5));
    p.setBrush(Qt::NoBrush);
    // drawArc counts in sixteenths of a degree, anticlockwise from three o'clock, so the glint
    // runs from 40 to 160 degrees over the top. Its radius of 0.92 r lies within the rim.
    p.drawArc(QRectF(c.x() - r * 0.92, c.y() - r * 0.92, r * 1.84, r * 1.84), 40 * 16, 120 * 16);
    p.restore();
}
