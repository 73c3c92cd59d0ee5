/*
 * Wraps the economy object of a room and reads each field from the JSON on request, so a wrong
 * type shows up only as a neutral value.
 */
#pragma once

#include <QJsonObject>
#include <QString>

// The coin terms of a coin-table room.
class RoomEconomy {
public:
    RoomEconomy() = default;
    explicit RoomEconomy(QJsonObject data)
        : m_data(std::move(data))
    {
    }

    bool is_empty() const { return m_data.isEmpty(); }
    QString title() const { return m_data.value(QStringLiteral("title")).toString(); }
    QString status() const { return m_data.value(QStringLiteral("status")).toString(); }
    // Settled and refunded exclude each other, and both are false for a missing or different
    // status.
    bool settled() const { return status() == QLatin1String("settled"); }
    bool refunded() const { return status() == QLatin1String("refunded"); }
    qint64 entry() const;
    qint64 prize() const;
    qint64 prize_per_player() const;
    QString mode() const { return m_data.value(QStringLiteral("mode")).toString(); }
    // A fractional count gives 0 here, while the coin amounts are truncated.
    int winner_count() const { return m_data.value(QStringLiteral("winnerCount")).toInt(); }
    const QJsonObject& json() const { return m_data; }

private:
    QJsonObject m_data;
};
