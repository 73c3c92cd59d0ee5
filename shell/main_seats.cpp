/*
 * Lays out the seat cards around the board and brings the controls in line with the match state.
 * refresh_ui() is the entry point after a state change: offline it rebuilds the cards through
 * configure_seats(), then sets pawn selection, the roll button and the status line, while online
 * it hands over to the online object. update_seat_countdown() changes only the timing display on
 * cards already configured, relying on the active and timed flags that place_seat_card() left on
 * each inlay.
 */
#include "shell/main.h"

#include "art/art_color.h"
#include "art/die.h"
#include "art/pawn.h"
#include "art/seat_turn_ring.h"
#include "online/online.h"
#include "platform/scene/controls/button.h"
#include "platform/scene/controls/label.h"
#include "platform/scene/controls/panel.h"
#include "platform/draw/style_box_flat.h"
#include "platform/scene/controls/texture_rect.h"
#include "shell/catalog/cosmetics.h"
#include "shell/material_theme.h"
#include "shell/seat_card_inlay.h"

#include <algorithm>
#include <cmath>

namespace {
const QColor DIMMED(224, 224, 224);
const QColor DIE_DIMMED(204, 204, 204);

double natural_height(Label* label)
{
    return std::ceil(label->minimum_size_hint().height());
}
}

Texture Main::seat_texture(const QString& kind, const QString& skin, int color)
{
    const QString path = Cosmetics::asset(kind, skin, color);
    if (path.isEmpty())
        return {};
    const auto found = seat_texture_cache.constFind(path);
    if (found != seat_texture_cache.constEnd())
        return *found;
    const Texture texture = Texture::load(path);
    // Only successful loads are cached, so a picture that failed is tried again on the next
    // request.
    if (!texture.is_null())
        seat_texture_cache.insert(path, texture);
    return texture;
}

void Main::configure_seats()
{
    for (int k = 0; k < 4 && k < seat_panels.size(); ++k)
        place_seat_card(k);
}

void Main::place_seat_card(int k)
{
    const MaterialPalette& p = material_palette;
    const int c = std::clamp(seat_color(k), 0, 3);
    const bool seated = game.has_seat(k);
    Panel* panel = seat_panels[k];
    // These parts start hidden, so an empty seat shows nothing from an earlier match. For a taken
    // seat, the badge, stamp and miniatures are switched on again further down.
    seat_countdowns[k]->hide();
    seat_turn_badges[k]->hide();
    seat_pawn_stamps[k]->hide();
    for (Control* part : { static_cast<Control*>(panel), static_cast<Control*>(avatar_images[k]),
             static_cast<Control*>(name_labels[k]), static_cast<Control*>(subtitle_labels[k]) })
        part->set_visible(seated);
    for (Pawn* mini : seat_miniatures[k])
        mini->set_visible(false);
    if (!seated)
        return;

    const QJsonObject identity = seat_identity(k);
    const bool departed = identity.value("departed").toBool(false);
    const QString avatar = identity.value("avatarId").toString(QStringLiteral("avatar_traveler"));
    avatar_images[k]->set_texture(seat_texture("avatar", avatar, c));

    Label* name = name_labels[k];
    name->set_mark("seat_ink", PALETTE[c]);
    name->set_mark("material_font", ArtColor::lighten(PALETTE[c], 0.4));
    name->set_text(seat_names.value(k));

    const double top = board->position().y();
    const double bottom = top + shown_board_height() * board->scale().x();
    // The colour decides the corner, not the seat number: 1 and 2 go above the board, 0 and 1 on
    // the left.
    const bool upper = c == 1 || c == 2;
    // Upper cards start 106 above the board but never higher than 92: a board top of 300 gives
    // 194, and one of 150 gives 92. Lower cards start 55 below the board's scaled bottom edge.
    QPointF o(c == 0 || c == 1 ? 12 : 360, upper ? std::max(92.0, top - 106) : bottom + 55);

    // Online the turn shows only in the playing phase; offline it is not shown while a modal is
    // open or after a win.
    const bool turn = online->enabled ? k == game.current && online->room_phase() == QLatin1String("playing")
                                      : k == game.current && !modal_visible() && game.winner < 0;
    const QColor tc = ArtColor::lighten(PALETTE[c], 0.1);
    auto plaque = std::make_shared<StyleBoxFlat>();
    QColor fill = ArtColor::darken(p.surface, 0.15);
    if (turn)
        fill = ArtColor::mix(fill, tc, 0.28);
    plaque->set_bg_color(fill);
    plaque->set_border_color(p.edge);
    plaque->set_border_width_all(2);
    plaque->set_corner_radius_all(18);
    plaque->set_shadow_color(QColor::fromRgbF(0.02, 0.015, 0.01, 0.45));
    plaque->set_shadow_size(6);
    plaque->set_shadow_offset(QPointF(0, 3));
    panel->set_style_override("panel", plaque);

    SeatCardInlay* inlay = seat_inlays[k];
    inlay->set_accent(turn ? tc : p.accent);
    inlay->set_active(turn);
    inlay->set_timed(online->enabled && !online->practice_room());
    // Untimed cards get a full bar here because update_seat_countdown() skips them.
    if (!inlay->timed())
        inlay->set_turn_progress(1);

    Label* badge = seat_turn_badges[k];
    // Teams go by parity, so seats 0 and 2 play together against 1 and 3.
    badge->set_text(k == local_seat() ? QStringLiteral("نوبت شما")
                                      : (online->team_game() && (k % 2) == (local_seat() % 2) ? QStringLiteral("نوبت یار")
                                                                                             : QStringLiteral("نوبت حریف")));
    // The badge text is darkened on a light background to keep it readable.
    badge->set_color_override("font_color", MaterialTheme::plain_luminance(p.bg) < 0.5 ? tc : ArtColor::darken(tc, 0.45));
    badge->set_visible(turn);

    name->set_color_override("font_color", p.ink);
    name->set_outline_size(0);
    Label* progress = subtitle_labels[k];
    progress->set_color_override("font_color", p.muted);
    QString line;
    if (is_snakes()) {
        line = QStringLiteral("خانهٔ %1 از ۱۰۰").arg(fa(game.token(k, 0, 0)));
    } else {
        int home = 0;
        for (int n = 0; n < game.pawn_count(k); ++n)
            home += game.token(k, n, 0) == game_finish() ? 1 : 0;
        line = QStringLiteral("رسیده %1 از %2").arg(fa(home), fa(game.pawn_count(k)));
    }
    if (online->enabled && online->team_game())
        line = QStringLiteral("تیم %1 · ").arg(fa(k % 2 + 1)) + line;
    // Placed last because a lost connection replaces the whole line, team prefix included.
    if (online->enabled && !identity.value("connected").toBool(true))
        line = QStringLiteral("قطع اتصال");
    progress->set_text(line);

    const double h_n = natural_height(name);
    // Counted whether or not the badge shows, so a card keeps its height as the turn passes.
    const double h_b = natural_height(badge);
    const double h_p = natural_height(progress);
    // Heights grow with the fonts but have lower limits. With name 20, badge 14 and progress 16, t
    // is max(51, 41) = 51, y_m is max(93, 94) = 94, and the panel is 102 high.
    const double t = std::max(51.0, 5 + h_n + h_b + 2);
    const double y_m = std::max(93.0, t + h_p + 27);
    const double panel_h = std::max(100.0, y_m + 8);
    // Lower cards move up, never down, to stay 6 above the status label. With the label at 800 and
    // a height of 102, a card at 700 moves to 692.
    if (!upper)
        o.ry() += std::min(0.0, status_label->position().y() - panel_h - 6 - o.y());

    panel->set_rect(QRectF(o, QSizeF(168, panel_h)));
    // The inlay and badge are placed relative to the panel, so o is not added; the parts that
    // follow use the panel's own coordinate space and need it.
    inlay->set_rect(QRectF(QPointF(), panel->size()));
    badge->set_rect(QRectF(54, 5 + h_n, 106, h_b));
    avatar_images[k]->set_rect(QRectF(o + QPointF(8, 7), QSizeF(42, 42)));
    seat_countdowns[k]->set_rect(QRectF(o + QPointF(1, 0), QSizeF(56, 56)));
    name->set_rect(QRectF(o + QPointF(54, 4), QSizeF(106, h_n)));
    // Narrower on the active seat, which leaves room for the pawn stamp on the right.
    progress->set_rect(QRectF(o + QPointF(7, t), QSizeF(turn ? 112 : 154, h_p)));

    const QString skin = identity.value("pawnSkin").toString(QStringLiteral("pawn_classic"));
    for (int n = 0; n < seat_miniatures[k].size(); ++n) {
        Pawn* mini = seat_miniatures[k][n];
        mini->set_position(o + QPointF(17 + 25 * n, y_m));
        mini->set_skin_id(skin);
        mini->set_tint(PALETTE[c]);
        mini->set_visible(n < game.pawn_count(k) && !departed);
    }
    Pawn* stamp = seat_pawn_stamps[k];
    stamp->set_position(o + QPointF(140, 92));
    stamp->set_skin_id(skin);
    stamp->set_tint(PALETTE[c]);
    stamp->set_visible(turn && !departed);
}

void Main::update_seat_countdown(double seconds, bool active, bool paused, double duration_seconds)
{
    for (int k = 0; k < seat_countdowns.size(); ++k) {
        const bool in_play = game.has_seat(k);
        // An empty seat has no colour of its own and takes the theme accent.
        const QColor ink = in_play ? PALETTE[std::clamp(seat_color(k), 0, 3)] : material_palette.accent;
        seat_countdowns[k]->configure(seconds, duration_seconds, active && k == game.current, paused, reduced_motion,
            ink);
        SeatCardInlay* inlay = seat_inlays[k];
        if (inlay->active() && inlay->timed()) {
            // Share of time left: 7.5 of 30 seconds gives 0.25. Durations below one second count
            // as one, which also rules out division by zero.
            inlay->set_turn_progress(std::clamp(seconds / std::max(1.0, duration_seconds), 0.0, 1.0));
            inlay->set_reduced(reduced_motion);
            inlay->set_paused(paused);
            inlay->queue_redraw();
        }
    }
}

void Main::set_status(const QString& text)
{
    if (status_label)
        status_label->set_text(text);
}

bool Main::pawn_has_move(int n, const QList<LegalMove>& moves) const
{
    return std::any_of(moves.begin(), moves.end(), [n](const LegalMove& m) { return m.pawn == n; });
}

void Main::refresh_ui()
{
    // The skin is not changed while the die is rolling.
    if (!die_sprite->running())
        sync_die_skin();
    if (online->enabled) {
        online->refresh_game_ui();
        return;
    }
    // Runs before the rest because the controls below are adjusted on top of the freshly laid out
    // cards.
    configure_seats();
    // True only while the human at seat 0 has a rolled die and must pick a pawn. Legal moves are
    // requested only then, and the roll button is hidden for that time.
    const bool choosing = game.stage == QLatin1String("move") && game.current == 0 && !busy;
    const QList<LegalMove> moves = choosing ? available_moves() : QList<LegalMove>();
    for (int k = 0; k < seat_panels.size(); ++k)
        seat_panels[k]->set_modulate(k == game.current ? QColor(Qt::white) : DIMMED);
    for (int k = 0; k < pawns.size(); ++k) {
        for (int n = 0; n < pawns[k].size(); ++n) {
            Pawn* pawn = pawns[k][n];
            pawn->set_animated(!reduced_motion && game.has_seat(k));
            // Bots' pawns are never selectable, and seat 0's only when a legal move uses them.
            pawn->set_selectable(choosing && k == 0 && pawn_has_move(n, moves));
        }
    }
    const bool can_roll = !busy && game.current == 0 && game.stage == QLatin1String("roll");
    roll_button->set_visible(!choosing);
    roll_button->set_disabled(!can_roll);
    if (busy && game.stage == QLatin1String("roll"))
        roll_button->set_tooltip(QStringLiteral("تاس در حرکت…"));
    else if (game.current == 1)
        roll_button->set_tooltip(QStringLiteral("نوبت حریف"));
    else
        roll_button->set_tooltip(QStringLiteral("تاس بریز"));
    die_sprite->set_modulate(busy || can_roll ? QColor(Qt::white) : DIE_DIMMED);

    for (int k = 0; k < game.seat_count() && k < subtitle_labels.size(); ++k) {
        if (is_snakes()) {
            subtitle_labels[k]->set_text(QStringLiteral("خانهٔ %1 از ۱۰۰").arg(fa(game.token(k, 0, 0))));
        } else {
            int home = 0;
            for (int n = 0; n < game.pawn_count(k); ++n)
                home += game.token(k, n, 0) == game_finish() ? 1 : 0;
            subtitle_labels[k]->set_text(QStringLiteral("رسیده: %1 از %2").arg(fa(home), fa(game.pawn_count(k))));
        }
    }
    // While busy, neither branch applies, so the message set by the running roll or move stays
    // visible.
    if (choosing)
        set_status(QStringLiteral("تاس %1؛ کدام مهره؟").arg(fa(game.die)));
    else if (!busy && game.winner < 0)
        set_status(game.current == 0 ? QStringLiteral("نوبت توئه؛ تاس رو بزن")
                                     : QStringLiteral("%1 فکر می‌کند…").arg(seat_names.value(game.current)));
    queue_redraw();
}
