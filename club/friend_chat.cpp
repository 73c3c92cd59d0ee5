/*
 * Runs private chat between friends: it polls the thread list for unread counts, loads the history
 * of the one open conversation, sends messages and confirms what has been read. Each request is a
 * coroutine that notes the owner key and a ticket, epoch or request id before it waits, and
 * compares them afterwards, because the account or the open friend may have changed meanwhile.
 * State splits in two: the conversation's own, cleared by reset_conversation, and the account's
 * threads and outbox, cleared by sync_owner. A successful history load leads on to ack_visible,
 * and a successful send to another history load.
 */
#include "club/friend_chat.h"

#include "club/club.h"
#include "online/network.h"
#include "online/online.h"
#include "online/request_key.h"
#include "platform/scene/scene_clock.h"
#include "platform/scene/scene_timer.h"
#include "platform/scene/scene_tree.h"
#include "shell/main.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QUrl>

namespace {

const QString SESSION_CHANGED = QStringLiteral("نشست حساب تغییر کرده؛ دوباره وارد بخش دوستان شو.");
const QString UNAVAILABLE = QStringLiteral("این گفتگو دیگر در دسترس نیست؛ دوستی یا مسدودی را بررسی کن.");
const QString SENDING = QStringLiteral("در حال ارسال پیام…");
const QString SENT = QStringLiteral("پیام ارسال شد");
const QString NO_REPLY = QStringLiteral("پاسخ نرسید؛ دوباره تلاش کن.");

// Keeps reserved characters from breaking the query string: "a&b" becomes "a%26b".
QString encoded(const QString& text) { return QString::fromLatin1(QUrl::toPercentEncoding(text)); }

// Shifts each ASCII digit into the Persian block, so the 4 in 42 becomes U+06F4. The number must
// not be negative, since a minus sign would be shifted as well; badge_text clamps to 0 before
// calling.
QString persian(qint64 number)
{
    QString text = QString::number(number);
    for (QChar& c : text)
        c = QChar(0x06f0 + (c.unicode() - '0'));
    return text;
}

}

const QStringList FriendChat::EMOJI { QStringLiteral("🙂"), QStringLiteral("😂"), QStringLiteral("❤️"), QStringLiteral("👍"),
    QStringLiteral("👏"), QStringLiteral("🎉"), QStringLiteral("🔥"), QStringLiteral("👋") };

FriendChat::FriendChat() { set_name(QStringLiteral("FriendChat")); }

// Identifies whose data is held: server, profile, generation and account id. Writing them as a
// JSON array keeps the parts apart, so "ab","c" and "a","bc" give different keys.
QString FriendChat::owner_key(const Network& client)
{
    const QJsonArray key { client.base_url(), client.profile(), client.generation(),
        client.account().profile().value(QStringLiteral("id")).toString() };
    return QString::fromUtf8(QJsonDocument(key).toJson(QJsonDocument::Compact));
}

QString FriendChat::badge_text(int total)
{
    return total > 99 ? QStringLiteral("۹۹+") : persian(std::max(total, 0));
}

// Tells replies that end the conversation from those worth retrying. Callers answer a denial with
// invalidate_peer and other failures mostly with a status text.
bool FriendChat::denial(const ApiReply& reply)
{
    const QString code = reply.body.value(QStringLiteral("code")).toString();
    return reply.status == 401 || reply.status == 403 || reply.status == 404 || code == QLatin1String("DM_SESSION_CHANGED")
        || code == QLatin1String("DM_FRIEND_REQUIRED") || code == QLatin1String("DM_NOT_AVAILABLE");
}

QString FriendChat::refusal_text(const ApiReply& reply)
{
    const QString code = reply.body.value(QStringLiteral("code")).toString();
    // Must come before the denial test, which also matches both of these cases and would give the
    // less exact text.
    if (reply.status == 401 || code == QLatin1String("DM_SESSION_CHANGED"))
        return SESSION_CHANGED;
    if (denial(reply))
        return UNAVAILABLE;
    return reply.error.isEmpty() ? NO_REPLY : reply.error;
}

// Drops everything that belongs to the former account once the key differs, and returns true only
// then. Losing the network counts as a change too, because the key becomes empty.
bool FriendChat::sync_owner()
{
    Network* client = network ? network() : nullptr;
    const QString key = client ? owner_key(*client) : QString();
    if (key == session_owner)
        return false;
    close(false);
    reset_conversation();
    session_owner = key;
    // Makes a thread request still under way fail its ticket check. That reply then returns
    // without clearing thread_busy, so the flag has to be cleared here.
    ++thread_ticket;
    thread_busy = false;
    threads_at = 0;
    threads.clear();
    outbox.clear();
    unread_revisions.clear();
    update_badge();
    return true;
}

// An unknown code or a missing count reads as 0. The upper bound of 2^30 keeps a huge count within
// int.
int FriendChat::unread_for(const QString& code) const
{
    const qint64 count = threads.value(code).value(QStringLiteral("unreadCount")).toInteger(0);
    return int(std::clamp<qint64>(count, 0, 1 << 30));
}

int FriendChat::unread_total() const
{
    // Summed in 64 bits because two threads at the 2^30 bound already make 2^31, one more than int
    // holds.
    qint64 total = 0;
    for (auto it = threads.cbegin(); it != threads.cend(); ++it)
        total += unread_for(it.key());
    return int(std::min<qint64>(total, 1 << 30));
}

// Tells whether a reply still belongs to the open conversation. The epoch catches the same friend
// being closed and reopened, and the live owner key catches an account change that sync_owner has
// not yet noticed.
bool FriendChat::valid_peer(int epoch, const QString& own, const QString& code) const
{
    Network* client = network ? network() : nullptr;
    return epoch == peer_epoch && client && own == owner_key(*client) && own == session_owner && selected() && peer_code() == code;
}

QCoro::Task<void> FriendChat::refresh_threads()
{
    sync_owner();
    if (thread_busy || !window_focused || !available())
        co_return;
    const qint64 now = SceneClock::current().msec();
    if (club) {
        const bool friends_page = club->page == QLatin1String("friends");
        if (!club->screen_visible() || (!friends_page && club->page != QLatin1String("home")) || now < threads_at)
            co_return;
        // Set before the request goes out, so a failed one also waits the full interval.
        threads_at = now + (friends_page ? FRIENDS_THREADS_MSEC : HOME_THREADS_MSEC);
    }
    QPointer<FriendChat> self(this);
    Network* client = network();
    thread_busy = true;
    const int ticket = ++thread_ticket;
    const QString own = session_owner;
    // Snapshot for spotting reads confirmed while this request is under way. If ack_visible stores
    // 0 unread and raises the revision from 0 to 1, a reply still saying 3 loses to the stored 0.
    const QHash<QString, int> revisions = unread_revisions;
    const QString path = QStringLiteral("/api/friend-chat/threads");
    const ApiReply reply = co_await client->api(path);
    if (!self)
        co_return;
    client = network ? network() : nullptr;
    // thread_busy stays set on this path; sync_owner clears it when it sees the changed key.
    if (ticket != thread_ticket || !client || owner_key(*client) != own)
        co_return;
    thread_busy = false;
    if (!reply.ok) {
        if (selected() && can_send && denial(reply))
            invalidate_peer(refusal_text(reply));
        co_return;
    }
    if (!reply.body.value(QStringLiteral("threads")).isArray())
        co_return;
    QHash<QString, QJsonObject> fresh;
    for (const QJsonValue& value : reply.body.value(QStringLiteral("threads")).toArray()) {
        const QJsonObject thread = value.toObject();
        const QString code = thread.value(QStringLiteral("peer")).toObject().value(QStringLiteral("code")).toString();
        if (code.isEmpty())
            continue;
        QJsonObject kept = thread;
        // A receipt confirmed meanwhile knows better than this older count.
        if (unread_revisions.value(code) != revisions.value(code) && threads.contains(code))
            kept.insert(QStringLiteral("unreadCount"), threads.value(code).value(QStringLiteral("unreadCount")));
        fresh.insert(code, kept);
    }
    // Compared before the old list is replaced, so an unchanged poll neither emits the signal nor
    // renders the page again.
    const bool changed = fresh != threads;
    threads = fresh;
    update_badge();
    // An open friend missing from a complete list means the conversation has ended, even though
    // the request itself succeeded.
    if (selected() && can_send && !threads.contains(peer_code()))
        invalidate_peer(UNAVAILABLE);
    if (!changed)
        co_return;
    emit threads_changed();
    if (club && on_friends_page() && !selected())
        club->_queue_refresh_render(QStringLiteral("friends"));
}

// Returns false without touching the open conversation if the friend cannot be opened, unless
// sync_owner has already cleared it. With a club, the friends page must be showing and the friend
// accepted.
bool FriendChat::open_peer(const QJsonObject& friend_record)
{
    sync_owner();
    const QString code = friend_record.value(QStringLiteral("code")).toString();
    if (!available() || code.isEmpty())
        return false;
    if (club && (!on_friends_page() || !accepted(code)))
        return false;
    close(false);
    peer = friend_record;
    // Replies requested for the earlier conversation now fail valid_peer.
    ++peer_epoch;
    build();
    set_status(QStringLiteral("در حال دریافت گفتگو…"));
    // Brings back a message whose outcome is unknown, with its old request id, so sending the same
    // text again repeats that request. If it is still under way, sending stays true and blocks a
    // second one.
    if (outbox.contains(code)) {
        const Attempt& attempt = outbox[code];
        request_id = attempt.id;
        request_draft = attempt.text;
        set_field(attempt.text);
        sending = attempt.in_flight;
    }
    show_messages();
    refresh_controls();
    if (club) {
        sync_context();
        after_frame([this] { load_history(false); });
    }
    return true;
}

// Leaves threads and outbox alone, so an unsettled message survives closing and reopening. Setting
// history_cursor to 0 makes the next load a first load.
void FriendChat::reset_conversation()
{
    peer = {};
    messages.clear();
    request_id.clear();
    request_draft.clear();
    field.clear();
    sending = loading = read_busy = has_more = emoji_wanted = false;
    can_send = true;
    next_before.clear();
    history_cursor = read_through = peer_read_through = displayed_cursor = 0;
    pending_render = render_busy = pending_older = false;
    pending_scroll = pending_height = 0;
    pending_bottom = true;
}

// close() and invalidate_peer() live with the panel (friend_chat_panel.cpp).

QCoro::Task<void> FriendChat::load_history(bool older)
{
    if (!selected() || !can_send || loading || !window_focused || !available())
        co_return;
    if (club && !visible_conversation())
        co_return;
    if (older && (!has_more || next_before.isEmpty()))
        co_return;
    QPointer<FriendChat> self(this);
    Network* client = network();
    loading = true;
    const int ticket = ++history_ticket;
    const int epoch = peer_epoch;
    const QString own = session_owner;
    const QString code = peer_code();
    const bool first = history_cursor == 0;
    QString path = QStringLiteral("/api/friend-chat/history?friendCode=%1&limit=%2").arg(encoded(code)).arg(PAGE);
    if (older)
        path += QStringLiteral("&before=") + encoded(next_before);
    else if (!first)
        path += QStringLiteral("&after=") + QString::number(history_cursor);
    refresh_controls();
    const ApiReply reply = co_await client->api(path);
    // Leaves loading alone, because by now the flag may belong to a newer load or another
    // conversation.
    if (!self || ticket != history_ticket || !valid_peer(epoch, own, code))
        co_return;
    loading = false;
    if (!reply.ok) {
        if (denial(reply))
            invalidate_peer(refusal_text(reply));
        else
            set_status(refusal_text(reply));
        refresh_controls();
        co_return;
    }
    const QJsonValue received = reply.body.value(QStringLiteral("messages"));
    if (!received.isArray()) {
        set_status(QStringLiteral("پاسخ کامل گفتگو نرسید؛ دوباره تلاش کن."));
        refresh_controls();
        co_return;
    }
    const qint64 shown_read = peer_read_through;
    bool changed = messages.merge(received.toArray());
    if (first || !older) {
        for (const QJsonValue& value : received.toArray())
            history_cursor = std::max(history_cursor, FriendMessageList::id_of(value.toObject().value(QStringLiteral("id"))));
    }
    // A page of newer messages must not touch these, or the place reached in the older history
    // would be lost.
    if (first || older) {
        next_before = reply.body.value(QStringLiteral("nextBefore")).toString();
        has_more = !next_before.isEmpty() && reply.body.value(QStringLiteral("hasMore")).toBool();
    }
    // Read marks only move forward, so a reply that arrives late cannot turn a read message back
    // to unread.
    read_through = std::max(read_through, FriendMessageList::id_of(reply.body.value(QStringLiteral("readThrough"))));
    peer_read_through = std::max(peer_read_through, FriendMessageList::id_of(reply.body.value(QStringLiteral("peerReadThrough"))));
    // The friend reading a message changes what is shown even when no message arrived.
    changed = changed || shown_read != peer_read_through;
    const QJsonValue online = reply.body.value(QStringLiteral("peer")).isObject()
        ? reply.body.value(QStringLiteral("peer")).toObject().value(QStringLiteral("online"))
        : peer.value(QStringLiteral("online"));
    set_status(online == QJsonValue(true) ? QStringLiteral("آنلاین") : QStringLiteral("پیام خصوصی · رفیقت اکنون آفلاین است"));
    if (changed || first || older)
        queue_messages(older, first);
    refresh_controls();
    after_frame([this] { ack_visible(); });
}

QCoro::Task<void> FriendChat::send_message(QString field_text)
{
    if (!selected() || !can_send || sending || !available())
        co_return;
    if (club && !visible_conversation())
        co_return;
    const QString draft = field_text.trimmed();
    // Counts code points, not UTF-16 units: 🙂 takes two units but counts as 1.
    if (draft.isEmpty() || draft.toUcs4().size() > TEXT_LIMIT)
        co_return;
    const QString own = session_owner;
    const QString code = peer_code();
    if (outbox.value(code).in_flight)
        co_return;
    // An unchanged draft keeps its id when retried, while an edited one gets a new id. After "hi"
    // fails, "hi" goes out under the same id, but "hi!" does not.
    if (request_id.isEmpty() || draft != request_draft) {
        request_id = RequestKey::make();
        request_draft = draft;
    }
    const QString id = request_id;
    Attempt attempt;
    attempt.id = id;
    attempt.text = draft;
    attempt.in_flight = true;
    // Stored before the wait, so the attempt outlives a switch to another friend.
    outbox.insert(code, attempt);
    sending = true;
    set_status(SENDING);
    refresh_controls();
    QPointer<FriendChat> self(this);
    Network* client = network();
    QJsonObject payload;
    payload.insert(QStringLiteral("friendCode"), code);
    payload.insert(QStringLiteral("text"), draft);
    payload.insert(QStringLiteral("requestId"), id);
    const QString path = QStringLiteral("/api/friend-chat/send");
    const ApiReply reply = co_await client->api(path, payload);
    if (!self)
        co_return;
    client = network ? network() : nullptr;
    // valid_peer would be too strict here: the outbox entry must be settled even if another friend
    // is open by now. Only a changed owner or a replaced attempt makes the reply void.
    if (!client || owner_key(*client) != own || outbox.value(code).id != id)
        co_return;
    outbox[code].in_flight = false;
    const bool showing = selected() && peer_code() == code && request_id == id;
    if (showing)
        sending = false;
    const QJsonValue stored_record = reply.body.value(QLatin1String("message"));
    // A failed reply does not prove the message was lost. If a history load has already brought in
    // a message with this id, it counts as stored.
    const bool stored = (reply.ok && stored_record.isObject()) || (showing && messages.has_request(id));
    const bool rejected = !reply.ok && (denial(reply) || reply.body.value(QStringLiteral("code")).toString() == QLatin1String("DM_REQUEST_CONFLICT"));
    // Any other outcome is unknown, so the attempt stays in the outbox with its id and text for a
    // retry.
    if (stored || rejected)
        outbox.remove(code);
    if (!showing)
        co_return;
    if (rejected) {
        if (denial(reply))
            invalidate_peer(refusal_text(reply));
        else
            set_status(refusal_text(reply));
        request_id.clear();
        request_draft.clear();
        refresh_controls();
        co_return;
    }
    if (!stored) {
        set_status(refusal_text(reply));
        refresh_controls();
        co_return;
    }
    // Merging does not advance history_cursor. If it stands at 120 and the sent message is 123,
    // the load queued below still asks for what follows 120 and so picks up 121 and 122.
    if (stored_record.isObject())
        messages.merge(QJsonArray() << stored_record);
    // Text typed while the request was under way is kept.
    if (field.trimmed() == draft)
        set_field({});
    request_id.clear();
    request_draft.clear();
    set_status(SENT);
    queue_messages(false, true);
    refresh_controls();
    after_frame([this] { load_history(false); });
}

// Confirms messages only once they have been displayed: with a club, rendering must have settled,
// the view must be at its end and the pointer must be up. Nothing is sent unless displayed_cursor
// is beyond read_through.
QCoro::Task<void> FriendChat::ack_visible()
{
    if (read_busy || !selected() || !can_send || !window_focused || !available())
        co_return;
    if (club && (!visible_conversation() || pending_render || render_busy || !at_end() || (club->host && club->host->pointer_down)))
        co_return;
    if (displayed_cursor <= 0 || displayed_cursor <= read_through)
        co_return;
    QPointer<FriendChat> self(this);
    Network* client = network();
    const int ticket = ++read_ticket;
    const int epoch = peer_epoch;
    const QString own = session_owner;
    const QString code = peer_code();
    read_busy = true;
    QJsonObject payload;
    payload.insert(QStringLiteral("friendCode"), code);
    payload.insert(QStringLiteral("throughId"), QString::number(displayed_cursor));
    const QString path = QStringLiteral("/api/friend-chat/read");
    const ApiReply reply = co_await client->api(path, payload);
    if (!self || ticket != read_ticket || !valid_peer(epoch, own, code))
        co_return;
    read_busy = false;
    if (!reply.ok) {
        if (denial(reply))
            invalidate_peer(refusal_text(reply));
        co_return;
    }
    read_through = std::max(read_through, FriendMessageList::id_of(reply.body.value(QStringLiteral("readThrough"))));
    // Tells a thread refresh already under way that its count for this friend is out of date.
    unread_revisions[code] += 1;
    QJsonObject thread = threads.value(code);
    // Updates only a thread already listed, so no entry holding nothing but a count is created. A
    // reply without a numeric count sets it to 0.
    if (threads.contains(code)) {
        const QJsonValue count = reply.body.value(QStringLiteral("unreadCount"));
        thread.insert(QStringLiteral("unreadCount"), count.isDouble() ? std::clamp<qint64>(count.toInteger(0), 0, 1 << 30) : 0);
        threads.insert(code, thread);
    }
    update_badge();
}
