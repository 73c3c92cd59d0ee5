/*
 * Sends the local player's actions to the server and previews a pawn's walk before the server has
 * confirmed it. act() checks the action, raises the sending flag, starts a waiting die or a
 * preview walk, then suspends until the network replies. The preview lives in pending_move and its
 * tween; it is either taken over by the server's own animation or undone. It carries a ticket, a
 * connection generation and a room id, so a late callback can tell that it belongs to an earlier
 * action.
 */
#include "online/online.h"

#include "art/die.h"
#include "art/pawn.h"
#include "club/club.h"
#include "online/android_update.h"
#include "online/network.h"
#include "platform/scene/tween.h"
#include "shell/main.h"

#include <algorithm>
#include <cmath>

// Because this is false while sending is set, act() has to ask it before raising that flag, or it
// would refuse its own roll or move. Phase, pause and turn are read from the network room, not
// from the board being shown.
bool Online::usable() const
{
    if (!enabled || !host)
        return false;
    if (chat_visible() || tools_visible() || coin_confirmation_visible() || exit_confirmation_visible())
        return false;
    if (sending || animating)
        return false;
    if (!net->connected() || net->replaced())
        return false;
    const RoomSnapshot& room = net->room();
    if (room.is_empty() || room.phase() != QLatin1String("playing") || room.paused())
        return false;
    return room.current() == you;
}

// Does not check whose turn it is; act() and refresh_game_ui() ask usable() before they rely on
// the list.
QList<LegalMove> Online::moves() const { return enabled ? net->room().legal() : QList<LegalMove>(); }

// Generation and room id must both match what was recorded, so a context from an earlier
// connection or another room is stale even if the turn number happens to agree.
bool Online::pending_context_valid(const PendingContext& context) const
{
    return net->connected() && !net->replaced() && context.generation == net->generation()
        && !net->room().is_empty() && context.roomId == net->room().room_id();
}

// Only rolls and moves go through usable(); kinds such as ready and leave are sent outside a turn
// and are held back just by sending and host. The arguments are taken by value because the
// coroutine still needs them after it suspends.
QCoro::Task<> Online::act(QString kind, QJsonObject extra)
{
    if (sending || !host)
        co_return;
    const bool roll = kind == QLatin1String("roll");
    const bool move = kind == QLatin1String("move");
    if ((roll || move) && !usable())
        co_return;
    // A missing or non-numeric pawn reads as -1 rather than 0, so it is not mistaken for the first
    // pawn.
    const int pawn = extra.value(QStringLiteral("pawn")).toInt(-1);
    if (move) {
        const QList<LegalMove> legal = moves();
        if (std::none_of(legal.begin(), legal.end(), [pawn](const LegalMove& m) { return m.pawn == pawn; }))
            co_return;
    }
    // Ticket, generation and room id are copied before the wait, since the room held by net can
    // change while this coroutine is suspended.
    const int ticket = ++cue_action_epoch;
    const int generation = net->generation();
    const QString room_id = net->room().room_id();
    // Raised before refresh() so the controls are redrawn as unusable, and so a second act()
    // returns at once during the wait.
    sending = true;
    refresh();

    if (roll) {
        PendingRoll context;
        context.generation = generation;
        context.roomId = room_id;
        context.turn = net->room().turn();
        context.ticket = ticket;
        context.originEvent = net->room().last_event_id();
        pending_roll_context = context;
        // The die starts to tumble before its face is known. animate_server_die() supplies the
        // face later, or the code after the reply cancels the roll.
        host->die_sprite->begin_pending_roll(host->reduced_motion);
        if (!host->reduced_motion)
            host->play_sound("roll");
        refresh_game_ui();
    } else if (move && net->room().game_kind() != QLatin1String("snakes")) {
        // Snakes gets no preview: its landing square can differ from its final square, so the walk
        // is left to animate_server_move().
        begin_pending_move(pawn);
    }

    // The object may be destroyed during the wait, so members are touched afterwards only once
    // self has been tested.
    QPointer<Online> self(this);
    std::function<bool()> acknowledged;
    if (roll)
        acknowledged = [self, ticket] { return self && self->acknowledged_roll == ticket; };
    const ApiReply reply = co_await net->action(kind, extra, acknowledged);
    if (!self || !host)
        co_return;
    // A changed epoch means the flag and the visuals no longer belong to this action, so it leaves
    // them alone.
    if (ticket != cue_action_epoch)
        co_return;
    // The reply belongs to another connection or room: the visuals are undone and the flag is
    // freed, but its error is not shown.
    if (net->generation() != generation || net->room().room_id() != room_id) {
        cancel_pending_visuals();
        sending = false;
        refresh();
        co_return;
    }
    if (roll && host->die_sprite->awaiting_result())
        host->die_sprite->cancel_roll();
    pending_roll_context.reset();
    // animate_server_move() marks the preview authoritative when the server's event matches it.
    // Without that mark the pawn goes back, even after a successful reply.
    if (pending_move && !pending_move->authoritative)
        stop_pending_move(true);
    sending = false;
    if (!reply.ok)
        show_issue(reply.error);
    refresh();
}

// Any earlier preview is undone first, so the origin recorded below is not a point in the middle
// of a walk.
void Online::begin_pending_move(int pawn)
{
    stop_pending_move(true);
    if (!host)
        return;
    const RoomSnapshot& room = net->room();
    if (room.game_kind() == QLatin1String("snakes"))
        return;
    const QList<LegalMove> legal = room.legal();
    const auto found = std::find_if(legal.begin(), legal.end(), [pawn](const LegalMove& m) { return m.pawn == pawn; });
    Pawn* node = host->pawn_at(you, pawn);
    if (found == legal.end() || !node)
        return;
    PendingMove record;
    record.generation = net->generation();
    record.roomId = room.room_id();
    record.turn = room.turn();
    record.seat = you;
    record.pawn = pawn;
    record.from = normalized_game(room).token(you, pawn, 0);
    record.to = found->to;
    record.origin = node->position();
    record.originHop = node->hop();
    record.originZ = node->z_index();
    // A pawn on a negative square, or reduced motion, goes straight to the target. Otherwise each
    // square is a step: from 3 to 6 gives 4, 5, 6.
    if (record.from < 0 || host->reduced_motion) {
        record.steps = { record.to };
    } else {
        for (int p = record.from + 1; p <= record.to; ++p)
            record.steps << p;
    }
    record.ticket = cue_action_epoch;
    pending_move = record;
    node->set_z_index(Main::MOVING_PAWN_DEPTH);
    host->clear_route();
    advance_pending_move(cue_action_epoch, 0);
}

void Online::advance_pending_move(int ticket, int index)
{
    if (!pending_move || pending_move->ticket != ticket)
        return;
    if (!pending_context_valid(*pending_move)) {
        stop_pending_move(true);
        return;
    }
    const QList<int> steps = pending_move->steps.mid(std::max(0, index));
    Pawn* node = host ? host->pawn_at(pending_move->seat, pending_move->pawn) : nullptr;
    // With nothing to walk, complete is set at once; animate_server_move() waits for that flag
    // frame by frame.
    if (steps.isEmpty() || !node) {
        pending_move->complete = true;
        return;
    }
    pending_move_cue = pawn_path_tween(node, pending_move->seat, pending_move->pawn, steps);
    QPointer<Online> self(this);
    // The end of the walk only marks the preview complete; the pawn stays at the target until the
    // server's event or the reply settles it.
    QObject::connect(pending_move_cue.get(), &Tween::finished, this, [self, ticket] {
        if (self && self->pending_move && self->pending_move->ticket == ticket)
            self->pending_move->complete = true;
    });
}

void Online::stop_pending_move(bool restore)
{
    // The tween is killed before the position is restored, otherwise it could go on moving the
    // pawn away from its origin.
    if (pending_move_cue && pending_move_cue->is_valid())
        pending_move_cue->kill();
    pending_move_cue.reset();
    if (!pending_move)
        return;
    if (restore && host) {
        if (Pawn* node = host->pawn_at(pending_move->seat, pending_move->pawn)) {
            node->set_position(pending_move->origin);
            node->set_hop(pending_move->originHop);
            node->set_z_index(pending_move->originZ);
        }
    }
    pending_move.reset();
}

// The preview survives a snapshot only if the same turn is still waiting for this move. A preview
// from 3 to 6 is kept while the pawn stands on 3 and 6 is still legal, but not once the snapshot
// has it on 6.
bool Online::keep_pending_move(const RoomSnapshot& snapshot) const
{
    if (!pending_move || !pending_context_valid(*pending_move))
        return false;
    if (snapshot.phase() != QLatin1String("playing") || snapshot.paused() || snapshot.turn() != pending_move->turn)
        return false;
    if (snapshot.current() != pending_move->seat || snapshot.stage() != QLatin1String("move"))
        return false;
    if (snapshot.seat(pending_move->seat).departed())
        return false;
    if (normalized_game(snapshot).token(pending_move->seat, pending_move->pawn, -2) != pending_move->from)
        return false;
    const QList<LegalMove> legal = snapshot.legal();
    const PendingMove& kept = *pending_move;
    return std::any_of(legal.begin(), legal.end(),
        [&kept](const LegalMove& m) { return m.pawn == kept.pawn && m.to == kept.to; });
}

void Online::cancel_pending_visuals()
{
    stop_pending_move(true);
    pending_roll_context.reset();
    if (host && host->die_sprite->awaiting_result())
        host->die_sprite->cancel_roll();
}

std::shared_ptr<Tween> Online::pawn_path_tween(Pawn* node, int seat, int pawn, const QList<int>& steps)
{
    if (!node || !host || steps.isEmpty())
        return {};
    QList<QPointF> points { node->position() };
    for (int step : steps)
        points << host->pawn_point(seat, step, pawn);
    const int count = int(steps.size());
    const bool reduced = host->reduced_motion;
    QPointer<Pawn> target(node);
    QPointer<Main> main(host);
    auto last_index = std::make_shared<int>(-1);
    const auto place = [target, main, points, count, reduced, last_index](const QVariant& value) {
        if (!target)
            return;
        const double p = value.toDouble();
        // The whole part of p picks the segment and the fraction the place within it. With three
        // steps, p = 1.5 is halfway from points[1] to points[2] at the full hop of 18; p = 3
        // clamps to index 2 with f = 1 and so ends exactly on points[3].
        const int index = std::clamp(int(std::floor(p)), 0, count - 1);
        const double f = std::clamp(p - index, 0.0, 1.0);
        target->set_position(points[index] + (points[index + 1] - points[index]) * f);
        target->set_hop(reduced ? 0.0 : 18 * std::sin(M_PI * f));
        // Sounds once per segment, and not on a frame that jumps straight to the end.
        if (index != *last_index && p < count) {
            *last_index = index;
            if (main)
                main->play_sound("step");
        }
    };
    auto tween = node->create_tween();
    tween->tween_method(node, place, 0.0, double(count), reduced ? REDUCED_WALK_SECONDS : STEP_SECONDS * count)
        .set_trans(reduced ? Tween::Transition::Sine : Tween::Transition::Linear)
        .set_ease(Tween::EaseType::InOut);
    return tween;
}

QCoro::Task<> Online::ready_or_continue()
{
    const RoomSnapshot room = net->room();
    if (room.is_empty() || !host)
        co_return;
    const QString phase = room.phase();
    if (phase == QLatin1String("playing")) {
        close_screen();
        co_return;
    }
    if (phase == QLatin1String("results") && room.bot_match()) {
        if (sending || !host->android_update->allow_new_game())
            co_return;
        const RoomSnapshot copy = room;
        QPointer<Online> self(this);
        co_await act(QStringLiteral("leave"));
        // The next table is opened only if leaving really emptied the room; the copy keeps the old
        // room's data for it.
        if (self && self->host && self->net->room().is_empty())
            self->host->club->next_bot_table(copy);
        co_return;
    }
    // In the lobby, ready is sent without asking android_update; in the remaining phases
    // allow_new_game() must agree.
    if (phase == QLatin1String("lobby") || host->android_update->allow_new_game())
        co_await act(QStringLiteral("ready"));
}

void Online::leave() { request_exit(); }
