/*
 * Builds the interface over the match: seat cards, status line, roll button, and the modal with
 * its help and win panels. build_ui puts ui in the tree first, because the helpers that make
 * labels, buttons and panels attach them to ui unless given another parent. The modal holds just a
 * veil until ensure_modal_panels builds both panels on first need, so code that wants a panel or
 * its text goes through an accessor. The words that differ between ludo and snakes are kept in one
 * table per game and written by write_kind_texts.
 */
#include "shell/main.h"

#include "art/die.h"
#include "art/pawn.h"
#include "art/seat_turn_ring.h"
#include "club/support.h"
#include "platform/scene/controls/button.h"
#include "platform/scene/controls/color_rect.h"
#include "platform/scene/controls/label.h"
#include "platform/scene/controls/panel.h"
#include "platform/draw/style_box_flat.h"
#include "platform/scene/controls/texture_rect.h"
#include "shell/material_theme.h"
#include "shell/seat_card_inlay.h"

#include <algorithm>

namespace {
// lines holds five entries, one for each help label made in build_help_panel; a shorter list would
// leave the last labels empty, as write_kind_texts reads it with value().
struct KindTexts {
    QString subtitle;
    QStringList lines;
    QString caption;
};

const KindTexts& ludo_texts()
{
    static const KindTexts texts { QStringLiteral("منچ؛ تاس و چهار مهره"),
        { QStringLiteral("تاس بریز؛ بعد مهرهٔ روشن را انتخاب کن."),
            QStringLiteral("با شش، مهره وارد مسیر می‌شود و دوباره تاس داری."),
            QStringLiteral("خانه‌های ستاره‌دار امن هستند."), QStringLiteral("رسیدن به پایان، تاس دقیق می‌خواهد."),
            QStringLiteral("سه شش پیاپی، نوبت را می‌سوزاند.") },
        QStringLiteral("مهره‌ها به خانه رسیدند") };
    return texts;
}

const KindTexts& snakes_texts()
{
    static const KindTexts texts { QStringLiteral("مار و پله؛ یک مسیر تا خانهٔ صد"),
        { QStringLiteral("تاس بریز؛ مهرهٔ روشن را لمس کن."), QStringLiteral("از پایین میز تا خانهٔ ۱۰۰ حرکت کن."),
            QStringLiteral("نردبان تو را بالا می‌برد؛ مار برمی‌گرداند."),
            QStringLiteral("رسیدن به خانهٔ صد، تاس دقیق می‌خواهد."),
            QStringLiteral("شش یک نوبت دیگر؛ سه شش، نوبت را می‌سوزاند.") },
        QStringLiteral("به خانهٔ صد رسیدی!") };
    return texts;
}
}

void Main::build_ui()
{
    add_child(ui);
    fps_label = label_at(QStringLiteral("QT · NATIVE"), QRectF(22, 16, 240, 24), 12, MUTED, false,
        TextSpec::Align::Left);
    fps_label->set_text_direction(TextSpec::Direction::LeftToRight);
    fps_label->hide();
    build_seat_cards();

    status_label = label_at(QString(), QRectF(157, 540, 226, 30), 19, INK, true);
    status_label->set_name(QStringLiteral("Status"));

    die_sprite->set_z_index(DIE_DEPTH);
    die_sprite->set_scale(1.9);
    die_sprite->set_position(DIE_CENTER);
    add_child(die_sprite);
    QObject::connect(die_sprite, &Die::contact, this, [this](double strength) { die_contact(strength); });

    // An unpainted 100 by 100 button centred on the die, so that tapping the die rolls it. With no
    // text of its own it needs the accessible name below.
    roll_button = button_at(QString(), QRectF(DIE_CENTER - QPointF(50, 50), QSizeF(100, 100)), [this] { request_roll(); });
    roll_button->set_name(QStringLiteral("RollButton"));
    // button_at marks its buttons for the material look; this one drops the mark since
    // style_roll_button gives it its own skins.
    roll_button->remove_mark("material_button");
    roll_button->set_accessible_name(QStringLiteral("تاس بریز"));
    roll_button->set_tooltip(QStringLiteral("برای تاس ریختن لمس کن"));
    style_roll_button();
    build_modals();
}

void Main::style_roll_button()
{
    for (const QString state : { "normal", "hover", "pressed", "disabled", "focus" }) {
        const bool outlined = state == QLatin1String("hover") || state == QLatin1String("focus");
        auto skin = style(Qt::transparent, outlined ? GOLD : QColor(Qt::transparent), 18);
        // style() sends its colours through theme_color, so full transparency is set again
        // afterwards.
        skin->set_bg_color(Qt::transparent);
        if (!outlined)
            skin->set_border_color(Qt::transparent);
        roll_button->set_style_override(state, skin);
    }
}

// The three loops add to ui in layers, not seat by seat: first the card panels, then avatars and
// labels, then rings and small pawns. The lists are indexed by seat, so each loop must append in
// seat order.
void Main::build_seat_cards()
{
    for (int k = 0; k < 4; ++k) {
        Panel* panel = panel_at(QRectF(12, 92, 168, 100));
        panel->set_name(QStringLiteral("SeatCard%1").arg(k));
        auto* inlay = new SeatCardInlay;
        inlay->set_rect(QRectF(0, 0, 168, 100));
        panel->add_child(inlay);
        Label* badge = label_at(QString(), QRectF(54, 29, 106, 18), 12, GOLD, true, TextSpec::Align::Center, panel);
        badge->hide();
        seat_panels << panel;
        seat_inlays << inlay;
        seat_turn_badges << badge;
    }
    for (int k = 0; k < 4; ++k) {
        TextureRect* avatar = image_at(QString(), QRectF(20, 99, 42, 42));
        // image_at records the path it was given; an avatar starts without one, so the empty
        // record is taken off.
        avatar->remove_mark("texture_path");
        avatar_images << avatar;
        Label* name = label_at(QString(), QRectF(66, 97, 106, 24), 16, INK, true);
        name->set_ellipsis(true);
        name_labels << name;
        Label* progress = label_at(QString(), QRectF(19, 139, 154, 19), 12, MUTED);
        progress->set_ellipsis(true);
        subtitle_labels << progress;
    }
    for (int k = 0; k < 4; ++k) {
        auto* ring = new SeatTurnRing;
        ring->set_pointer_mode(Control::PointerMode::Ignore);
        ring->hide();
        ui->add_child(ring);
        seat_countdowns << ring;
        QList<Pawn*> minis;
        for (int n = 0; n < 4; ++n) {
            auto* mini = new Pawn;
            mini->set_scale(0.33);
            mini->set_number(QString());
            mini->set_animated(false);
            mini->hide();
            ui->add_child(mini);
            minis << mini;
        }
        seat_miniatures << minis;
        auto* stamp = new Pawn;
        stamp->set_scale(0.52);
        stamp->set_number(QString());
        stamp->set_animated(false);
        stamp->hide();
        ui->add_child(stamp);
        seat_pawn_stamps << stamp;
    }
}

void Main::build_modals()
{
    modal = new Control;
    modal->set_name(QStringLiteral("Modal"));
    modal->set_size(DESIGN_WIDTH, DESIGN_HEIGHT);
    modal->set_z_index(MODAL_DEPTH);
    modal->set_pointer_mode(Control::PointerMode::Ignore);
    modal->hide();
    ui->add_child(modal);
    modal_veil = new ColorRect(QColor::fromRgbF(0.02, 0.06, 0.08, 0.88));
    modal_veil->set_rect(QRectF(0, 0, DESIGN_WIDTH, DESIGN_HEIGHT));
    // The veil takes the pointer so that presses do not reach what lies behind it; the modal
    // itself lets them through.
    modal_veil->set_pointer_mode(Control::PointerMode::Stop);
    modal->add_child(modal_veil);
}

// The panels and their words cost a frame's worth of text layout that the
// first frame need not wait for.
void Main::ensure_modal_panels()
{
    // help_panel_ stands for both panels, since they are built together and just once.
    if (help_panel_)
        return;
    build_help_panel();
    build_win_panel();
    // A theme applied earlier could not reach panels that did not exist yet. If none was applied,
    // apply_app_theme will cover them with the rest of the tree.
    if (app_theme_applied_) {
        MaterialTheme::apply(help_panel_, app_theme, this);
        MaterialTheme::apply(win_panel_, app_theme, this);
    }
    // Half of the spare room centres the panels: a viewport 100 wider than the design moves the
    // help panel from x = 35 to 85. An empty viewport gives no shift.
    const QPointF extra(std::max(0.0, viewport_layout.width() - DESIGN_WIDTH),
        std::max(0.0, viewport_layout.height() - DESIGN_HEIGHT));
    help_panel_->set_position(QPointF(35, 205) + extra / 2);
    win_panel_->set_position(QPointF(45, 242) + extra / 2);
    // Earlier calls from configure_game_board found no labels to fill, so the words are written
    // now.
    if (has_game)
        write_kind_texts();
    if (!viewport_layout.isEmpty() || app_theme_applied_) {
        warm_match_control(help_panel_);
        warm_match_control(win_panel_);
    }
}

// Like the accessors after it, builds the panels on first use, so the pointer returned is not
// null.
Panel* Main::help_panel()
{
    ensure_modal_panels();
    return help_panel_;
}

const QList<Label*>& Main::help_lines()
{
    ensure_modal_panels();
    return help_lines_;
}

Label* Main::help_subtitle()
{
    ensure_modal_panels();
    return help_subtitle_;
}

Panel* Main::win_panel()
{
    ensure_modal_panels();
    return win_panel_;
}

Label* Main::win_title()
{
    ensure_modal_panels();
    return win_title_;
}

Label* Main::win_caption()
{
    ensure_modal_panels();
    return win_caption_;
}

// Reads the field rather than help_panel(), so that asking does not build the panels. Both flags
// count, because close_modal hides the modal and leaves the panel's own flag set.
bool Main::help_shown() const { return modal_visible() && help_panel_ && help_panel_->is_visible(); }

void Main::build_help_panel()
{
    Panel* panel = help_panel_ = panel_at(QRectF(35, 205, 470, 535), modal);
    panel->set_name(QStringLiteral("HelpPanel"));
    label_at(QStringLiteral("به باشگاه دورواک خوش آمدی"), QRectF(20, 23, 430, 53), 24, GOLD, true,
        TextSpec::Align::Center, panel);
    help_subtitle_ = label_at(QString(), QRectF(20, 80, 430, 27), 16, MUTED, false, TextSpec::Align::Center, panel);
    // Lines start at 130, 173, 216, 259 and 302; the last ends at 336, above the key hints at 365.
    for (int i = 0; i < 5; ++i)
        help_lines_ << label_at(QString(), QRectF(15, 130 + 43 * i, 440, 34), 16, INK, false, TextSpec::Align::Center,
            panel);
    Label* keys = label_at(QStringLiteral("Space: تاس   •   ۱ تا ۴: مهره   •   F11: تمام‌صفحه"), QRectF(15, 365, 440, 32), 14, MUTED,
        false, TextSpec::Align::Center, panel);
    keys->set_text_direction(TextSpec::Direction::LeftToRight);
    Label* coins = label_at(QStringLiteral("سکه‌ها فقط داخل بازی استفاده می‌شوند و قابل برداشت نیستند."),
        QRectF(15, 405, 440, 28), 13, MUTED, false, TextSpec::Align::Center, panel);
    coins->set_ellipsis(true);
    button_at(QStringLiteral("پشتیبانی"), QRectF(25, 455, 195, 58), [this] { support->show_panel(); }, false,
        panel);
    button_at(QStringLiteral("بریم بازی!"), QRectF(240, 455, 205, 58), [this] { close_modal(); }, true, panel);
}

void Main::build_win_panel()
{
    Panel* panel = win_panel_ = panel_at(QRectF(45, 242, 450, 448), modal);
    panel->set_name(QStringLiteral("WinPanel"));
    win_title_ = label_at(QString(), QRectF(20, 45, 410, 67), 43, QColor(0xff, 0xe2, 0xa1), true,
        TextSpec::Align::Center, panel);
    win_caption_ = label_at(QString(), QRectF(20, 125, 410, 39), 19, INK, false, TextSpec::Align::Center, panel);
    // The kind is read when the button is pressed, not when the panel is built. Snakes keeps the
    // number of seats of the finished game; ludo starts with two. Both buttons copy the lambda, as
    // this function has returned by then.
    const auto same_kind = [this](bool practice) {
        const QString kind = is_snakes() ? QStringLiteral("snakes") : QStringLiteral("ludo");
        start_game(practice, kind, is_snakes() ? game.seat_count() : 2);
    };
    button_at(QStringLiteral("یک دست کامل دیگر"), QRectF(45, 197, 360, 61), [same_kind] { same_kind(false); }, true,
        panel);
    button_at(QStringLiteral("تمرین سریع"), QRectF(45, 273, 360, 47), [same_kind] { same_kind(true); }, false,
        panel);
    button_at(QStringLiteral("خروج به خانه"), QRectF(45, 337, 360, 61), [this] { exit_finished_practice(); }, false,
        panel);
}

void Main::write_kind_texts()
{
    if (!help_panel_)
        return;
    const KindTexts& texts = is_snakes() ? snakes_texts() : ludo_texts();
    help_subtitle_->set_text(texts.subtitle);
    for (int i = 0; i < help_lines_.size(); ++i)
        help_lines_[i]->set_text(texts.lines.value(i));
    win_caption_->set_text(texts.caption);
}

// modal is null until build_modals has run.
bool Main::modal_visible() const { return modal && modal->is_visible(); }

void Main::show_help()
{
    ensure_modal_panels();
    modal->show();
    help_panel_->show();
    win_panel_->hide();
    if (has_game)
        configure_seats();
}

void Main::close_modal()
{
    modal->hide();
    // Only the cards: the status line may hold a notice the player has not read yet.
    if (has_game)
        configure_seats();
}

void Main::show_win(const QString& title)
{
    // Must come before the fields are used, as they are null until the panels are built.
    ensure_modal_panels();
    win_title_->set_text(title);
    modal->show();
    win_panel_->show();
    help_panel_->hide();
}
