#pragma once

#include "platform/scene/node2d.h"
#include "platform/draw/texture.h"

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>
#include <optional>

// The drawn pawn around its foot point: a breathing selection ring, a soft
// shadow, the figure lifted by its hop, and its number at the foot. The figure
// is a packaged studio picture when there is one, else the turned sculpture
// with its relief ornaments. Callers place it; the pawn never moves itself.
class Pawn : public Node2D {
    Q_OBJECT
    Q_PROPERTY(double hop READ hop WRITE set_hop)

public:
    static const QColor GOLD;
    static const QColor DEFAULT_TINT;
    static const QRectF STUDIO_RECT;
    static const QRectF DETAIL_RECT;
    // Everything the turned figure, its ornaments and engravings may cover.
    static const QRectF FIGURE_RECT;
    static const QRectF SHADOW_RECT;
    static const QRectF RING_RECT;
    static const QRectF MARKER_RECT;
    static constexpr double RING_RADIUS = 31.0;
    static constexpr double LABEL_SIZE = 12.0;

    Pawn();

    QString skin_id() const { return skin_id_; }
    void set_skin_id(const QString& id);
    QColor tint() const { return tint_; }
    void set_tint(const QColor& tint);
    QString number() const { return number_; }
    void set_number(const QString& number);
    std::optional<QFont> font() const { return font_; }
    void set_font(const std::optional<QFont>& font);
    bool selectable() const { return selectable_; }
    void set_selectable(bool selectable);
    bool animated() const { return animated_; }
    void set_animated(bool animated);
    double hop() const { return hop_; }
    void set_hop(double hop);
    double pulse() const { return pulse_; }
    double ring_radius() const;

    // The packaged picture of this skin and tint, or null (misses are looked up again).
    Texture studio_sprite() const;
    static QString studio_path(const QString& skin, const QColor& tint);
    // The turned figure rasterised once per skin, tint and resolution, so that a
    // pulsing ring or a hop redraws a picture, not thousands of triangles.
    static Texture figure_picture(const QString& skin, const QColor& tint, double pixels_per_unit);
    static void draw_sculpted_figure(Painter& painter, const QString& skin, const QColor& tint);
    static void draw_shadow_layers(Painter& painter, double hop);
    static void draw_ring_at(Painter& painter, double radius, const QColor& tint);
    static void draw_marker(Painter& painter);

    // Pictures found once stay for the run; tests that package their own start again.
    static void forget_pictures();

    void ready() override;
    void process(double delta) override;
    void draw(Painter& painter) override;

private:
    void update_pulsing();
    void draw_selection_ring(Painter& painter);
    void draw_shadow(Painter& painter);
    void draw_figure(Painter& painter);
    void draw_label(Painter& painter);

    QString skin_id_ = QStringLiteral("pawn_classic");
    QColor tint_ = DEFAULT_TINT;
    QString number_ = QStringLiteral("\u06f1");
    std::optional<QFont> font_;
    bool selectable_ = false;
    bool animated_ = true;
    double hop_ = 0.0;
    double pulse_ = 0.0;
};
