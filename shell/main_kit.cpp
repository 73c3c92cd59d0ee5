/*
 * Makes the labels, buttons, pictures and panels used by the screens, and keeps their looks in
 * step with the chosen theme. The helpers paint with the current palette and also leave marks on
 * what they make, such as the colour before theming. apply_app_theme changes the palette, drops
 * the cached button skins, and then hands this node to MaterialTheme::apply. A helper given no
 * parent adds to ui, which must exist by then.
 */
#include "shell/main.h"

#include "art/die.h"
#include "art/match_icon.h"
#include "online/online.h"
#include "platform/scene/controls/button.h"
#include "platform/scene/controls/label.h"
#include "platform/scene/controls/panel.h"
#include "platform/scene/scene_clock.h"
#include "platform/draw/style_box_flat.h"
#include "platform/scene/controls/texture_rect.h"
#include "shell/material_background.h"
#include "shell/material_theme.h"
#include "shell/catalog/materials.h"

#include <cmath>

// Writes a value with Persian digits, so '7' becomes U+06F7; other characters, a decimal point
// included, stay as they are.
QString Main::fa(const QVariant& value)
{
    QString text;
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float) {
        const double number = value.toDouble();
        // A whole double is printed as an integer: 1234567.0 would otherwise come out as
        // 1.23457e+06. The limit stays under 2^53, where doubles still hold each integer exactly;
        // infinities and NaN take the other branch.
        if (std::isfinite(number) && number == std::trunc(number) && std::abs(number) < 9.0e15)
            text = QString::number(qint64(number));
        else
            text = QString::number(number);
    } else {
        text = value.toString();
    }
    for (QChar& c : text)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            c = QChar(0x06f0 + (c.unicode() - '0'));
    return text;
}

QColor Main::theme_color(const QColor& colour) const { return MaterialTheme::colorize(colour, material_palette); }

// Returns a new box on each call, so callers such as panel_at may alter it freely.
std::shared_ptr<StyleBoxFlat> Main::style(const QColor& bg, const QColor& border, double radius, bool shadow) const
{
    auto box = std::make_shared<StyleBoxFlat>();
    box->set_bg_color(theme_color(bg));
    box->set_border_color(theme_color(border));
    box->set_border_width_all(1);
    box->set_corner_radius_all(radius);
    box->set_content_margin(StyleBoxFlat::Side::Left, 10);
    box->set_content_margin(StyleBoxFlat::Side::Right, 10);
    if (shadow) {
        box->set_shadow_color(QColor::fromRgbF(0, 0, 0, 0.22));
        box->set_shadow_size(8);
        box->set_shadow_offset(QPointF(0, 5));
    }
    // The marks hold the colours as passed in, so that a later theme can start from them rather
    // than from themed ones.
    box->set_mark("material_bg", bg);
    box->set_mark("material_border", border);
    return box;
}

// Buttons of the same role and state share one skin, so a change to a returned box shows on all of
// them. The key has no theme in it, which is why apply_app_theme has to clear the cache.
std::shared_ptr<StyleBoxFlat> Main::button_skin(bool primary, const QString& state)
{
    const QString key = (primary ? QStringLiteral("primary:") : QStringLiteral("plain:")) + state;
    auto found = button_skins.constFind(key);
    if (found != button_skins.constEnd())
        return *found;
    auto skin = MaterialTheme::button(primary, state, material_palette);
    button_skins.insert(key, skin);
    return skin;
}

Label* Main::label_at(const QString& text, const QRectF& rect, int size_px, const QColor& color, bool strong,
    TextSpec::Align align, Node* parent)
{
    // The text comes last: given first, it would be measured in the default
    // face, and its size could hold the label wider than its rectangle.
    auto* label = new Label;
    label->set_rect(rect);
    label->set_font_override("font", strong ? bold : font);
    label->set_font_size_override("font_size", size_px);
    label->set_color_override("font_color", theme_color(color));
    label->set_mark("material_font", color);
    label->set_horizontal_alignment(align);
    label->set_vertical_alignment(TextSpec::VAlign::Center);
    label->set_text_direction(TextSpec::Direction::Auto);
    label->set_pointer_mode(Control::PointerMode::Ignore);
    label->set_text(text);
    (parent ? parent : ui)->add_child(label);
    return label;
}

Button* Main::button_at(const QString& text, const QRectF& rect, std::function<void()> callback, bool primary,
    Node* parent)
{
    auto* button = new Button;
    button->set_rect(rect);
    button->set_focus_mode(Control::FocusMode::All);
    button->set_cursor_shape(Qt::PointingHandCursor);
    button->set_font_override("font", bold);
    button->set_font_size_override("font_size", primary ? 21 : 15);
    const QColor text_colour = primary ? MaterialTheme::contrast(material_palette) : material_palette.ink;
    button->set_color_override("font_color", text_colour);
    button->set_color_override("font_hover_color", text_colour);
    button->set_color_override("font_pressed_color", text_colour);
    button->set_color_override("font_disabled_color", QColor(0xb3, 0xa6, 0x8e));
    for (const QString state : { "normal", "hover", "pressed", "disabled", "focus" })
        button->set_style_override(state, button_skin(primary, state));
    button->set_outline_size(primary ? 0 : 1);
    button->set_color_override("font_outline_color", QColor(0x10, 0x0f, 0x0b));
    button->set_mark("material_button", true);
    button->set_mark("material_primary", primary);
    button->set_text(text);
    // Goes through activate_control and not straight to the callback, so that letting go after a
    // drag does not count as a press.
    QObject::connect(button, &Button::pressed, this, [this, callback = std::move(callback)] {
        activate_control(callback);
    });
    (parent ? parent : ui)->add_child(button);
    return button;
}

Button* Main::icon_button(const QString& kind, const QString& title_text, const QRectF& rect,
    std::function<void()> callback, Node* parent)
{
    Button* button = button_at(QString(), rect, std::move(callback), false, parent);
    button->set_tooltip(title_text);
    button->set_accessible_name(title_text);
    auto* icon = new MatchIcon(kind);
    icon->set_size(30, 30);
    icon->set_pointer_mode(Control::PointerMode::Ignore);
    icon->set_mark("material_icon", true);
    icon->set_ink(material_palette.accent);
    button->set_icon(icon);
    return button;
}

TextureRect* Main::image_at(const QString& path, const QRectF& rect, Node* parent)
{
    auto* picture = new TextureRect(path.isEmpty() ? Texture() : Texture::load(path));
    // Before the rectangle, or the picture's own size would hold it open.
    picture->set_ignore_texture_size(true);
    picture->set_rect(rect);
    picture->set_stretch(TextureRect::Stretch::KeepAspectCentered);
    picture->set_pointer_mode(Control::PointerMode::Ignore);
    picture->set_mark("texture_path", path);
    (parent ? parent : ui)->add_child(picture);
    return picture;
}

Panel* Main::panel_at(const QRectF& rect, Node* parent)
{
    auto* panel = new Panel;
    panel->set_rect(rect);
    // The raised look of style() is kept, but with a heavier top edge and a stronger shadow: 0.5
    // opacity instead of 0.22.
    auto skin = style(QColor(0x17, 0x26, 0x20), QColor(0x70, 0x58, 0x3b), 20, true);
    skin->set_border_width(StyleBoxFlat::Side::Top, 2);
    skin->set_shadow_color(QColor::fromRgbF(0.025, 0.018, 0.01, 0.5));
    panel->set_style_override("panel", skin);
    panel->set_pointer_mode(Control::PointerMode::Ignore);
    (parent ? parent : ui)->add_child(panel);
    return panel;
}

Control* Main::material_backdrop(const QRectF& rect, Node* parent)
{
    auto* backdrop = new MaterialBackground;
    backdrop->set_theme_id(app_theme);
    backdrop->set_rect(rect);
    backdrop->set_pointer_mode(Control::PointerMode::Ignore);
    (parent ? parent : ui)->add_child(backdrop);
    return backdrop;
}

// Drops the call while the block set by track_pointer at the end of a drag lasts; the next press
// lifts it. An empty callback is allowed.
void Main::activate_control(const std::function<void()>& callback)
{
    if (SceneClock::current().msec() < pointer_block_until)
        return;
    if (callback)
        callback();
}

void Main::apply_app_theme(const QString& id)
{
    QString selection = Materials::find("theme", id).value("id").toString();
    // An id the catalogue does not know falls back to the classic theme.
    if (selection.isEmpty())
        selection = QStringLiteral("theme_classic");
    if (selection != app_theme) {
        app_theme = selection;
        material_palette = Materials::palette(selection);
        // Emptied before the tree is themed, so a skin asked for from here on is made with the new
        // palette.
        button_skins.clear();
    }
    // Runs even when the theme is unchanged, so that nodes added since the last call are covered.
    MaterialTheme::apply(this, app_theme, this);
    app_theme_applied_ = true;
    // The ludo picture's key contains the theme, so a new picture is requested here when it
    // changes.
    if (has_game)
        configure_game_board();
    warm_match_chrome();
    queue_redraw();
}

void Main::theme_screen(Node* screen) { MaterialTheme::apply(screen, app_theme, this); }

void Main::sync_die_skin(int seat)
{
    // A negative seat means whoever's turn it is. Online, outside the roll stage, the last roller
    // comes first: with current 2 and lastRollSeat 1 the die keeps seat 1's skin until the stage
    // is roll again.
    int owner = seat >= 0 ? seat : game.current;
    if (online->enabled && seat < 0 && game.stage != QLatin1String("roll") && game.lastRollSeat)
        owner = *game.lastRollSeat;
    const QString skin = seat_identity(owner).value("diceSkin").toString();
    die_sprite->set_skin(skin.isEmpty() ? QStringLiteral("dice_classic") : skin);
}

void Main::confirmation_surface(Node* panel) { MaterialTheme::confirmation_surface(panel, this); }
