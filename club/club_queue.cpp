/*
 * Keeps the player's place in the server's queue in step with what the server says. The queued
 * flag holds the last readable answer, and queue_unknown says that answer cannot be relied on.
 * Joining, cancelling and polling all hand successful replies to queue_reply, which updates both
 * flags, sets the next poll time and enters a room if one came. When a request fails without a
 * clear answer, the state is marked unknown instead of being guessed.
 */
#include "club/club.h"

#include "online/android_update.h"
#include "online/network.h"
#include "online/online.h"
#include "online/server_number.h"
#include "platform/scene/controls/line_edit.h"
#include "platform/scene/scene_clock.h"
#include "shell/main.h"

namespace {

const QString INCOMPATIBLE = QStringLiteral("این اتاق با نسخهٔ فعلی اندروید سازگار نیست؛ از نسخهٔ وب ادامه بده.");
const QString SIGN_IN_FIRST = QStringLiteral("برای میز آنلاین اول به حساب متصل شو؛ چیزی رزرو نشد.");
const QString UNREADABLE = QStringLiteral("پاسخ صف خوانده نشد؛ وضعیت دوباره بررسی می‌شود.");

qint64 now_ms() { return SceneClock::current().msec(); }

int seats_of(const QJsonObject& info, const QString& key, int fallback)
{
    return int(ServerNumber::whole_or(info.value(key), 1, 4, fallback));
}

}

// Accepts both reply shapes: a room wrapped under "room", or a body that is itself the room.
QJsonObject Club::reply_room(const QJsonObject& body)
{
    const QJsonValue room = body.value(QStringLiteral("room"));
    return room.isObject() ? room.toObject() : body;
}

// The arguments are taken by value because the coroutine outlives the caller's statement;
// references could dangle after the first await.
QCoro::Task<> Club::join_queue(QString table_id, QJsonObject quote, bool allow_bots)
{
    if (!host->android_update->allow_new_game())
        co_return;
    if (pending || queue_blocked() || host->online->enabled)
        co_return;
    const bool teams = match_mode == QLatin1String("teams");
    // Without a session the server can queue nobody, and no poll could ever
    // settle the checking card: nothing is sent.
    if (!account_ready) {
        render();
        say(SIGN_IN_FIRST, true);
        co_return;
    }
    // The team request also carries a prize per player from the quote, so a quote that is not for
    // a paid team table is turned away here.
    if (teams && !paid_team_table(quote)) {
        say(QStringLiteral("میز دو به دو را دوباره انتخاب کن."), true);
        co_return;
    }
    const bool snakes = match_game_kind == QLatin1String("snakes");
    QJsonObject request {
        { QStringLiteral("name"), host->online->name_field ? host->online->name_field->text() : QString() },
        { QStringLiteral("capacity"), teams ? 4 : match_capacity },
        { QStringLiteral("pieceCount"), snakes ? 1 : 4 },
        { QStringLiteral("tableId"), table_id },
        { QStringLiteral("mode"), match_mode },
        { QStringLiteral("supportsTeams"), true },
        { QStringLiteral("supportsPaidTeams"), true },
        { QStringLiteral("supportsSnakes"), true },
        { QStringLiteral("supportsQuick"), true },
        { QStringLiteral("supportsPaidBots"), true },
        { QStringLiteral("pace"), QStringLiteral("quick") },
        { QStringLiteral("gameKind"), match_game_kind },
    };
    const bool quoted = !quote.isEmpty();
    const qint64 entry = ServerNumber::whole_or(quote.value(QStringLiteral("entry")), 0, 1000000000, 0);
    // Bots need the player's consent, a quote and an entry above 0. With an entry of 0, allow_bots
    // has no effect.
    request.insert(QStringLiteral("allowBots"), allow_bots && quoted && entry > 0);
    // A quoted entry of 0 is still sent, whereas a missing quote leaves the field out, so the two
    // cases stay distinct.
    if (quoted)
        request.insert(QStringLiteral("expectedEntry"), entry);
    if (teams)
        request.insert(QStringLiteral("expectedPrizePerPlayer"),
            ServerNumber::whole_or(quote.value(QStringLiteral("team")).toObject().value(QStringLiteral("prizePerPlayer")), 0,
                1000000000, 0));
    // Set before sending, so a lost reply leaves the state open instead of reading as not queued.
    // A readable reply or a 401 clears it.
    queue_unknown = true;
    QPointer<Club> self(this);
    const ApiReply reply = co_await write(QStringLiteral("/api/queue"), request);
    if (!self)
        co_return;
    if (reply.ok) {
        queue_reply(reply.body);
    } else if (reply.status == 401) {
        // The server knew no session: it queued nobody.
        queue_unknown = false;
    } else {
        // The request may have reached the server even though its reply failed, so the server is
        // asked where the player stands.
        co_await poll_queue();
        if (!self)
            co_return;
    }
    if (screen_visible())
        render();
}

QCoro::Task<> Club::cancel_queue()
{
    // Returns with nothing cancelled while another request runs, so a caller must look at
    // queue_blocked afterwards, as exit_app does.
    if (pending)
        co_return;
    QPointer<Club> self(this);
    const ApiReply reply = co_await write(QStringLiteral("/api/queue/cancel"), {});
    if (!self)
        co_return;
    if (reply.ok) {
        // The cancel may come after the server seated the player: its reply
        // then carries the room, and the entry is in play there.
        queue_reply(reply.body);
        if (net->room().is_empty()) {
            // queue_reply has just cleared this flag. With no room held, it is raised again until
            // a poll confirms that the place is gone.
            queue_unknown = true;
            co_await poll_queue();
            if (!self)
                co_return;
        }
    } else if (reply.status == 401) {
        // With no session there is no queue place left to wait for.
        queued = false;
        queue_unknown = false;
    } else {
        queue_unknown = true;
    }
    if (screen_visible())
        render();
}

// Returns false if the reply cannot be read, in which case queued keeps its old value. Missing or
// null fields are fine, but a wrong type, such as "queued" holding a string, rejects the whole
// reply before any of it is applied.
bool Club::queue_reply(const QJsonObject& data)
{
    const QJsonValue flag = data.value(QStringLiteral("queued"));
    const QJsonValue room = data.value(QStringLiteral("room"));
    if (!(flag.isUndefined() || flag.isNull() || flag.isBool()) || !(room.isUndefined() || room.isNull() || room.isObject())) {
        // Neither seated nor let go for certain: ask again soon.
        queue_unknown = true;
        next_poll = now_ms() + QUEUE_RETRY_MSEC;
        say(UNREADABLE, true);
        return false;
    }
    // Read before queued is overwritten; the test for a wait that has just ended needs the old
    // value.
    const bool was_waiting = queued;
    apply_payload(data);
    queued = flag.toBool(false);
    queue_unknown = false;
    queue_info = data;
    // Runs after queued is set, so a reply with both a true flag and a compatible room ends as
    // seated, because adopt_room clears the flag.
    if (room.isObject())
        adopt_room(room.toObject());
    // Worked out after the room is adopted, so a player just seated gets the interval for someone
    // not waiting.
    next_poll = now_ms() + (queued ? QUEUED_POLL_MSEC : POLL_MSEC);
    const QString message = data.value(QStringLiteral("message")).toString();
    // The message is shown only if a wait ended without a seat, for then it is what tells the
    // player why the search stopped.
    if (was_waiting && !queued && !room.isObject() && !message.isEmpty())
        say(message, true);
    return true;
}

QCoro::Task<> Club::poll_queue()
{
    if (pending || !account_ready)
        co_return;
    QPointer<Club> self(this);
    // Both flags go up together to mark a background read: navigate, back and change_rank still
    // respond, while new queue requests are held off.
    pending = true;
    refresh_in_flight = true;
    const ApiReply reply = co_await read(QStringLiteral("/api/queue"));
    if (!self)
        co_return;
    // Both flags drop before the reply is handled, so nothing run from here still sees a read in
    // flight.
    pending = false;
    refresh_in_flight = false;
    if (reply.ok) {
        queue_reply(reply.body);
        _queue_refresh_render(page);
        co_return;
    }
    next_poll = now_ms() + QUEUE_RETRY_MSEC;
    if (reply.status == 401) {
        // Signed out: the queue card could never be settled; a sign-in finds
        // any room the account holds.
        queued = false;
        queue_unknown = false;
    }
    if (screen_visible())
        render();
    say(reply.error, true);
}

void Club::render_queue_card()
{
    BoxContainer* box = card();
    box->set_name(QStringLiteral("QueueCard"));
    // The card also serves the unknown state, where the title says the queue is being checked and
    // not that a search is running.
    text(queued ? QStringLiteral("در جست‌وجوی هم‌بازی…") : QStringLiteral("در حال بررسی وضعیت صف"), box, 23, QColor(0xf4, 0xbf, 0x58))
        ->set_name(QStringLiteral("QueueTitle"));
    // Before the first reply queue_info is empty, so the player's own choice of seats fills in.
    const int capacity = seats_of(queue_info, QStringLiteral("capacity"), match_capacity);
    const int pieces = seats_of(queue_info, QStringLiteral("pieceCount"), 4);
    const QJsonValue mode_value = queue_info.value(QStringLiteral("mode"));
    const QString mode = mode_value.isString() ? mode_value.toString() : match_mode;
    const QString terms = mode == QLatin1String("teams")
        ? QStringLiteral("دو به دو؛ جایزه بین دو هم‌تیمی تقسیم می‌شود. با لغو صف، رزرو سکه آزاد می‌شود.")
        : QStringLiteral("با لغو صف، رزرو سکه آزاد می‌شود.");
    text(QStringLiteral("%1 بازیکن · %2 مهره").arg(Main::fa(capacity), Main::fa(pieces)) + QLatin1Char('\n') + terms, box, 16,
        Main::MUTED)
        ->set_name(QStringLiteral("QueueTerms"));
    if (net->account().capabilities().paid_bots())
        text(QStringLiteral("اولویت با بازیکن واقعی است؛ در صورت نبود هم‌بازی و تأمین صندوق، ربات به میز می‌آید."), box, 16,
            Main::MUTED)
            ->set_name(QStringLiteral("QueueBots"));
    button(QStringLiteral("لغو جست‌وجو"), [this] { cancel_queue(); }, box)->set_name(QStringLiteral("QueueCancel"));
}

void Club::adopt_room(const QJsonObject& snapshot)
{
    // An incompatible room is refused before anything changes, so the queue flags keep what the
    // reply said.
    if (!Network::compatible_room(snapshot)) {
        say(INCOMPATIBLE, true);
        return;
    }
    queued = false;
    queue_unknown = false;
    practice_active = false;
    // The room is stored before the stream opens and before show_admitted_room reads its phase.
    net->accept_room(snapshot, true);
    net->open_stream();
    show_admitted_room();
}

void Club::show_admitted_room()
{
    screen->hide();
    // A game already under way needs the board uncovered; in any other phase the online menu is
    // shown.
    if (net->room().phase() == QLatin1String("playing")) {
        host->online->screen->hide();
        host->online->refresh_social_controls();
    } else {
        host->online->show_menu();
    }
}

void Club::room_changed(const RoomSnapshot& snapshot, bool replay)
{
    Q_UNUSED(replay);
    if (snapshot.is_empty() || snapshot.phase() == QLatin1String("expired")) {
        active_room.clear();
        active_phase.clear();
        show_home();
        return;
    }
    // Compared before the new values are stored. A repeated snapshot of the same room and phase
    // then leaves the screens alone, so a player who has opened the club during a game is not
    // thrown out of it by each update.
    const bool changed = snapshot.room_id() != active_room || snapshot.phase() != active_phase;
    active_room = snapshot.room_id();
    active_phase = snapshot.phase();
    queued = false;
    queue_unknown = false;
    practice_active = false;
    if (!changed)
        return;
    screen->hide();
    if (active_phase == QLatin1String("lobby"))
        host->online->show_menu();
}
