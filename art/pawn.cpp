#include "art/pawn.h"

#include "art/art_color.h"
#include "art/collection_art.h"
#include "art/pawn_ornaments.h"
#include "art/pawn_sculpture.h"
#include "platform/assets.h"
#include "platform/mesh_drawer.h"
#include "platform/painter.h"
#include "platform/text_layout.h"
#include "shell/cosmetics.h"

#include <QFontMetricsF>
#include <QHash>

#include <cmath>

namespace {
QHash<QString, Texture>& studio_sprites()
{
    static QHash<QString, Texture> cache;
    return cache;
}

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
}

const QColor Pawn::GOLD = PawnSculpture::GOLD;
const QColor Pawn::DEFAULT_TINT(0xf4, 0x77, 0x80);
const QRectF Pawn::STUDIO_RECT(-35, -75, 70, 90);
const QRectF Pawn::DETAIL_RECT = PawnOrnaments::DETAIL_RECT;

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

double Pawn::ring_radius() const { return RING_RADIUS + 2.0 * std::sin(5.0 * pulse_); }

void Pawn::update_pulsing() { set_process(selectable_ && animated_); }

void Pawn::ready() { set_process(false); }

void Pawn::process(double delta)
{
    pulse_ += std::max(0.0, delta);
    queue_redraw();
}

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
    draw_shadow(painter);
    painter.push();
    painter.translate(0, -hop_);
    draw_figure(painter);
    draw_label(painter);
    painter.pop();
}

void Pawn::draw_selection_ring(Painter& painter)
{
    const double r = ring_radius();
    const QPointF centre(0, 3);
    painter.draw_circle(centre, r + 4.0, ArtColor::at_alpha(tint_, 0.14), true);
    std::vector<QPointF> circle = ellipse_points(centre, QPointF(r, r), 64);
    circle.push_back(circle.front());
    painter.draw_polyline(circle, RING_INK, 3.8, true);
    painter.draw_polygon(std::vector<QPointF> {{-6, -78}, {6, -78}, {0, -70}}, RING_INK, true);
}

void Pawn::draw_shadow(Painter& painter)
{
    for (int k = 0; k < 6; ++k) {
        const double s = 1.9 * k;
        const QColor colour = QColor::fromRgbF(0.018f, 0.015f, 0.012f, float(0.13 - 0.018 * k));
        painter.draw_polygon(ellipse_points(QPointF(2, 11), QPointF(21 + s + 0.04 * hop_, 4.4 + 0.24 * s), 48), colour, true);
    }
}

void Pawn::draw_figure(Painter& painter)
{
    const Texture studio = studio_sprite();
    if (!studio.is_null()) {
        painter.draw_texture_rect(studio, STUDIO_RECT);
        return;
    }
    MeshDrawer::draw(painter, *PawnSculpture::sculpture(skin_id_, tint_));
    const QImage ornaments = PawnOrnaments::ornament_texture(skin_id_, tint_);
    if (!ornaments.isNull())
        painter.draw_texture_rect(Texture(ornaments), DETAIL_RECT);
    PawnOrnaments::engraved_details(painter, skin_id_, tint_);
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
    layout->draw(painter.qpainter(), QPointF(-layout->size().width() / 2.0, 4.0 - ascent), ArtColor::darken(tint_, 0.68));
}
