#include "club/club.h"

#include "art/art_color.h"
#include "club/club_preview_frame.h"
#include "online/network.h"
#include "online/online.h"
#include "platform/draw/style_box_flat.h"
#include "platform/scene/controls/box_container.h"
#include "platform/scene/controls/button.h"
#include "platform/scene/controls/label.h"
#include "platform/scene/controls/progress_bar.h"
#include "platform/scene/controls/texture_rect.h"
#include "platform/scene/tween.h"
#include "shell/catalog/cosmetics.h"
#include "shell/main.h"
#include "shell/rules/whole_number.h"

#include <QJsonArray>

const QHash<QString, QString> Club::ART_NAMES {
    { "dream", QStringLiteral("دشت سپید") },
    { "persian", QStringLiteral("ایوان توس") },
    { "royal", QStringLiteral("تخت جمشید") },
    { "cosmos", QStringLiteral("شب یلدا") },
    { "candy", QStringLiteral("باغ پری") },
    { "rose", QStringLiteral("باغ رودابه") },
};

const QHash<QString, QString> Club::ART_DESCRIPTIONS {
    { "dream", QStringLiteral("چوب عسلی منبت‌کاری‌شده · باغ رفاقت") },
    { "persian", QStringLiteral("نقش ایرانی · فیروزه و طلا") },
    { "royal", QStringLiteral("چوب تیره · نشان طلایی") },
    { "cosmos", QStringLiteral("شب لاجوردی · جزئیات برنجی") },
    { "candy", QStringLiteral("مرمر روشن · طلای شامپاینی") },
    { "rose", QStringLiteral("مخمل زرشکی · رزگلد") },
};

namespace {

const QPointF HERO_CENTRE(121 + 127, 44 + 127);
constexpr double HERO_SIDE = 254;

void place_hero(TextureRect* hero, double scale)
{
    hero->set_scale(scale);
    hero->set_position(HERO_CENTRE - QPointF(HERO_SIDE, HERO_SIDE) * scale / 2);
}

QString equipped_board(const QJsonObject& profile)
{
    return profile.value(QStringLiteral("equippedStyle")).toString(QStringLiteral("dream"));
}

}

void Club::render_home()
{
    const QJsonObject held = profile();
    auto* greeting = new Control;
    greeting->set_name(QStringLiteral("Greeting"));
    greeting->set_custom_minimum_size(QSizeF(0, 80));
    greeting->set_h_size_flags(Control::SIZE_FILL);
    greeting->set_pointer_mode(Control::PointerMode::Pass);
    content->add_child(greeting);
    host->image_at(Cosmetics::asset(QStringLiteral("avatar"), Cosmetics::equipped(held, QStringLiteral("avatar"))),
        QRectF(439, 0, 55, 55), greeting);
    QString name = net->account().json().value(QStringLiteral("socialIdentity")).toObject().value(QStringLiteral("name")).toString();
    if (name.trimmed().isEmpty())
        name = QStringLiteral("رفیق");
    Label* hello = host->label_at(QStringLiteral("سلام، %1").arg(name), QRectF(152, 0, 272, 32), 23, Main::INK, true,
        TextSpec::Align::Right, greeting);
    hello->set_name(QStringLiteral("Hello"));
    hello->set_ellipsis(true);
    const int level = WholeNumber::of(held.value(QStringLiteral("level")), 1);
    Label* level_line = host->label_at(QStringLiteral("سطح %1 · آمادهٔ یک دست تازه؟").arg(Main::fa(level)),
        QRectF(132, 34, 292, 24), 15, Main::MUTED, false, TextSpec::Align::Right, greeting);
    level_line->set_ellipsis(true);
    ProgressBar* bar = level_bar(greeting);
    bar->set_rect(QRectF(133, 64, 292, 7));

    render_champions_shortcut();

    if (host->online->enabled || practice_active)
        button(QStringLiteral("برگشت به دست فعلی"), [this] { resume_game(); }, content, true);
    else
        render_entry_flow();

    BoxContainer* shortcuts = row();
    shortcuts->set_name(QStringLiteral("Shortcuts"));
    entrance_shortcut(QStringLiteral("mode_four"), QStringLiteral("اتاق رفیق‌ها"), QStringLiteral("میز سکه‌ای · دعوت با کد"),
        [this] { open_room(); }, shortcuts, 154, !account_ready || queue_blocked());
    entrance_shortcut(QStringLiteral("legend"), QStringLiteral("فروشگاه"), QStringLiteral("سکه، مهره، میز و تاس"),
        [this] { navigate(QStringLiteral("shop")); }, shortcuts, 154, !account_ready);

    Label* together = text(QStringLiteral("وب و اپ؛ یک اتاق، یک بازی، کنار هم"), content, 15, Main::MUTED);
    together->set_horizontal_alignment(TextSpec::Align::Center);

    const int waiting = social_badge_count();
    if (waiting > 0)
        button(QStringLiteral("%1 دعوت و درخواست دوستی").arg(Main::fa(waiting)),
            [this] { navigate(QStringLiteral("friends")); }, content, true);
    button(QStringLiteral("دعوت رفیق و کد هدیه"), [this] { navigate(QStringLiteral("rewards")); }, content, false,
        !account_ready);

    build_gallery();

    if (!account_ready)
        button(QStringLiteral("اتصال دوباره"), [this] { connect_account(); }, content);
}

void Club::render_champions_shortcut()
{
    const MaterialPalette& palette = host->material_palette;
    Button* shortcut = host->button_at(QString(), QRectF(0, 0, 496, 96), [this] { navigate(QStringLiteral("ranking")); },
        false, content);
    shortcut->set_name(QStringLiteral("Champions"));
    shortcut->set_custom_minimum_size(QSizeF(0, 96));
    shortcut->set_h_size_flags(Control::SIZE_FILL);
    shortcut->set_pointer_mode(Control::PointerMode::Pass);
    shortcut->set_clip_children(true);
    shortcut->set_mark("cosmetic_preview", true);
    const QString tip = QStringLiteral("قهرمان‌ها؛ جدول برترین‌های این هفته و همیشگی");
    shortcut->set_tooltip(tip);
    shortcut->set_accessible_name(tip);
    for (const QString state : { "normal", "hover", "pressed", "disabled", "focus" }) {
        auto skin = host->button_skin(false, state)->duplicate();
        skin->set_corner_radius_all(24);
        if (state != QLatin1String("focus")) {
            const double blend = state == QLatin1String("hover") ? 0.12 : state == QLatin1String("pressed") ? 0.05 : 0.08;
            skin->set_bg_color(ArtColor::mix(palette.surface, palette.accent, blend));
            skin->set_border_color(ArtColor::at_alpha(palette.accent, 0.65));
        }
        shortcut->set_style_override(state, skin);
    }
    TextureRect* crown = icon_at(QStringLiteral("crown"), QRectF(428, 21, 52, 52), shortcut);
    crown->set_self_modulate(palette.accent);
    host->label_at(QStringLiteral("قهرمان‌ها"), QRectF(64, 12, 346, 36), 26, Main::INK, true, TextSpec::Align::Right,
        shortcut);
    host->label_at(QStringLiteral("برترین‌های هفته و همیشگی"), QRectF(64, 51, 346, 29), 18, Main::MUTED, false,
        TextSpec::Align::Right, shortcut);
    Label* arrow = host->label_at(QStringLiteral("‹"), QRectF(17, 23, 32, 48), 35, palette.accent, false,
        TextSpec::Align::Center, shortcut);
    arrow->set_color_override("font_color", palette.accent);
}

void Club::build_gallery()
{
    if (!Main::THEMES.contains(preview_theme))
        preview_theme = equipped_board(profile());
    auto* stage = new Control;
    stage->set_name(QStringLiteral("Gallery"));
    stage->set_custom_minimum_size(QSizeF(0, 368));
    stage->set_h_size_flags(Control::SIZE_FILL);
    stage->set_pointer_mode(Control::PointerMode::Pass);
    content->add_child(stage);
    auto* frame = new ClubPreviewFrame;
    frame->set_theme_id(host->app_theme);
    frame->set_rect(QRectF(0, 0, 496, 368));
    stage->add_child(frame);
    QPointer<Control> stage_ref = stage;
    QObject::connect(stage, &Control::resized, frame, [stage_ref, frame] {
        if (stage_ref)
            frame->set_rect(QRectF(QPointF(), stage_ref->size()));
    });

    gallery_title = host->label_at(QString(), QRectF(64, 9, 368, 37), 23, GOLD, true, TextSpec::Align::Center, stage);
    gallery_title->set_ellipsis(true);
    hero = host->image_at(Cosmetics::asset(QStringLiteral("board"), preview_theme), QRectF(121, 44, 254, 254), stage);
    hero->set_name(QStringLiteral("Hero"));
    Button* previous = host->button_at(QStringLiteral("‹"), QRectF(16, 141, 56, 58), [this] { step_preview(-1); }, false,
        stage);
    previous->set_font_size_override("font_size", 38);
    previous->set_tooltip(QStringLiteral("میز قبلی"));
    previous->set_accessible_name(QStringLiteral("پیش‌نمایش میز قبلی"));
    previous->set_pointer_mode(Control::PointerMode::Pass);
    Button* next = host->button_at(QStringLiteral("›"), QRectF(424, 141, 56, 58), [this] { step_preview(1); }, false,
        stage);
    next->set_font_size_override("font_size", 38);
    next->set_tooltip(QStringLiteral("میز بعدی"));
    next->set_accessible_name(QStringLiteral("پیش‌نمایش میز بعدی"));
    next->set_pointer_mode(Control::PointerMode::Pass);
    gallery_caption = host->label_at(QString(), QRectF(64, 295, 368, 24), 15, Main::MUTED, false,
        TextSpec::Align::Center, stage);
    gallery_caption->set_ellipsis(true);
    gallery_counter = host->label_at(QString(), QRectF(18, 322, 102, 30), 16, SOFT_GOLD, false, TextSpec::Align::Center,
        stage);
    gallery_action = host->button_at(QString(), QRectF(138, 320, 232, 43), [this] { activate_preview(); }, false, stage);
    gallery_action->set_name(QStringLiteral("GalleryAction"));
    gallery_action->set_font_size_override("font_size", 15);
    gallery_action->set_clip_text(true);
    gallery_action->set_pointer_mode(Control::PointerMode::Pass);
    update_gallery(false);
}

void Club::step_preview(int direction)
{
    const int count = int(Main::THEMES.size());
    if (count == 0)
        return;
    const int at = std::max(0, int(Main::THEMES.indexOf(preview_theme)));
    preview_theme = Main::THEMES.at(((at + direction) % count + count) % count);
    update_gallery(true);
}

void Club::update_gallery(bool animate)
{
    if (!hero || !hero->is_inside_tree())
        return;
    const QString path = Cosmetics::asset(QStringLiteral("board"), preview_theme);
    if (hero->mark("texture_path").toString() != path) {
        // A finished board keeps the previous picture until its own is made:
        // the bare one would show for a frame or two in between.
        if (!host->finishes_board_picture(path))
            hero->set_texture(Texture::load(path));
        hero->set_mark("texture_path", path);
        host->theme_pass(hero);
    }
    const QJsonObject item = cosmetic_item(preview_theme);
    QString heading = item.value(QStringLiteral("title")).toString();
    if (heading.isEmpty())
        heading = ART_NAMES.value(preview_theme, preview_theme);
    QString caption;
    if (preview_theme == QLatin1String("dream"))
        caption = ART_DESCRIPTIONS.value(QStringLiteral("dream"));
    else
        caption = item.value(QStringLiteral("description")).toString(ART_DESCRIPTIONS.value(preview_theme));
    if (gallery_title)
        gallery_title->set_text(heading);
    if (gallery_caption)
        gallery_caption->set_text(caption);
    if (gallery_counter)
        gallery_counter->set_text(QStringLiteral("%1 از %2")
                                      .arg(Main::fa(int(Main::THEMES.indexOf(preview_theme)) + 1),
                                          Main::fa(int(Main::THEMES.size()))));
    const QJsonObject held = profile();
    const bool owned = held.value(QStringLiteral("ownedStyles")).toArray().contains(QJsonValue(preview_theme));
    const bool equipped = equipped_board(held) == preview_theme;
    if (gallery_action) {
        gallery_action->set_text(equipped ? QStringLiteral("میز فعلی تو")
                : owned                    ? QStringLiteral("استفاده از این میز")
                                           : QStringLiteral("دیدن در فروشگاه"));
        gallery_action->set_disabled(pending || equipped || !account_ready);
        gallery_action->set_tooltip(QStringLiteral("پیش‌نمایش رایگان؛ انتخاب طرح مطابق موجودی حساب"));
    }
    if (gallery_tween) {
        gallery_tween->kill();
        gallery_tween.reset();
    }
    place_hero(hero, 1.0);
    QColor whole = hero->modulate();
    whole.setAlphaF(1.0);
    hero->set_modulate(whole);
    if (!animate || host->reduced_motion)
        return;
    place_hero(hero, 0.93);
    QColor faint = whole;
    faint.setAlphaF(0.45);
    hero->set_modulate(faint);
    QPointer<TextureRect> picture = hero;
    gallery_tween = hero->create_tween();
    gallery_tween->set_parallel(true);
    gallery_tween
        ->tween_method(hero.data(), [picture](const QVariant& v) {
            if (picture)
                place_hero(picture, v.toDouble());
        }, 0.93, 1.0, 0.28)
        .set_trans(Tween::Transition::Cubic)
        .set_ease(Tween::EaseType::Out);
    gallery_tween->tween_property(hero.data(), "modulate", whole, 0.22);
}

void Club::activate_preview()
{
    if (pending || !account_ready)
        return;
    if (profile().value(QStringLiteral("ownedStyles")).toArray().contains(QJsonValue(preview_theme))) {
        equip(preview_theme);
        return;
    }
    shop_kind = QStringLiteral("board");
    navigate(QStringLiteral("shop"));
}
