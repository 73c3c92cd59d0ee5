/*
 * Runs a local match as a chain of coroutines: request_roll() leads to roll_turn(), a chosen or
 * bot-picked pawn goes through execute_move(), and schedule_bot() starts the next roll when seat 0
 * is not up. With online play enabled, taps are passed to the online object instead and this chain
 * stays idle. The flows share game, the busy flag, the tween list and epoch. A flow takes a Ticket
 * on epoch before it first waits and checks it after each wait, so that one left over from an
 * earlier match stops without touching the new one.
 */
#include "shell/main.h"

#include "art/die.h"
#include "art/pawn.h"
#include "club/club.h"
#include "online/android_update.h"
#include "online/online.h"
#include "platform/scene/controls/label.h"
#include "platform/scene/tween.h"
#include "platform/scene/wait.h"
#include "shell/effects_overlay.h"
#include "shell/rules/rules.h"
#include "shell/rules/snakes_rules.h"
#include "shell/sound.h"

#include <algorithm>
#include <cmath>

namespace {
const QStringList LUDO_NAMES { QStringLiteral("شما"), QStringLiteral("خرس طلایی") };
const QStringList LUDO_SUBTITLES { QStringLiteral("مرجانی"), QStringLiteral("ربات تمرینی") };
const QStringList SNAKES_NAMES { QStringLiteral("شما"), QStringLiteral("آوا"), QStringLiteral("مانی"),
    QStringLiteral("رها") };
const QStringList SNAKES_SUBTITLES { QStringLiteral("تمرین آزاد"), QStringLiteral("ربات تمرینی"),
    QStringLiteral("ربات تمرینی"), QStringLiteral("ربات تمرینی") };
const QColor CAPTURE_SPARK(0xff, 0xe5, 0xa2);
const QColor WIN_SPARK(0xff, 0xe7, 0xa9);
}

bool Main::is_snakes() const { return game.is_snakes(); }

const RuleSet& Main::active_rules() const { return RuleSet::of(game); }

// Progress value at which a token counts as finished; the Ludo seat cards compare each token with
// it to count pawns that are home.
int Main::game_finish() const { return is_snakes() ? SnakesRules::FINISH : Rules::HOME; }

// Offline the human sits at seat 0, and the guards below that test game.current against 0 rely on
// that.
int Main::local_seat() const { return online->enabled ? online->you : 0; }

QList<LegalMove> Main::available_moves() const
{
    return online->enabled ? online->moves() : active_rules().legal(game);
}

void Main::play_sound(const QString& kind, double gain_db, double pitch)
{
    if (sound)
        sound->play(kind, gain_db, pitch);
}

double Main::contact_gain_db(double strength)
{
    // std::clamp would let NaN through, since every comparison with it is false, so a non-finite
    // strength is treated as 0.
    const double s = std::isfinite(strength) ? strength : 0.0;
    // Strength 0 gives -9 dB and strength 1 gives 0 dB, before the limits of Sound apply.
    return std::clamp(-9 + 9 * s, Sound::MIN_GAIN_DB, Sound::MAX_GAIN_DB);
}

double Main::contact_pitch(double strength)
{
    const double s = std::isfinite(strength) ? strength : 0.0;
    // A harder contact sounds lower: strength 0 gives 1.22 and strength 1 gives 0.94.
    return std::clamp(1.22 - 0.28 * s, Sound::MIN_PITCH, Sound::MAX_PITCH);
}

void Main::die_contact(double strength) { play_sound("land", contact_gain_db(strength), contact_pitch(strength)); }

int Main::draw_face()
{
    // Queued faces are used up from the front, one per roll, and forced into 1 to 6; the random
    // generator is asked only once the queue is empty.
    if (!fixed_faces.isEmpty())
        return std::clamp(fixed_faces.takeFirst(), 1, 6);
    return active_rules().draw_face(rng);
}

std::shared_ptr<Tween> Main::track(std::shared_ptr<Tween> tween)
{
    // Registering the tween lets kill_match_tweens() stop it when the match ends; run_tween()
    // takes it out again once it is over.
    tweens << tween;
    return tween;
}

void Main::forget(const std::shared_ptr<Tween>& tween) { tweens.removeAll(tween); }

void Main::kill_match_tweens()
{
    // The loop walks a copy and the member is emptied first, so a change to the list while a tween
    // is being killed cannot disturb the iteration.
    const auto running = tweens;
    tweens.clear();
    for (const auto& tween : running)
        if (tween && tween->is_valid())
            tween->kill();
}

// A tween killed under a valid ticket means its pawn or the scene is going
// away: the flow ends there, creating nothing more in a tree that may be
// tearing down, and leaves the match free.
QCoro::Task<bool> Main::run_tween(std::shared_ptr<Tween> tween, Ticket ticket)
{
    const bool finished = co_await Wait::tween(tween);
    // With an invalid ticket, busy and the tween list already belong to a newer match and must be
    // left alone.
    if (!ticket.valid())
        co_return false;
    forget(tween);
    if (!finished)
        busy = false;
    co_return finished;
}

QCoro::Task<bool> Main::pause_for(double seconds, Ticket ticket)
{
    co_await Wait::seconds(seconds);
    // Callers must stop on false, because the match they were serving was replaced during the
    // wait.
    co_return ticket.valid();
}

void Main::write_seat_names()
{
    seat_names = is_snakes() ? SNAKES_NAMES : LUDO_NAMES;
    seat_subtitles = is_snakes() ? SNAKES_SUBTITLES : LUDO_SUBTITLES;
}

void Main::start_game(bool practice, const QString& kind, int capacity, bool from_authority)
{
    // A start that comes from the authority skips the update check; any other start can be refused
    // here.
    if (!from_authority && !android_update->allow_new_game())
        return;
    if (online->enabled) {
        online->show_menu();
        return;
    }
    // Bump before killing the tweens: a flow woken by the kill then finds its ticket invalid and
    // leaves without changing busy.
    epoch.bump();
    kill_match_tweens();
    if (sound)
        sound->silence();
    // Any kind other than "snakes" starts Ludo. The capacity matters only for snakes, and practice
    // only for Ludo.
    game = kind == QLatin1String("snakes") ? SnakesRules::new_game(capacity) : Rules::new_game(practice);
    has_game = true;
    server_record_shown = false;
    busy = false;
    turns = 0;
    effects.clear();
    route.clear();
    hovered_pawn = -1;
    modal->hide();
    write_seat_names();

    // The cards read both game and seat_names, so this has to follow the two assignments.
    configure_seats();
    die_sprite->cancel_roll(1);
    die_sprite->set_position(match_die_center());
    die_sprite->set_z_index(DIE_DEPTH);
    sync_pawns();
    refresh_ui();
    // Set after refresh_ui(), which writes its own turn prompt and would otherwise replace this
    // opening line.
    if (is_snakes())
        set_status(QStringLiteral("مار و پله؛ نخستین تاس را بریز!"));
    else
        set_status(practice ? QStringLiteral("تمرین سریع؛ تاس بریز!") : QStringLiteral("برای خروج از خانه، شش بیاور"));
}

void Main::exit_finished_practice()
{
    // A negative winner means the match is still undecided, so only a finished offline match can
    // be left this way.
    if (online->enabled || game.winner < 0)
        return;
    epoch.bump();
    kill_match_tweens();
    die_sprite->cancel_roll();
    busy = false;
    club->practice_active = false;
    club->show_home();
}

void Main::request_roll()
{
    if (club->screen_visible())
        return;
    if (online->enabled) {
        online->act("roll");
        return;
    }
    if (server_record_shown || busy || game.current != 0 || game.stage != QLatin1String("roll") || modal_visible())
        return;
    roll_turn();
}

QCoro::Task<> Main::roll_turn()
{
    // The seat is not checked here because schedule_bot() rolls for the other seats through this
    // method; request_roll() holds the check for the human.
    if (server_record_shown || busy || game.stage != QLatin1String("roll"))
        co_return;
    // Raised before the first wait, so a second tap during the animation is turned away by the
    // guard above.
    busy = true;
    const Ticket ticket(this, epoch);
    // The face is settled before the animation, which only shows it; the rules receive it after
    // the die has landed.
    const int face = draw_face();
    refresh_ui();
    set_status(QStringLiteral("تاس می‌چرخد…"));
    if (!reduced_motion)
        play_sound("roll");
    const bool landed = co_await die_sprite->play_roll(face, reduced_motion);
    if (!ticket.valid())
        co_return;
    // A roll that did not land never reaches the rules or the turn count, so the same seat can
    // roll again.
    if (!landed) {
        busy = false;
        refresh_ui();
        co_return;
    }
    const QString outcome = active_rules().roll(game, face);
    ++turns;
    // Neither outcome leaves a pawn to move, so the message stays up for a moment and then the
    // turn is advanced from here instead of from execute_move().
    if (outcome == QLatin1String("triple") || outcome == QLatin1String("pass")) {
        const bool triple = outcome == QLatin1String("triple");
        set_status(triple ? QStringLiteral("سه شش پشت‌سرهم؛ نوبت عوض شد") : QStringLiteral("این تاس حرکتی ندارد"));
        if (!co_await pause_for(PASS_SECONDS, ticket))
            co_return;
        active_rules().advance(game, triple);
        busy = false;
        refresh_ui();
        schedule_bot();
        co_return;
    }
    // Must be cleared before the choice, since both select_pawn() and execute_move() refuse to act
    // while busy.
    busy = false;
    refresh_ui();
    // The local player's move waits for select_pawn(); only a bot goes on to pick for itself.
    if (outcome != QLatin1String("move") || game.current == local_seat())
        co_return;
    if (!co_await pause_for(BOT_PICK_SECONDS, ticket))
        co_return;
    execute_move(active_rules().bot_choice(game));
}

void Main::select_pawn(int n)
{
    if (club->screen_visible())
        return;
    if (online->enabled) {
        online->act("move", QJsonObject { { "pawn", n } });
        return;
    }
    if (server_record_shown || game.current != 0 || busy || game.stage != QLatin1String("move") || modal_visible())
        return;
    execute_move(n);
}

QCoro::Task<> Main::execute_move(int n)
{
    if (server_record_shown || busy || game.stage != QLatin1String("move"))
        co_return;
    const int seat = game.current;
    // The rules are applied before anything is animated, and the rest of the method brings the
    // picture up to that result. An empty move returns before busy is raised, so the player can
    // pick again.
    const LegalMove move = active_rules().move(game, n);
    if (move.empty())
        co_return;
    const Ticket ticket(this, epoch);
    busy = true;
    clear_route();
    refresh_ui();
    set_status(QStringLiteral("مهرهٔ %1 در راه است…").arg(fa(n + 1)));
    QPointer<Pawn> pawn = pawn_at(seat, n);
    if (pawn)
        pawn->set_z_index(MOVING_PAWN_DEPTH);

    // Progress values to visit, one tween each. In Ludo, going from 3 to 7 gives 4, 5, 6, 7. In
    // snakes the walk ends at the landed cell, and the ladder or snake is animated separately.
    QList<int> steps;
    if (is_snakes() && !reduced_motion) {
        for (int p = move.from + 1; p <= move.landed; ++p)
            steps << p;
    } else if ((!is_snakes() && move.from < 0) || reduced_motion) {
        // A pawn entering from the yard has no cells between to walk. Reduced motion also goes
        // straight to the final cell, which is why the transport below is skipped for it.
        steps << move.to;
    } else {
        for (int p = move.from + 1; p <= move.to; ++p)
            steps << p;
    }

    const double step_time = reduced_motion ? REDUCED_STEP_SECONDS : STEP_SECONDS;
    for (int p : steps) {
        if (!pawn)
            break;
        const QPointF target = pawn_point(seat, p, n);
        auto tween = track(pawn->create_tween());
        tween->set_parallel(true);
        tween->tween_property(pawn, "position", target, step_time).set_trans(Tween::Transition::Sine).set_ease(Tween::EaseType::InOut);
        if (!reduced_motion) {
            tween->tween_property(pawn, "hop", 19.0, step_time * 0.45).set_trans(Tween::Transition::Quad).set_ease(Tween::EaseType::Out);
            // The tween is parallel, so the fall needs its own delay: the rise takes the first 45%
            // of the step and the fall the other 55%.
            tween->tween_property(pawn, "hop", 0.0, step_time * 0.55)
                .set_trans(Tween::Transition::Quad)
                .set_ease(Tween::EaseType::In)
                .set_delay(step_time * 0.45);
        }
        play_sound("step");
        if (!co_await run_tween(tween, ticket))
            co_return;
        emit_burst(board_screen_point(target), seat_tint(seat), 5);
    }

    if (is_snakes() && !reduced_motion && move.landed != move.to) {
        co_await animate_snakes_transport(pawn, move.landed, move.to);
        // The transport returns no result. If its tween was killed, run_tween() has cleared busy,
        // and that is the sign to stop here.
        if (!ticket.valid() || !busy)
            co_return;
    }

    if (!move.captured.isEmpty()) {
        play_sound("capture");
        set_status(QStringLiteral("گرفتی! مهرهٔ حریف برگشت"));
        if (pawn)
            emit_burst(board_screen_point(pawn->position()), CAPTURE_SPARK, 28);
        for (int i = 0; i < move.captured.size(); ++i) {
            // If no seat is listed for a capture, the victim is taken to be the other of two
            // seats: 1 for seat 0, and 0 for seat 1.
            const int victim_seat = move.captured_seats.value(i, 1 - seat);
            const int victim = move.captured[i];
            Pawn* caught = pawn_at(victim_seat, victim);
            if (!caught)
                continue;
            auto tween = track(caught->create_tween());
            tween->tween_property(caught, "position", Rules::point(seat_color(victim_seat), Rules::YARD, victim),
                     reduced_motion ? 0.14 : 0.4)
                .set_trans(Tween::Transition::Cubic)
                .set_ease(Tween::EaseType::InOut);
            if (!co_await run_tween(tween, ticket))
                co_return;
        }
    } else {
        play_sound("land");
    }

    sync_pawns();

    // A won match neither advances nor schedules a bot. The title also survives refresh_ui(),
    // which writes a prompt only while there is no winner.
    if (game.winner >= 0) {
        busy = false;
        play_sound("win");
        emit_burst(QPointF(270 + match_extra().x() / 2, 450), WIN_SPARK, 80);
        QString title;
        if (game.winner == 0)
            title = QStringLiteral("آفرین، بردی!");
        else if (!is_snakes())
            title = QStringLiteral("این دست برای خرس!");
        else
            title = QStringLiteral("این دست برای %1!").arg(seat_names.value(game.winner));
        set_status(title);
        show_win(title);
        refresh_ui();
        co_return;
    }

    if (!co_await pause_for(HAND_ON_SECONDS, ticket))
        co_return;
    // A true result means a further roll is earned; the message for it comes after refresh_ui() so
    // that it replaces the general prompt.
    const bool bonus = active_rules().advance(game, false);
    busy = false;
    refresh_ui();
    if (bonus && game.current == 0)
        set_status(QStringLiteral("شش آوردی؛ یک تاس دیگر!"));
    schedule_bot();
}

QCoro::Task<> Main::animate_snakes_transport(QPointer<Pawn> node, int from, int to)
{
    const Ticket ticket(this, epoch);
    set_status(to > from ? QStringLiteral("بالای نردبان!") : QStringLiteral("سر خوردی روی مار!"));
    const QList<QPointF> points = transport_route(from, to);
    // With no line to follow, the method returns with busy still raised, and execute_move()
    // carries on to its sync_pawns() call.
    if (points.size() < 2 || !node)
        co_return;
    // Running distance to each point, so that speed depends on length and not on how densely the
    // points lie. With lengths 0, 30, 100, a value of 0.5 means distance 50: segment 2, with a
    // share of 20/70.
    QList<double> lengths { 0.0 };
    for (int i = 1; i < points.size(); ++i)
        lengths << lengths.last() + std::hypot(points[i].x() - points[i - 1].x(), points[i].y() - points[i - 1].y());
    const double total = lengths.last();
    const auto place = [node, points, lengths, total](const QVariant& value) {
        if (!node)
            return;
        const double at = std::clamp(value.toDouble(), 0.0, 1.0) * total;
        int segment = int(points.size()) - 1;
        for (int i = 1; i < points.size(); ++i) {
            if (lengths[i] >= at) {
                segment = i;
                break;
            }
        }
        // The lower bound avoids dividing by zero when two neighbouring points coincide.
        const double span = std::max(0.0001, lengths[segment] - lengths[segment - 1]);
        const double share = std::clamp((at - lengths[segment - 1]) / span, 0.0, 1.0);
        node->set_position(points[segment - 1] + (points[segment] - points[segment - 1]) * share);
    };
    const bool snake = to < from;
    auto tween = track(node->create_tween());
    tween->tween_method(node, place, 0.0, 1.0, snake ? 0.85 : 0.65)
        .set_trans(Tween::Transition::Sine)
        .set_ease(Tween::EaseType::InOut);
    play_sound(snake ? "capture" : "land");
    co_await run_tween(tween, ticket);
}

QCoro::Task<> Main::schedule_bot()
{
    if (game.current == 0 || game.stage != QLatin1String("roll"))
        co_return;
    const Ticket ticket(this, epoch);
    if (!co_await pause_for(BOT_ROLL_SECONDS, ticket))
        co_return;
    // The bot holds its roll for as long as the board is closed to input, looking again after each
    // short pause.
    while (!board_input_open()) {
        if (!co_await pause_for(BOT_HOLD_SECONDS, ticket))
            co_return;
    }
    // The turn may have changed during the waits, and another flow may be busy, so the opening
    // conditions are tested again.
    if (game.current != 0 && game.stage == QLatin1String("roll") && !busy)
        roll_turn();
}

void Main::clear_route()
{
    route.clear();
    if (effects_overlay())
        effects_overlay()->queue_redraw();
}

void Main::preview_route(int n)
{
    // Emptied first, so a pawn without a legal move, or a moment when no move is open, leaves no
    // line on the board.
    route.clear();
    const int seat = local_seat();
    const bool open = !busy && game.current == seat && game.stage == QLatin1String("move")
        && (!online->enabled || online->usable());
    Pawn* pawn = pawn_at(seat, n);
    if (open && pawn) {
        for (const LegalMove& move : available_moves()) {
            if (move.pawn != n)
                continue;
            route << board_screen_point(pawn->position());
            if (is_snakes()) {
                for (int cell : move.path)
                    route << board_screen_point(pawn_point(seat, cell, n));
            } else if (move.from < 0) {
                // Entering from the yard is drawn as a single line to progress 0.
                route << board_screen_point(pawn_point(seat, 0, n));
            } else {
                for (int p = move.from + 1; p <= move.to; ++p)
                    route << board_screen_point(pawn_point(seat, p, n));
            }
        }
    }
    if (effects_overlay())
        effects_overlay()->queue_redraw();
}

// Considers only visible pawns that have a legal move, and returns -1 if none is closer than
// PICK_DISTANCE. On equal distances the earlier move in the list wins.
int Main::nearest_pawn(QPointF at) const
{
    const int seat = local_seat();
    int best = -1;
    double best_distance = PICK_DISTANCE;
    for (const LegalMove& move : available_moves()) {
        Pawn* pawn = pawn_at(seat, move.pawn);
        if (!pawn || !pawn->is_visible())
            continue;
        // Measured from a point 18 units above the pawn's position, converted to screen
        // coordinates to match the tap.
        const QPointF head = board_screen_point(pawn->position() - QPointF(0, 18));
        const double distance = std::hypot(head.x() - at.x(), head.y() - at.y());
        if (distance < best_distance) {
            best_distance = distance;
            best = move.pawn;
        }
    }
    return best;
}
