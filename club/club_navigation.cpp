/*
 * Moves the player between the club's pages, lays out the club's shell and holds the one question
 * that can wait for a yes or no. A page switch drops an open question and sets page and entry_step
 * before it renders, then asks for fresh data. The pending and refresh_in_flight flags steer this:
 * pending alone means a request that must finish first, while both together mean a background read
 * that leaves navigation open.
 */
#include "club/club.h"

#include "online/network.h"
#include "online/online.h"
#include "platform/scene/controls/button.h"
#include "platform/scene/controls/label.h"
#include "platform/scene/controls/panel.h"
#include "platform/scene/controls/scroll_container.h"
#include "platform/scene/controls/texture_rect.h"
#include "platform/scene/scene_clock.h"
#include "platform/scene/scene_tree.h"
#include "platform/system/device.h"
#include "shell/main.h"

#include <QGuiApplication>
#include <QWindow>
#include <algorithm>

namespace {

const QColor ERROR_NOTICE(0xff, 0xb3, 0xb6);

// Window pixels per design unit, vertically: what the keyboard's height is measured in.
double keyboard_scale(QSizeF visible)
{
    const QList<QWindow*> windows = QGuiApplication::topLevelWindows();
    if (windows.isEmpty() || visible.height() <= 0)
        return 1.0;
    // A window 1920 pixels high that shows 960 units gives 2. The floor of 0.1 keeps the division
    // in place_shell from blowing up.
    return std::max(0.1, windows.first()->height() / visible.height());
}

}

void Club::navigate(const QString& destination)
{
    if (pending && !refresh_in_flight)
        return;
    ++tab_serial;
    confirmation = nullptr;
    // Coming home from another page starts at the games step; choosing home while already there
    // keeps the current step.
    if (destination == QLatin1String("home") && page != QLatin1String("home"))
        entry_step = QStringLiteral("games");
    page = destination;
    scroll->set_scroll_vertical(0);
    render(true);
    // The page has changed by now, but a second request must not start beside the running read.
    if (refresh_in_flight)
        return;
    if (!account_ready)
        connect_account();
    else
        refresh_page();
}

void Club::show_home()
{
    if (!screen)
        return;
    if (host->modal)
        host->modal->hide();
    if (host->online->screen)
        host->online->screen->hide();
    screen->show();
    page = QStringLiteral("home");
    entry_step = QStringLiteral("games");
    confirmation = nullptr;
    render();
    if (account_ready && !pending)
        refresh_page();
}

void Club::layout_viewport(QSizeF viewport_size, double keyboard_pixels)
{
    if (!screen || !host)
        return;
    const QSizeF size = viewport_size.isEmpty() ? host->visible_size() : viewport_size;
    double keyboard = keyboard_pixels;
    // A negative height means the caller has no measurement, so the device is asked, and only on
    // Android.
    if (keyboard < 0)
        keyboard = Device::current().is_android() ? Device::current().keyboard_height() : 0.0;
    if (size == shell_viewport && keyboard == shell_keyboard)
        return;
    shell_viewport = size;
    shell_keyboard = keyboard;
    place_shell(size.width(), size.height(), keyboard);
}

void Club::place_shell(double width, double height, double keyboard)
{
    // Spare width is split evenly to centre the design; a narrower window gets an inset of 0, not
    // a negative one.
    const double inset_x = std::max(0.0, (width - Main::DESIGN_WIDTH) / 2);
    screen->set_rect(QRectF(0, 0, width, height));
    background->set_rect(QRectF(0, 0, width, height));
    if (story_loader)
        place_story_loading();
    header->set_position(inset_x + 14, 16);
    title->set_position(inset_x + 219, 22);
    header_subtitle->set_position(inset_x + 215, 65);
    header_icon->set_position(inset_x + 459, 30);
    wallet->set_position(inset_x + 25, 30);
    notice->set_position(inset_x + 28, 110);
    const double footer_top = height - 111;
    nav_panel->set_position(inset_x + 14, footer_top);
    for (int i = 0; i < navigation.size(); ++i)
        navigation.at(i)->set_position(inset_x + 22 + 100 * i, footer_top + 9);
    double bottom = footer_top - 12;
    // With height 960, a 600 pixel keyboard and scale 1.5, the keyboard covers 400 units, so
    // bottom drops from 837 to 548 and the scroll area is 400 high.
    if (keyboard > 0)
        bottom = std::min(bottom, height - keyboard / keyboard_scale(QSizeF(width, height)) - 12);
    scroll->set_rect(QRectF(inset_x + 22, 148, 496, std::max(96.0, bottom - 148)));
    friend_chat_layout();
}

// Undoes the innermost thing first: chat, open question, entry step, then page. On the home page
// with nothing left to undo it asks before leaving.
void Club::back()
{
    if (friend_chat_open()) {
        friend_chat_close();
        return;
    }
    if (pending && !refresh_in_flight)
        return;
    if (confirmation_open()) {
        cancel_confirmation();
        return;
    }
    const bool entry_page = page == QLatin1String("home") || page == QLatin1String("tables");
    if (entry_page && entry_step != QLatin1String("games") && !queue_blocked()) {
        entry_back();
        return;
    }
    if (page != QLatin1String("home")) {
        navigate(QStringLiteral("home"));
        return;
    }
    ask(QStringLiteral("از دورواک خارج می‌شوی؟ حساب و سکه‌ها روی سرور محفوظ می‌مانند."), [this] { exit_app(); });
}

QCoro::Task<> Club::exit_app()
{
    QPointer<Club> self(this);
    // A queue place is given up before quitting. If the cancel could not run or settle,
    // queue_blocked still holds and the app stays open.
    if (queue_blocked()) {
        co_await cancel_queue();
        // A cancel that came after the seat leaves the player in a room,
        // with the entry in play: stay for it.
        if (!self || queue_blocked() || !net->room().is_empty())
            co_return;
    }
    Device::current().quit(0);
}

void Club::ask(const QString& message, std::function<void()> action)
{
    if (pending)
        return;
    current_key = message;
    confirmation = std::move(action);
    // Raised just for this render, so drawing a new question can be told apart from any later
    // redraw.
    rendering_ask = true;
    render();
    rendering_ask = false;
}

void Club::confirm_action()
{
    if (pending || !confirmation)
        return;
    // The action is moved out and the member cleared before the call, so an action that asks a
    // further question does not have it wiped afterwards.
    const std::function<void()> action = std::move(confirmation);
    confirmation = nullptr;
    action();
}

void Club::cancel_confirmation()
{
    confirmation = nullptr;
    render();
}

void Club::say(const QString& message, bool error)
{
    if (!notice)
        return;
    const QColor colour = error ? ERROR_NOTICE : Main::MUTED;
    notice->set_text(message);
    notice->set_mark("material_font", colour);
    notice->set_color_override("font_color", host->theme_color(colour));
}

void Club::show_server_notice(const QString& message)
{
    server_notice = message;
    server_notice_until = SceneClock::current().msec() + NOTICE_HOLD_MSEC;
    say(message);
}
