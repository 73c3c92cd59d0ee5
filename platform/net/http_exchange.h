#pragma once

#include "platform/net/http_request.h"
#include "platform/net/http_result.h"

#include <QDeadlineTimer>
#include <QObject>
#include <QPointer>

class QNetworkReply;

// Drives one reply of a one-shot request to its end: the deadline covers the
// whole request (the client's one timer calls `expire_if_due`), the body
// limit is checked on the declared length and again while reading, and a
// redirect ends it. `completed` is emitted exactly once.
class HttpExchange : public QObject {
    Q_OBJECT
public:
    HttpExchange(QNetworkReply* reply, const HttpRequest& request);
    ~HttpExchange() override;

    bool is_done() const { return m_done; }
    const HttpResult& result() const { return m_result; }
    void cancel();
    const QDeadlineTimer& deadline() const { return m_deadline; }
    void expire_if_due();

signals:
    void completed();

private:
    void head_event();
    void data_event();
    void finished_event();
    void reply_lost_event();

    void fail(HttpResult::Error error, const QString& detail);
    void finish(HttpResult result);
    void release_reply();
    bool take_available();

    QPointer<QNetworkReply> m_reply;
    QDeadlineTimer m_deadline;
    qint64 m_body_limit;
    bool m_accept_gzip;
    QByteArray m_body;
    HttpResult m_result;
    bool m_done { false };
};
