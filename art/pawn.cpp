/*
 * Draws a pawn in layers: a ring and marker when it is selectable, a shadow that stays on the
 * ground, then the figure and its number, lifted together by the hop. The figure is a studio
 * sprite when one can be loaded, and otherwise a sculpted mesh painted into a picture. Sprites and
 * painted pictures sit in two hashes shared by all pawns, so pawns that look alike reuse them
 * until forget_pictures empties both.
 */
#include "art/pawn.h"

#include "art/art_color.h"
#include "art/art_resolution.h"
#include "art/collection_art.h"
#include "art/pawn_ornaments.h"
#include "art/pawn_sculpture.h"
#include "platform/system/assets.h"
#include "platform/draw/mesh_drawer.h"
#include "platform/draw/painter.h"
#include "platform/draw/text_layout.h"
#include "shell/catalog/cosmetics.h"

#include <QFontMetricsF>
#include <QHash>

#include <cmath>
#include <functional>

namespace {
QHash<QString, Texture>& studio_sprites()
{
    static QHash<QString, Texture> cache;
    return cache;
}

QHash<QString, Texture>& pictures()
{
    static QHash<QString, Texture> cache;
    return cache;
}

// Resolutions are kept in quarter-pixel steps, rounded up, so a few sizes serve every scale.
double resolution_step(double pixels_per_unit) { return std::clamp(std::ceil(pixels_per_unit * 4.0) / 4.0, 0.25, 12.0); }

// The first point is not repeated at the end: a filled polygon closes itself, while draw_ring_at
// appends it for its polyline.
std::vector<QPointF> ellipse_points(QPointF centre, QPointF radii, int count)
{
    std::vector<QPointF> points;
    points.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        const double a = 2.0 * M_PI * i / count;
        points.push_back(centre + QPointF(radii.x() * std::cos(a), radii.y() * std::sin(a)));
    }
    return points;
}

const QColor RING_INK(0xff, 0xf5, 0xc8);

// Soft shapes are costly to fill again and again, so each is drawn once per
// resolution into a picture of its rectangle and blitted after that.
Texture cached_picture(const QString& key, const QRectF& rect, double pixels_per_unit, const std::function<void(Painter&)>& paint)
{
    // A NaN would pass through the clamp and reach the picture's size, so a resolution that is not
    // finite and positive yields a null texture.
    if (!std::isfinite(pixels_per_unit) || pixels_per_unit <= 0.0)
        return {};
    const double step = resolution_step(pixels_per_unit);
    // The key has to name everything the paint function depends on, because a hit returns the
    // stored picture without calling it. A resolution of 2.1 is stepped up to 2.25 and shares its
    // picture with others that round to the same step.
    const QString full_key = key + ":" + QString::number(step);
    auto& cache = pictures();
    const auto found = cache.constFind(full_key);
    if (found != cache.constEnd())
        return *found;
    QImage image(QSize(int(std::ceil(rect.width() * step)), int(std::ceil(rect.height() * step))),
        QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        // The block ends this painter before the image is made into a texture, so that the drawing
        // is complete by then.
        Painter painter(&image);
        painter.qpainter().setRenderHint(QPainter::Antialiasing);
        painter.qpainter().setRenderHint(QPainter::SmoothPixmapTransform);
        // Scaled by the rounded-up size, not by the step, so that the rectangle fills the picture
        // exactly: at step 2.25 a height of 15 gives 33.75, hence 34 rows and a scale of 34 / 15.
        painter.scale(image.width() / rect.width(), image.height() / rect.height());
        painter.translate(-rect.topLeft());
        paint(painter);
    }
    return *cache.insert(full_key, Texture(image));
}
}

const QColor Pawn::GOLD = PawnSculpture::GOLD;
const QColor Pawn::DEFAULT_TINT(0xf4, 0x77, 0x80);
const QRectF Pawn::STUDIO_RECT(-35, -75, 70, 90);
const QRectF Pawn::DETAIL_RECT = PawnOrnaments::DETAIL_RECT;
const QRectF Pawn::FIGURE_RECT(-36, -80, 72, 100);
// Must hold the outermost layer of draw_shadow_layers, or the picture cuts it off. That layer has
// radii 30.5 and 6.68 around (2, 11) and spans x from -28.5 to 32.5 and y from 4.32 to 17.68.
const QRectF Pawn::SHADOW_RECT(-30, 3.5, 64, 15);
// Its middle is (0, 3), the centre draw_ring_at uses; the halo, 4 wider than the ring's radius,
// has to fit inside the half width of 37.
const QRectF Pawn::RING_RECT(-37, -34, 74, 74);
const QRectF Pawn::MARKER_RECT(-7, -79, 14, 10);

Pawn::Pawn() = default;

void Pawn::set_skin_id(const QString& id)
{
    if (id == skin_id_)
        return;
    skin_id_ = id;
    queue_redraw();
}

void Pawn::set_tint(const QColor& tint)
{
    if (tint == tint_)
        return;
    tint_ = tint;
    queue_redraw();
}

void Pawn::set_number(const QString& number)
{
    number_ = number;
    queue_redraw();
}

void Pawn::set_font(const std::optional<QFont>& font)
{
    font_ = font;
    queue_redraw();
}

void Pawn::set_selectable(bool selectable)
{
    selectable_ = selectable;
    update_pulsing();
    queue_redraw();
}

void Pawn::set_animated(bool animated)
{
    animated_ = animated;
    update_pulsing();
    queue_redraw();
}

void Pawn::set_hop(double hop)
{
    hop_ = hop;
    queue_redraw();
}

// Swings by 2 on either side of RING_RADIUS, with a full swing each time pulse_ grows by 2 pi / 5,
// about 1.26.
double Pawn::ring_radius() const { return RING_RADIUS + 2.0 * std::sin(5.0 * pulse_); }

// Per-frame processing runs just while the pawn is both selectable and animated. Otherwise pulse_
// stands still and a visible ring keeps its present radius.
void Pawn::update_pulsing() { set_process(selectable_ && animated_); }

void Pawn::ready() { set_process(false); }

void Pawn::process(double delta)
{
    pulse_ += std::max(0.0, delta);
    queue_redraw();
}

void Pawn::forget_pictures()
{
    studio_sprites().clear();
    pictures().clear();
}

// An id that fails the check never becomes part of a path. The premium file is tested here, but
// the last path is returned whether or not the file exists, so callers have to test it.
QString Pawn::studio_path(const QString& skin, const QColor& tint)
{
    if (!Cosmetics::is_safe_id(skin))
        return {};
    const QString hex = ArtColor::hex6(tint);
    if (skin == QLatin1String("pawn_classic")) {
        const QString premium = "assets/premium-031/pawn-" + hex + ".png";
        if (Assets::exists(premium))
            return premium;
    }
    return "assets/sculptures/" + skin + "-" + hex + ".png";
}

// Looks in the cache, then the collection, then the studio file. Misses are not stored, so a pawn
// without a sprite searches again at its next draw and can pick up a picture that has become
// available.
Texture Pawn::studio_sprite() const
{
    const QString hex = ArtColor::hex6(tint_);
    const QString key = skin_id_ + ":" + hex;
    auto& cache = studio_sprites();
    const auto found = cache.constFind(key);
    if (found != cache.constEnd())
        return *found;
    const QImage collection = CollectionArt::texture("pawn", skin_id_, hex);
    if (!collection.isNull())
        return *cache.insert(key, Texture(collection));
    const QString path = studio_path(skin_id_, tint_);
    if (path.isEmpty() || !Assets::exists(path))
        return {};
    const QImage image = Assets::load_image(path);
    if (image.isNull())
        return {};
    return *cache.insert(key, Texture(image));
}

void Pawn::draw(Painter& painter)
{
    if (selectable_)
        draw_selection_ring(painter);
    // Drawn before the translation, so that the shadow stays down while the figure rises; y grows
    // downward, hence the negative hop.
    draw_shadow(painter);
    painter.push();
    painter.translate(0, -hop_);
    draw_figure(painter);
    draw_label(painter);
    painter.pop();
}

void Pawn::draw_ring_at(Painter& painter, double r, const QColor& tint)
{
    const QPointF centre(0, 3);
    painter.draw_circle(centre, r + 4.0, ArtColor::at_alpha(tint, 0.14), true);
    std::vector<QPointF> circle = ellipse_points(centre, QPointF(r, r), 64);
    circle.push_back(circle.front());
    painter.draw_polyline(circle, RING_INK, 3.8, true);
}

void Pawn::draw_marker(Painter& painter)
{
    painter.draw_polygon(std::vector<QPointF> {{-6, -78}, {6, -78}, {0, -70}}, RING_INK, true);
}

void Pawn::draw_shadow_layers(Painter& painter, double hop)
{
    // Six ellipses are laid over each other, their alpha falling from 0.13 to 0.04 as they widen,
    // so the overlap is darkest in the middle and fades outward.
    for (int k = 0; k < 6; ++k) {
        const double s = 1.9 * k;
        const QColor colour = QColor::fromRgbF(0.018f, 0.015f, 0.012f, float(0.13 - 0.018 * k));
        painter.draw_polygon(ellipse_points(QPointF(2, 11), QPointF(21 + s + 0.04 * hop, 4.4 + 0.24 * s), 48), colour, true);
    }
}

// The ring is kept at its middle radius and scaled to the breathing one.
void Pawn::draw_selection_ring(Painter& painter)
{
    const double pixels = ArtResolution::pixels_per_unit(painter, *this);
    const double scale = ring_radius() / RING_RADIUS;
    const QColor tint = tint_;
    // The breathing scale changes the resolution asked for, but its quarter steps limit the ring
    // to a few stored pictures.
    const Texture ring = cached_picture("ring:" + ArtColor::hex8(tint), RING_RECT, pixels * scale,
        [tint](Painter& p) { draw_ring_at(p, RING_RADIUS, tint); });
    const QPointF centre(0, 3);
    // Scales the rectangle about the ring's centre, so that the ring grows in place: at scale 1.1
    // the top goes from -34 to -37.7 and the bottom from 40 to 43.7.
    const QRectF target((RING_RECT.topLeft() - centre) * scale + centre, RING_RECT.size() * scale);
    painter.draw_texture_rect(ring, target);
    painter.draw_texture_rect(cached_picture("marker", MARKER_RECT, pixels, draw_marker), MARKER_RECT);
}

// The shadow widens a little with the hop: its picture is stretched by the outer layer's growth.
void Pawn::draw_shadow(Painter& painter)
{
    const double pixels = ArtResolution::pixels_per_unit(painter, *this);
    const Texture shadow = cached_picture("shadow", SHADOW_RECT, pixels, [](Painter& p) { draw_shadow_layers(p, 0.0); });
    // A hop of 50 adds 2 on each side and nothing to the height. The factor must match the one in
    // draw_shadow_layers, whose picture is painted for a hop of 0.
    const double grow = 0.04 * hop_;
    painter.draw_texture_rect(shadow, SHADOW_RECT.adjusted(-grow, 0, grow, 0));
}

void Pawn::draw_figure(Painter& painter)
{
    const Texture studio = studio_sprite();
    if (!studio.is_null()) {
        painter.draw_texture_rect(studio, STUDIO_RECT);
        return;
    }
    const double pixels = ArtResolution::pixels_per_unit(painter, *this);
    const Texture figure = figure_picture(skin_id_, tint_, pixels);
    if (!figure.is_null())
        painter.draw_texture_rect(figure, FIGURE_RECT);
}

// The order matters: the ornaments lie over the mesh, and the engraved details go on top of both.
void Pawn::draw_sculpted_figure(Painter& painter, const QString& skin, const QColor& tint)
{
    MeshDrawer::draw(painter, *PawnSculpture::sculpture(skin, tint));
    const QImage ornaments = PawnOrnaments::ornament_texture(skin, tint);
    if (!ornaments.isNull())
        painter.draw_texture_rect(Texture(ornaments), DETAIL_RECT);
    PawnOrnaments::engraved_details(painter, skin, tint);
}

Texture Pawn::figure_picture(const QString& skin, const QColor& tint, double pixels_per_unit)
{
    return cached_picture("figure:" + skin + ":" + ArtColor::hex8(tint), FIGURE_RECT, pixels_per_unit,
        [skin, tint](Painter& p) { draw_sculpted_figure(p, skin, tint); });
}

void Pawn::draw_label(Painter& painter)
{
    if (!font_ || number_.isEmpty())
        return;
    QFont font = *font_;
    font.setPixelSize(int(LABEL_SIZE));
    TextSpec spec;
    spec.text = number_;
    spec.font = font;
    const auto layout = TextLayout::layout(spec);
    const double ascent = QFontMetricsF(font).ascent();
    // Half the width is taken off to centre the number on x = 0, and the font's ascent is taken
    // off 4 so that the baseline falls at y = 4 whatever the font.
    layout->draw(painter.qpainter(), QPointF(-layout->size().width() / 2.0, 4.0 - ascent), ArtColor::darken(tint_, 0.68));
}
