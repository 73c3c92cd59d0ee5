#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

// The player's restrictions: `ban` on entering new games, `mute` on sending
// messages, each {active, until (epoch ms or null), reason}.
class ModerationState {
public:
    ModerationState() = default;
    explicit ModerationState(QJsonObject data)
        : m_data(std::move(data))
    {
    }

    QJsonValue ban() const { return m_data.value(QStringLiteral("ban")); }
    QJsonValue mute() const { return m_data.value(QStringLiteral("mute")); }
    const QJsonObject& json() const { return m_data; }

    static bool restriction_active(const QJsonValue& value, qint64 now_ms);
    // One line per restriction in force, ban first; `offset_seconds` is the
    // device's time-zone offset.
    static QString text(const QJsonObject& state, qint64 now_ms, int offset_seconds);

private:
    static QString line(const QString& label, const QJsonObject& restriction, int offset_seconds);

    QJsonObject m_data;
};
