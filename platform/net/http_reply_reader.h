#pragma once

#include "platform/net/http_result.h"

class QNetworkReply;
class QObject;

// The rules every reply is judged by, whether it is read whole or streamed.
class HttpReplyReader {
public:
    static int status(const QNetworkReply* reply);
    static QList<QPair<QByteArray, QByteArray>> header_lines(const QNetworkReply* reply);
    // A redirect is a move (301, 302, 303, 307, 308) that names where to;
    // any other 3xx is an answer like every other status.
    static bool is_redirect(const QNetworkReply* reply);
    // The server's status came back in a reply that ended as it should.
    static bool answered(const QNetworkReply* reply);
    // A reply refused as soon as its head is in: a redirect, or a declared
    // length over the limit (a negative limit means none).
    static HttpResult::Error head_refusal(const QNetworkReply* reply, qint64 body_limit);
    // The content codings of the head, lower case, in order.
    static QList<QByteArray> content_codings(const QList<QPair<QByteArray, QByteArray>>& headers);
    static HttpResult complete(const QNetworkReply* reply, const QByteArray& body, qint64 body_limit, bool accept_gzip);
    // Lets go of a reply: the owner hears nothing more from it, an unfinished
    // one is aborted, and it is deleted once its own signals are done.
    static void release(QNetworkReply* reply, const QObject* owner);

private:
    static HttpResult::Error transport_error(const QNetworkReply* reply);
};
