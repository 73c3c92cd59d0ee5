/*
 * Answers the friend chat endpoints for one account, `me`, from a single in-memory list of
 * messages. handle picks the endpoint; history, send and read first ask peers.refusal and turn a
 * non-empty code into a denial, while threads goes through the friends list. Ids come from one
 * serial shared by all conversations, so list order is id order, and paging and the last message
 * of a thread rely on that. Read marks are plain message ids, kept separately for each reader of a
 * conversation.
 */
#include "tools/contract_server/friend_chat_desk.h"

#include "tools/contract_server/support_desk.h"

#include <QJsonArray>

namespace {

ServerReply refused(int status, const QString& code, const QString& text)
{
    return ServerReply::object(status, QJsonObject { { "error", text }, { "code", code } });
}

ServerReply denial(const QString& code)
{
    if (code == QLatin1String("DM_FRIEND_REQUIRED"))
        return refused(403, code, QStringLiteral("فقط با دوستانت می‌توانی پیام بدهی."));
    return refused(403, code, QStringLiteral("این گفتگو در دسترس نیست."));
}

// A message id as decimal text; 0 when it is not one.
qint64 id_of(const QString& text)
{
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    // Zero and negative numbers count as no id too; real ids start at 1, so 0 is free to mean
    // none.
    return ok && value > 0 ? value : 0;
}

}

// The pointers lead into m_messages and hold only until the next append, which may move the
// elements. They keep the list's order, oldest first.
QList<const FriendChatDesk::Message*> FriendChatDesk::between(const QString& a, const QString& b) const
{
    QList<const Message*> found;
    for (const Message& message : m_messages) {
        if ((message.from == a && message.to == b) || (message.from == b && message.to == a))
            found.append(&message);
    }
    return found;
}

int FriendChatDesk::unread(const QString& me, const QString& other) const
{
    // Without a mark the value is 0, below every id, so everything the other wrote is unread.
    const qint64 mark = m_read.value(key(me, other));
    int count = 0;
    for (const Message* message : between(me, other))
        count += message->from == other && message->id > mark;
    return count;
}

QJsonObject FriendChatDesk::record(const Message& message, const QString& me)
{
    QJsonObject out { { "id", QString::number(message.id) }, { "text", message.text }, { "fromMe", message.from == me },
        { "createdAt", message.created_at } };
    if (message.from == me)
        out.insert("requestId", message.request_id);
    return out;
}

void FriendChatDesk::seed(const QString& from, const QString& to, int count, qint64 created_at)
{
    for (int i = 0; i < count; ++i) {
        // Braces evaluate left to right, so the serial is raised before the text and the request
        // id use it. With created_at 5000 and count 3 the times are 5000, 6000 and 7000; with 0
        // they all stay 0.
        m_messages.append(Message { ++m_serial, from, to, QStringLiteral("پیام %1").arg(m_serial), created_at ? created_at + i * 1000 : 0,
            QString::number(m_serial, 16).rightJustified(32, QLatin1Char('0')) });
    }
}

ServerReply FriendChatDesk::handle(const ServerRequest& request, const QString& me, const Peers& peers, qint64 now)
{
    const QByteArray path = request.path();
    if (path == "/api/friend-chat/threads" && request.method == "GET")
        return threads(me, peers);
    if (path == "/api/friend-chat/history" && request.method == "GET")
        return history(request.query(), me, peers);
    if (request.method != "POST")
        return ServerReply::error(404, QStringLiteral("چنین مسیری نیست."));
    bool valid = false;
    // The body is parsed before the POST paths are compared, so unreadable JSON gets 400 even on
    // an unknown path.
    const QJsonObject payload = request.json(&valid);
    if (!valid)
        return ServerReply::error(400, QStringLiteral("درخواست خوانده نشد."));
    if (path == "/api/friend-chat/send")
        return send(payload, me, peers, now);
    if (path == "/api/friend-chat/read")
        return read(payload, me, peers);
    return ServerReply::error(404, QStringLiteral("چنین مسیری نیست."));
}

ServerReply FriendChatDesk::threads(const QString& me, const Peers& peers) const
{
    QJsonArray list;
    QList<QString> friends = peers.friends(me);
    std::sort(friends.begin(), friends.end());
    for (const QString& other : std::as_const(friends)) {
        QJsonObject thread { { "peer", QJsonObject { { "code", other }, { "name", peers.name(other) }, { "online", true } } },
            { "unreadCount", unread(me, other) } };
        const QList<const Message*> talk = between(me, other);
        if (!talk.isEmpty())
            thread.insert("lastMessage", record(*talk.last(), me));
        list.append(thread);
    }
    return ServerReply::object(200, QJsonObject { { "threads", list } });
}

ServerReply FriendChatDesk::history(const QUrlQuery& query, const QString& me, const Peers& peers) const
{
    const QString other = query.queryItemValue("friendCode", QUrl::FullyDecoded);
    if (const QString code = peers.refusal(me, other); !code.isEmpty())
        return denial(code);
    // A missing or unreadable limit converts to 0 and is raised to 1; 200 is cut to 50.
    const int limit = std::clamp(query.queryItemValue("limit").toInt(), 1, PAGE_LIMIT);
    const qint64 before = id_of(query.queryItemValue("before"));
    const qint64 after = id_of(query.queryItemValue("after"));
    QList<const Message*> talk = between(me, other);
    QList<const Message*> page;
    bool more = false;
    // `after` wins when both are given. It takes the oldest of the newer messages first, so a
    // client catching up page by page skips none.
    if (after > 0) {
        for (const Message* message : std::as_const(talk)) {
            if (message->id > after && page.size() < limit)
                page.append(message);
        }
    } else {
        if (before > 0)
            talk.erase(std::remove_if(talk.begin(), talk.end(), [&](const Message* m) { return m->id >= before; }), talk.end());
        more = talk.size() > limit;
        // The newest messages are the tail. With ids 1 to 60 and limit 50 the page is 11 to 60,
        // more is true and nextBefore is 11; asking before 11 then gives 1 to 10 and no more.
        page = talk.mid(std::max<qsizetype>(0, talk.size() - limit));
    }
    QJsonArray messages;
    for (const Message* message : std::as_const(page))
        messages.append(record(*message, me));
    QJsonObject body { { "messages", messages }, { "hasMore", more },
        { "readThrough", QString::number(m_read.value(key(me, other))) },
        { "peerReadThrough", QString::number(m_read.value(key(other, me))) },
        { "peer", QJsonObject { { "code", other }, { "online", true } } } };
    if (after == 0)
        body.insert("nextBefore", more && !page.isEmpty() ? QString::number(page.first()->id) : QString());
    return ServerReply::object(200, body);
}

ServerReply FriendChatDesk::send(const QJsonObject& payload, const QString& me, const Peers& peers, qint64 now)
{
    const QString other = payload.value("friendCode").toString();
    if (const QString code = peers.refusal(me, other); !code.isEmpty())
        return denial(code);
    const QJsonValue request_id = payload.value("requestId");
    if (!SupportDesk::valid_request_id(request_id))
        return ServerReply::error(400, QStringLiteral("شناسهٔ درخواست معتبر نیست."));
    const QString text = payload.value("text").toString().trimmed();
    // Repeats are settled before the text and rate checks, so a retry gets its stored message back
    // and uses no burst slot. The same id with another friend or other text is a conflict; the
    // text is compared trimmed.
    for (const Message& held : std::as_const(m_messages)) {
        if (held.from != me || held.request_id != request_id.toString())
            continue;
        if (held.to != other || held.text != text)
            return refused(409, QStringLiteral("DM_REQUEST_CONFLICT"), QStringLiteral("این درخواست پیش‌تر برای پیام دیگری بود."));
        return ServerReply::object(200, QJsonObject { { "message", record(held, me) } });
    }
    if (text.isEmpty())
        return refused(400, QStringLiteral("DM_EMPTY"), QStringLiteral("پیام خالی است."));
    if (SupportDesk::code_points(text) > TEXT_LIMIT)
        return refused(400, QStringLiteral("DM_TOO_LONG"), QStringLiteral("پیام بیش از ۵۰۰ نویسه است."));
    QList<qint64>& recent = m_sends[me];
    // A send leaves the window exactly 10000 ms after it was made: one at 1000 no longer counts at
    // 11000. Refused sends are not recorded, so they do not prolong the wait.
    recent.erase(std::remove_if(recent.begin(), recent.end(), [&](qint64 at) { return at <= now - BURST_WINDOW_MS; }), recent.end());
    if (m_burst_limit && recent.size() >= BURST)
        return refused(429, QStringLiteral("DM_RATE_LIMITED"), QStringLiteral("کمی آرام‌تر؛ چند لحظه بعد بفرست."));
    recent.append(now);
    m_messages.append(Message { ++m_serial, me, other, text, now, request_id.toString() });
    return ServerReply::object(200, QJsonObject { { "message", record(m_messages.last(), me) } });
}

ServerReply FriendChatDesk::read(const QJsonObject& payload, const QString& me, const Peers& peers)
{
    const QString other = payload.value("friendCode").toString();
    if (const QString code = peers.refusal(me, other); !code.isEmpty())
        return denial(code);
    const qint64 through = id_of(payload.value("throughId").toString());
    if (through == 0)
        return ServerReply::error(400, QStringLiteral("شناسهٔ پیام معتبر نیست."));
    qint64 newest = 0;
    for (const Message* message : between(me, other))
        newest = std::max(newest, message->id);
    qint64& mark = m_read[key(me, other)];
    // The mark never moves back and is never raised past the newest message of this conversation.
    // With mark 5 and newest 9, through 20 gives 9, and a later 3 leaves it at 9.
    mark = std::max(mark, std::min(through, newest));
    return ServerReply::object(200, QJsonObject { { "readThrough", QString::number(mark) }, { "unreadCount", unread(me, other) } });
}
