#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QUrl>

// One request as the caller means it: the header lines go out in the order
// they were added, and the limits belong to the request, not to the client.
class HttpRequest {
public:
    static constexpr int DEFAULT_DEADLINE_MS = 9000;
    static constexpr qint64 DEFAULT_BODY_LIMIT = 1048576;

    HttpRequest() = default;
    HttpRequest(QByteArray method, QUrl url);

    const QByteArray& method() const { return m_method; }
    const QUrl& url() const { return m_url; }

    void add_header(const QByteArray& name, const QByteArray& value);
    const QList<QPair<QByteArray, QByteArray>>& headers() const { return m_headers; }

    void set_body(const QByteArray& body) { m_body = body; }
    const QByteArray& body() const { return m_body; }

    void set_deadline_ms(int ms) { m_deadline_ms = ms; }
    int deadline_ms() const { return m_deadline_ms; }

    // A negative limit means none; an inflated body is still held to the
    // default limit.
    void set_body_limit(qint64 bytes) { m_body_limit = bytes; }
    qint64 body_limit() const { return m_body_limit; }

    void set_accept_gzip(bool accept) { m_accept_gzip = accept; }
    bool accept_gzip() const { return m_accept_gzip; }

    // Requests set apart share connections only with each other, so a
    // channel of their own stays warm beside the other requests.
    void set_apart(bool apart) { m_apart = apart; }
    bool apart() const { return m_apart; }

private:
    QByteArray m_method { "GET" };
    QUrl m_url;
    QList<QPair<QByteArray, QByteArray>> m_headers;
    QByteArray m_body;
    int m_deadline_ms { DEFAULT_DEADLINE_MS };
    qint64 m_body_limit { DEFAULT_BODY_LIMIT };
    bool m_accept_gzip { true };
    bool m_apart { false };
};
