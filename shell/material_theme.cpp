/*
 * Turns screens drawn in one fixed set of design colours into the colours of a given palette.
 * apply walks a node tree from parent to child; apply_to_control recolours what it finds there,
 * and colorize does the mapping by looking the exact colour up in a table of roles. Design colours
 * are kept as marks on controls and skins, so a later theme is mapped from the same starting point
 * rather than from the previous result. Board pictures are finished on a worker and arrive later
 * than the rest.
 */
#include "shell/material_theme.h"

#include "art/art_color.h"
#include "art/match_icon.h"
#include "platform/scene/controls/button.h"
#include "platform/scene/controls/color_rect.h"
#include "platform/scene/controls/label.h"
#include "platform/scene/controls/line_edit.h"
#include "platform/scene/controls/option_button.h"
#include "platform/scene/controls/option_list.h"
#include "platform/draw/style_box_flat.h"
#include "platform/scene/controls/texture_rect.h"
#include "shell/main.h"
#include "shell/material_background.h"
#include "shell/material_board.h"
#include "platform/scene/background_work.h"
#include "platform/system/assets.h"
#include "shell/wood_confirmation.h"

#include <QHash>
#include <cmath>

const QColor MaterialTheme::CONTRAST_DARK(0x24, 0x1d, 0x12);
const QColor MaterialTheme::CONTRAST_LIGHT(0xff, 0xf8, 0xed);
const QColor MaterialTheme::ERROR_TEXT(0xff, 0xb3, 0xb6);
const QColor MaterialTheme::ERROR_TEXT_ON_LIGHT(0xa9, 0x2e, 0x40);

namespace {
enum class Role { Ink, Muted, Accent, Error, Edge, Surface, SurfaceDeep, SurfaceLit };

const QHash<QString, Role>& design_roles()
{
    // Built on first use and shared afterwards. Keys are lower-case hex without a leading sign,
    // and hex6 must yield that same form for a lookup to hit.
    static const QHash<QString, Role> roles = [] {
        QHash<QString, Role> map;
        const auto put = [&map](std::initializer_list<const char*> hexes, Role role) {
            // The first role to claim a colour keeps it, so the order of the put calls decides if
            // a colour is ever listed twice.
            for (const char* hex : hexes)
                if (!map.contains(QString::fromLatin1(hex)))
                    map.insert(QString::fromLatin1(hex), role);
        };
        put({ "f7eed9", "f6edd7", "fffae5", "fff5c8", "fff1ba", "ffffff", "f4deb0" }, Role::Ink);
        put({ "c0b398", "b3a68e", "8e8674", "a9a391" }, Role::Muted);
        put({ "e8c77b", "bda877", "f4bf58", "ffe5a4", "ffe3a3", "ffe2a1" }, Role::Accent);
        put({ "ffb3b6" }, Role::Error);
        put({ "70583b", "43503b", "635338" }, Role::Edge);
        put({ "172620", "18221b", "23352b", "17251f" }, Role::Surface);
        put({ "101c17", "0e1913", "0d1815" }, Role::SurfaceDeep);
        put({ "1b3027", "1a2c23", "324638", "3a3420" }, Role::SurfaceLit);
        return map;
    }();
    return roles;
}

QColor with_alpha_of(QColor colour, const QColor& source)
{
    colour.setAlphaF(source.alphaF());
    return colour;
}

double linear_channel(double c)
{
    // Undoes the sRGB curve, which is linear near black and a power above it; contrast ratios are
    // defined on such linear values.
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

const QStringList& themed_skin_slots()
{
    static const QStringList skin_slots { "panel", "normal", "focus", "background", "fill", "hover" };
    return skin_slots;
}

const QStringList& button_states()
{
    static const QStringList states { "normal", "hover", "pressed", "disabled", "focus" };
    return states;
}
}

double MaterialTheme::plain_luminance(const QColor& color)
{
    // Weighs the stored channels without linearising them, so mid-grey 0.5 gives 0.5 here but
    // about 0.21 in relative_luminance. The thresholds in this class, 0.5 for a light background
    // and 0.012 for near black, are set on this scale.
    return 0.2126 * color.redF() + 0.7152 * color.greenF() + 0.0722 * color.blueF();
}

double MaterialTheme::relative_luminance(const QColor& color)
{
    return 0.2126 * linear_channel(color.redF()) + 0.7152 * linear_channel(color.greenF())
        + 0.0722 * linear_channel(color.blueF());
}

QColor MaterialTheme::colorize(const QColor& color, const MaterialPalette& palette)
{
    if (!color.isValid() || color.alphaF() < 0.01)
        return color;
    const QString hex = ArtColor::hex6(color);
    const auto found = design_roles().constFind(hex);
    if (found == design_roles().constEnd()) {
        // Opaque near-black is taken for a background. The alpha test keeps translucent black,
        // such as a shade at 0.5, from turning into the theme's background colour.
        if (plain_luminance(color) < 0.012 && color.alphaF() > 0.85)
            return with_alpha_of(palette.bg, color);
        return color;
    }
    switch (*found) {
    case Role::Ink:
        return with_alpha_of(palette.ink, color);
    case Role::Muted:
        return with_alpha_of(palette.muted, color);
    case Role::Accent:
        return with_alpha_of(palette.accent, color);
    case Role::Error:
        // The pale design colour for errors would be hard to read on a light background, so the
        // dark variant replaces it there; on a dark one it stays as it is.
        return plain_luminance(palette.bg) > 0.5 ? with_alpha_of(ERROR_TEXT_ON_LIGHT, color) : color;
    case Role::Edge:
        return with_alpha_of(palette.edge, color);
    case Role::Surface:
        return with_alpha_of(palette.surface, color);
    case Role::SurfaceDeep:
        return with_alpha_of(ArtColor::mix(palette.surface, palette.bg, 0.35), color);
    case Role::SurfaceLit:
        return with_alpha_of(ArtColor::mix(palette.surface, palette.accent, 0.16), color);
    }
    return color;
}

QColor MaterialTheme::contrast(const MaterialPalette& palette)
{
    const double l = relative_luminance(palette.accent);
    // Contrast is the lighter luminance plus 0.05 over the darker plus 0.05. For an accent of
    // luminance 0.5 the dark text scores about 8.7 and the light one under 2, so dark wins; a tie
    // goes to dark as well.
    const double dark = (l + 0.05) / (relative_luminance(CONTRAST_DARK) + 0.05);
    const double light = (relative_luminance(CONTRAST_LIGHT) + 0.05) / (l + 0.05);
    return dark >= light ? CONTRAST_DARK : CONTRAST_LIGHT;
}

std::shared_ptr<StyleBoxFlat> MaterialTheme::button(bool primary, const QString& state, const MaterialPalette& palette)
{
    auto box = std::make_shared<StyleBoxFlat>();
    box->set_corner_radius_all(18);
    box->set_content_margin(StyleBoxFlat::Side::Left, 16);
    box->set_content_margin(StyleBoxFlat::Side::Right, 16);
    box->set_content_margin(StyleBoxFlat::Side::Top, 8);
    box->set_content_margin(StyleBoxFlat::Side::Bottom, 9);
    // Focus is a bare accent outline with no centre and no shadow. It returns early, so primary
    // has no effect on it.
    if (state == QLatin1String("focus")) {
        box->set_bg_color(Qt::transparent);
        box->set_draw_center(false);
        box->set_border_color(palette.accent);
        box->set_border_width_all(3);
        box->set_shadow_size(0);
        return box;
    }
    const QColor base = primary ? palette.accent : palette.surface;
    QColor fill = base;
    if (state == QLatin1String("hover"))
        fill = ArtColor::lighten(base, 0.08);
    else if (state == QLatin1String("pressed"))
        fill = ArtColor::darken(base, 0.12);
    else if (state == QLatin1String("disabled"))
        fill = ArtColor::mix(base, palette.bg, 0.46);
    box->set_bg_color(fill);
    box->set_border_color(primary ? ArtColor::lighten(palette.accent, 0.2) : palette.edge);
    box->set_border_width_all(1);
    // Has to follow the call for all sides, which would otherwise set the top back to 1.
    box->set_border_width(StyleBoxFlat::Side::Top, 2);
    box->set_shadow_color(QColor(0, 0, 0, 51));
    box->set_shadow_size(5);
    box->set_shadow_offset(QPointF(0, state == QLatin1String("pressed") ? 1 : 3));
    return box;
}

void MaterialTheme::confirmation_surface(Node* panel, Main* host) { WoodConfirmation::finish(panel, host); }

void MaterialTheme::apply(Node* node, const QString& id, Main* host)
{
    if (!node || !host)
        return;
    // Returning here skips the children too, so one mark shields a whole subtree.
    if (node->mark("cosmetic_preview").toBool() || node->mark("theme_exempt").toBool())
        return;
    if (node->mark("wood_confirmation").toBool()) {
        WoodConfirmation::finish(node, host);
        return;
    }
    const MaterialPalette palette = host->material_palette;
    if (auto* background = qobject_cast<MaterialBackground*>(node))
        background->set_theme_id(id);
    if (node->mark("material_frame").toBool())
        node->setProperty("theme_id", id);
    apply_to_control(node, id, host, palette);
    // Children may be added while walking (a picker's list), so walk a copy.
    const std::vector<Node*> children = node->children();
    for (Node* child : children)
        apply(child, id, host);
}

void MaterialTheme::recolor_marked_skin(const std::shared_ptr<StyleBoxFlat>& box, const MaterialPalette& palette)
{
    // Colours come from the marks, not from what the box shows now, so repeated theme changes do
    // not pile up. A box without the mark is left as its builder made it.
    if (!box || !box->has_mark("material_bg"))
        return;
    box->set_bg_color(colorize(box->mark("material_bg").value<QColor>(), palette));
    box->set_border_color(colorize(box->mark("material_border").value<QColor>(), palette));
}

// Decoding the board and giving it the finish takes longer than a frame: the
// picture keeps its previous look until the worker's is taken up. Results come
// in the order they were asked for, so the newest theme lands last; one made
// for a path the picture has left since is dropped.
void MaterialTheme::finish_board_picture(TextureRect* picture, const QString& path, const QString& id)
{
    // Warmed here, read there: the worker finds the palette already made.
    MaterialBoard::parameters(id);
    // The worker's step has its own copies of path and id and leaves the picture alone; the node
    // is touched in the second step, after the path is compared with the mark as it stands then.
    BackgroundWork::run<QImage>(picture,
        [path, id] {
            // The loaded picture keeps its key, so its themed copy comes from the program's cache.
            const QImage source = Texture::load(path).image();
            return source.isNull() ? source : MaterialBoard::apply(source, id);
        },
        [picture, path](QImage made) {
            if (!made.isNull() && picture->mark("texture_path").toString() == path)
                picture->set_texture(Texture(made));
        });
}

void MaterialTheme::apply_to_control(Node* node, const QString& id, Main* host, const MaterialPalette& palette)
{
    if (auto* icon = qobject_cast<MatchIcon*>(node); icon && node->mark("material_icon", true).toBool())
        icon->set_ink(palette.accent);
    auto* control = qobject_cast<Control*>(node);
    if (!control)
        return;
    if (auto* picture = qobject_cast<TextureRect*>(control)) {
        const QString path = picture->mark("texture_path").toString();
        if (path.contains("/icon-"))
            picture->set_self_modulate(palette.accent);
        if (path.startsWith("assets/board-") || path.startsWith("assets/myth/board_"))
            finish_board_picture(picture, path, id);
    }
    if (auto* picker = qobject_cast<OptionButton*>(control); picker && picker->list()) {
        OptionList* list = picker->list();
        list->set_color_override("font_color", palette.ink);
        list->set_color_override("font_hover_color", palette.ink);
        recolor_marked_skin(list->style_override("panel"), palette);
        recolor_marked_skin(list->style_override("hover"), palette);
    }
    for (const QString& slot : themed_skin_slots())
        recolor_marked_skin(control->style_override(slot), palette);

    auto* label = qobject_cast<Label*>(control);
    auto* field = qobject_cast<LineEdit*>(control);
    auto* picker = qobject_cast<OptionButton*>(control);
    if (label || field || picker) {
        // Saved on the first visit, while the control still has its design colour. Without the
        // mark a second theme would look up the first theme's ink, which need not be in the table,
        // and the text could stay as it was.
        if (!control->has_mark("material_font"))
            control->set_mark("material_font",
                label ? label->font_color() : control->color_override("font_color", palette.ink));
        QColor ink = colorize(control->mark("material_font").value<QColor>(), palette);
        // A seat's own colour outranks the mapped one; it is darkened on a light background and
        // lightened on a dark one so that it stays readable.
        if (control->has_mark("seat_ink")) {
            const QColor seat = control->mark("seat_ink").value<QColor>();
            ink = plain_luminance(palette.bg) > 0.5 ? ArtColor::darken(seat, 0.45) : ArtColor::lighten(seat, 0.4);
        }
        // Last in line, so fields and pickers end up with plain ink whatever was worked out above.
        if (field || picker)
            ink = palette.ink;
        control->set_color_override("font_color", ink);
        if (field)
            control->set_color_override("caret_color", palette.ink);
    }
    if (auto* button = qobject_cast<Button*>(control); button && button->mark("material_button").toBool()) {
        const bool primary = button->mark("material_primary").toBool();
        for (const QString& state : button_states()) {
            // A navigation button keeps the normal skin it already has and takes the other four
            // states from the host.
            if (state == QLatin1String("normal") && button->mark("material_navigation").toBool())
                continue;
            button->set_style_override(state, host->button_skin(primary, state));
        }
        // A primary button is filled with the accent, on which the palette's ink may not be
        // legible, so its text is chosen by contrast.
        const QColor text = primary ? contrast(palette) : palette.ink;
        button->set_color_override("font_color", text);
        button->set_color_override("font_hover_color", text);
        button->set_color_override("font_pressed_color", text);
        button->set_color_override("font_disabled_color", palette.muted);
        button->set_color_override("font_outline_color", Qt::transparent);
    }
    if (auto* shade = qobject_cast<ColorRect*>(control); shade && shade->mark("material_shade").toBool()) {
        QColor bg = palette.bg;
        bg.setAlphaF(0.97);
        shade->set_color(bg);
    }
}
