/*
 * Turns each room snapshot from the server into what the board, die and room screen show. A
 * snapshot first updates the account profile, then either ends the room, opens a new one, waits
 * behind a running animation, or replaces the displayed state. The old state is read before it is
 * overwritten, because the difference between the two decides whether one move or roll is animated
 * or the board is simply settled. The displayed snapshot, the animating flag, the queued snapshot
 * and the pending roll and move are shared by all these steps.
 */
#include "online/online.h"

#include "art/collection_art.h"
#include "art/die.h"
#include "art/pawn.h"
#include "online/network.h"
#include "platform/scene/controls/label.h"
#include "platform/scene/tween.h"
#include "shell/main.h"

#include <QJsonArray>

namespace {
const QColor RESULTS_SPARK(0xff, 0xe5, 0xa4);
const QString SUPPORT_CLOSED_REFUND = QStringLiteral("این دست توسط پشتیبانی بسته شد؛ ورودی رزروشده بازگردانده شد.");
const QString SUPPORT_CLOSED = QStringLiteral("این دست توسط پشتیبانی بسته شد؛ برنده‌ای ثبت نشد.");
const QString INACTIVE = QStringLiteral("سه نوبت پیاپی در مهلت ۱۵ ثانیه تاس نریختی؛ فقط از این دست کنار گذاشته شدی.");
const QString LEFT_TABLE = QStringLiteral("از میز خارج شدی؛ یک اتاق تازه بساز.");
const QString EMPTY_SEAT = QStringLiteral("جای خالی");
const QString OWN_SEAT = QStringLiteral(" · تو");

}

// Kind and winner are taken from the snapshot itself and overwrite any keys of the same name
// inside the nested game object, so the parsed record agrees with the room around it.
GameRecord Online::normalized_game(const RoomSnapshot& snapshot)
{
    QJsonObject game = snapshot.game();
    game.insert(QStringLiteral("gameKind"), snapshot.game_kind());
    game.insert(QStringLiteral("winner"), snapshot.winner());
    return GameRecord::from_json(game);
}

void Online::patch_profile(const RoomSnapshot& snapshot)
{
    AccountRecord& account = net->account();
    if (!account.has_profile())
        return;
    QJsonObject profile = account.profile();
    const QJsonObject chat = snapshot.chat_account();
    if (snapshot.json().value(QStringLiteral("chatAccount")).isObject()) {
        // The balance already in the profile is the fallback: with 120 coins stored and no usable
        // number in chatAccount, the profile keeps 120 instead of dropping to 0.
        const qint64 own = RoomSnapshot::whole_number(profile.value(QStringLiteral("coins")), 0);
        profile.insert(QStringLiteral("coins"), RoomSnapshot::whole_number(chat.value(QStringLiteral("coins")), own));
        if (profile.value(QStringLiteral("phoneVerification")).isObject()) {
            QJsonObject verification = profile.value(QStringLiteral("phoneVerification")).toObject();
            // Verification only moves from false to true here. A chat account that lacks the flag
            // or says false does not undo a true already in the profile.
            const bool verified = chat.value(QStringLiteral("verified")) == QJsonValue(true)
                || verification.value(QStringLiteral("verified")) == QJsonValue(true);
            verification.insert(QStringLiteral("verified"), verified);
            profile.insert(QStringLiteral("phoneVerification"), verification);
        }
    }
    if (snapshot.json().value(QStringLiteral("moderation")).isObject())
        profile.insert(QStringLiteral("moderation"), snapshot.moderation());
    // The edits above were made on a copy of the profile, so nothing reaches the account until
    // this insert.
    account.json().insert(QStringLiteral("profile"), profile);
}

void Online::on_room(const RoomSnapshot& snapshot, bool replay)
{
    if (!host)
        return;
    // Network hands on only what it accepted; the queued copy comes back
    // here too, so a room that would not pass acceptance changes nothing.
    if (!snapshot.is_empty() && !Network::compatible_room(snapshot.json()))
        return;
    // Runs before the returns below, so coins and moderation are current even when the snapshot
    // ends the room or has to wait for an animation.
    patch_profile(snapshot);
    if (snapshot.is_empty() || snapshot.phase() == QLatin1String("expired")) {
        end_room_on_board(snapshot);
        return;
    }
    // Must be worked out before displayed is replaced further down, or the room ids would always
    // match.
    const bool first = !enabled || snapshot.room_id() != displayed.room_id();
    if (first)
        begin_room(snapshot);

    receive_emotes(snapshot, replay);
    receive_seat_chats(snapshot, replay || first);
    receive_chats(snapshot);

    // One slot is enough: a later snapshot replaces the waiting one, and the events are later
    // counted from what was last displayed. If two events piled up meanwhile, show_change settles
    // the board instead of animating.
    if (animating && !replay) {
        queued_snapshot = snapshot;
        return;
    }
    if (replay) {
        cancel_pending_visuals();
        reset_board_motion();
    }

    // Everything the comparison needs is copied here, since the next block overwrites displayed,
    // you and host->game.
    const GameRecord before = host->game;
    const QString old_phase = displayed.phase();
    const qint64 old_last = displayed.last_event_id();
    const QString old_room = displayed.room_id();
    const QString old_turn = displayed.turn();
    const int old_you = you;

    displayed = snapshot;
    // Has to precede write_seat_names, which compares each seat with you to mark the player's own.
    you = snapshot.you();
    host->game = normalized_game(snapshot);
    host->has_game = true;
    host->server_record_shown = true;
    write_seat_names(snapshot);
    host->configure_game_board();
    host->configure_seats();
    host->busy = false;
    host->clear_route();

    const QString phase = snapshot.phase();
    if (phase == QLatin1String("playing") && old_phase != QLatin1String("playing"))
        close_screen();
    if (phase == QLatin1String("results")) {
        screen_shows_lobby = true;
        show_menu();
        // The sound and sparks belong to the step into results. Another results snapshot of the
        // same room finds old_phase already there and stays quiet, as does one without a winner.
        if (old_phase != QLatin1String("results") && snapshot.winner() >= 0) {
            host->play_sound("win");
            host->emit_burst(QPointF(270 + host->match_extra().x() / 2, 470), RESULTS_SPARK, 45);
        }
    }

    QList<RoomEvent> events;
    // Only a live continuation of play yields events to animate. With old_last at 12 and a history
    // of 11 to 14, events 13 and 14 are collected.
    if (!first && !replay && old_phase == QLatin1String("playing")) {
        for (const RoomEvent& event : snapshot.history()) {
            if (event.id() > old_last)
                events << event;
        }
    }
    const bool own_roll = events.size() == 1 && events.first().is_roll() && events.first().seat() == you;

    // Takes the roll as the answer to the player's own request only if nothing else happened since
    // it was made: same room, seat, turn and last event, and a ticket that still equals the epoch.
    // With ticket 5, acknowledged_roll becomes 5 and the epoch 6, so this test cannot pass again
    // for the same request.
    if (own_roll && sending && pending_roll_context && !pending_roll_context->acknowledged
        && pending_context_valid(*pending_roll_context) && pending_roll_context->ticket == cue_action_epoch
        && pending_roll_context->roomId == old_room && pending_roll_context->roomId == snapshot.room_id()
        && pending_roll_context->turn == old_turn && old_you == you && before.current == you
        && before.stage == QLatin1String("roll") && old_last == pending_roll_context->originEvent
        && events.first().id() > old_last && phase == QLatin1String("playing") && !snapshot.paused()
        && snapshot.turn() != old_turn) {
        pending_roll_context->acknowledged = true;
        acknowledged_roll = pending_roll_context->ticket;
        ++cue_action_epoch;
        sending = false;
    }
    // Drops a request that the room has moved past and stops its tumbling die. An own roll is
    // excluded because it changes the turn as well, and its context must survive for the result.
    if (pending_roll_context && !own_roll
        && (snapshot.turn() != pending_roll_context->turn || phase != QLatin1String("playing") || snapshot.paused()
            || snapshot.current() != you || snapshot.stage() != QLatin1String("roll"))) {
        pending_roll_context.reset();
        if (host->die_sprite->awaiting_result())
            host->die_sprite->cancel_roll();
    }

    Die* die = host->die_sprite;
    // While the player's roll is still unanswered, the die keeps tumbling. A single roll event is
    // also left alone, as animate_server_die will reveal it. In other cases the face is set at
    // once, provided lastDie is 1 to 6.
    const bool tumble_goes_on = die->awaiting_result() && events.isEmpty() && phase == QLatin1String("playing")
        && !snapshot.paused() && snapshot.current() == you && snapshot.stage() == QLatin1String("roll");
    const bool one_roll = events.size() == 1 && events.first().is_roll();
    if (!tumble_goes_on && !one_roll && host->game.lastDie >= 1 && host->game.lastDie <= 6)
        die->show_value(host->game.lastDie);

    show_change(before, events);
}

// Exactly one move or one roll is animated. No event, several events or another kind goes to the
// settling path, which places the pawns from the record and refreshes.
void Online::show_change(const GameRecord& before, const QList<RoomEvent>& events)
{
    if (events.size() == 1 && events.first().is_move()) {
        animate_server_move(before, events.first());
        return;
    }
    if (events.size() == 1 && events.first().is_roll()) {
        stop_pending_move(true);
        host->sync_pawns();
        // A roll event without a seat falls back to the seat whose turn the new record names.
        const int seat = events.first().seat() >= 0 ? events.first().seat() : host->game.current;
        host->sync_die_skin(seat);
        animate_server_die(events.first().die());
        return;
    }
    // A move still waiting for the server has its pawn somewhere between squares. Position, hop
    // and depth are saved before sync_pawns and put back after it, so the pawn does not jump back
    // to its recorded square.
    std::optional<PendingMove> kept;
    if (keep_pending_move(displayed)) {
        if (Pawn* node = host->pawn_at(pending_move->seat, pending_move->pawn)) {
            kept = *pending_move;
            kept->origin = node->position();
            kept->originHop = node->hop();
            kept->originZ = node->z_index();
        }
    } else {
        stop_pending_move(true);
    }
    host->sync_pawns();
    if (kept) {
        if (Pawn* node = host->pawn_at(kept->seat, kept->pawn)) {
            node->set_position(kept->origin);
            node->set_hop(kept->originHop);
            node->set_z_index(kept->originZ);
        }
    }
    refresh();
}

// A first snapshot of a room, a replay and a room end all leave the board
// with nothing moving: the old room's animation may not hold the new state
// back or put its pawns on the new board.
void Online::reset_board_motion()
{
    ++visual_generation;
    // The loop walks a copy of an already emptied list, so a change to host->tweens while a tween
    // is killed cannot disturb it.
    const auto running = host->tweens;
    host->tweens.clear();
    for (const auto& tween : running) {
        if (tween && tween->is_valid())
            tween->kill();
    }
    host->die_sprite->cancel_roll();
    host->die_sprite->set_position(host->match_die_center());
    animating = false;
    queued_snapshot = {};
}

void Online::begin_room(const RoomSnapshot& snapshot)
{
    cancel_pending_visuals();
    ++cue_action_epoch;
    sending = false;
    // Clears animating, so the first snapshot of a room goes straight to the board instead of
    // being queued in on_room.
    reset_board_motion();
    // Asks for the dice texture of each seated player now, before the first roll needs it.
    for (int seat = 0; seat < snapshot.capacity(); ++seat) {
        const SeatIdentity player = snapshot.seat(seat);
        if (!player.is_empty())
            CollectionArt::texture(QStringLiteral("dice"), player.dice_skin());
    }
    reset_room_chat();
    status_until = 0;
    host->start_game(false, QStringLiteral("ludo"), 2, true);
    enabled = true;
    screen_shows_lobby = true;
    // Blank placeholders, replaced by write_seat_names once on_room carries on.
    host->seat_names = QStringList { QString(), QString() };
}

void Online::write_seat_names(const RoomSnapshot& snapshot)
{
    QStringList names;
    for (int seat = 0; seat < snapshot.capacity(); ++seat) {
        const SeatIdentity player = snapshot.seat(seat);
        names << (player.is_empty() ? EMPTY_SEAT : player.name() + (seat == you ? OWN_SEAT : QString()));
    }
    host->seat_names = names;
    host->seat_subtitles = QStringList();
}

void Online::end_room_on_board(const RoomSnapshot& snapshot)
{
    cancel_pending_visuals();
    const QJsonValue result = snapshot.json().value(QStringLiteral("result"));
    const QString reason = result.isObject() ? result.toObject().value(QStringLiteral("reason")).toString() : QString();
    QString notice;
    // The refund wording needs an economy object in the snapshot; a cancelled room without one
    // gets the text that only says no winner was recorded.
    if (reason == QLatin1String("admin_cancel") || reason == QLatin1String("admin_cancelled"))
        notice = snapshot.json().value(QStringLiteral("economy")).isObject() ? SUPPORT_CLOSED_REFUND : SUPPORT_CLOSED;
    else if (reason == QLatin1String("inactivity"))
        notice = INACTIVE;
    if (!notice.isEmpty()) {
        // The notice is put off until after the board reset below. The guarded pointer covers the
        // case where this object is gone by then.
        QPointer<Online> self(this);
        call_deferred([self, notice] {
            if (self)
                self->announce_admin_cancel(notice);
        });
    }
    ++cue_action_epoch;
    sending = false;
    ++visual_generation;
    // With enabled false and displayed empty, the next snapshot counts as a first one, even for
    // the same room id.
    enabled = false;
    animating = false;
    displayed = {};
    queued_snapshot = {};
    const auto running = host->tweens;
    host->tweens.clear();
    for (const auto& tween : running) {
        if (tween && tween->is_valid())
            tween->kill();
    }
    host->start_game(true);
    screen_shows_lobby = false;
    set_form_status(LEFT_TABLE);
    if (form && lobby) {
        lobby->hide();
        form->show();
    }
    chat_pending_room = {};
    clear_seat_messages();
    close_messages();
    refresh_social_controls();
}
