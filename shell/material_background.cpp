/*
 * Paints a backdrop in layers, back to front: flat colour, glow bands, a faint photograph for one
 * theme, a line pattern chosen by material name, then the rim. The setters store a value and queue
 * a redraw; draw later passes the current size to paint_background, which asks drawn_palette and
 * shows_photo what applies. The photograph and its tinted copy are statics that outlive a single
 * backdrop and are filled on first need.
 */
#include "shell/material_background.h"

#include "platform/system/assets.h"
#include "platform/draw/painter.h"
#include "shell/catalog/materials.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
QColor lightened(const QColor& c, double k)
{
    // Moves a channel the fraction k of its way to full: 0.2 with k at 0.08 becomes 0.2 + 0.8 *
    // 0.08 = 0.264.
    auto up = [k](double v) { return float(std::clamp(v + (1 - v) * k, 0.0, 1.0)); };
    return QColor::fromRgbF(up(c.redF()), up(c.greenF()), up(c.blueF()), c.alphaF());
}

QColor at_alpha(QColor c, double alpha)
{
    c.setAlphaF(float(alpha));
    return c;
}

// A smooth line through every one of the points (a Catmull-Rom curve), so the
// pattern passes exactly where its points say.
void smooth_line(QPainter& p, const QList<QPointF>& points, const QColor& colour, double width)
{
    if (points.size() < 2)
        return;
    QPainterPath path(points.first());
    const qsizetype last = points.size() - 1;
    for (qsizetype i = 0; i < last; ++i) {
        // The first and last segments lack an outer neighbour, so the end point stands in for it;
        // without the two clamps the index would run to -1 or past the list.
        const QPointF before = points[std::max<qsizetype>(i - 1, 0)];
        const QPointF after = points[std::min(i + 2, last)];
        // A sixth of the distance between a point's neighbours is the Bezier handle that makes
        // adjoining segments share a tangent, so no corner shows at the points.
        path.cubicTo(points[i] + (points[i + 1] - before) / 6, points[i + 1] - (after - points[i]) / 6, points[i + 1]);
    }
    p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
}

const QImage& wood_photo()
{
    static QImage photo;
    if (photo.isNull() && Assets::exists(MaterialBackground::WOOD_PHOTO_PATH))
        photo = Assets::load_image(MaterialBackground::WOOD_PHOTO_PATH);
    return photo;
}

// The photograph multiplied by a cool tint; made once for the run.
const QImage& tinted_photo()
{
    static QImage tinted;
    static qint64 made_from = 0;
    const QImage& photo = wood_photo();
    if (!photo.isNull() && photo.cacheKey() != made_from) {
        // Four bytes a pixel is what the QRgb cast below relies on; a row in another depth would
        // be misread. White comes out as 81, 137, 178, since the products are cut to whole
        // numbers.
        tinted = photo.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < tinted.height(); ++y) {
            auto* row = reinterpret_cast<QRgb*>(tinted.scanLine(y));
            for (int x = 0; x < tinted.width(); ++x)
                row[x] = qRgba(int(qRed(row[x]) * 0.32), int(qGreen(row[x]) * 0.54), int(qBlue(row[x]) * 0.7), qAlpha(row[x]));
        }
        made_from = photo.cacheKey();
    }
    return tinted;
}
}

const QString MaterialBackground::WOOD_PHOTO_PATH = QStringLiteral("assets/wood-table-0281.jpg");

MaterialBackground::MaterialBackground()
{
    set_pointer_mode(PointerMode::Ignore);
    set_cache_off_thread(true);
}

void MaterialBackground::set_theme_id(const QString& id)
{
    if (id == theme_id_)
        return;
    theme_id_ = id;
    queue_redraw();
}

void MaterialBackground::set_match_wood(bool on)
{
    if (on == match_wood_)
        return;
    match_wood_ = on;
    queue_redraw();
}

MaterialPalette MaterialBackground::drawn_palette() const
{
    MaterialPalette palette = Materials::palette(theme_id_);
    if (match_wood_ && theme_id_ == "theme_classic")
        palette.material = "wood";
    return palette;
}

bool MaterialBackground::shows_photo() const { return theme_id_ == "theme_classic" && !match_wood_; }

void MaterialBackground::draw(Painter& painter)
{
    QPainter& p = painter.qpainter();
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    paint_background(p, size().width(), size().height());
    p.restore();
}

void MaterialBackground::paint_background(QPainter& p, double w, double h)
{
    // With both sides zero, zoom below would be zero and then a divisor.
    if (w <= 0 || h <= 0)
        return;
    const MaterialPalette palette = drawn_palette();
    p.fillRect(QRectF(0, 0, w, h), palette.bg);
    // The sine is 0 at the top band and 1 at band 12, so the middle is lightened by 0.08. Bands
    // are one unit taller than their spacing, which closes hairline gaps: at height 480 they start
    // 20 apart and are 21 tall.
    for (int i = 0; i < GLOW_BANDS; ++i)
        p.fillRect(QRectF(0, i * h / GLOW_BANDS, w, h / GLOW_BANDS + 1),
            lightened(palette.bg, 0.08 * std::sin(std::numbers::pi * i / GLOW_BANDS)));
    if (shows_photo() && !tinted_photo().isNull()) {
        const QImage& photo = tinted_photo();
        // The larger ratio fills both sides, and the overflow is cropped evenly. A 400 by 800 area
        // over a 1600 by 1000 picture gives ratios 0.25 and 0.8, so a 500 by 1000 region is cut
        // out starting at x = 550.
        const double zoom = std::max(w / photo.width(), h / photo.height());
        const QSizeF region(w / zoom, h / zoom);
        p.save();
        p.setOpacity(0.08);
        p.drawImage(QRectF(0, 0, w, h), photo,
            QRectF(QPointF((photo.width() - region.width()) / 2, (photo.height() - region.height()) / 2), region));
        p.restore();
    }
    draw_pattern(p, palette, w, h);
    p.setPen(QPen(at_alpha(palette.edge, 0.22), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(8, 8, w - 16, h - 16), 18, 18);
}

void MaterialBackground::draw_pattern(QPainter& p, const MaterialPalette& palette, double w, double h)
{
    const QString& material = palette.material;
    if (material == "wood") {
        for (int i = 0; i < 30; ++i) {
            QList<QPointF> grain;
            for (int n = 0; n <= 12; ++n)
                grain.append(QPointF(i * w / 29 + 6 * std::sin(0.7 * n + 1.6 * i), n * h / 12));
            smooth_line(p, grain, at_alpha(palette.edge, 0.12), 1);
        }
    } else if (material == "porcelain") {
        const QPointF centre(0.82 * w, 0.18 * h);
        for (int i = 0; i < 4; ++i) {
            QList<QPointF> arc;
            for (int k = 0; k < 32; ++k) {
                const double angle = 0.1 + (2.3 - 0.1) * k / 31;
                arc.append(centre + (90 + 52 * i) * QPointF(std::cos(angle), std::sin(angle)));
            }
            smooth_line(p, arc, at_alpha(palette.accent, 0.055), 1.4);
        }
    } else if (material == "glass" || material == "crystal") {
        const QPointF sheen[4] = { { 0, 0.3 * h }, { 0.7 * w, 0 }, { w, 0 }, { 0, 0.55 * h } };
        p.setPen(Qt::NoPen);
        p.setBrush(at_alpha(palette.ink, 0.045));
        p.drawPolygon(sheen, 4);
        smooth_line(p, { QPointF(18, 18), QPointF(w - 18, 18) }, at_alpha(palette.ink, 0.15), 1);
    } else {
        // Any material name not matched above gets these waves.
        for (int i = 0; i < 6; ++i) {
            QList<QPointF> wave;
            for (int n = 0; n <= 7; ++n)
                wave.append(QPointF(n * w / 7, i * h / 5 + 19 * std::sin(1.4 * n + 2.1 * i)));
            smooth_line(p, wave, at_alpha(palette.accent, 0.065), 1.1);
        }
    }
}
