/*
 * Takes in player reports and keeps the accepted ones in m_reports. A request passes through the
 * method, JSON and request id checks, then the lookup of earlier answers, then the room, and last
 * the content rules in refusal(). Only accepted reports enter m_done, so a refused request id can
 * be sent again with corrected content.
 */
#include "tools/contract_server/moderation_desk.h"

#include "tools/contract_server/server_room.h"
#include "tools/contract_server/support_desk.h"

#include <cmath>

namespace {

bool whole_number(const QJsonValue& value)
{
    return value.isDouble() && std::isfinite(value.toDouble()) && value.toDouble() == std::trunc(value.toDouble());
}

}

ServerReply ModerationDesk::handle(const ServerRequest& request, const QByteArray& account,
    const std::function<ServerRoom*(const QString&)>& room_by_id,
    const std::function<int(const QString&, qint64)>& line_seat)
{
    if (request.method != "POST")
        return ServerReply::error(404, QStringLiteral("چنین مسیری نیست."));
    bool valid = false;
    const QJsonObject payload = request.json(&valid);
    if (!valid)
        return ServerReply::error(400, QStringLiteral("درخواست خوانده نشد."));
    const QJsonValue request_id = payload.value("requestId");
    if (!SupportDesk::valid_request_id(request_id))
        return ServerReply::error(400, QStringLiteral("شناسهٔ درخواست معتبر نیست."));
    // The account is part of the key, so two players may use the same request id without meeting
    // each other's answer.
    const QString key = QString::fromLatin1(account) + QLatin1Char('|') + request_id.toString();
    // Answered before the room is looked up, so a repeat still gets its report id after the room
    // is gone.
    if (m_done.contains(key)) {
        return ServerReply::object(200,
            QJsonObject { { "report", QJsonObject { { "id", m_done.value(key) } } }, { "duplicate", true } });
    }
    ServerRoom* room = payload.value("roomId").isString() ? room_by_id(payload.value("roomId").toString()) : nullptr;
    if (!room)
        return ServerReply::error(404, QStringLiteral("اتاق این گزارش پیدا نشد."));
    // Most refusals are a 400; refusal() overwrites the status where 403 or 404 fits better.
    int status = 400;
    if (const QString refused = refusal(payload, account, *room, line_seat, &status); !refused.isEmpty())
        return ServerReply::error(status, refused);
    // Numbered before the append: with two reports stored, the next is R-3. The numbers stay
    // unique as long as reports are not removed.
    const QString id = QStringLiteral("R-%1").arg(m_reports.size() + 1);
    m_reports.append(Report { account, payload });
    m_done.insert(key, id);
    return ServerReply::object(200, QJsonObject { { "report", QJsonObject { { "id", id } } } });
}

// Returns the text of the first rule broken, or an empty string when the report is acceptable.
QString ModerationDesk::refusal(const QJsonObject& payload, const QByteArray& account, const ServerRoom& room,
    const std::function<int(const QString&, qint64)>& line_seat, int* status) const
{
    const int own = room.seat_of(account);
    if (own < 0) {
        *status = 403;
        return QStringLiteral("فقط بازیکنان همین اتاق می\u200cتوانند گزارش بدهند.");
    }
    const QJsonValue code = payload.value("roomCode");
    // The code must be sent as a string, but an empty one is accepted and skips the comparison.
    if (!code.isString() || (!code.toString().isEmpty() && code.toString() != room.code()))
        return QStringLiteral("کد اتاق با این گزارش نمی\u200cخواند.");
    const QJsonValue match = payload.value("matchId");
    // A missing matchId is undefined rather than null, so the field has to be present even when
    // there is no match.
    if (!match.isNull() && !match.isString())
        return QStringLiteral("شناسهٔ دست خوانده نشد.");
    const bool about_message = payload.contains("messageId");
    const bool about_seat = payload.contains("targetSeat");
    // Equal flags mean that both targets or neither were given; exactly one is required.
    if (about_message == about_seat)
        return QStringLiteral("گزارش باید یک پیام یا یک هم\u200cبازی را نشان دهد.");
    if (about_message) {
        const QJsonValue id = payload.value("messageId");
        // Up to this bound a double holds every whole number exactly, so the cast to qint64 below
        // keeps the id unchanged.
        if (!whole_number(id) || id.toDouble() < 0 || id.toDouble() > 9007199254740991.0)
            return QStringLiteral("این پیام گزارش نمی\u200cشود.");
        const int writer = line_seat(room.id(), qint64(id.toDouble()));
        if (writer < 0) {
            *status = 404;
            return QStringLiteral("این پیام در اتاق پیدا نشد.");
        }
        if (writer == own)
            return QStringLiteral("پیام خودت گزارش نمی\u200cشود.");
    } else {
        const QJsonValue seat = payload.value("targetSeat");
        const QList<QByteArray> seated = room.accounts();
        const int index = whole_number(seat) ? int(seat.toDouble()) : -1;
        // Refuses a seat outside the room, an empty one and the reporter's own.
        if (index < 0 || index >= seated.size() || seated.at(index).isEmpty() || index != seat.toDouble()
            || index == own)
            return QStringLiteral("این صندلی گزارش نمی\u200cشود.");
    }
    const QJsonValue reason = payload.value("reason");
    // Counts code points after trimming, so a reason of spaces alone has length 0 and is refused.
    const int length = reason.isString() ? SupportDesk::code_points(reason.toString().trimmed()) : 0;
    if (length < 1 || length > REASON_LIMIT)
        return QStringLiteral("دلیل گزارش باید بین ۱ تا ۲۴۰ حرف باشد.");
    return {};
}
