/*
 * Asks the player to confirm leaving, carries the exit out, and builds the side panel of table
 * tools. request_exit hides whatever shared the modal layer and remembers it, then confirm_exit or
 * close_exit_confirmation ends the dialog. A practice hand is ended locally, while a held room
 * needs a "leave" reply from the server or the loss of the room. The flags exit_pending and
 * sending keep these paths from overlapping, so both must be cleared before the dialog can be
 * closed and used again. show_issue puts messages in the status places and holds them there for a
 * while.
 */
#include "online/online.h"

#include "art/die.h"
#include "club/club.h"
#include "club/support.h"
#include "online/network.h"
#include "platform/scene/controls/button.h"
#include "platform/scene/controls/color_rect.h"
#include "platform/scene/controls/label.h"
#include "platform/scene/controls/panel.h"
#include "platform/scene/scene_clock.h"
#include "platform/scene/tween.h"
#include "shell/main.h"

#include <algorithm>

namespace {
const QString WAIT_FOR_REQUEST = QStringLiteral("منتظر پایان درخواست بمان؛ سپس دوباره خروج را بزن.");
const QString REGISTERING = QStringLiteral("در حال ثبت خروج روی سرور…");
const QString NOT_CONFIRMED = QStringLiteral("خروج تأیید نشد؛ دوباره تلاش کن یا در بازی بمان.");
const QString KEEP_PLAYING = QStringLiteral("ادامهٔ بازی");
const QString STAY_IN_ROOM = QStringLiteral("ماندن در اتاق");
const QString PRACTICE_ENDS = QStringLiteral("این دست تمرینی پایان می‌یابد. سکه و رتبهٔ تو تغییری نمی‌کند.");
const QString PLAYING_COINS = QStringLiteral(
    "خروج از بازیِ شروع‌شده، باخت محسوب می‌شود و ورودی سکه برنمی‌گردد. نتیجه و سکه‌ها را سرور محاسبه می‌کند.");
const QString PLAYING_FRIENDLY = QStringLiteral("با خروج، این دست نیمه‌تمام برای همه پایان می‌یابد.");
const QString LOBBY_COINS = QStringLiteral("از اتاق خارج می‌شوی. ورودی رزروشده را سرور به حسابت برمی‌گرداند.");
const QString LOBBY_FRIENDLY = QStringLiteral("از اتاق خارج می‌شوی؛ هم‌بازی‌ها می‌توانند بازیکن تازه دعوت کنند.");
const QString BACK_HOME = QStringLiteral("به صفحهٔ اصلی برمی‌گردی. نتیجه و موجودی ثبت‌شدهٔ تو حفظ می‌شود.");
constexpr double EXIT_WIDTH = 460;
constexpr double EXIT_HEIGHT = 318;
// Tool rows repeat every 58 + 12 = 70 units from 104, so row 7 starts at 594 and ends at 652. The
// hint below the eight rows starts at 104 + 8 * 70 + 8 = 672.
constexpr double ROW_HEIGHT = 58;
constexpr double ROW_GAP = 12;
constexpr double ROWS_TOP = 104;
}

// Null until build_exit_confirmation has run, so asking early gives false.
bool Online::exit_confirmation_visible() const { return exit_confirmation && exit_confirmation->is_visible(); }

bool Online::tools_visible() const { return tools_layer && tools_layer->is_visible(); }

void Online::build_exit_confirmation()
{
    exit_confirmation = new Control;
    exit_confirmation->set_name(QStringLiteral("ExitConfirmation"));
    exit_confirmation->set_z_index(EXIT_DEPTH);
    // The root lets the pointer through, and the shade and panel below it stop it. While the
    // dialog is up, presses outside the buttons therefore do not reach the table.
    exit_confirmation->set_pointer_mode(Control::PointerMode::Ignore);
    exit_confirmation->hide();
    host->add_child(exit_confirmation);

    auto* shade = new ColorRect(QColor::fromRgbF(0.02, 0.03, 0.03, 0.82));
    // layout_exit_confirmation finds the shade by this name to resize it, so the two strings must
    // match.
    shade->set_name(QStringLiteral("Shade"));
    shade->set_mark("material_shade", true);
    shade->set_pointer_mode(Control::PointerMode::Stop);
    exit_confirmation->add_child(shade);

    exit_panel = host->panel_at(QRectF(0, 0, EXIT_WIDTH, EXIT_HEIGHT), exit_confirmation);
    exit_panel->set_name(QStringLiteral("ExitPanel"));
    exit_panel->set_pointer_mode(Control::PointerMode::Stop);
    exit_title = host->label_at(QStringLiteral("از بازی خارج می‌شوی؟"), QRectF(24, 26, EXIT_WIDTH - 48, 44), 26,
        Main::GOLD, true, TextSpec::Align::Center, exit_panel);
    exit_caption = host->label_at(QString(), QRectF(30, 84, EXIT_WIDTH - 60, 120), 17, Main::INK, false,
        TextSpec::Align::Center, exit_panel);
    exit_caption->set_wrap(TextSpec::Wrap::Word);
    const double button_y = EXIT_HEIGHT - 92;
    // Two equal buttons share what is left after side margins of 30 and a gap of 16: (460 - 60 -
    // 16) / 2 = 192. The second starts at 30 + 192 + 16 = 238 and ends at 430, again 30 from the
    // edge.
    const double button_w = (EXIT_WIDTH - 30 * 2 - 16) / 2;
    exit_confirm_button = host->button_at(QStringLiteral("خروج از بازی"), QRectF(30, button_y, button_w, 60),
        [this] { confirm_exit(); }, false, exit_panel);
    exit_cancel_button = host->button_at(KEEP_PLAYING, QRectF(30 + button_w + 16, button_y, button_w, 60),
        [this] { close_exit_confirmation(); }, true, exit_panel);
    host->confirmation_surface(exit_panel);
    layout_exit_confirmation();
}

// Stretches the root and shade over the visible area and centres the panel, which was created at
// the origin. In a view of 540 by 960 the panel lands at (40, 321). It does nothing before the
// dialog is built, so it can be called early.
void Online::layout_exit_confirmation()
{
    if (!exit_confirmation || !host)
        return;
    const QSizeF v = host->visible_size();
    exit_confirmation->set_rect(QRectF(QPointF(), v));
    if (auto* shade = exit_confirmation->find_child_of<ColorRect>(QStringLiteral("Shade"), false))
        shade->set_rect(QRectF(QPointF(), v));
    exit_panel->set_position((v.width() - EXIT_WIDTH) / 2, (v.height() - EXIT_HEIGHT) / 2);
}

// An empty room means a practice hand, because request_exit opens the dialog with no room only
// while practice is active. An "economy" object in the room's JSON selects the coin wording, and a
// phase other than playing or lobby gets the plain return-home text.
QString Online::exit_caption_text() const
{
    const RoomSnapshot& room = net->room();
    if (room.is_empty())
        return PRACTICE_ENDS;
    const bool coins = room.json().value(QStringLiteral("economy")).isObject();
    if (room.phase() == QLatin1String("playing"))
        return coins ? PLAYING_COINS : PLAYING_FRIENDLY;
    if (room.phase() == QLatin1String("lobby"))
        return coins ? LOBBY_COINS : LOBBY_FRIENDLY;
    return BACK_HOME;
}

void Online::request_exit()
{
    // Refusing a second request while the dialog is up also protects the saved panel state.
    // Another pass would record the modal as visible because of this dialog, and cancelling would
    // then leave it showing.
    if (!host || exit_pending || exit_confirmation_visible())
        return;
    if (sending) {
        show_issue(WAIT_FOR_REQUEST);
        return;
    }
    const bool room_held = !net->room().is_empty();
    // With neither a room nor a practice hand there is nothing to lose, so the screen closes
    // without a question.
    if (!room_held && !host->club->practice_active) {
        close_screen();
        return;
    }
    close_tools();
    close_messages();
    // Visibility is recorded before anything is hidden, so that close_exit_confirmation can put
    // the modal, help and win panels back as they were.
    exit_saved_modal = host->modal->is_visible();
    // Panels not made yet show nothing to hide, and are not made for it.
    const bool panels = host->modal_panels_made();
    exit_saved_help = panels && host->help_panel()->is_visible();
    exit_saved_win = panels && host->win_panel()->is_visible();
    if (panels) {
        host->help_panel()->hide();
        host->win_panel()->hide();
    }
    host->modal->show();
    exit_caption->set_text(exit_caption_text());
    // A practice hand has no phase to read but counts as playing, so its cancel button offers to
    // keep playing. A room in the lobby or results phase offers to stay in the room.
    const bool playing = !room_held || net->room().phase() == QLatin1String("playing");
    exit_cancel_button->set_text(playing ? KEEP_PLAYING : STAY_IN_ROOM);
    // An earlier successful exit leaves both buttons disabled, so they are enabled again on each
    // opening.
    exit_confirm_button->set_disabled(false);
    exit_cancel_button->set_disabled(false);
    layout_exit_confirmation();
    exit_confirmation->show();
    // Focus starts on the cancel button, so a key press made by habit keeps the player in the
    // game.
    exit_cancel_button->grab_focus();
    refresh_social_controls();
}

// Returns true if the dialog was up, even when it stays up. While an exit is pending it refuses to
// close but still reports true, so a caller can tell that the dialog took the request.
bool Online::close_exit_confirmation()
{
    if (!exit_confirmation_visible())
        return false;
    if (exit_pending)
        return true;
    exit_confirmation->hide();
    if (host) {
        host->modal->set_visible(exit_saved_modal);
        if (host->modal_panels_made()) {
            host->help_panel()->set_visible(exit_saved_help);
            host->win_panel()->set_visible(exit_saved_win);
        }
    }
    refresh_social_controls();
    return true;
}

QCoro::Task<> Online::confirm_exit()
{
    if (!host || exit_pending || !exit_confirmation_visible() || sending)
        co_return;
    // Set before any further work so that a second press, a cancel or a new request_exit is turned
    // away until this attempt ends.
    exit_pending = true;
    exit_confirm_button->set_disabled(true);
    exit_cancel_button->set_disabled(true);
    if (net->room().is_empty()) {
        host->epoch.bump();
        // The list is copied and cleared first, so the loop walks its own copy and is not
        // disturbed if killing a tween touches host->tweens.
        const auto running = host->tweens;
        host->tweens.clear();
        for (const auto& tween : running) {
            if (tween && tween->is_valid())
                tween->kill();
        }
        host->die_sprite->cancel_roll();
        host->busy = false;
        host->club->practice_active = false;
        // Must be cleared before closing, since close_exit_confirmation leaves the dialog open
        // while an exit is pending.
        exit_pending = false;
        close_exit_confirmation();
        host->club->show_home();
        co_return;
    }
    // Marks a request in flight before refresh, which disables the lobby buttons that depend on
    // it. It also holds back reconnect until the reply arrives.
    sending = true;
    exit_caption->set_text(REGISTERING);
    refresh();
    QPointer<Online> self(this);
    const ApiReply reply = co_await net->action(QStringLiteral("leave"));
    // The object or its host may be gone by the time the reply arrives, so members are not touched
    // until both are checked.
    if (!self || !host)
        co_return;
    sending = false;
    exit_pending = false;
    // A failed reply still counts as an exit if the room has become empty meanwhile. Otherwise the
    // dialog stays open with the error above the retry text, and both buttons work again.
    if (reply.ok || net->room().is_empty()) {
        close_exit_confirmation();
        host->club->show_home();
    } else {
        exit_caption->set_text(reply.error + QLatin1Char('\n') + NOT_CONFIRMED);
        exit_confirm_button->set_disabled(false);
        exit_cancel_button->set_disabled(false);
    }
    refresh();
}

void Online::reconnect()
{
    if (!sending)
        net->reconnect();
}

void Online::show_issue(const QString& message)
{
    if (!host)
        return;
    set_form_status(message);
    if (lobby_status)
        lobby_status->set_text(message);
    host->status_label->set_font_size_override("font_size", message.size() > 48 ? 15 : 19);
    host->set_status(message);
    // Until this time passes, refresh_lobby leaves its status label alone, so the next refresh
    // does not wipe the message.
    status_until = SceneClock::current().msec() + ISSUE_HOLD_MSEC;
}

void Online::announce_admin_cancel(const QString& message)
{
    show_issue(message);
    if (host)
        host->club->show_server_notice(message);
}

void Online::build_tools()
{
    tools_layer = new Control;
    tools_layer->set_name(QStringLiteral("TableTools"));
    tools_layer->set_z_index(TOOLS_DEPTH);
    tools_layer->set_pointer_mode(Control::PointerMode::Ignore);
    tools_layer->hide();
    host->add_child(tools_layer);

    // The shade is a button so that a release on it closes the panel.
    auto* shade = new Button;
    shade->set_name(QStringLiteral("Shade"));
    auto dark = host->style(QColor::fromRgbF(0.02, 0.03, 0.03, 0.7), Qt::transparent, 0);
    // All five states share one style, so the shade does not change its look when hovered or
    // pressed.
    for (const QString state : { "normal", "hover", "pressed", "disabled", "focus" })
        shade->set_style_override(state, dark);
    shade->set_focus_mode(Control::FocusMode::None);
    QObject::connect(shade, &Button::pressed, this, [this] { close_tools(); });
    tools_layer->add_child(shade);

    const QSizeF v = host->visible_size();
    tools_panel = host->panel_at(QRectF(v.width() - TOOLS_WIDTH, 0, TOOLS_WIDTH, v.height()), tools_layer);
    tools_panel->set_name(QStringLiteral("ToolsPanel"));
    tools_panel->set_pointer_mode(Control::PointerMode::Stop);
    host->label_at(QStringLiteral("ابزارهای میز"), QRectF(90, 28, TOOLS_WIDTH - 120, 44), 25, Main::GOLD, true,
        TextSpec::Align::Right, tools_panel);
    tools_close_button = host->icon_button(QStringLiteral("close"), QStringLiteral("بستن ابزارها"),
        QRectF(24, 26, 50, 50), [this] { close_tools(); }, tools_panel);

    // The order matters: rows 0 to 4 are picked out by index below, and the flag for index 7 marks
    // the exit row. A row inserted above them shifts those indexes. The two empty titles are
    // filled in by refresh_tools_rows, and the three setting rows leave the panel open so their
    // new state can be seen.
    const QList<std::pair<QString, std::function<void()>>> rows {
        { QStringLiteral("اتاق و هم‌بازی‌ها"), [this] {
             close_tools();
             if (enabled && !net->room().is_empty())
                 show_menu();
             else if (host)
                 host->club->show_home();
         } },
        { QStringLiteral("پیشنهاد حرکت"), [this] {
             close_tools();
             ask_coach();
         } },
        { QString(), [this] {
             host->toggle_sound();
             refresh_tools_rows();
         } },
        { QString(), [this] {
             host->toggle_music();
             refresh_tools_rows();
         } },
        { QStringLiteral("کاهش حرکت‌ها"), [this] {
             host->toggle_motion();
             refresh_tools_rows();
         } },
        { QStringLiteral("راهنمای بازی"), [this] {
             close_tools();
             host->show_help();
         } },
        { QStringLiteral("پشتیبانی و گزارش بازیکن"), [this] {
             close_tools();
             const RoomSnapshot room = net->room();
             if (!room.is_empty() && net->account().capabilities().moderation_reports())
                 host->support->show_report_players(room);
             else
                 host->support->show_panel();
         } },
        { QStringLiteral("خروج از میز"), [this] { request_exit(); } },
    };
    for (int i = 0; i < rows.size(); ++i) {
        Button* row = host->button_at(rows[i].first, QRectF(28, ROWS_TOP + i * (ROW_HEIGHT + ROW_GAP), TOOLS_WIDTH - 56, ROW_HEIGHT),
            rows[i].second, i == 7, tools_panel);
        tools_rows << row;
    }
    room_tools_button = tools_rows[0];
    coach_button = tools_rows[1];
    sound_tools_button = tools_rows[2];
    music_tools_button = tools_rows[3];
    motion_tools_button = tools_rows[4];
    motion_tools_button->set_toggle_mode(true);
    host->label_at(QStringLiteral("مهره‌ها و تاس را روی میز لمس کن"),
        QRectF(28, ROWS_TOP + 8 * (ROW_HEIGHT + ROW_GAP) + 8, TOOLS_WIDTH - 56, 32), 15, Main::MUTED, false,
        TextSpec::Align::Center, tools_panel);
    refresh_tools_rows();
}

void Online::refresh_tools_rows()
{
    if (!host || tools_rows.isEmpty())
        return;
    const bool sound_on = host->sound_enabled();
    const bool music_on = host->music_enabled();
    sound_tools_button->set_text(sound_on ? QStringLiteral("صدای بازی: روشن") : QStringLiteral("صدای بازی: خاموش"));
    music_tools_button->set_text(music_on ? QStringLiteral("موسیقی: روشن") : QStringLiteral("موسیقی: خاموش"));
    // Set without a signal, so that matching the button to the setting is not taken for a press
    // that would toggle it again.
    motion_tools_button->set_pressed_no_signal(host->reduced_motion);
}

void Online::open_tools()
{
    if (!host || exit_confirmation_visible())
        return;
    const bool room_shown = enabled && !net->room().is_empty();
    // The tools need a table behind them: a room while online play is enabled, or an active
    // practice hand.
    if (!room_shown && !host->club->practice_active)
        return;
    close_messages();
    // Sound, music and motion may have changed while the panel was closed, so the rows are brought
    // up to date before it shows.
    refresh_tools_rows();
    tools_layer->show();
    tools_close_button->grab_focus();
}

bool Online::close_tools()
{
    if (!tools_visible())
        return false;
    tools_layer->hide();
    return true;
}
