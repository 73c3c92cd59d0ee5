#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QUrlQuery>

// One request as the contract server received it. Header names are kept in
// lower case.
class ServerRequest {
public:
    QByteArray method;
    QByteArray target;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;
    // Which connection it came on, numbered from 1 in the order they were accepted.
    int connection { 0 };

    QByteArray path() const;
    QUrlQuery query() const;
    QByteArray header(const QByteArray& name) const;
    int header_count(const QByteArray& name) const;
    // The value of tirva_sid in the Cookie header, or empty.
    QByteArray session_id() const;
    bool accepts_gzip() const;
    bool keeps_alive() const;
    // The body as an object; empty when it is none.
    QJsonObject json(bool* valid = nullptr) const;
};
