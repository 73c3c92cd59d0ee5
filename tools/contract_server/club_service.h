#pragma once

#include "tools/contract_server/server_reply.h"
#include "tools/contract_server/server_request.h"

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <functional>
#include <optional>

// The club's reads (profile, social record, rankings, rewards, queue state)
// and its equip write, per account, with what a test scripts into them:
// profile keys laid over the base profile, a social record, rewards, boards
// by ranking scope and a queue state.
class ClubService {
public:
    // The whole account record as /api/me gives it.
    using Record = std::function<QJsonObject()>;

    std::optional<ServerReply> handle(const ServerRequest& request, const QByteArray& account, const Record& record);
    // Lays the club's part of an account over the record that /api/me sends.
    void extend(const QByteArray& account, const QString& name, QJsonObject& record) const;

    // Keys merged over the profile of the account, as the test sets them.
    QJsonObject& profile_of(const QByteArray& account) { return m_profiles[account]; }
    void set_social(const QByteArray& account, const QJsonObject& social) { m_social.insert(account, social); }
    bool scripts_social(const QByteArray& account) const { return m_social.contains(account); }
    void set_rewards(const QByteArray& account, const QJsonObject& rewards) { m_rewards.insert(account, rewards); }
    QJsonObject rewards_of(const QByteArray& account) const { return m_rewards.value(account); }
    void set_queue(const QByteArray& account, const QJsonObject& status) { m_queue.insert(account, status); }
    void set_ranking(const QString& scope, const QJsonObject& board) { m_rankings.insert(scope, board); }
    // Extra top-level keys every record carries (a catalogue, a server notice, ...).
    QJsonObject& shared_keys() { return m_shared; }

private:
    QJsonObject social_of(const QByteArray& account, const QString& name) const;
    ServerReply equip(const QByteArray& account, const QJsonObject& payload, const Record& record);

    QHash<QByteArray, QJsonObject> m_profiles;
    QHash<QByteArray, QJsonObject> m_social;
    QHash<QByteArray, QJsonObject> m_rewards;
    QHash<QByteArray, QJsonObject> m_queue;
    QHash<QString, QJsonObject> m_rankings;
    QJsonObject m_shared;
};
