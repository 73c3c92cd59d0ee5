/*
 * Splits a received request into what the server acts on: path and query from the target, headers,
 * session cookie and JSON body. Each call works from the public fields again and caches nothing,
 * so changes to them show at once.
 */
#include "tools/contract_server/server_request.h"

#include <QJsonDocument>

QByteArray ServerRequest::path() const
{
    const qsizetype mark = target.indexOf('?');
    return mark < 0 ? target : target.first(mark);
}

QUrlQuery ServerRequest::query() const
{
    const qsizetype mark = target.indexOf('?');
    return mark < 0 ? QUrlQuery() : QUrlQuery(QString::fromUtf8(target.sliced(mark + 1)));
}

QByteArray ServerRequest::header(const QByteArray& name) const
{
    // Names are compared byte for byte, so pass them in lower case. The first match wins.
    for (const auto& [key, value] : headers) {
        if (key == name)
            return value;
    }
    return {};
}

int ServerRequest::header_count(const QByteArray& name) const
{
    int count = 0;
    for (const auto& pair : headers)
        count += pair.first == name;
    return count;
}

QByteArray ServerRequest::session_id() const
{
    for (const auto& [key, value] : headers) {
        if (key != "cookie")
            continue;
        for (const QByteArray& part : value.split(';')) {
            const QByteArray pair = part.trimmed();
            // "tirva_sid=" is ten characters long, hence the cut at 10.
            if (pair.startsWith("tirva_sid="))
                return pair.sliced(10);
        }
    }
    return {};
}

bool ServerRequest::accepts_gzip() const
{
    return header("accept-encoding").toLower().contains("gzip");
}

bool ServerRequest::keeps_alive() const
{
    return header("connection").toLower() != "close";
}

QJsonObject ServerRequest::json(bool* valid) const
{
    QJsonParseError error {};
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    // The flag tells a real empty object from an unreadable body or an array, which also come back
    // empty.
    if (valid)
        *valid = error.error == QJsonParseError::NoError && document.isObject();
    return document.object();
}
