#pragma once

#include "tools/contract_server/server_reply.h"

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QSet>
#include <QString>
#include <functional>

// The friendships of every account: requests both ways, blocks and game
// invitations to the courtyard table. Accounts are named by their friend
// codes; the service tells who is who and who is at a table.
class SocialDesk {
public:
    struct Invitation {
        QString id;
        QString from;
        QString to;
        QJsonObject table;
        QString room_id;
    };
    struct People {
        std::function<QString(const QString& code)> name;
        std::function<bool(const QString& code)> known;
        std::function<bool(const QString& code)> busy;
    };

    // The table every invitation is played at, listed in each account.
    static QJsonObject courtyard();

    QJsonObject record(const QString& code, const People& people) const;
    bool friends(const QString& a, const QString& b) const { return m_friends.value(a).contains(b); }
    bool blocked_between(const QString& a, const QString& b) const
    {
        return m_blocked.value(a).contains(b) || m_blocked.value(b).contains(a);
    }
    QSet<QString> friends_of(const QString& code) const { return m_friends.value(code); }
    // Makes two accounts friends at once, as an earlier session would have.
    void befriend(const QString& a, const QString& b);
    // A request from one to another; two requests the other way round meet.
    void requested(const QString& from, const QString& to);

    // accept, decline, remove, block, unblock: {code}. An empty text on success.
    QString act(const QString& action, const QString& code, const QString& other, const People& people);

    // A new invitation, or the refusal text.
    QString invite(const QString& from, const QJsonObject& payload, const People& people, Invitation& made);
    const Invitation* invitation(const QString& id) const;
    void drop_invitation(const QString& id) { m_invitations.remove(id); }
    void set_room(const QString& id, const QString& room_id)
    {
        if (m_invitations.contains(id))
            m_invitations[id].room_id = room_id;
    }

private:
    QHash<QString, QSet<QString>> m_friends;
    QHash<QString, QSet<QString>> m_incoming;
    QHash<QString, QSet<QString>> m_blocked;
    QHash<QString, Invitation> m_invitations;
    int m_serial { 0 };
};
