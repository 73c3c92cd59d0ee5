#pragma once

#include "tools/contract_server/server_reply.h"

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QSet>
#include <QString>

// What a seated player asks about the table: the coach's pawn for the move
// to play, and a friend request to another seat by its friend code.
class TableSocial {
public:
    static QString friend_code(const QByteArray& account) { return QStringLiteral("F-") + QString::fromLatin1(account.right(6)).toUpper(); }

    // GET /api/coach, for the seat's snapshot.
    static ServerReply coach(const QJsonObject& snapshot);
    // POST /api/social/request {code}; `known` holds every friend code in play.
    ServerReply request(const QByteArray& account, const QJsonObject& payload, const QHash<QString, QString>& known);
    void decorate_players(const QList<QByteArray>& seats, QJsonObject& snapshot) const;

    void befriend(const QByteArray& account, const QString& code) { m_friends[account].insert(code); }
    int requests_made() const { return m_requests; }

private:
    QHash<QByteArray, QSet<QString>> m_friends;
    QHash<QByteArray, QHash<QString, QString>> m_outgoing;
    int m_requests { 0 };
};
