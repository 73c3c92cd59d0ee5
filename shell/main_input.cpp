/*
 * Turns pointer, key and system events into moves, rolls and steps back. track_pointer tells drags
 * from taps and must see a press before board_pointer does, because it clears board_pressed, which
 * board_pointer then sets. Its drag state is read both here and by activate_control, so a drag
 * that ends on a button does not press it. board_input_open guards the board against whatever
 * covers it, and step_back closes those covers one at a time.
 */
#include "shell/main.h"

#include "club/club.h"
#include "club/support.h"
#include "online/android_update.h"
#include "online/online.h"
#include "platform/system/device.h"
#include "platform/scene/input_event.h"
#include "platform/scene/scene_clock.h"
#include "platform/scene/controls/panel.h"
#include "shell/sound.h"
#include "shell/startup_intro.h"

#include <cmath>

namespace {
double distance(QPointF a, QPointF b) { return std::hypot(a.x() - b.x(), a.y() - b.y()); }
}

void Main::input(InputEvent& event) { track_pointer(event); }

void Main::track_pointer(InputEvent& event)
{
    if (event.is_pointer_press() && event.button() == Qt::LeftButton) {
        pointer_down = true;
        board_pressed = false;
        // A new press lifts the block, so a quick tap right after a drag still counts.
        pointer_block_until = 0;
        pointer_origin = event.position();
        pointer_dragged = false;
    } else if (event.is_pointer_move() && pointer_down) {
        // Stays set once the limit is passed: moving back to the origin does not turn a drag into
        // a tap.
        if (distance(event.position(), pointer_origin) > DRAG_DISTANCE)
            pointer_dragged = true;
    } else if (event.is_pointer_release() && event.button() == Qt::LeftButton) {
        if (pointer_down && (pointer_dragged || distance(event.position(), pointer_origin) > DRAG_DISTANCE))
            pointer_block_until = SceneClock::current().msec() + DRAG_BLOCK_MSEC;
        pointer_down = false;
    }
}

void Main::unhandled_input(InputEvent& event)
{
    if (event.is_pointer())
        board_pointer(event);
    else if (event.is_key_press())
        board_key(event);
}

void Main::board_pointer(InputEvent& event)
{
    // A press begun before something covered the board is forgotten here, so its release cannot
    // choose a pawn.
    if (!board_input_open()) {
        board_pressed = false;
        return;
    }
    const QPointF at = event.position();
    const bool choosing = !busy && game.current == local_seat() && game.stage == QLatin1String("move");
    if (event.is_pointer_press() && event.button() == Qt::LeftButton) {
        board_pressed = true;
        board_press_origin = at;
        event.accept();
    } else if (event.is_pointer_release() && event.button() == Qt::LeftButton) {
        const bool tap = board_pressed && !pointer_dragged && distance(at, board_press_origin) <= DRAG_DISTANCE
            && SceneClock::current().msec() >= pointer_block_until;
        board_pressed = false;
        if (tap && choosing) {
            const int pawn = nearest_pawn(at);
            if (pawn >= 0)
                select_pawn(pawn);
        }
        event.accept();
    } else if (event.is_pointer_move() && choosing) {
        const int pawn = nearest_pawn(at);
        // The route changes when the pawn under the pointer does, not on each move; a negative
        // index means none is near.
        if (pawn != hovered_pawn) {
            hovered_pawn = pawn;
            if (pawn < 0)
                clear_route();
            else
                preview_route(pawn);
        }
    }
}

void Main::board_key(InputEvent& event)
{
    // Holding Space must not roll again and again, nor F11 flicker.
    if (event.is_echo())
        return;
    const int key = event.key();
    if (key == Qt::Key_F11) {
        Device& device = Device::current();
        device.set_full_screen(!device.is_full_screen());
        event.accept();
        return;
    }
    // Handled before the board check, so that Escape works while a modal or another screen is
    // open.
    if (key == Qt::Key_Escape) {
        request_back();
        event.accept();
        return;
    }
    if (modal_visible() || !board_input_open())
        return;
    if (key == Qt::Key_Space) {
        request_roll();
        event.accept();
    } else if (key >= Qt::Key_1 && key <= Qt::Key_4) {
        // Keys 1 to 4 become pawn indices 0 to 3.
        select_pawn(key - Qt::Key_1);
        event.accept();
    }
}

void Main::notification(int what)
{
    switch (what) {
    case NOTIFICATION_PAUSED:
        sound->set_app_paused(true);
        sound->set_music_active(false);
        break;
    case NOTIFICATION_RESUMED:
        sound->set_app_paused(false);
        android_update->foreground();
        break;
    case NOTIFICATION_CLOSE_REQUEST:
        step_back(true);
        break;
    case NOTIFICATION_GO_BACK_REQUEST:
        request_back();
        break;
    case NOTIFICATION_WINDOW_FOCUS_IN:
    case NOTIFICATION_WINDOW_FOCUS_OUT:
        // The friends' conversation polls only while the window has the focus.
        if (club)
            club->propagate_notification(what);
        break;
    default:
        break;
    }
}

bool Main::board_input_open() const
{
    if (android_update->visible_prompt())
        return false;
    if (startup_intro && startup_intro->active())
        return false;
    if (online->covers_board())
        return false;
    if (club->screen_visible() || support->visible())
        return false;
    return !modal_visible();
}

void Main::request_back() { step_back(false); }

// Undoes one layer per call and returns. Both kinds of request share the order and differ in the
// last step: with no club screen, closing the window quits, while going back opens the home
// screen.
void Main::step_back(bool window_closing)
{
    if (android_update->consume_back())
        return;
    if (startup_intro && startup_intro->active()) {
        startup_intro->dismiss();
        return;
    }
    // The chain stops at the first call that returns true, so the later ones are not asked.
    if (online->close_exit_confirmation() || online->close_coin_confirmation() || online->close_tools()
        || online->close_phone_verification() || online->close_messages())
        return;
    if (support->visible()) {
        support->close();
        return;
    }
    if (club->screen_visible()) {
        club->back();
        return;
    }
    if (help_shown()) {
        close_modal();
        return;
    }
    // Comes before the exit request below: during play the room screen lies over a running match,
    // so it is just closed.
    if (online->room_screen_visible() && online->enabled && online->room_phase() == QLatin1String("playing")) {
        online->close_screen();
        return;
    }
    if (online->enabled || club->practice_active) {
        online->request_exit();
        return;
    }
    if (online->room_screen_visible()) {
        online->close_screen();
        return;
    }
    // Help was dealt with above, so this is for the win panel.
    if (modal_visible()) {
        close_modal();
        return;
    }
    // The club's exit confirmation is the way out; until there is a club screen
    // to go back to, the window's close button has to be.
    if (window_closing && !club->screen_exists()) {
        Device::current().quit(0);
        return;
    }
    club->show_home();
}
