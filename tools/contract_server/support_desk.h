#pragma once

#include "tools/contract_server/server_reply.h"
#include "tools/contract_server/server_request.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

// Support tickets of each account: listed, read, created, replied to, closed
// and reopened. A request id seen before for the same account answers as the
// first time did, so a retried submission never adds a second ticket or
// message. Tests play the support team through answer().
class SupportDesk {
public:
    struct Message {
        QString author;
        QString body;
        bool redacted { false };
        bool hidden { false };
    };
    struct Ticket {
        QString id;
        QByteArray account;
        QString title;
        QString category;
        QString status;
        QList<Message> messages;
    };

    static constexpr int TITLE_LIMIT = 100;
    static constexpr int MESSAGE_LIMIT = 1200;

    ServerReply handle(const ServerRequest& request, const QByteArray& account);
    // 32 lower-case hexadecimal digits.
    static bool valid_request_id(const QJsonValue& value);
    static int code_points(const QString& text) { return int(text.toUcs4().size()); }

    // A ticket with a chosen id, as if the player had opened it earlier.
    void add_ticket(const QByteArray& account, const QString& id, const QString& title,
        const QString& status = QStringLiteral("open"), const QString& first_message = QStringLiteral("سلام"));
    // Support's answer; the ticket becomes "answered". False for an unknown id.
    bool answer(const QString& id, const QString& body, bool redacted = false, bool hidden = false);
    // A message the player wrote from elsewhere (another device).
    bool player_message(const QString& id, const QString& body);
    const Ticket* ticket(const QString& id) const;
    QList<Ticket> tickets_of(const QByteArray& account) const;

private:
    ServerReply list(const QByteArray& account) const;
    ServerReply read(const ServerRequest& request, const QByteArray& account) const;
    ServerReply create(const QByteArray& account, const QJsonObject& payload);
    ServerReply reply(const QByteArray& account, const QJsonObject& payload);
    ServerReply status(const QByteArray& account, const QJsonObject& payload);
    Ticket* owned(const QByteArray& account, const QString& id);
    static QJsonObject summary(const Ticket& ticket);
    static ServerReply ticket_reply(const Ticket& ticket);
    static QString message_refusal(const QJsonValue& message);

    QList<Ticket> m_tickets;
    // account + request id -> the ticket it made or answered.
    QHash<QString, QString> m_done;
    int m_serial { 0 };
};
