#pragma once

#include "tools/contract_server/server_reply.h"

#include <QByteArray>
#include <QJsonObject>
#include <optional>

// The update policy the server publishes at /api/android-update, and,
// when a test asks for it, the refusal of every new room with status 426
// carrying that policy.
class UpdateDesk {
public:
    // An empty policy is not published: the endpoint answers 404.
    void set_policy(const QJsonObject& policy) { m_policy = policy; }
    const QJsonObject& policy() const { return m_policy; }
    void set_refuse_entries(bool refuse) { m_refuse_entries = refuse; }
    bool refuses_entries() const { return m_refuse_entries; }

    ServerReply published() const;
    // The refusal for a request that starts a room, when entries are refused.
    std::optional<ServerReply> refusal(const QByteArray& path) const;

private:
    QJsonObject m_policy;
    bool m_refuse_entries { false };
};
