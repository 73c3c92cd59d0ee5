/*
 * Builds a pawn picture at twice its final size, then shrinks it. The drawn figure is copied as a
 * mask before any finish goes on; gilding, gloss and foot shade are then painted only where the
 * figure already has pixels. The rim light and the dark edge both read their shape from that mask,
 * and the lit figure is laid over the edge last.
 */
#include "tools/collectiongen/collection_pawns.h"

#include "art/pawn.h"
#include "platform/draw/painter.h"
#include "tools/collectiongen/grain.h"

#include <QPainter>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>

namespace {
using G = Grain;
constexpr int SUPER = 2;

// Outside the image counts as empty, so a figure touching the border still gets its rim light and
// dark edge there.
double alpha_at(const QImage& image, int x, int y)
{
    if (x < 0 || y < 0 || x >= image.width() || y >= image.height())
        return 0;
    return qAlpha(image.pixel(x, y)) / 255.0;
}

// A ring of the turned body at height y and radius r, seen from the front: the
// points of its near half, with how squarely each faces the viewer.
template <typename Draw> void around(double y, double r, double step, Draw draw)
{
    // Beads at r = 25.4 and step 2.9 give a count of 27, so 28 points about 2.85 apart, never
    // wider than the step. The half offset keeps theta off 0 and pi, so facing stays above zero.
    // Points run from right to left, which lets a caller join them into a line.
    const int count = int(M_PI * r / step);
    for (int i = 0; i <= count; ++i) {
        const double theta = M_PI * (i + 0.5) / (count + 1);
        const double z = r * std::sin(theta);
        draw(QPointF(r * std::cos(theta), y - 0.28 * z), std::sin(theta), theta);
    }
}

void gild(QPainter& p, const QColor& tint)
{
    const QColor gold = Pawn::GOLD;
    // Beads round the rim of the base.
    around(5.6, 25.4, 2.9, [&](QPointF at, double facing, double) {
        const double r = 1.05;
        QRadialGradient bead(at - QPointF(0.35, 0.4), r * 1.3);
        bead.setColorAt(0, G::at_alpha(QColor("#fff6d2"), facing));
        bead.setColorAt(0.5, G::at_alpha(gold, facing));
        bead.setColorAt(1, G::at_alpha(G::darken(gold, 0.5), facing));
        p.setPen(Qt::NoPen);
        p.setBrush(bead);
        p.drawEllipse(at, r, r * 0.85);
    });
    // Leaves on the skirt, leaning along it, between two fine gold lines.
    p.setBrush(Qt::NoBrush);
    for (const double y : { -13.2, -6.2 }) {
        const double r = y < -10 ? 12.4 : 18.6;
        QPainterPath line;
        bool first = true;
        around(y, r, 0.6, [&](QPointF at, double, double) {
            if (first)
                line.moveTo(at);
            else
                line.lineTo(at);
            first = false;
        });
        p.setPen(QPen(G::at_alpha(gold, 0.78), 0.55));
        p.drawPath(line);
    }
    around(-9.7, 15.6, 3.4, [&](QPointF at, double facing, double theta) {
        const double lean = std::cos(theta);
        QPainterPath leaf;
        const QPointF top = at + QPointF(0.7 * lean, -2.3);
        const QPointF bottom = at + QPointF(-0.5 * lean, 2.3);
        // Narrowing with facing turns the leaves edge-on towards the sides of the body.
        const double w = 1.1 * facing;
        leaf.moveTo(top);
        leaf.quadTo(at + QPointF(w, 0), bottom);
        leaf.quadTo(at + QPointF(-w, 0), top);
        p.setPen(Qt::NoPen);
        p.setBrush(G::at_alpha(G::lighten(gold, 0.1), 0.85 * facing));
        p.drawPath(leaf);
    });
    // The collar's small gems.
    around(-26.8, 7.5, 3.2, [&](QPointF at, double facing, double) {
        p.setPen(Qt::NoPen);
        p.setBrush(G::at_alpha(G::darken(tint, 0.45), 0.9 * facing));
        p.drawEllipse(at, 0.75, 0.65);
        p.setBrush(G::at_alpha(QColor("#fffbe8"), 0.8 * facing));
        p.drawEllipse(at - QPointF(0.25, 0.25), 0.25, 0.25);
    });
}
}

QImage CollectionPawns::make(const QString& id, const QColor& tint)
{
    const QRectF rect = Pawn::STUDIO_RECT;
    const int scale = PIXELS_PER_UNIT * SUPER;
    QImage figure(int(rect.width() * scale), int(rect.height() * scale), QImage::Format_ARGB32_Premultiplied);
    figure.fill(Qt::transparent);
    {
        Painter painter(&figure);
        painter.qpainter().setRenderHint(QPainter::Antialiasing);
        painter.qpainter().setRenderHint(QPainter::SmoothPixmapTransform);
        painter.scale(scale, scale);
        painter.translate(-rect.topLeft());
        Pawn::draw_sculpted_figure(painter, id, tint);
    }
    // The painter above is closed by its block first, since the image must be finished before it
    // is copied and painted again.
    const QImage mask = figure.copy();
    {
        QPainter p(&figure);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(scale, scale);
        p.translate(-rect.topLeft());
        // This mode keeps the alpha already in the picture, so the finish cannot spill past the
        // outline and the mask still fits it.
        p.setCompositionMode(QPainter::CompositionMode_SourceAtop);
        gild(p, tint);
        // Varnish: a long soft gloss down the left of the body and one on the base.
        for (const auto& [centre, radii, alpha] : { std::tuple { QPointF(-8.5, -30), QPointF(3.2, 20), 0.2 },
                 std::tuple { QPointF(-13, 1.5), QPointF(6, 2.4), 0.22 } }) {
            QRadialGradient gloss(centre, 1.0);
            gloss.setColorAt(0, QColor::fromRgbF(1, 1, 0.96f, float(alpha)));
            gloss.setColorAt(1, QColor::fromRgbF(1, 1, 0.96f, 0));
            p.save();
            // Stretches the unit circle and its gradient into an ellipse about the centre: the
            // first gloss covers x from -11.7 to -5.3 and y from -50 to -10.
            p.translate(centre);
            p.scale(radii.x(), radii.y());
            p.translate(-centre);
            p.setPen(Qt::NoPen);
            p.setBrush(gloss);
            p.drawEllipse(centre, 1.0, 1.0);
            p.restore();
        }
        // Shade pooled at the foot.
        QLinearGradient foot(QPointF(0, 4), QPointF(0, 10.5));
        foot.setColorAt(0, QColor(0, 0, 0, 0));
        foot.setColorAt(1, QColor(0, 0, 0, 70));
        p.fillRect(QRectF(-30, 4, 60, 7), foot);
    }
    // Rim light on the upper right edge, where the figure meets the air.
    const int shift_x = int(1.3 * scale), shift_y = int(1.0 * scale);
    const QColor rim = G::lighten(tint, 0.75);
    QImage lit = figure;
    for (int y = 0; y < lit.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(lit.scanLine(y));
        for (int x = 0; x < lit.width(); ++x) {
            const double a = qAlpha(row[x]) / 255.0;
            if (a <= 0)
                continue;
            // At 6 pixels a unit the shift is 7 right and 6 up. Inside the body that spot is solid
            // and edge is 0; near the upper right outline it is empty and edge reaches a.
            const double edge = a * (1 - alpha_at(mask, x + shift_x, y - shift_y));
            if (edge <= 0.01)
                continue;
            const QColor base = QColor::fromRgba(row[x]);
            // The channels in row are already multiplied by alpha, so the rim colour is scaled by
            // a to match; otherwise half-clear pixels would come out too bright.
            const double k = 0.42 * edge;
            row[x] = qRgba(int(base.red() + (rim.red() * a - base.red()) * k), int(base.green() + (rim.green() * a - base.green()) * k),
                int(base.blue() + (rim.blue() * a - base.blue()) * k), qAlpha(row[x]));
        }
    }
    // A dark edge behind the figure, a little wider than it.
    QImage finished(lit.size(), QImage::Format_ARGB32_Premultiplied);
    finished.fill(Qt::transparent);
    {
        const QColor ink = G::darken(tint, 0.78);
        QImage edge(lit.size(), QImage::Format_ARGB32_Premultiplied);
        edge.fill(Qt::transparent);
        // Comes to 2 pixels here, sampled one by one, or one pixel in the finished picture. The
        // floor of 1 on the loop step keeps a smaller reach from looping forever.
        const int reach = int(0.45 * scale);
        for (int y = 0; y < edge.height(); ++y) {
            auto* row = reinterpret_cast<QRgb*>(edge.scanLine(y));
            for (int x = 0; x < edge.width(); ++x) {
                double a = 0;
                for (int dy = -reach; dy <= reach && a < 1; dy += std::max(1, reach / 2))
                    for (int dx = -reach; dx <= reach && a < 1; dx += std::max(1, reach / 2))
                        a = std::max(a, alpha_at(mask, x + dx, y + dy));
                a *= 0.34;
                row[x] = qRgba(int(ink.red() * a), int(ink.green() * a), int(ink.blue() * a), int(255 * a));
            }
        }
        QPainter p(&finished);
        p.drawImage(0, 0, edge);
        p.drawImage(0, 0, lit);
    }
    // Halving with smoothing also softens the rim and edge, which were written pixel by pixel
    // without antialiasing.
    return finished.scaled(int(rect.width() * PIXELS_PER_UNIT), int(rect.height() * PIXELS_PER_UNIT), Qt::IgnoreAspectRatio,
        Qt::SmoothTransformation);
}
