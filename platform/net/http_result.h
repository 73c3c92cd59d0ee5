#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

// What came back from one request. A result that is not ok has status 0: a
// redirect, a cut-off body or a failed inflation is no usable reply at all.
class HttpResult {
public:
    enum class Error {
        none,
        not_started,
        connection,
        timeout,
        redirect_refused,
        body_too_large,
        decompression_failed,
        cancelled,
    };

    HttpResult() = default;
    static HttpResult failure(Error error, QString detail = {});
    static HttpResult success(int status, QList<QPair<QByteArray, QByteArray>> headers, QByteArray body);

    bool ok() const { return m_error == Error::none; }
    Error error() const { return m_error; }
    int status() const { return m_status; }
    const QList<QPair<QByteArray, QByteArray>>& headers() const { return m_headers; }
    const QByteArray& body() const { return m_body; }
    // For logs: says what failed, never what was sent.
    const QString& detail() const { return m_detail; }

    // Every value of a header, matched without regard to case, one entry per
    // line received.
    QList<QByteArray> header_values(const QByteArray& name) const;

    static QString error_name(Error error);

private:
    Error m_error { Error::not_started };
    int m_status { 0 };
    QList<QPair<QByteArray, QByteArray>> m_headers;
    QByteArray m_body;
    QString m_detail;
};
