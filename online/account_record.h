#pragma once

#include "online/server_capabilities.h"

#include <QJsonArray>
#include <QJsonObject>

// The body of /api/me with the later merges: the profile, what the server
// offers, the coin tables and, while the player is seated, the room.
class AccountRecord {
public:
    AccountRecord() = default;
    explicit AccountRecord(QJsonObject data)
        : m_data(std::move(data))
    {
    }

    bool is_empty() const { return m_data.isEmpty(); }
    const QJsonObject& json() const { return m_data; }
    QJsonObject& json() { return m_data; }

    bool has_room() const { return m_data.value(QStringLiteral("room")).isObject(); }
    QJsonObject room() const { return m_data.value(QStringLiteral("room")).toObject(); }
    bool has_profile() const { return m_data.value(QStringLiteral("profile")).isObject(); }
    QJsonObject profile() const { return m_data.value(QStringLiteral("profile")).toObject(); }
    ServerCapabilities capabilities() const { return ServerCapabilities(m_data.value(QStringLiteral("capabilities")).toObject()); }
    QJsonArray tables() const { return m_data.value(QStringLiteral("tables")).toArray(); }
    // The account's own chat policy, else the one the capabilities carry.
    QJsonObject chat_policy() const;

    void set_profile_moderation(const QJsonObject& moderation);

private:
    QJsonObject m_data;
};
