/*
 * Keeps players waiting for a coin table and hands them to GameService::seat_queue once a group is
 * complete or bots may fill it. Joining reserves the entry coins; cancelling or closing the table
 * returns them, while being seated does not. An account is meant to be either in m_entries or in a
 * room, and status() reports whichever holds. Clients learn of changes by polling, and a poll can
 * itself cause the seating.
 */
#include "tools/contract_server/queue_desk.h"

#include "tools/contract_server/game_service.h"

#include <QJsonArray>

const QString QueueDesk::CLOSED = QStringLiteral("این میدان موقتاً بسته شد؛ سکهٔ رزروشده برگشت.");

namespace {

// Anything but a whole number gives the fallback: 4.0 is 4, while 2.5 and the text "4" are not
// accepted. Callers choose fallbacks that make missing values fail their comparison where that
// matters.
int whole(const QJsonValue& value, int fallback)
{
    if (!value.isDouble())
        return fallback;
    const double number = value.toDouble();
    return number == double(int(number)) ? int(number) : fallback;
}

}

QueueDesk::QueueDesk(GameService& service)
    : m_service(service)
{
}

void QueueDesk::decorate_account(QJsonObject& record) const
{
    // Starts from the capabilities already in the record, so other entries survive.
    QJsonObject capabilities = record.value("capabilities").toObject();
    capabilities.insert("paidBots", m_paid_bots);
    capabilities.insert("paidTeams", m_paid_teams);
    record.insert("capabilities", capabilities);
}

ServerReply QueueDesk::handle(const ServerRequest& request, const QByteArray& account, const QString& name)
{
    if (request.path() == "/api/queue" && request.method == "GET")
        return poll(account);
    if (request.method != "POST")
        return ServerReply::error(404, QStringLiteral("چنین مسیری نیست."));
    bool valid = false;
    const QJsonObject payload = request.json(&valid);
    if (!valid)
        return ServerReply::error(400, QStringLiteral("درخواست خوانده نشد."));
    if (request.path() == "/api/queue/cancel")
        return cancel(account);
    // Every POST path other than cancel is treated as a join.
    return join(account, name, payload);
}

bool QueueDesk::queued(const QByteArray& account) const { return index_of(account) >= 0; }

int QueueDesk::polls_of(const QByteArray& account) const
{
    const int at = index_of(account);
    return at < 0 ? 0 : m_entries[at].polls;
}

// Positions shift whenever entries are removed, so an index must be looked up again after seat()
// or removeAt().
int QueueDesk::index_of(const QByteArray& account) const
{
    for (int i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].account == account)
            return i;
    }
    return -1;
}

// Fills table with the matching coin table and returns the reason for refusing, or an empty
// string. join() reads the entry price from that table, not from the client's payload.
QString QueueDesk::refusal(const QJsonObject& payload, QJsonObject& table) const
{
    const QString id = payload.value("tableId").toString();
    for (const QJsonValue& value : m_service.coin_tables().tables()) {
        if (value.toObject().value("id").toString() == id)
            table = value.toObject();
    }
    // An unknown id leaves table empty. Only an explicit false closes a table; one without the
    // enabled field counts as open.
    if (table.isEmpty() || table.value("enabled") == QJsonValue(false))
        return QStringLiteral("این میدان باز نیست.");
    const QString kind = payload.value("gameKind").toString();
    if (!table.value("gameKinds").toArray().contains(kind))
        return QStringLiteral("این بازی روی این میدان نیست.");
    const int capacity = whole(payload.value("capacity"), 0);
    const int pieces = whole(payload.value("pieceCount"), 0);
    // Snakes is played with 1 piece and every other kind with 4.
    if (capacity != whole(table.value("capacity"), 0) || pieces != (kind == QLatin1String("snakes") ? 1 : 4))
        return QStringLiteral("این میز برای این تعداد بازیکن نیست.");
    if (payload.value("pace").toString() != QLatin1String("quick"))
        return QStringLiteral("فقط حالت سریع هست.");
    // The expected price is optional, but once sent it must match. An unusable value becomes -1
    // and so differs from a missing table price, which reads as 0.
    if (payload.contains("expectedEntry") && whole(payload.value("expectedEntry"), -1) != whole(table.value("entry"), 0))
        return QStringLiteral("ورودی این میز عوض شده است؛ دوباره انتخاب کن.");
    if (payload.value("mode").toString() == QLatin1String("teams")) {
        const QJsonObject team = table.value("team").toObject();
        // Unlike the table itself, team play must be switched on explicitly. The expected prize is
        // required here: left out it reads as -1, which does not match a prize of 0.
        if (!m_paid_teams || team.value("enabled") != QJsonValue(true) || kind != QLatin1String("ludo")
            || whole(payload.value("expectedPrizePerPlayer"), -1) != whole(team.value("prizePerPlayer"), 0))
            return QStringLiteral("میز دو به دو فعال نیست.");
    } else if (payload.value("mode").toString() != QLatin1String("classic")) {
        return QStringLiteral("این سبک بازی شناخته نشد.");
    }
    return {};
}

ServerReply QueueDesk::join(const QByteArray& account, const QString& name, const QJsonObject& payload)
{
    // Joining again while queued just repeats the status, so the entry is not charged twice.
    if (queued(account))
        return ServerReply::object(200, status(account));
    if (m_service.room_of(account))
        return ServerReply::error(409, QStringLiteral("اول از اتاق فعلی بیرون برو."));
    QJsonObject table;
    const QString refused = refusal(payload, table);
    if (!refused.isEmpty())
        return ServerReply::error(409, refused);
    const int entry = whole(table.value("entry"), 0);
    // Coins are taken after all other checks, so no refusal has to pay them back.
    if (!m_service.take_coins(account, entry))
        return ServerReply::error(402, QStringLiteral("سکه برای این میز کافی نیست."));
    Entry waiting;
    waiting.account = account;
    waiting.name = payload.value("name").toString(name);
    waiting.request = payload;
    // Players with equal keys can share a room, for example t1|ludo|2|classic. Piece count and
    // pace are not part of it because refusal() has already fixed both.
    waiting.key = QStringList { payload.value("tableId").toString(), payload.value("gameKind").toString(),
        QString::number(whole(payload.value("capacity"), 0)), payload.value("mode").toString() }
                      .join(QLatin1Char('|'));
    waiting.entry = entry;
    waiting.since = m_service.now();
    m_entries.append(waiting);
    // A notice left from an earlier closed table no longer applies to the new wait.
    m_released.remove(account);
    // This may complete the group and remove the entry at once; the status below then shows the
    // room instead of the queue.
    seat(waiting.key);
    return ServerReply::object(200, status(account));
}

ServerReply QueueDesk::cancel(const QByteArray& account)
{
    int at = index_of(account);
    // Plays out a seating that wins the race against a cancel, for one cancel only. The index is
    // looked up again because seat() removes entries; a player seated this way gets the room in
    // the reply and no refund.
    if (at >= 0 && m_admit_before_cancel) {
        m_admit_before_cancel = false;
        seat(m_entries[at].key, at);
        at = index_of(account);
    }
    if (at >= 0) {
        m_service.give_coins(account, m_entries[at].entry);
        m_entries.removeAt(at);
    }
    return ServerReply::object(200, status(account));
}

ServerReply QueueDesk::poll(const QByteArray& account)
{
    const int at = index_of(account);
    // Only a player the queue concerns hears of the coins and tables again.
    const bool involved = at >= 0 || m_released.contains(account);
    if (at >= 0) {
        Entry& waiting = m_entries[at];
        ++waiting.polls;
        // A limit of 0 or less switches that rule off. With m_admit_polls at 3, the third poll
        // seats the player, with bots if needed.
        const bool by_polls = m_admit_polls > 0 && waiting.polls >= m_admit_polls;
        const bool by_time = m_admit_ms > 0 && m_service.now() - waiting.since >= m_admit_ms;
        // waiting refers into m_entries and must not be used after this call, which removes
        // entries.
        if (by_polls || by_time)
            seat(waiting.key, at);
    }
    QJsonObject reply = status(account, involved);
    // take() also deletes the notice, so it is delivered at most once, and it is left out if the
    // player has a room by now.
    const QString released = m_released.take(account);
    if (!released.isEmpty() && !reply.contains("room"))
        reply.insert("message", released);
    return ServerReply::object(200, reply);
}

void QueueDesk::close_table(const QString& table_id)
{
    // This is edited as a copy and takes effect through set_tables() below.
    QJsonArray tables = m_service.coin_tables().tables();
    for (qsizetype i = 0; i < tables.size(); ++i) {
        QJsonObject table = tables[i].toObject();
        if (table.value("id").toString() == table_id) {
            table.insert("enabled", false);
            tables[i] = table;
        }
    }
    m_service.coin_tables().set_tables(tables);
    // Runs backwards so that removing an entry does not shift those still to be visited.
    for (qsizetype i = m_entries.size() - 1; i >= 0; --i) {
        if (m_entries[i].request.value("tableId").toString() != table_id)
            continue;
        m_service.give_coins(m_entries[i].account, m_entries[i].entry);
        // Kept for the player's next poll, since the entry that marked them as waiting is gone.
        m_released.insert(m_entries[i].account, CLOSED);
        m_entries.removeAt(i);
    }
}

QJsonObject QueueDesk::status(const QByteArray& account, bool with_account) const
{
    QJsonObject reply { { "queued", false } };
    const QJsonObject record = with_account ? m_service.record_of(account) : QJsonObject();
    for (const char* key : { "profile", "tables" }) {
        if (record.contains(key))
            reply.insert(key, record.value(key));
    }
    const int at = index_of(account);
    if (at >= 0) {
        const QJsonObject& request = m_entries[at].request;
        reply.insert("queued", true);
        reply.insert("tableId", request.value("tableId"));
        reply.insert("capacity", request.value("capacity"));
        reply.insert("pieceCount", request.value("pieceCount"));
        reply.insert("mode", request.value("mode"));
    } else if (ServerRoom* room = m_service.room_of(account)) {
        // An expired room is not reported, so the player appears neither queued nor seated.
        if (room->phase() != QLatin1String("expired"))
            reply.insert("room", room->snapshot(room->seat_of(account), m_service.now()));
    }
    return reply;
}

// Seats the longest-waiting entries that share the key and returns whether a room was opened. Only
// the sign of with_bots counts: negative demands a full group, while zero or more lets bots take
// the rest. With capacity 4 and two waiting, the room gets two bots.
bool QueueDesk::seat(const QString& key, int with_bots)
{
    QList<int> chosen;
    int capacity = 0;
    for (int i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].key != key)
            continue;
        capacity = whole(m_entries[i].request.value("capacity"), 2);
        if (chosen.size() < capacity)
            chosen.append(i);
    }
    if (chosen.isEmpty() || (chosen.size() < capacity && with_bots < 0))
        return false;
    QList<QPair<QByteArray, QString>> players;
    for (int i : std::as_const(chosen))
        players.append({ m_entries[i].account, m_entries[i].name });
    // Copied before the removals, which would invalidate a reference. Entries share a key, so the
    // first request can stand for the group.
    const QJsonObject request = m_entries[chosen.first()].request;
    // Removing from the highest index down keeps the lower ones valid: for 0 and 2, entry 2 goes
    // first.
    for (qsizetype i = chosen.size() - 1; i >= 0; --i)
        m_entries.removeAt(chosen[i]);
    m_service.seat_queue(players, request, capacity - int(players.size()));
    return true;
}
