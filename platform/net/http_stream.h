#pragma once

#include "platform/net/http_result.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>

class QNetworkReply;

// A long GET whose body is read as it arrives. The reply's read buffer is
// bounded, so a reader that falls behind slows the sender instead of
// filling memory. Closing it aborts the reply.
class HttpStream : public QObject {
    Q_OBJECT
public:
    enum class State { opening, open, ended, failed };

    static constexpr qint64 READ_BUFFER = 256 * 1024;

    explicit HttpStream(QNetworkReply* reply);
    ~HttpStream() override;

    State state() const { return m_state; }
    HttpResult::Error error() const { return m_error; }
    // Known once the head is in; 0 before.
    int status() const { return m_status; }
    qint64 available() const;
    QByteArray read(qint64 max_bytes);
    void close();

signals:
    void changed();

private:
    void head_event();
    void finished_event();
    void fail(HttpResult::Error error);

    QPointer<QNetworkReply> m_reply;
    State m_state { State::opening };
    HttpResult::Error m_error { HttpResult::Error::none };
    int m_status { 0 };
};
