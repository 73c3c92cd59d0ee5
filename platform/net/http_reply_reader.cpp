#include "platform/net/http_reply_reader.h"

#include "platform/net/gzip.h"
#include "platform/net/http_request.h"

#include <QNetworkReply>

int HttpReplyReader::status(const QNetworkReply* reply)
{
    return reply ? reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() : 0;
}

QList<QPair<QByteArray, QByteArray>> HttpReplyReader::header_lines(const QNetworkReply* reply)
{
    QList<QPair<QByteArray, QByteArray>> lines;
    if (!reply)
        return lines;
    // Qt joins repeated set-cookie lines with a line feed; they are taken
    // apart again so each one is judged by itself.
    for (const auto& [name, value] : reply->rawHeaderPairs()) {
        if (name.compare("set-cookie", Qt::CaseInsensitive) == 0) {
            for (const QByteArray& part : value.split('\n'))
                lines.append({ name, part });
        } else {
            lines.append({ name, value });
        }
    }
    return lines;
}

bool HttpReplyReader::is_redirect(const QNetworkReply* reply)
{
    static const QList<int> moves { 301, 302, 303, 307, 308 };
    return moves.contains(status(reply)) && reply->hasRawHeader("location");
}

HttpResult::Error HttpReplyReader::head_refusal(const QNetworkReply* reply, qint64 body_limit)
{
    if (is_redirect(reply))
        return HttpResult::Error::redirect_refused;
    const QVariant declared = reply->header(QNetworkRequest::ContentLengthHeader);
    if (body_limit >= 0 && declared.isValid() && declared.toLongLong() > body_limit)
        return HttpResult::Error::body_too_large;
    return HttpResult::Error::none;
}

QList<QByteArray> HttpReplyReader::content_codings(const QList<QPair<QByteArray, QByteArray>>& headers)
{
    QList<QByteArray> codings;
    for (const auto& [name, value] : headers) {
        if (name.compare("content-encoding", Qt::CaseInsensitive) != 0)
            continue;
        for (const QByteArray& part : value.split(',')) {
            const QByteArray coding = part.trimmed().toLower();
            if (!coding.isEmpty())
                codings.append(coding);
        }
    }
    return codings;
}

HttpResult::Error HttpReplyReader::transport_error(const QNetworkReply* reply)
{
    const QNetworkReply::NetworkError error = reply->error();
    if (error == QNetworkReply::NoError)
        return HttpResult::Error::none;
    if (error == QNetworkReply::OperationCanceledError)
        return HttpResult::Error::cancelled;
    if (error == QNetworkReply::TimeoutError)
        return HttpResult::Error::timeout;
    return answered(reply) ? HttpResult::Error::none : HttpResult::Error::connection;
}

bool HttpReplyReader::answered(const QNetworkReply* reply)
{
    // Qt turns every status from 400 up into an error of its own, some of
    // them in its protocol or proxy classes (400, 407, 418); whatever status
    // the server sent, the reply is its answer. Errors outside this list
    // (a connection cut after the head, a body that could not be sent
    // again) leave no whole answer.
    static const QList<QNetworkReply::NetworkError> from_status {
        QNetworkReply::NoError,
        QNetworkReply::ProtocolInvalidOperationError,
        QNetworkReply::AuthenticationRequiredError,
        QNetworkReply::ProxyAuthenticationRequiredError,
        QNetworkReply::ContentAccessDenied,
        QNetworkReply::ContentNotFoundError,
        QNetworkReply::ContentOperationNotPermittedError,
        QNetworkReply::ContentConflictError,
        QNetworkReply::ContentGoneError,
        QNetworkReply::UnknownContentError,
        QNetworkReply::InternalServerError,
        QNetworkReply::OperationNotImplementedError,
        QNetworkReply::ServiceUnavailableError,
        QNetworkReply::UnknownServerError,
    };
    return reply && status(reply) > 0 && from_status.contains(reply->error());
}

HttpResult HttpReplyReader::complete(const QNetworkReply* reply, const QByteArray& body, qint64 body_limit, bool accept_gzip)
{
    const HttpResult::Error transport = transport_error(reply);
    if (transport != HttpResult::Error::none)
        return HttpResult::failure(transport, reply->errorString());
    const int code = status(reply);
    if (code <= 0)
        return HttpResult::failure(HttpResult::Error::connection, QStringLiteral("no status"));
    const HttpResult::Error refusal = head_refusal(reply, body_limit);
    if (refusal != HttpResult::Error::none)
        return HttpResult::failure(refusal, QStringLiteral("refused on its head"));
    const QVariant declared = reply->header(QNetworkRequest::ContentLengthHeader);
    if (declared.isValid() && declared.toLongLong() != body.size())
        return HttpResult::failure(HttpResult::Error::connection, QStringLiteral("length differs from the declared one"));

    QList<QPair<QByteArray, QByteArray>> headers = header_lines(reply);
    const QList<QByteArray> codings = content_codings(headers);
    if (codings.size() > 1)
        return HttpResult::failure(HttpResult::Error::decompression_failed, QStringLiteral("several content codings"));
    if (codings.isEmpty() || codings.first() == "identity")
        return HttpResult::success(code, std::move(headers), body);
    if (codings.first() != "gzip" || !accept_gzip)
        return HttpResult::failure(HttpResult::Error::decompression_failed, QStringLiteral("unsupported content coding"));
    std::optional<QByteArray> plain = Gzip::inflate(body, body_limit < 0 ? HttpRequest::DEFAULT_BODY_LIMIT : body_limit);
    if (!plain || plain->isEmpty())
        return HttpResult::failure(HttpResult::Error::decompression_failed, QStringLiteral("gzip body did not inflate within the limit"));
    return HttpResult::success(code, std::move(headers), std::move(*plain));
}

void HttpReplyReader::release(QNetworkReply* reply, const QObject* owner)
{
    if (!reply)
        return;
    QObject::disconnect(reply, nullptr, owner, nullptr);
    if (!reply->isFinished())
        reply->abort();
    reply->deleteLater();
}
