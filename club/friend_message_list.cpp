/*
 * Holds one conversation's messages sorted by numeric id and builds the text shown under each.
 * Incoming records pass through id_of, which decides whether a record is usable and gives the key
 * that merge sorts by; merge relies on the list already being in that order. stamp joins the clock
 * text from time_text with a receipt worked out from the friend's read position.
 */
#include "club/friend_message_list.h"

#include <QDateTime>
#include <QJsonDocument>
#include <algorithm>
#include <cmath>

namespace {

// Shifts ASCII digits to the block starting at U+06F0, so '7' becomes U+06F7; other characters,
// such as the colon of a time, pass unchanged.
QString persian_digits(QString text)
{
    for (QChar& c : text)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            c = QChar(0x06f0 + (c.unicode() - '0'));
    return text;
}

}

qint64 FriendMessageList::id_of(const QJsonValue& id)
{
    if (!id.isString())
        return 0;
    const QString text = id.toString();
    // The largest qint64 has 19 digits, so longer text can't fit. The digit test rejects signs and
    // spaces, which toLongLong would accept; a 19-digit number above the maximum still fails
    // through ok.
    if (text.isEmpty() || text.size() > 19 || !std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return 0;
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    return ok && value > 0 ? value : 0;
}

bool FriendMessageList::merge(const QJsonArray& received)
{
    bool changed = false;
    for (const QJsonValue& value : received) {
        if (!value.isObject())
            continue;
        QJsonObject message = value.toObject();
        const qint64 id = id_of(message.value("id"));
        if (id == 0)
            continue;
        // Leading zeros would make one message two keys.
        message.insert("id", QString::number(id));
        // Binary search for the first held id not below the new one: with 3 and 7 held, 5 lands
        // before 7. Inserting there keeps the order the next search needs.
        const auto at = std::lower_bound(m_messages.begin(), m_messages.end(), id,
            [](const QJsonObject& held, qint64 wanted) { return id_of(held.value("id")) < wanted; });
        if (at != m_messages.end() && id_of(at->value("id")) == id) {
            if (*at != message) {
                *at = message;
                changed = true;
            }
        } else {
            m_messages.insert(at, message);
            changed = true;
        }
    }
    return changed;
}

bool FriendMessageList::has_request(const QString& request_id) const
{
    if (request_id.isEmpty())
        return false;
    return std::any_of(m_messages.begin(), m_messages.end(), [&](const QJsonObject& message) {
        // Compared with a JSON true, so a missing or non-boolean fromMe doesn't count as an own
        // message.
        return message.value("fromMe") == QJsonValue(true) && message.value("requestId").toString() == request_id;
    });
}

QString FriendMessageList::time_text(const QJsonValue& created_at, const QTimeZone& zone)
{
    const double ms = created_at.toDouble(0);
    // Beyond year 9999 the clock text means nothing; a bad value shows no time.
    if (!created_at.isDouble() || !std::isfinite(ms) || ms <= 0 || ms > 253402300799000.0)
        return {};
    const qint64 seconds = qint64(ms / 1000);
    const QDateTime moment = QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC);
    const qint64 local = seconds + (zone.isValid() ? zone.offsetFromUtc(moment) : 0);
    // The second modulo keeps the result in 0 to 86399 when the offset takes local below zero:
    // 3600 with an offset of -18000 gives -14400, then 72000, shown as 20:00.
    const qint64 day_seconds = ((local % 86400) + 86400) % 86400;
    return persian_digits(QStringLiteral("%1:%2")
                              .arg(day_seconds / 3600, 2, 10, QLatin1Char('0'))
                              .arg((day_seconds / 60) % 60, 2, 10, QLatin1Char('0')));
}

QString FriendMessageList::stamp(const QJsonObject& message, qint64 peer_read_through, const QTimeZone& zone)
{
    const QString time = time_text(message.value("createdAt"), zone);
    if (message.value("fromMe") != QJsonValue(true))
        return time;
    const bool read = peer_read_through > 0 && id_of(message.value("id")) <= peer_read_through;
    const QString receipt = read ? QStringLiteral("خوانده شد") : QStringLiteral("ارسال شد");
    return time.isEmpty() ? receipt : time + QStringLiteral(" · ") + receipt;
}
