/*
 * Routes support requests to the ticket operations and holds the tickets in one list, oldest
 * first. Player calls are limited to tickets of the calling account, while answer() and
 * player_message() find a ticket by id alone. Creating and replying record the request id in
 * m_done once they succeed, and both look there before doing any work, so a retry changes nothing.
 * Status moves between open, answered and closed, and a closed ticket takes no reply through the
 * player route until it is reopened.
 */
#include "tools/contract_server/support_desk.h"

#include <QJsonArray>
#include <QRegularExpression>

namespace {

const QString NOT_FOUND = QStringLiteral("درخواست پیدا نشد.");
const QString UNREAD = QStringLiteral("درخواست خوانده نشد.");

// The account is part of the key, so two accounts that happen to send the same request id don't
// receive each other's tickets.
QString done_key(const QByteArray& account, const QJsonValue& request_id)
{
    return QString::fromLatin1(account) + QLatin1Char('|') + request_id.toString();
}

}

bool SupportDesk::valid_request_id(const QJsonValue& value)
{
    static const QRegularExpression shape(QStringLiteral("^[0-9a-f]{32}$"));
    return value.isString() && shape.match(value.toString()).hasMatch();
}

// The body is parsed before the path is compared, so a POST with unreadable JSON gets 400 even on
// an unknown path. A GET for another path falls through to the 404 of the method check.
ServerReply SupportDesk::handle(const ServerRequest& request, const QByteArray& account)
{
    const QByteArray path = request.path();
    if (request.method == "GET" && path == "/api/support")
        return request.query().hasQueryItem(QStringLiteral("id")) ? read(request, account) : list(account);
    if (request.method != "POST")
        return ServerReply::error(404, QStringLiteral("چنین مسیری نیست."));
    bool valid = false;
    const QJsonObject payload = request.json(&valid);
    if (!valid)
        return ServerReply::error(400, UNREAD);
    if (path == "/api/support/create")
        return create(account, payload);
    if (path == "/api/support/reply")
        return reply(account, payload);
    if (path == "/api/support/status")
        return status(account, payload);
    return ServerReply::error(404, QStringLiteral("چنین مسیری نیست."));
}

// The id is taken as given, with no length or duplicate check, and m_serial doesn't move. Lookups
// by id return the first match in the list.
void SupportDesk::add_ticket(const QByteArray& account, const QString& id, const QString& title, const QString& status,
    const QString& first_message)
{
    m_tickets.append(Ticket { id, account, title, QStringLiteral("general"), status,
        { Message { QStringLiteral("player"), first_message } } });
}

bool SupportDesk::answer(const QString& id, const QString& body, bool redacted, bool hidden)
{
    for (Ticket& ticket : m_tickets) {
        if (ticket.id != id)
            continue;
        ticket.messages.append(Message { QStringLiteral("admin"), body, redacted, hidden });
        ticket.status = QStringLiteral("answered");
        return true;
    }
    return false;
}

// Unlike reply(), this leaves the status as it was and records no request id.
bool SupportDesk::player_message(const QString& id, const QString& body)
{
    for (Ticket& ticket : m_tickets) {
        if (ticket.id != id)
            continue;
        ticket.messages.append(Message { QStringLiteral("player"), body });
        return true;
    }
    return false;
}

// The pointer leads into m_tickets and may dangle once a ticket is appended, so don't keep it
// across create() or add_ticket().
const SupportDesk::Ticket* SupportDesk::ticket(const QString& id) const
{
    for (const Ticket& ticket : m_tickets) {
        if (ticket.id == id)
            return &ticket;
    }
    return nullptr;
}

QList<SupportDesk::Ticket> SupportDesk::tickets_of(const QByteArray& account) const
{
    QList<Ticket> out;
    for (const Ticket& ticket : m_tickets) {
        if (ticket.account == account)
            out.append(ticket);
    }
    return out;
}

// Another account's ticket gives null just like an unknown id, so callers answer 404 in both cases
// and don't reveal that the ticket exists.
SupportDesk::Ticket* SupportDesk::owned(const QByteArray& account, const QString& id)
{
    for (Ticket& ticket : m_tickets) {
        if (ticket.id == id && ticket.account == account)
            return &ticket;
    }
    return nullptr;
}

QJsonObject SupportDesk::summary(const Ticket& ticket)
{
    return QJsonObject {
        { "id", ticket.id },
        { "title", ticket.title },
        { "status", ticket.status },
        { "category", ticket.category },
    };
}

ServerReply SupportDesk::ticket_reply(const Ticket& ticket)
{
    return ServerReply::object(200, QJsonObject { { "ticket", summary(ticket) } });
}

ServerReply SupportDesk::list(const QByteArray& account) const
{
    QJsonArray tickets;
    // Newest first, as a support inbox reads.
    for (auto it = m_tickets.crbegin(); it != m_tickets.crend(); ++it) {
        if (it->account == account)
            tickets.append(summary(*it));
    }
    return ServerReply::object(200, QJsonObject { { "tickets", tickets } });
}

ServerReply SupportDesk::read(const ServerRequest& request, const QByteArray& account) const
{
    // Full decoding turns percent escapes back into characters, so the id compares equal to the
    // stored one.
    const QString id = request.query().queryItemValue(QStringLiteral("id"), QUrl::FullyDecoded);
    for (const Ticket& ticket : m_tickets) {
        if (ticket.id != id || ticket.account != account)
            continue;
        QJsonArray messages;
        for (const Message& message : ticket.messages) {
            // A withheld message keeps its place in the conversation with an empty body, and the
            // two flags tell the client why.
            const bool withheld = message.redacted || message.hidden;
            messages.append(QJsonObject {
                { "author", message.author },
                { "body", withheld ? QString() : message.body },
                { "redacted", message.redacted },
                { "hidden", message.hidden },
            });
        }
        return ServerReply::object(200, QJsonObject { { "ticket", summary(ticket) }, { "messages", messages } });
    }
    return ServerReply::error(404, NOT_FOUND);
}

// Length is counted in code points after trimming, so an emoji stored as a surrogate pair counts
// once, not twice. A message of spaces, or a value that isn't a string, has length 0 and is
// refused; 1200 passes and 1201 doesn't.
QString SupportDesk::message_refusal(const QJsonValue& message)
{
    const int length = message.isString() ? code_points(message.toString().trimmed()) : 0;
    if (length < 1 || length > MESSAGE_LIMIT)
        return QStringLiteral("متن پیام باید بین ۱ تا ۱۲۰۰ حرف باشد.");
    return {};
}

ServerReply SupportDesk::create(const QByteArray& account, const QJsonObject& payload)
{
    const QJsonValue request_id = payload.value("requestId");
    if (!valid_request_id(request_id))
        return ServerReply::error(400, QStringLiteral("شناسهٔ درخواست معتبر نیست."));
    // A request id not seen before yields an empty ticket id, which finds nothing as long as no
    // ticket has an empty id. A repeat is answered before the other fields are checked, with the
    // ticket's summary as it stands now.
    if (const Ticket* earlier = ticket(m_done.value(done_key(account, request_id))))
        return ticket_reply(*earlier);
    if (const QString refusal = message_refusal(payload.value("message")); !refusal.isEmpty())
        return ServerReply::error(400, refusal);
    const QString title = payload.value("title").toString().trimmed();
    if (title.isEmpty())
        return ServerReply::error(400, QStringLiteral("عنوان درخواست را بنویس."));
    if (code_points(title) > TITLE_LIMIT)
        return ServerReply::error(400, QStringLiteral("عنوان حداکثر ۱۰۰ حرف است."));
    const QString category = payload.value("category").toString();
    static const QStringList categories { "general", "payment", "bug", "account" };
    if (!categories.contains(category))
        return ServerReply::error(400, QStringLiteral("موضوع درخواست شناخته نشد."));
    // The serial grows only after all checks have passed, giving "T-1", then "T-2". A refused
    // submission isn't recorded, so the same request id can be sent again with corrected fields.
    Ticket made { QStringLiteral("T-%1").arg(++m_serial), account, title, category, QStringLiteral("open"),
        { Message { QStringLiteral("player"), payload.value("message").toString().trimmed() } } };
    m_tickets.append(made);
    m_done.insert(done_key(account, request_id), made.id);
    return ticket_reply(made);
}

ServerReply SupportDesk::reply(const QByteArray& account, const QJsonObject& payload)
{
    const QJsonValue request_id = payload.value("requestId");
    if (!valid_request_id(request_id))
        return ServerReply::error(400, QStringLiteral("شناسهٔ درخواست معتبر نیست."));
    // m_done is shared with create(): a reply that reuses the id of a creation returns that ticket
    // and adds no message.
    if (const Ticket* earlier = ticket(m_done.value(done_key(account, request_id))))
        return ticket_reply(*earlier);
    Ticket* held = owned(account, payload.value("id").toString());
    if (!held)
        return ServerReply::error(404, NOT_FOUND);
    if (held->status == QLatin1String("closed"))
        return ServerReply::error(409, QStringLiteral("این درخواست بسته شده است؛ اول آن را دوباره باز کن."));
    if (const QString refusal = message_refusal(payload.value("message")); !refusal.isEmpty())
        return ServerReply::error(400, refusal);
    held->messages.append(Message { QStringLiteral("player"), payload.value("message").toString().trimmed() });
    // A player's reply puts an answered ticket back to open, so it waits for support again.
    held->status = QStringLiteral("open");
    m_done.insert(done_key(account, request_id), held->id);
    return ticket_reply(*held);
}

// No request id is needed, since setting the same status twice ends in the same state. A player
// can't ask for "answered"; that value is refused with 400.
ServerReply SupportDesk::status(const QByteArray& account, const QJsonObject& payload)
{
    Ticket* held = owned(account, payload.value("id").toString());
    if (!held)
        return ServerReply::error(404, NOT_FOUND);
    const QString wanted = payload.value("status").toString();
    if (wanted != QLatin1String("closed") && wanted != QLatin1String("open"))
        return ServerReply::error(400, QStringLiteral("وضعیت درخواست شناخته نشد."));
    held->status = wanted;
    return ticket_reply(*held);
}
