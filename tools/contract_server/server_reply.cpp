/*
 * Builds JSON replies, with error wrapping its text in an object under "error", and supplies the
 * words that follow the code in the status line.
 */
#include "tools/contract_server/server_reply.h"

#include <QJsonDocument>

ServerReply ServerReply::object(int status, const QJsonObject& body)
{
    ServerReply reply;
    reply.status = status;
    reply.body = QJsonDocument(body).toJson(QJsonDocument::Compact);
    return reply;
}

ServerReply ServerReply::error(int status, const QString& text)
{
    return object(status, QJsonObject { { "error", text } });
}

QByteArray ServerReply::reason(int status)
{
    switch (status) {
    case 200: return "OK";
    case 301: return "Moved Permanently";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 409: return "Conflict";
    case 426: return "Upgrade Required";
    case 429: return "Too Many Requests";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    // Codes not listed still get a word, so 402 goes out as "402 Status"; clients go by the
    // number.
    default: return "Status";
    }
}
