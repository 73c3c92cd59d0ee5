#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QPair>

// A reply before it is written; the faults of a script bend it on the way out.
class ServerReply {
public:
    int status { 200 };
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;
    bool json { true };

    static ServerReply object(int status, const QJsonObject& body);
    static ServerReply error(int status, const QString& text);
    void add_header(const QByteArray& name, const QByteArray& value) { headers.append({ name, value }); }
    static QByteArray reason(int status);
};
