/*
 * Answers which features the server has from one JSON object, with each named feature reader
 * passing its key to flag(). A default instance reports them all as off, so a feature reads as
 * absent until the server's object is given.
 */
#pragma once

#include <QJsonObject>

// What the server offers; a flag counts only when it is exactly true.
class ServerCapabilities {
public:
    ServerCapabilities() = default;
    explicit ServerCapabilities(QJsonObject data)
        : m_data(std::move(data))
    {
    }

    // Only a JSON boolean counts: the number 1 and the text "true" both leave the feature off.
    bool flag(const QString& name) const { return m_data.value(name).toBool(false); }
    bool team_mode() const { return flag(QStringLiteral("teamMode")); }
    bool quick_mode() const { return flag(QStringLiteral("quickMode")); }
    bool paid_teams() const { return flag(QStringLiteral("paidTeams")); }
    bool paid_bots() const { return flag(QStringLiteral("paidBots")); }
    bool snakes() const { return flag(QStringLiteral("snakes")); }
    bool room_chat() const { return flag(QStringLiteral("roomChat")); }
    bool moderation_reports() const { return flag(QStringLiteral("moderationReports")); }
    bool friend_direct_messages() const { return flag(QStringLiteral("friendDirectMessages")); }
    bool monthly_prize_rankings() const { return flag(QStringLiteral("monthlyPrizeRankings")); }
    // Empty when missing or not an object, so its readers need defaults of their own.
    QJsonObject chat_policy() const { return m_data.value(QStringLiteral("chatPolicy")).toObject(); }
    const QJsonObject& json() const { return m_data; }

private:
    QJsonObject m_data;
};
