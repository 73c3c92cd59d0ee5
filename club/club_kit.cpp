#include "club/club.h"

#include "platform/draw/style_box_flat.h"
#include "platform/scene/controls/box_container.h"
#include "platform/scene/controls/button.h"
#include "platform/scene/controls/label.h"
#include "platform/scene/controls/line_edit.h"
#include "platform/scene/controls/margin_container.h"
#include "platform/scene/controls/panel_container.h"
#include "platform/scene/controls/texture_rect.h"
#include "platform/system/assets.h"
#include "shell/catalog/app_fonts.h"
#include "shell/main.h"

#include <QHash>

namespace {

const QColor DISABLED_TEXT(0x8e, 0x86, 0x74);
const QColor FIELD_IDLE(0x10, 0x1c, 0x17);
const QColor FIELD_FOCUS(0x1a, 0x2c, 0x23);
const QColor CLASSIC_PLACEHOLDER(0x6f, 0x52, 0x39);
constexpr int ICON_PIXELS = 144;

QHash<QString, Texture>& icon_cache()
{
    static QHash<QString, Texture> cache;
    return cache;
}

}

Node* Club::body_parent(Node* parent) const { return parent ? parent : content; }

Label* Club::text(const QString& value, Node* parent, int size_px, const QColor& color)
{
    auto* label = new Label(value);
    label->set_font_override("font", AppFonts::regular(size_px));
    label->set_font_size_override("font_size", size_px);
    label->set_color_override("font_color", host->theme_color(color));
    label->set_mark("material_font", color);
    label->set_horizontal_alignment(TextSpec::Align::Right);
    label->set_text_direction(TextSpec::Direction::RightToLeft);
    label->set_wrap(TextSpec::Wrap::WordOrAnywhere);
    label->set_h_size_flags(Control::SIZE_FILL);
    label->set_pointer_mode(Control::PointerMode::Ignore);
    Node* into = body_parent(parent);
    if (into == content) {
        auto* inset = new MarginContainer;
        inset->set_margins(18, 0, 18, 0);
        inset->set_pointer_mode(Control::PointerMode::Ignore);
        inset->add_child(label);
        content->add_child(inset);
    } else {
        into->add_child(label);
    }
    return label;
}

Button* Club::kit_button(const QString& value, std::function<void()> action, Node* parent, bool primary, bool disabled)
{
    auto* made = new Button(value);
    made->set_custom_minimum_size(QSizeF(0, 66));
    made->set_h_size_flags(Control::SIZE_FILL);
    made->set_clip_text(true);
    made->set_font_override("font", AppFonts::semibold(19));
    made->set_font_size_override("font_size", 19);
    made->set_cursor_shape(Qt::PointingHandCursor);
    made->set_focus_mode(Control::FocusMode::All);
    const MaterialPalette& palette = host->material_palette;
    const QColor ink = primary ? host->contrast_ink() : palette.ink;
    made->set_color_override("font_color", ink);
    made->set_color_override("font_hover_color", ink);
    made->set_color_override("font_pressed_color", ink);
    const bool shop = page == QLatin1String("shop");
    made->set_color_override("font_disabled_color", shop ? palette.muted : DISABLED_TEXT);
    made->set_outline_size(primary ? 0 : 1);
    made->set_color_override("font_outline_color", shop ? QColor(Qt::transparent) : QColor(0x10, 0x0f, 0x0b));
    for (const QString state : { "normal", "hover", "pressed", "disabled", "focus" })
        made->set_style_override(state, host->button_skin(primary, state));
    made->set_mark("material_button", true);
    made->set_mark("material_primary", primary);
    made->set_pointer_mode(Control::PointerMode::Pass);
    made->set_disabled(disabled);
    QPointer<Main> root = host;
    QObject::connect(made, &Button::pressed, made, [root, action = std::move(action)] {
        if (root)
            root->activate_control(action);
    });
    body_parent(parent)->add_child(made);
    return made;
}

Button* Club::button(const QString& value, std::function<void()> action, Node* parent, bool primary, bool disabled)
{
    return kit_button(value, std::move(action), parent, primary, disabled || pending);
}

Button* Club::refresh_tolerant_button(const QString& value, std::function<void()> action, Node* parent, bool primary,
    bool disabled)
{
    return kit_button(value, std::move(action), parent, primary, disabled || (pending && !refresh_in_flight));
}

BoxContainer* Club::row(Node* parent)
{
    auto* made = new BoxContainer(BoxContainer::Orientation::Horizontal);
    made->set_separation(12);
    made->set_right_to_left(true);
    made->set_h_size_flags(Control::SIZE_FILL);
    made->set_pointer_mode(Control::PointerMode::Pass);
    body_parent(parent)->add_child(made);
    return made;
}

BoxContainer* Club::card()
{
    auto* panel = new PanelContainer;
    auto skin = host->style(SURFACE, EDGE, 24, true);
    skin->set_content_margin(StyleBoxFlat::Side::Left, 20);
    skin->set_content_margin(StyleBoxFlat::Side::Right, 20);
    skin->set_content_margin(StyleBoxFlat::Side::Top, 18);
    skin->set_content_margin(StyleBoxFlat::Side::Bottom, 18);
    panel->set_style_override("panel", skin);
    panel->set_pointer_mode(Control::PointerMode::Pass);
    panel->set_h_size_flags(Control::SIZE_FILL);
    auto* box = new BoxContainer(BoxContainer::Orientation::Vertical);
    box->set_separation(12);
    box->set_pointer_mode(Control::PointerMode::Pass);
    panel->add_child(box);
    content->add_child(panel);
    return box;
}

LineEdit* Club::input(const QString& placeholder, const QString& value, bool latin)
{
    auto* made = new LineEdit(value);
    made->set_placeholder(placeholder);
    made->set_custom_minimum_size(QSizeF(0, 72));
    made->set_h_size_flags(Control::SIZE_FILL);
    made->set_alignment(TextSpec::Align::Center);
    made->set_text_direction(latin ? TextSpec::Direction::LeftToRight : TextSpec::Direction::Auto);
    made->set_font_override("font", AppFonts::regular(20));
    made->set_font_size_override("font_size", 20);
    made->set_color_override("font_color", Main::INK);
    made->set_color_override("caret_color", Main::INK);
    made->set_mark("material_font", Main::INK);
    if (host->app_theme == QLatin1String("theme_classic"))
        made->set_color_override("font_placeholder_color", CLASSIC_PLACEHOLDER);
    made->set_focus_mode(Control::FocusMode::All);
    auto idle = host->style(FIELD_IDLE, EDGE, 16);
    auto focused = host->style(FIELD_FOCUS, GOLD, 16);
    // The field draws its focus skin over the text, so the focused look
    // replaces the idle one instead, and the focus slot stays empty.
    auto over = std::make_shared<StyleBoxFlat>();
    over->set_draw_center(false);
    over->set_border_width_all(0);
    made->set_style_override("normal", idle);
    made->set_style_override("focus", over);
    QPointer<LineEdit> guard = made;
    QObject::connect(made, &Control::focus_entered, made, [guard, focused] {
        if (guard)
            guard->set_style_override("normal", focused);
    });
    QObject::connect(made, &Control::focus_exited, made, [guard, idle] {
        if (guard)
            guard->set_style_override("normal", idle);
    });
    content->add_child(made);
    field = made;
    return made;
}

TextureRect* Club::picture(const QString& path, double height, Node* parent)
{
    if (page == QLatin1String("shop") && !confirmation_open())
        return shop_picture(path, height, parent);
    auto* made = new TextureRect(path.isEmpty() ? Texture() : Texture::load(path));
    made->set_custom_minimum_size(QSizeF(0, std::max(0.0, height)));
    made->set_h_size_flags(Control::SIZE_FILL);
    made->set_stretch(TextureRect::Stretch::KeepAspectCentered);
    made->set_ignore_texture_size(true);
    made->set_pointer_mode(Control::PointerMode::Ignore);
    made->set_mark("texture_path", path);
    body_parent(parent)->add_child(made);
    return made;
}

Texture Club::icon_texture(const QString& key)
{
    const auto found = icon_cache().constFind(key);
    if (found != icon_cache().constEnd())
        return *found;
    const QString path = QStringLiteral("assets/icon-%1.svg").arg(key);
    if (!Assets::exists(path))
        return {};
    const QImage image = Assets::svg_from_file(path, 1.0, QSize(ICON_PIXELS, ICON_PIXELS));
    if (image.isNull())
        return {};
    Texture made(image);
    icon_cache().insert(key, made);
    return made;
}

TextureRect* Club::icon_at(const QString& key, const QRectF& rect, Node* parent)
{
    auto* made = new TextureRect(icon_texture(key));
    made->set_ignore_texture_size(true);
    made->set_rect(rect);
    made->set_stretch(TextureRect::Stretch::KeepAspectCentered);
    made->set_pointer_mode(Control::PointerMode::Ignore);
    made->set_mark("texture_path", QStringLiteral("assets/icon-%1.svg").arg(key));
    (parent ? parent : static_cast<Node*>(content))->add_child(made);
    return made;
}
