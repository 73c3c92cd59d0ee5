/*
 * Plays the server's die and pawn events on the board, and redraws the turn controls, status line
 * and countdown around them. The two animation coroutines set animating, which makes usable()
 * refuse input, and compare visual_generation after their waits to see whether they still own the
 * board. When they do, they end in finish_animation(), which brings the pawns in line with the
 * game and passes on a snapshot that was queued meanwhile.
 */
#include "online/online.h"

#include "art/die.h"
#include "art/pawn.h"
#include "online/network.h"
#include "platform/scene/controls/button.h"
#include "platform/scene/controls/label.h"
#include "platform/scene/controls/panel.h"
#include "platform/scene/controls/texture_rect.h"
#include "platform/scene/scene_clock.h"
#include "platform/scene/tween.h"
#include "platform/scene/wait.h"
#include "shell/main.h"
#include "shell/rules/rules.h"

#include <algorithm>

namespace {
const QColor CAPTURE_SPARK(0xff, 0xe3, 0xad);
const QColor CARD_DIMMED = QColor::fromRgbF(0.88, 0.88, 0.88);
const QColor AVATAR_DIMMED = QColor::fromRgbF(0.62, 0.62, 0.62);
const QColor DIE_DIMMED = QColor::fromRgbF(0.8, 0.8, 0.8);
constexpr int STATUS_SIZE = 21;
}

// host->tweens holds a shared pointer, so a finished tween has to be taken out by hand.
void Online::forget_tween(const std::shared_ptr<Tween>& tween)
{
    if (host)
        host->tweens.removeAll(tween);
}

// Gives the face to a die that act() may already have set tumbling, or starts the roll here when
// nothing is waiting, as for another player's turn.
QCoro::Task<> Online::animate_server_die(int face)
{
    if (!host)
        co_return;
    pending_roll_context.reset();
    Die* die = host->die_sprite;
    // A tumble begun by act() has already played its sound, so only a roll that starts here plays
    // it.
    const bool own_tumble = die->awaiting_result();
    animating = true;
    const int generation = visual_generation;
    refresh();
    if (!host->reduced_motion && !own_tumble)
        host->play_sound("roll");
    QPointer<Online> self(this);
    const bool landed = co_await die->play_roll(std::clamp(face, 1, 6), host->reduced_motion);
    // A changed generation means this animation no longer owns the board, so it returns without
    // touching animating or the queue.
    if (!self || !host || visual_generation != generation)
        co_return;
    // A roll stopped under the animation still ends it: the board must not
    // stay frozen, nor keep a waiting snapshot for a later animation.
    Q_UNUSED(landed);
    finish_animation();
}

// Either takes over the local preview of the same move or replays the walk from the position
// before it; snakes transport and captures then follow on both paths. The record and the event are
// held by value because they must outlast the waits.
QCoro::Task<> Online::animate_server_move(GameRecord before, RoomEvent event)
{
    if (!host)
        co_return;
    animating = true;
    const int generation = visual_generation;
    QPointer<Online> self(this);
    const int seat = event.seat();
    const int pawn = event.pawn();
    QPointer<Pawn> node = host->pawn_at(seat, pawn);
    if (!node || !before.has_pawn(seat, pawn)) {
        finish_animation();
        co_return;
    }
    const bool snakes = host->is_snakes();
    const bool reduced = host->reduced_motion;

    // Seat, pawn, start and end must all agree: a preview from 3 to 6 is not reused for an event
    // from 3 to 5, which is replayed instead.
    if (pending_move && pending_context_valid(*pending_move) && pending_move->seat == seat
        && pending_move->pawn == pawn && pending_move->from == event.from() && pending_move->to == event.to()) {
        // Keeps act() from putting the pawn back if its reply arrives while this walk is still
        // being shown.
        pending_move->authoritative = true;
        const int preview = pending_move->ticket;
        refresh();
        // The preview can be cancelled or replaced between frames, so its presence and ticket are
        // tested again each time round.
        while (self && visual_generation == generation && pending_move && pending_move->ticket == preview
            && !pending_move->complete)
            co_await Wait::next_frame();
        if (!self || !host || visual_generation != generation)
            co_return;
        if (!pending_move || pending_move->ticket != preview) {
            finish_animation();
            co_return;
        }
        // The pawn has already walked to its target, so the preview is dropped without restoring
        // the origin.
        stop_pending_move(false);
    } else {
        stop_pending_move(true);
        // host->game is swapped for the earlier record just long enough for sync_pawns() to set
        // the pieces at their starting places. It is put back before refresh() and before any
        // wait, so other code does not meet the old position.
        const GameRecord after = host->game;
        host->game = before;
        host->sync_pawns();
        host->game = after;
        refresh();
        if (!node) {
            finish_animation();
            co_return;
        }
        node->set_z_index(Main::MOVING_PAWN_DEPTH);
        QList<int> steps;
        // The snakes walk stops at the landing square and the transport below does the rest: from
        // 10, landed 14, to 4 walks 11 to 14 and is then carried to 4. With reduced motion the
        // pawn goes directly to 4 and the transport is skipped.
        if (snakes && !reduced) {
            for (int p = event.from() + 1; p <= event.landed(); ++p)
                steps << p;
        } else if (event.from() < 0 || reduced) {
            steps << event.to();
        } else {
            for (int p = event.from() + 1; p <= event.to(); ++p)
                steps << p;
        }
        // A start that is not below the end yields no steps; the final square is then used so that
        // the pawn still gets there.
        if (steps.isEmpty())
            steps << event.to();
        if (auto walk = pawn_path_tween(node, seat, pawn, steps)) {
            host->tweens << walk;
            co_await Wait::tween(walk);
            if (!self || !host || visual_generation != generation)
                co_return;
            forget_tween(walk);
        }
    }

    if (snakes && !reduced && event.landed() != event.to() && node) {
        co_await host->animate_snakes_transport(node, event.landed(), event.to());
        if (!self || !host || visual_generation != generation)
            co_return;
    }

    const QList<QPair<int, int>> captured = event.captured();
    if (!captured.isEmpty()) {
        host->play_sound("capture");
        if (node)
            host->emit_burst(host->board_screen_point(node->position()), CAPTURE_SPARK, 25);
        // Captured pawns go back one after another, since each tween is awaited before the next
        // starts. The pawn is looked up afresh each time because the board may have changed during
        // the wait.
        for (const auto& [victim_seat, victim] : captured) {
            Pawn* caught = host->pawn_at(victim_seat, victim);
            if (!caught)
                continue;
            auto back = caught->create_tween();
            back->tween_property(caught, "position", Rules::point(host->seat_color(victim_seat), Rules::YARD, victim),
                CAPTURE_SECONDS);
            host->tweens << back;
            co_await Wait::tween(back);
            if (!self || !host || visual_generation != generation)
                co_return;
            forget_tween(back);
        }
    } else {
        host->play_sound("land");
    }
    finish_animation();
}

// animating is cleared first because refresh() depends on it through usable(); otherwise the
// controls would stay blocked.
void Online::finish_animation()
{
    animating = false;
    if (!host)
        return;
    host->sync_pawns();
    refresh();
    if (queued_snapshot.is_empty())
        return;
    // The queue is emptied before on_room() runs, so a snapshot queued during that call is not
    // wiped. With revision 12 on show, a queued 12 of the same room is dropped and 13 goes on.
    const RoomSnapshot next = queued_snapshot;
    queued_snapshot = {};
    // Only a newer state of the shown room, or another room, may follow:
    // an older copy must never take the board back.
    if (next.room_id() == displayed.room_id() && next.revision() <= displayed.revision())
        return;
    on_room(next, false);
}

void Online::refresh_game_ui()
{
    if (!host || !enabled || net->room().is_empty())
        return;
    const RoomSnapshot& room = net->room();
    const GameRecord& game = host->game;
    Die* die = host->die_sprite;
    // The skin is changed only while the die is at rest, not in the middle of a roll.
    if (!die->running() && !die->awaiting_result() && !animating)
        host->sync_die_skin();

    const bool can_act = usable();
    const bool choosing = can_act && game.stage == QLatin1String("move");
    // Tells a die that has tumbled long enough, or is not updating at all, from one still visibly
    // tumbling; the two get different texts.
    const bool waiting_result = die->awaiting_result() && (die->pending_wait_emitted() || !die->is_updating());
    const QList<LegalMove> legal = choosing ? moves() : QList<LegalMove>();
    for (int k = 0; k < host->pawns.size(); ++k) {
        for (int n = 0; n < host->pawns[k].size(); ++n) {
            Pawn* pawn = host->pawns[k][n];
            // The stage comes from the board shown and the legal moves from the network room, so a
            // pawn becomes selectable only when both allow it.
            const bool movable = choosing && k == you && n < room.piece_count()
                && std::any_of(legal.begin(), legal.end(), [n](const LegalMove& m) { return m.pawn == n; });
            pawn->set_selectable(movable);
            pawn->set_animated(!host->reduced_motion);
        }
    }
    for (int k = 0; k < host->seat_panels.size(); ++k) {
        const bool on_turn = k == game.current;
        host->seat_panels[k]->set_modulate(on_turn ? QColor(Qt::white) : CARD_DIMMED);
        if (k < host->avatar_images.size())
            host->avatar_images[k]->set_modulate(on_turn ? QColor(Qt::white) : AVATAR_DIMMED);
    }

    const bool can_roll = can_act && game.stage == QLatin1String("roll");
    Button* roll = host->roll_button;
    roll->set_visible(!choosing);
    roll->set_disabled(!can_roll);
    // The first matching reason wins, so a lost connection hides the turn and dice texts.
    if (!net->connected())
        roll->set_tooltip(QStringLiteral("منتظر اتصال…"));
    else if (game.current != you)
        roll->set_tooltip(QStringLiteral("نوبت حریف"));
    else if (waiting_result)
        roll->set_tooltip(QStringLiteral("منتظر نتیجهٔ تاس…"));
    else if (animating || die->awaiting_result())
        roll->set_tooltip(QStringLiteral("تاس در حرکت…"));
    else
        roll->set_tooltip(QStringLiteral("تاس بریز"));
    die->set_modulate(animating || die->awaiting_result() || can_roll ? QColor(Qt::white) : DIE_DIMMED);

    // Until status_until has passed, the text already on the line is left in place, along with its
    // font size.
    if (SceneClock::current().msec() >= status_until) {
        host->status_label->set_font_size_override("font_size", STATUS_SIZE);
        host->set_status(status_text(choosing, waiting_result));
    }
    refresh_social_controls();
}

// The tests run from the most to the least pressing, and the first match is the answer.
QString Online::status_text(bool choosing, bool waiting_result) const
{
    const RoomSnapshot& room = net->room();
    const GameRecord& game = host->game;
    const bool tumbling = host->die_sprite->awaiting_result();
    if (!net->connected())
        return net->state_text();
    if (room.paused())
        return QStringLiteral("منتظر برگشت رفیقت…");
    if (room.phase() == QLatin1String("lobby"))
        return QStringLiteral("در اتاق آماده شو");
    if (choosing)
        return QStringLiteral("تاس %1؛ کدام مهره؟").arg(Main::fa(game.die));
    // The team text is for a board at rest; while a die or pawn moves, the later texts apply to
    // team games too.
    if (team_game(room) && !animating && !tumbling && room.phase() == QLatin1String("playing")) {
        if (game.current == you)
            return QStringLiteral("نوبت تو · ") + team_name(you);
        return QStringLiteral("نوبت ") + room.seat(game.current).name() + QStringLiteral(" · ") + team_name(game.current);
    }
    // Must come before the tumbling test: waiting_result is true only while the die awaits its
    // result, so the next line would otherwise always win.
    if (waiting_result)
        return QStringLiteral("منتظر نتیجهٔ تاس…");
    if (tumbling)
        return QStringLiteral("تاس می‌چرخد…");
    if (animating)
        return QStringLiteral("مهره در حرکت است…");
    if (game.current == you)
        return QStringLiteral("نوبت توئه؛ تاس رو بزن");
    return QStringLiteral("چشم به حرکت رفیقت!");
}

void Online::update_countdown()
{
    if (!host)
        return;
    const RoomSnapshot& room = net->room();
    if (!enabled || room.is_empty()) {
        host->update_seat_countdown(0, false);
        return;
    }
    // A paused room reports its remaining time directly, while a running one is measured against
    // the server's clock: a deadline of 50000 at server time 42000 leaves 8000 ms, passed on as 8
    // seconds.
    const double remaining = room.paused() ? double(room.remaining_ms()) : double(room.deadline()) - net->server_now();
    host->update_seat_countdown(remaining / 1000.0, room.phase() == QLatin1String("playing"), room.paused(),
        room.turn_duration_ms() / 1000.0);
}
