/*
 * Sets up the online controller, runs its frame and refresh steps and answers a few questions
 * about the held room. setup works out the profile, connects Network's signals, builds the
 * controls, loads the settings and then turns processing on. Each frame updates the countdown and
 * the social controls and hands on parked chats, while state changes lead to a deferred refresh
 * that first drops pending actions that no longer apply.
 */
#include "online/online.h"

#include "art/die.h"
#include "online/network.h"
#include "platform/scene/controls/button.h"
#include "platform/scene/controls/control.h"
#include "platform/scene/controls/line_edit.h"
#include "platform/scene/scene_clock.h"
#include "platform/system/device.h"
#include "shell/main.h"

#include <algorithm>

const QList<QPair<QString, QString>> Online::EMOTES {
    { QStringLiteral("hello"), QStringLiteral("سلام 👋") },
    { QStringLiteral("nice"), QStringLiteral("چه حرکت خوبی! 👏") },
    { QStringLiteral("wow"), QStringLiteral("وای! 😮") },
    { QStringLiteral("lucky"), QStringLiteral("چه شانسی! 🍀") },
    { QStringLiteral("gg"), QStringLiteral("بازی خوبی بود 🤝") },
    { QStringLiteral("thanks"), QStringLiteral("مرسی 🌸") },
    { QStringLiteral("welcome"), QStringLiteral("خوش اومدی 🌷") },
    { QStringLiteral("ready"), QStringLiteral("آماده‌ای؟ 🎲") },
    { QStringLiteral("oops"), QStringLiteral("ای وای! 🙈") },
    { QStringLiteral("close"), QStringLiteral("خیلی نزدیک بود! ✨") },
    { QStringLiteral("cheer"), QStringLiteral("بزن بریم! 🔥") },
    { QStringLiteral("rematch"), QStringLiteral("یه دست دیگه؟ 🔄") },
};

const QString Online::TEAM_NOTICE = QStringLiteral("تیمی دوستانه؛ بدون ورودی، سکه یا امتیاز رتبه‌بندی");

namespace {
const QLatin1String PROFILE_ARGUMENT("--profile=");
const QLatin1String SERVER_ARGUMENT("--server=");
}

Online::Online()
{
    set_name(QStringLiteral("Online"));
    net = add_new<Network>();
}

void Online::setup(Main* main)
{
    host = main;
    QObject::connect(main->die_sprite, &Die::pending_wait, this, [this] { refresh_game_ui(); });
    const QStringList arguments = Device::current().user_arguments();
    // The last --profile= argument wins, and an empty one still counts as named, so the demo names
    // below do not replace it.
    for (const QString& argument : arguments) {
        if (argument.startsWith(PROFILE_ARGUMENT))
            identity = argument.mid(PROFILE_ARGUMENT.size());
    }
    // Two demo windows of one profile would share one session cookie and
    // replace each other's stream, so each side has its own unless named.
    const bool profile_named = std::any_of(arguments.cbegin(), arguments.cend(),
        [](const QString& argument) { return argument.startsWith(PROFILE_ARGUMENT); });
    if (!profile_named && arguments.contains(QStringLiteral("--demo-host")))
        identity = QStringLiteral("demo-host");
    else if (!profile_named && arguments.contains(QStringLiteral("--demo-guest")))
        identity = QStringLiteral("demo-guest");
    QObject::connect(net, &Network::room_changed, this, &Online::on_room);
    QObject::connect(net, &Network::state_changed, this, [this] {
        // A burst of state changes costs one refresh: the first books it and the rest return here.
        if (refresh_pending)
            return;
        refresh_pending = true;
        call_deferred([this] {
            refresh_pending = false;
            refresh();
        });
    });
    QObject::connect(net, &Network::issue, this, &Online::show_issue);
    build_screen();
    build_social_controls();
    build_tools();
    build_coin_confirmation();
    build_exit_confirmation();
    load_settings();
    // Runs after build_screen has made the field and after load_settings, so an address on the
    // command line wins over a loaded one.
    for (const QString& argument : arguments) {
        if (argument.startsWith(SERVER_ARGUMENT))
            server_field->set_text(argument.mid(SERVER_ARGUMENT.size()));
    }
    for (const QString& argument : arguments) {
        if (argument == QLatin1String("--online"))
            show_menu();
    }
    if (arguments.contains(QStringLiteral("--demo-host")) || arguments.contains(QStringLiteral("--demo-guest")))
        run_two_window_demo();
    // Comes after the build steps because process refreshes the controls they make.
    set_process(true);
}

void Online::process(double delta)
{
    Q_UNUSED(delta);
    update_countdown();
    refresh_social_controls();
    // Parked chats wait until the pointer is released and the motion deadline has passed. The slot
    // is emptied before the call, so receive_chats can park the snapshot again; emptying it
    // afterwards would wipe that out.
    if (!chat_pending_room.is_empty() && !pointer_held() && SceneClock::current().msec() >= chat_motion_until) {
        const RoomSnapshot waiting = chat_pending_room;
        chat_pending_room = RoomSnapshot();
        receive_chats(waiting);
    }
}

bool Online::covers_board() const
{
    return exit_confirmation_visible() || tools_visible() || coin_confirmation_visible() || chat_visible()
        || room_screen_visible() || phone_visible();
}

bool Online::team_game(const RoomSnapshot& room) { return !room.is_empty() && room.teams(); }

bool Online::team_game() const { return enabled && team_game(net->room()); }

QString Online::team_name(int seat) { return seat % 2 == 0 ? QStringLiteral("تیم الف") : QStringLiteral("تیم ب"); }

bool Online::practice_room() const { return !enabled || net->room().practice(); }

QString Online::room_phase() const { return net->room().phase(); }

// Before the screens are brought up to date, a pending roll or move whose
// session, room or turn moved on is dropped: the board never keeps showing
// what the server will not answer.
void Online::refresh()
{
    drop_invalid_pending();
    // Without the room screen there is no form or lobby to update, but an online game on the board
    // still needs its controls refreshed.
    if (!screen) {
        if (enabled)
            refresh_game_ui();
        return;
    }
    refresh_form();
    refresh_social_controls();
    if (enabled)
        refresh_game_ui();
    if (!net->room().is_empty())
        refresh_lobby();
}

void Online::drop_invalid_pending()
{
    if (pending_move && !pending_context_valid(*pending_move))
        stop_pending_move(true);
    // The context goes first and the die second, so whatever runs from cancel_roll already finds
    // no pending roll. A die that no longer awaits a result is left alone.
    if (pending_roll_context && !pending_context_valid(*pending_roll_context)) {
        pending_roll_context.reset();
        if (host && host->die_sprite->awaiting_result())
            host->die_sprite->cancel_roll();
    }
}
