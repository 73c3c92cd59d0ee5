#pragma once

#include "tools/contract_server/server_reply.h"
#include "tools/contract_server/server_request.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <functional>

// Direct messages between friends: threads, history pages by id, sends that
// a repeated request id answers as the first time did, and read marks both
// ways. Who may talk to whom is asked of the social graph on every call.
class FriendChatDesk {
public:
    struct Message {
        qint64 id { 0 };
        QString from;
        QString to;
        QString text;
        qint64 created_at { 0 };
        QString request_id;
    };
    struct Peers {
        // Empty when the two may talk, else the refusal's code.
        std::function<QString(const QString& me, const QString& other)> refusal;
        std::function<QList<QString>(const QString& me)> friends;
        std::function<QString(const QString& code)> name;
    };

    static constexpr int TEXT_LIMIT = 500;
    static constexpr int PAGE_LIMIT = 50;
    // Sends each account may make within a window of the server's clock.
    static constexpr int BURST = 8;
    static constexpr qint64 BURST_WINDOW_MS = 10000;

    ServerReply handle(const ServerRequest& request, const QString& me, const Peers& peers, qint64 now);

    // Messages written earlier, as if sent one after another.
    void seed(const QString& from, const QString& to, int count, qint64 created_at = 0);
    int message_count() const { return int(m_messages.size()); }
    qint64 read_mark(const QString& reader, const QString& other) const { return m_read.value(key(reader, other)); }
    void set_burst_limit(bool on) { m_burst_limit = on; }

private:
    static QString key(const QString& reader, const QString& other) { return reader + QLatin1Char('>') + other; }
    static QJsonObject record(const Message& message, const QString& me);
    ServerReply threads(const QString& me, const Peers& peers) const;
    ServerReply history(const QUrlQuery& query, const QString& me, const Peers& peers) const;
    ServerReply send(const QJsonObject& payload, const QString& me, const Peers& peers, qint64 now);
    ServerReply read(const QJsonObject& payload, const QString& me, const Peers& peers);
    QList<const Message*> between(const QString& a, const QString& b) const;
    int unread(const QString& me, const QString& other) const;

    QList<Message> m_messages;
    QHash<QString, qint64> m_read;
    QHash<QString, QList<qint64>> m_sends;
    qint64 m_serial { 0 };
    bool m_burst_limit { true };
};
