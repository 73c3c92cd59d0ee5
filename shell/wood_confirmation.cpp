/*
 * Restyles an existing panel as a wooden dialog. finish() puts a Surface behind the panel's other
 * children once, then sets the panel's style box and walks down the tree to restyle labels and
 * buttons. The Surface follows the panel's size and paints the photograph, clipped to rounded
 * corners, with a thin inlay on top. The photograph is shared by all surfaces, and without it the
 * walnut fill of the panel shows through.
 */
#include "shell/wood_confirmation.h"

#include "art/art_color.h"
#include "platform/scene/controls/button.h"
#include "platform/scene/controls/label.h"
#include "platform/draw/painter.h"
#include "platform/draw/style_box_flat.h"

#include <QPainterPath>
#include <cmath>

const QString WoodConfirmation::PHOTO_PATH = QStringLiteral("assets/wood-table-0281.jpg");
const QColor WoodConfirmation::TEXT(0xff, 0xf1, 0xd9);
const QColor WoodConfirmation::HEADING(0xff, 0xd1, 0x8b);
const QColor WoodConfirmation::WALNUT(0x56, 0x33, 0x21);
// In pixels of the photograph; Surface::draw() takes a centred crop from inside it.
const QRectF WoodConfirmation::PHOTO_REGION(32, 42, 656, 1196);
const QString WoodConfirmation::SURFACE_NAME = QStringLiteral("WoodSurface");

namespace {
std::shared_ptr<StyleBoxFlat> inlay_box()
{
    auto box = std::make_shared<StyleBoxFlat>();
    box->set_draw_center(false);
    box->set_bg_color(Qt::transparent);
    box->set_border_color(QColor::fromRgbF(0.87, 0.65, 0.36, 0.58));
    box->set_border_width_all(1);
    box->set_corner_radius_all(19);
    return box;
}

// Loads on first use and keeps the result for the whole run. A failed load leaves the texture
// null, so the next draw tries again.
const Texture& wood_photo()
{
    static Texture photo;
    if (photo.is_null())
        photo = Texture::load(WoodConfirmation::PHOTO_PATH);
    return photo;
}
}

// The surface covers the whole panel, so it must not take pointer input meant for the dialog.
WoodConfirmation::Surface::Surface()
{
    set_name(SURFACE_NAME);
    set_pointer_mode(PointerMode::Ignore);
}

// Returns 36 points, nine for each corner, clockwise on screen from the left end of the top left
// arc. For a rectangle at (0, 0) with radius 23 the first arc runs from (0, 23) to (23, 0). The
// order of centres must match the start angles, which advance a quarter turn per corner. The
// radius is not limited, so it should be at most half the shorter side.
QPolygonF WoodConfirmation::surface_outline(const QRectF& rect, double radius)
{
    QPolygonF outline;
    const QPointF centres[4] = { rect.topLeft() + QPointF(radius, radius), rect.topRight() + QPointF(-radius, radius),
        rect.bottomRight() + QPointF(-radius, -radius), rect.bottomLeft() + QPointF(radius, -radius) };
    for (int corner = 0; corner < 4; ++corner) {
        const double start = M_PI + corner * M_PI / 2;
        for (int i = 0; i < 9; ++i) {
            const double a = start + i * (M_PI / 16);
            outline << centres[corner] + QPointF(std::cos(a), std::sin(a)) * radius;
        }
    }
    return outline;
}

void WoodConfirmation::Surface::draw(Painter& painter)
{
    const QRectF area = local_rect();
    // Below 40 in either direction there is no room for the insets and corner arcs, so nothing is
    // drawn.
    if (area.width() < 40 || area.height() < 40)
        return;
    const QRectF inset = area.adjusted(3, 3, -3, -3);
    const QPolygonF outline = surface_outline(inset, 23);
    const Texture& photo = wood_photo();
    if (!photo.is_null()) {
        // The larger ratio makes the crop fill the inset without distortion. An inset of 656 by
        // 598 gives max(1, 0.5) = 1, so 656 by 598 is taken around the region's centre (360, 640),
        // from x 32 and y 341.
        const double zoom = std::max(inset.width() / PHOTO_REGION.width(), inset.height() / PHOTO_REGION.height());
        const QSizeF taken(inset.width() / zoom, inset.height() / zoom);
        const QRectF source(PHOTO_REGION.center() - QPointF(taken.width() / 2, taken.height() / 2), taken);
        QPainter& qp = painter.qpainter();
        // The save and restore pair confines the clip to the photograph; otherwise it would still
        // apply to the inlay and to later drawing. IntersectClip keeps to any clip already set.
        qp.save();
        QPainterPath clip;
        clip.addPolygon(outline);
        qp.setClipPath(clip, Qt::IntersectClip);
        painter.draw_texture_region(photo, inset, source, QColor::fromRgbF(0.7, 0.48, 0.33, 0.58));
        qp.restore();
    }
    static const std::shared_ptr<StyleBoxFlat> inlay = inlay_box();
    inlay->draw(painter.qpainter(), area.adjusted(10, 10, -10, -10));
}

// Does nothing for a node that is not a Control. The mark guards only the surface; the skin and
// controls are done on each call, so calling again also styles labels and buttons added since.
void WoodConfirmation::finish(Node* node, Main* host)
{
    Q_UNUSED(host);
    auto* panel = qobject_cast<Control*>(node);
    if (!panel)
        return;
    if (!panel->mark("wood_confirmation").toBool()) {
        panel->set_mark("wood_confirmation", true);
        auto* surface = new Surface;
        panel->add_child(surface);
        // First among the children, so the surface is painted before the dialog's content and
        // stays beneath it.
        panel->move_child(surface, 0);
        follow_panel_size(panel, surface);
        panel->set_mark("wood_confirmation_inlay", QVariant::fromValue(inlay_box()));
    }
    finish_panel_skin(panel);
    finish_controls(panel);
    panel->queue_redraw();
}

// Sets the size at once, since the signal reports later changes only. The surface is the
// connection's context object, so the connection ends when it is destroyed and the lambda never
// sees a dead surface.
void WoodConfirmation::follow_panel_size(Control* panel, Surface* surface)
{
    surface->set_rect(panel->local_rect());
    QObject::connect(panel, &Control::resized, surface, [panel, surface] {
        surface->set_rect(panel->local_rect());
        surface->queue_redraw();
    });
}

// Works on a copy, so other users of the same style box keep their look, and properties not set
// here carry over from the old one. Without an override it starts from a fresh box.
void WoodConfirmation::finish_panel_skin(Control* panel)
{
    const auto current = panel->style_override("panel");
    auto box = current ? current->duplicate() : std::make_shared<StyleBoxFlat>();
    box->set_bg_color(WALNUT);
    box->set_draw_center(true);
    box->set_border_color(QColor(0xaa, 0x79, 0x48));
    box->set_border_width_all(2);
    // After the call for all sides, which would otherwise overwrite the thicker top edge.
    box->set_border_width(StyleBoxFlat::Side::Top, 3);
    box->set_corner_radius_all(26);
    box->set_shadow_color(QColor::fromRgbF(0.025, 0.012, 0.006, 0.5));
    box->set_shadow_size(12);
    box->set_shadow_offset(QPointF(0, 6));
    box->remove_mark("material_bg");
    box->remove_mark("material_border");
    panel->set_style_override("panel", box);
}

// Makes a new box for each call. "focus" returns early as a hollow ring with no fill or shadow;
// "normal" or an unknown state keeps the base colour.
std::shared_ptr<StyleBoxFlat> WoodConfirmation::walnut_button(bool primary, const QString& state)
{
    auto box = std::make_shared<StyleBoxFlat>();
    box->set_corner_radius_all(17);
    box->set_content_margin(StyleBoxFlat::Side::Left, 16);
    box->set_content_margin(StyleBoxFlat::Side::Right, 16);
    box->set_content_margin(StyleBoxFlat::Side::Top, 8);
    box->set_content_margin(StyleBoxFlat::Side::Bottom, 9);
    if (state == QLatin1String("focus")) {
        box->set_draw_center(false);
        box->set_bg_color(Qt::transparent);
        box->set_border_color(QColor(0xff, 0xf0, 0xc9));
        box->set_border_width_all(3);
        return box;
    }
    const QColor base = primary ? QColor(0xd1, 0xa2, 0x5e) : QColor(0x45, 0x29, 0x1d);
    QColor fill = base;
    if (state == QLatin1String("hover"))
        fill = ArtColor::lighten(base, 0.1);
    else if (state == QLatin1String("pressed"))
        fill = ArtColor::darken(base, 0.13);
    else if (state == QLatin1String("disabled"))
        fill = ArtColor::darken(base, 0.16);
    box->set_bg_color(fill);
    box->set_border_color(primary ? QColor(0xed, 0xc6, 0x8a) : QColor(0xb2, 0x85, 0x53));
    box->set_border_width_all(1);
    box->set_border_width(StyleBoxFlat::Side::Top, 2);
    box->set_shadow_color(QColor::fromRgbF(0, 0, 0, 0.26));
    box->set_shadow_size(4);
    // A pressed button casts a shorter shadow, 1 instead of 3, and so appears pushed in.
    box->set_shadow_offset(QPointF(0, state == QLatin1String("pressed") ? 1 : 3));
    return box;
}

// Goes through all descendants, including the children of labels and buttons. The surface is
// neither, so it passes through unchanged.
void WoodConfirmation::finish_controls(Node* node)
{
    for (Node* child : node->children()) {
        if (auto* label = qobject_cast<Label*>(child)) {
            const int size = label->font_size_override("font_size", 18);
            // The font size decides the role: 24 and up is a heading, while 18, also used when
            // there is no override, is plain text.
            label->set_color_override("font_color", size >= 24 ? HEADING : TEXT);
            label->set_outline_size(0);
        } else if (auto* button = qobject_cast<Button*>(child)) {
            // The mark has to be on the button before finish() runs, because both the fill and the
            // text colour depend on it.
            const bool primary = button->mark("material_primary").toBool();
            for (const QString state : { "normal", "hover", "pressed", "disabled", "focus" })
                button->set_style_override(state, walnut_button(primary, state));
            const QColor text = primary ? QColor(0x29, 0x1a, 0x10) : TEXT;
            for (const QString name : { "font_color", "font_hover_color", "font_pressed_color", "font_focus_color" })
                button->set_color_override(name, text);
            button->set_color_override("font_disabled_color", QColor(0xb5, 0x9b, 0x7b));
            button->set_color_override("font_outline_color", Qt::transparent);
            button->set_outline_size(0);
            // Raises small text to 19 and leaves larger sizes: 16 becomes 19, 22 stays. Repeated
            // calls therefore change nothing more.
            button->set_font_size_override("font_size", std::max(19, button->font_size_override("font_size", 18)));
        }
        finish_controls(child);
    }
}
