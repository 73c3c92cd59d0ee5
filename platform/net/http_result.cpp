/*
 * Builds the outcome of a request through two factories, one for failures and one for usable
 * replies, and answers lookups on it. A default-made result carries not_started, so success() has
 * to set none itself before ok() turns true.
 */
#include "platform/net/http_result.h"

HttpResult HttpResult::failure(Error error, QString detail)
{
    HttpResult result;
    // A failure given none would read as ok() with status 0, so none becomes connection here;
    // timeout, for one, passes through unchanged.
    result.m_error = error == Error::none ? Error::connection : error;
    result.m_detail = std::move(detail);
    return result;
}

HttpResult HttpResult::success(int status, QList<QPair<QByteArray, QByteArray>> headers, QByteArray body)
{
    HttpResult result;
    result.m_error = Error::none;
    result.m_status = status;
    result.m_headers = std::move(headers);
    result.m_body = std::move(body);
    return result;
}

QList<QByteArray> HttpResult::header_values(const QByteArray& name) const
{
    QList<QByteArray> values;
    for (const auto& [key, value] : m_headers) {
        // Matches keep the order of m_headers, and a name that does not occur gives an empty list.
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            values.append(value);
    }
    return values;
}

QString HttpResult::error_name(Error error)
{
    switch (error) {
    case Error::none: return QStringLiteral("none");
    case Error::not_started: return QStringLiteral("not started");
    case Error::connection: return QStringLiteral("connection");
    case Error::timeout: return QStringLiteral("time-out");
    case Error::redirect_refused: return QStringLiteral("redirect refused");
    case Error::body_too_large: return QStringLiteral("body too large");
    case Error::decompression_failed: return QStringLiteral("decompression failed");
    case Error::cancelled: return QStringLiteral("cancelled");
    }
    return {};
}
