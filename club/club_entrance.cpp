/*
 * Builds the entrance cards and banners of the club, together with the room pictures behind them.
 * A picture starts as SVG text composed from a room's colours, seat count and team mode, is
 * rendered to a texture and is kept in a cache keyed by those inputs and the theme.
 * entrance_shortcut stacks such a picture, or a packaged one, with a shade, a border and two
 * labels inside a button, and lays them out again at each resize. embossed_banner uses the same
 * pictures for a panel that ignores the pointer.
 */
#include "club/club.h"

#include "art/art_color.h"
#include "art/entry_card_art.h"
#include "club/entrance_border.h"
#include "platform/draw/style_box_flat.h"
#include "platform/scene/controls/box_container.h"
#include "platform/scene/controls/button.h"
#include "platform/scene/controls/color_rect.h"
#include "platform/scene/controls/label.h"
#include "platform/scene/controls/panel.h"
#include "platform/scene/controls/texture_rect.h"
#include "platform/scene/tween.h"
#include "platform/system/assets.h"
#include "shell/catalog/app_fonts.h"
#include "shell/main.h"

#include <QFontMetricsF>
#include <cmath>

namespace {

// Hex colours without the leading "#", which room_art_svg adds. The first two are the stops of the
// background gradient, and g is the accent used for lines and ornaments.
struct RoomColors {
    QString a;
    QString b;
    QString g;
};

// Built on the first call and then shared, so callers get a reference that stays valid.
const QHash<QString, RoomColors>& room_colors()
{
    static const QHash<QString, RoomColors> table {
        { "free", { "173f36", "0c201b", "bcd69f" } },
        { "courtyard", { "293d31", "101f17", "d9bd75" } },
        { "mansion", { "1e4b50", "0e252b", "dfc188" } },
        { "fortress", { "59332e", "271b1a", "e4b980" } },
        { "palace", { "284468", "111d35", "e6cc8d" } },
        { "throne", { "493058", "21192d", "dfbe83" } },
        { "legend", { "613e22", "281b12", "f5d693" } },
        { "friends", { "284755", "12252d", "d9c29a" } },
        { "practice", { "394734", "1c271a", "d3d5a6" } },
    };
    return table;
}

// The classic theme ignores the table and sorts rooms into three groups; in other themes an id
// that is not listed falls back to the courtyard colours. "palace" starts from 26465e in classic
// and from 284468 elsewhere.
RoomColors colors_for(const QString& base, const QString& app_theme)
{
    if (app_theme == QLatin1String("theme_classic")) {
        if (base == QLatin1String("fortress") || base == QLatin1String("palace") || base == QLatin1String("throne"))
            return { "26465e", "10273a", "dfbc78" };
        if (base == QLatin1String("legend") || base == QLatin1String("friends"))
            return { "294456", "142a40", "dfbc78" };
        return { "203b52", "142a40", "dfbc78" };
    }
    return room_colors().value(base, room_colors().value(QStringLiteral("courtyard")));
}

const QColor CARD_FILL(0x13, 0x27, 0x1f);
const QColor CARD_EDGE(0x7e, 0x67, 0x44);
const QColor PACKAGED_HEADING(0xff, 0xf0, 0xca);
const QColor PACKAGED_CAPTION(0xea, 0xdb, 0xc1);
const QColor ROOM_CAPTION(0xd5, 0xc7, 0xa8);

// Sizes the child once and binds nothing, so it has to be called again whenever the parent's size
// changes.
void fill_parent(Control* child, Control* parent) { child->set_rect(QRectF(QPointF(), parent->size())); }

}

// Returns the cached picture or renders it now. Each input that alters the drawing must be part of
// the key: "friends" with capacity 2 and no teams in classic gives
// "friends:2:false:theme_classic". Leaving the theme out would show old colours after a theme
// switch.
Texture Club::room_art(const QString& id, int capacity, bool teams)
{
    const QString theme = host ? host->app_theme : QStringLiteral("theme_classic");
    const QString key = QStringLiteral("%1:%2:%3:%4").arg(id).arg(capacity).arg(teams ? "true" : "false", theme);
    const auto found = room_art_cache().constFind(key);
    if (found != room_art_cache().constEnd())
        return *found;
    // 960 by 400 is twice the 480 by 200 canvas of the SVG, so the proportions are kept.
    const QImage image = Assets::svg_from_text(room_art_svg(id, capacity, teams, theme).toUtf8(), 1.0, QSize(960, 400));
    // A failed render is not cached, so the next call tries again.
    if (image.isNull())
        return {};
    Texture made(image);
    room_art_cache().insert(key, made);
    return made;
}

// One cache for the whole process, not one for each Club. It is handed out by reference because
// room_art inserts into it.
QHash<QString, Texture>& Club::room_art_cache()
{
    static QHash<QString, Texture> cache;
    return cache;
}

// Composes the picture from back to front: ground, arches and frames, seal, bird-shaped figure,
// sprigs, seats and corner diamonds. SVG paints in document order, so moving a block changes what
// covers what.
QString Club::room_art_svg(const QString& id, int capacity, bool teams, const QString& app_theme)
{
    QString base = id;
    // The suffix has five characters, so "palace_four" becomes "palace" and shares its colours.
    if (base.endsWith(QLatin1String("_four")))
        base.chop(5);
    const RoomColors c = colors_for(base, app_theme);
    const QString a = "#" + c.a;
    const QString b = "#" + c.b;
    const QString g = "#" + c.g;
    QString svg;
    svg += QStringLiteral("<svg xmlns='http://www.w3.org/2000/svg' width='480' height='200' viewBox='0 0 480 200'>");
    svg += QStringLiteral("<defs>"
                          "<linearGradient id='ground' x1='0' y1='0' x2='1' y2='1'>"
                          "<stop offset='0' stop-color='%1'/><stop offset='1' stop-color='%2'/></linearGradient>"
                          "<linearGradient id='metal' x1='0' y1='0' x2='0.35' y2='1'>"
                          "<stop offset='0' stop-color='#fff0bb'/><stop offset='0.24' stop-color='%3'/>"
                          "<stop offset='0.5' stop-color='#896335'/><stop offset='0.72' stop-color='#ead6a0'/>"
                          "<stop offset='1' stop-color='#826039'/></linearGradient>"
                          "<radialGradient id='seal' cx='0.5' cy='0.5' r='0.5'>"
                          "<stop offset='0' stop-color='%1'/><stop offset='0.8' stop-color='%2'/>"
                          "<stop offset='1' stop-color='#080e0b'/></radialGradient>"
                          "</defs>")
               .arg(a, b, g);
    svg += QStringLiteral("<rect x='0' y='0' width='480' height='200' rx='22' fill='url(#ground)'/>");
    svg += QStringLiteral("<path d='M20 185 V82 Q20 42 48 42 L88 20 L128 42 Q156 42 156 82 V185' fill='none' "
                          "stroke='%1' stroke-opacity='0.23' stroke-width='4'/>")
               .arg(g);
    svg += QStringLiteral("<path d='M29 185 V88 Q29 51 51 51 L88 30 L125 51 Q147 51 147 88 V185' fill='none' "
                          "stroke='%1' stroke-opacity='0.12' stroke-width='1'/>")
               .arg(g);
    svg += QStringLiteral("<path d='M171 21 H452 Q463 21 463 32 V170 Q463 182 451 182 H170' fill='none' stroke='%1' "
                          "stroke-opacity='0.17' stroke-width='1'/>")
               .arg(g);
    svg += QStringLiteral("<rect x='14' y='11' width='452' height='178' rx='15' fill='none' stroke='%1' "
                          "stroke-opacity='0.2' stroke-width='1'/>")
               .arg(g);
    // Nine faint curves, starting at y = 19, 40 and so on down to 187. The first bends through a
    // control point at y = 10 and ends at 22.
    for (int i = 0; i < 9; ++i) {
        const int y = 19 + 21 * i;
        svg += QStringLiteral("<path d='M9 %1 Q85 %2 166 %3' fill='none' stroke='%4' stroke-opacity='0.15' "
                              "stroke-width='0.35'/>")
                   .arg(y)
                   .arg(y - 9)
                   .arg(y + 3)
                   .arg(g);
    }
    svg += QStringLiteral("<ellipse cx='88' cy='150' rx='60' ry='14' fill='#040b08' fill-opacity='0.45'/>");
    svg += QStringLiteral("<circle cx='88' cy='99' r='58' fill='url(#metal)'/>"
                          "<circle cx='88' cy='99' r='55' fill='url(#seal)'/>"
                          "<circle cx='88' cy='99' r='52' fill='none' stroke='#f0d596' stroke-opacity='0.55'/>"
                          "<circle cx='88' cy='99' r='46' fill='none' stroke='%1' stroke-opacity='0.2'/>")
               .arg(g);
    svg += QStringLiteral(
        "<path d='M92 76 Q94 64 100 63 Q106 63 108 67 L113 71 L106 72 Q103 76 99 80 Q110 78 132 77 Q124 88 108 96 "
        "Q106 108 98 118 L102 137 L90 125 L79 139 Q80 118 78 108 Q70 96 60 88 Q52 82 44 74 Q62 76 74 82 "
        "Q84 86 92 76 Z' fill='url(#metal)' stroke='#5d4527' stroke-width='0.6'/>");
    svg += QStringLiteral("<g fill='none' stroke='#f5e5b7' stroke-width='1.2' stroke-linecap='round'>"
                          "<path d='M54 81 Q64 83 72 89'/><path d='M62 78 Q71 80 79 86'/>"
                          "<path d='M106 84 Q116 82 124 80'/><path d='M104 90 Q113 88 119 86'/></g>");
    svg += QStringLiteral("<circle cx='102' cy='68' r='1.5' fill='#1d261b'/>");
    // Written for the left side only. The group below draws it twice, the second time mirrored by
    // x → 176 - x, so a stem at x = 27 reappears at 149, at the same distance from the seal's
    // centre at 88.
    const QString sprig = QStringLiteral("<path d='M27 175 Q30 152 48 137'/><path d='M31 162 L25 156 M31 162 L32 154'/>"
                                         "<path d='M39 150 L33 145 M39 150 L41 142'/>");
    svg += QStringLiteral("<g fill='none' stroke='%1' stroke-opacity='0.5' stroke-width='1.8' stroke-linecap='round'>"
                          "%2<g transform='translate(176 0) scale(-1 1)'>%2</g></g>")
               .arg(g, sprig);
    // Limits the row to eight markers, and a capacity of zero or less draws none.
    const int seats = std::clamp(capacity, 0, 8);
    for (int i = 0; i < seats; ++i) {
        // Centres the row on x = 88 with a spacing of 14. Four seats give 67, 81, 95 and 109.
        const double x = 88 + 14 * i - 7 * (seats - 1);
        svg += QStringLiteral("<circle cx='%1' cy='168' r='2.5' fill='%2' fill-opacity='0.65'/>"
                              "<rect x='%3' y='173' width='8' height='5' fill='%2' fill-opacity='0.65'/>")
                   .arg(x)
                   .arg(g)
                   .arg(x - 4);
    }
    // A line under the seats is the only mark that tells a team room from the same room without
    // teams.
    if (teams)
        svg += QStringLiteral("<line x1='56' y1='181' x2='120' y2='181' stroke='%1' stroke-width='1'/>").arg(g);
    // Small diamonds near the corners. Chained arg calls fill the lowest remaining number first,
    // so their order must match the placeholders: the point (180, 18) becomes 180,13 185,18 180,23
    // 175,18.
    for (const QPointF at : { QPointF(180, 18), QPointF(452, 18), QPointF(180, 183), QPointF(452, 183) })
        svg += QStringLiteral("<polygon points='%1,%2 %3,%4 %1,%5 %6,%4' fill='%7' fill-opacity='0.45'/>")
                   .arg(at.x())
                   .arg(at.y() - 5)
                   .arg(at.x() + 5)
                   .arg(at.y())
                   .arg(at.y() + 5)
                   .arg(at.x() - 5)
                   .arg(g);
    svg += QStringLiteral("</svg>");
    return svg;
}

// Builds the whole card before adding it to its parent. The optional wood, the art, the shade, the
// border and the labels go in from back to front, and they ignore the pointer or sit inside the
// button, which owns the press.
Button* Club::entrance_shortcut(const QString& id, const QString& heading, const QString& caption,
    std::function<void()> action, Node* parent, double height, bool disabled)
{
    Node* into = body_parent(parent);
    auto* box = qobject_cast<BoxContainer*>(into);
    // The cast gives null when the parent is not a box container, and such a parent is treated
    // like a column.
    const bool in_row = box && !box->is_vertical();
    const bool packaged = EntryCardArt::CARD_IDS.contains(id);
    // A packaged card outside a row has a fixed height and ignores the argument: asked for 150 it
    // still gets 279, while in a row it gets 150.
    const double card_height = packaged && !in_row ? 279 : height;
    const bool classic = host->app_theme == QLatin1String("theme_classic");
    const MaterialPalette& palette = host->material_palette;

    auto* made = new Button;
    made->set_name(QStringLiteral("Entrance_") + id);
    made->set_custom_minimum_size(QSizeF(0, card_height));
    made->set_h_size_flags(Control::SIZE_EXPAND_FILL);
    made->set_clip_children(true);
    made->set_pointer_mode(Control::PointerMode::Pass);
    made->set_focus_mode(Control::FocusMode::All);
    made->set_cursor_shape(Qt::PointingHandCursor);
    // A card built while a request is running can't be pressed, though only the caller's disabled
    // flag greys it further down.
    made->set_disabled(disabled || pending);
    made->set_tooltip(heading + QStringLiteral(" · ") + caption);
    made->set_accessible_name(heading + QStringLiteral("؛ ") + caption);
    made->set_mark("cosmetic_preview", true);
    made->set_mark("entrance_card", true);
    for (const QString state : { "normal", "hover", "pressed", "disabled", "focus" }) {
        // A fresh box for each state. One shared box would leave all five states with the colours
        // and border set last.
        auto skin = std::make_shared<StyleBoxFlat>();
        skin->set_corner_radius_all(22);
        const bool lit = state == QLatin1String("focus") || state == QLatin1String("hover");
        skin->set_border_width_all(state == QLatin1String("focus") ? 3 : 1);
        skin->set_bg_color(classic ? palette.surface : CARD_FILL);
        skin->set_border_color(classic ? (lit ? palette.accent : palette.edge) : (lit ? GOLD : CARD_EDGE));
        // Without its centre the focus box is only a 3-wide outline, so it doesn't paint over the
        // card.
        if (state == QLatin1String("focus"))
            skin->set_draw_center(false);
        made->set_style_override(state, skin);
    }

    // Stays null outside the classic theme, which is why the layout code below tests it.
    TextureRect* wood = nullptr;
    if (classic) {
        wood = new TextureRect(Texture::load(CLASSIC_WOOD));
        wood->set_stretch(TextureRect::Stretch::KeepAspectCovered);
        wood->set_ignore_texture_size(true);
        wood->set_pointer_mode(Control::PointerMode::Ignore);
        wood->set_self_modulate(QColor::fromRgbF(0.35, 0.6, 0.8, 0.1));
        made->add_child(wood);
    }
    // A drawn picture takes the current match capacity and mode, so its seat markers follow the
    // player's settings.
    auto* art = new TextureRect(packaged ? Texture(EntryCardArt::texture(id))
                                         : room_art(id, match_capacity, match_mode == QLatin1String("teams")));
    art->set_name(QStringLiteral("Art"));
    art->set_stretch(TextureRect::Stretch::KeepAspectCovered);
    art->set_ignore_texture_size(true);
    art->set_pointer_mode(Control::PointerMode::Ignore);
    made->add_child(art);
    // Packaged pictures are looked up by id alone, without a theme, so their shade and text
    // colours stay the same in every theme. Drawn ones follow the palette in classic.
    QColor shade_colour = QColor::fromRgbF(0.06, 0.035, 0.02, 0.8);
    if (!packaged)
        shade_colour = classic ? ArtColor::at_alpha(palette.surface, 0.87) : QColor::fromRgbF(0.02, 0.08, 0.07, 0.78);
    auto* shade = new ColorRect(shade_colour);
    shade->set_pointer_mode(Control::PointerMode::Ignore);
    made->add_child(shade);
    auto* border = new EntranceBorder;
    border->set_accent(palette.accent);
    made->add_child(border);

    const QColor heading_colour = packaged ? PACKAGED_HEADING : (classic ? palette.ink : PACKAGED_HEADING);
    const QColor caption_colour = packaged ? PACKAGED_CAPTION : (classic ? palette.muted : ROOM_CAPTION);
    const auto make_label = [made](const QString& value, int size, const QColor& colour) {
        auto* label = new Label(value);
        label->set_font_override("font", AppFonts::semibold(size));
        label->set_font_size_override("font_size", size);
        label->set_color_override("font_color", colour);
        label->set_horizontal_alignment(TextSpec::Align::Right);
        label->set_vertical_alignment(TextSpec::VAlign::Center);
        label->set_text_direction(TextSpec::Direction::RightToLeft);
        label->set_ellipsis(true);
        label->set_pointer_mode(Control::PointerMode::Ignore);
        made->add_child(label);
        return label;
    };
    const int heading_size = in_row ? 22 : 29;
    const int caption_size = in_row ? 16 : 17;
    Label* title_label = make_label(heading, heading_size, heading_colour);
    title_label->set_name(QStringLiteral("Heading"));
    Label* caption_label = make_label(caption, caption_size, caption_colour);
    caption_label->set_name(QStringLiteral("Caption"));
    // The height of one line is measured from the real font and rounded up, so the label
    // rectangles don't cut glyphs when the font or size changes.
    const double heading_h = std::ceil(QFontMetricsF(AppFonts::semibold(heading_size)).height());
    const double caption_h = std::ceil(QFontMetricsF(AppFonts::semibold(caption_size)).height());

    QPointer<Button> card_ref = made;
    // Holds plain pointers to the layers, which are children of the card, so the test of card_ref
    // covers them as well. The text heights are copied in because the locals are gone when a
    // resize calls this later.
    const auto place = [card_ref, wood, art, shade, border, title_label, caption_label, heading_h, caption_h] {
        if (!card_ref)
            return;
        const double w = card_ref->size().width();
        const double h = card_ref->size().height();
        if (wood)
            fill_parent(wood, card_ref);
        fill_parent(art, card_ref);
        fill_parent(border, card_ref);
        // Stacks upward from the bottom edge. With h = 279, a caption 20 high and a heading 35
        // high, the caption starts at 251, the heading at 213, and the shade runs from 205 down to
        // 279.
        const double caption_top = h - 8 - caption_h;
        const double heading_top = caption_top - 3 - heading_h;
        // Keeps 14 free on the left and 18 on the right. The lower bound of 0 prevents a negative
        // width while the card is narrower than 32.
        caption_label->set_rect(QRectF(14, caption_top, std::max(0.0, w - 32), caption_h));
        title_label->set_rect(QRectF(14, heading_top, std::max(0.0, w - 32), heading_h));
        shade->set_rect(QRectF(0, heading_top - 8, w, std::max(0.0, h - heading_top + 8)));
    };
    QObject::connect(made, &Control::resized, made, place);
    made->set_size(QSizeF(496, card_height));
    // Gives the layers a first layout right away instead of relying on a resize signal.
    place();

    const QColor grey = disabled ? QColor::fromRgbF(0.68, 0.68, 0.68) : QColor(Qt::white);
    made->set_modulate(grey);
    // With reduced motion neither the fade nor the hover handlers are set up, and the card appears
    // at its final colour.
    if (!host->reduced_motion) {
        if (animate_entry_cards) {
            // Starts from the final colour with zero alpha, so the fade changes only the opacity
            // and a disabled card stays grey throughout.
            QColor hidden = grey;
            hidden.setAlphaF(0);
            made->set_modulate(hidden);
            made->create_tween()->tween_property(made, "modulate", grey, 0.3);
        }
        QPointer<Main> root = host;
        QPointer<TextureRect> art_ref = art;
        const auto glow = [root, art_ref, made](const QColor& tint) {
            // The setting is tested again on each hover, because it can be switched on after the
            // card was built.
            if (!root || !art_ref || root->reduced_motion)
                return;
            made->create_tween()->tween_property(art_ref.data(), "self_modulate", tint, 0.2);
        };
        QObject::connect(made, &Control::mouse_entered, made, [glow] { glow(QColor::fromRgbF(1.12, 1.08, 1.0)); });
        QObject::connect(made, &Control::mouse_exited, made, [glow] { glow(QColor(Qt::white)); });
    }
    QPointer<Main> root = host;
    // The action is moved into the handler and run through activate_control, not called directly.
    // If the main object is gone, a press does nothing.
    QObject::connect(made, &Button::pressed, made, [root, action = std::move(action)] {
        if (root)
            root->activate_control(action);
    });
    into->add_child(made);
    return made;
}

// Has fixed label positions made for a panel 496 by 145; only the picture follows a resize. The
// banner is appended to content, so the calling order decides where it stands on the page.
Panel* Club::embossed_banner(const QString& id, const QString& heading, const QString& caption)
{
    const bool classic = host->app_theme == QLatin1String("theme_classic");
    const MaterialPalette& palette = host->material_palette;
    auto* banner = new Panel;
    banner->set_name(QStringLiteral("Banner_") + id);
    banner->set_custom_minimum_size(QSizeF(0, 145));
    banner->set_h_size_flags(Control::SIZE_FILL);
    banner->set_style_override("panel", host->style(SURFACE, EDGE, 22));
    banner->set_clip_children(true);
    banner->set_pointer_mode(Control::PointerMode::Ignore);
    banner->set_mark("cosmetic_preview", true);
    auto* art = new TextureRect(room_art(id));
    // Scales both axes independently, so the whole picture stays visible in this flatter shape
    // instead of being cropped. At a width of 496 the seal, x = 30 to 146 on the SVG canvas,
    // covers about 31 to 151, which leaves it clear of the labels that start at 166.
    art->set_stretch(TextureRect::Stretch::Scale);
    art->set_ignore_texture_size(true);
    art->set_pointer_mode(Control::PointerMode::Ignore);
    banner->add_child(art);
    Label* top = host->label_at(heading, QRectF(173, 37, 288, 39), 25, Main::INK, true, TextSpec::Align::Right, banner);
    // Replaces the colour passed to label_at, since outside classic the text needs the light tone
    // made for the drawn background.
    top->set_color_override("font_color", classic ? palette.ink : PACKAGED_HEADING);
    top->set_ellipsis(true);
    Label* below = host->label_at(caption, QRectF(166, 86, 295, 28), 16, Main::MUTED, false, TextSpec::Align::Right,
        banner);
    below->set_color_override("font_color", classic ? palette.muted : ROOM_CAPTION);
    below->set_ellipsis(true);
    QPointer<Panel> ref = banner;
    QObject::connect(banner, &Control::resized, banner, [ref, art] {
        if (ref)
            fill_parent(art, ref);
    });
    banner->set_size(QSizeF(496, 145));
    // Sizes the picture at once, so it fits even if no resize signal has arrived yet.
    fill_parent(art, banner);
    content->add_child(banner);
    return banner;
}
