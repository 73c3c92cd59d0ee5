/*
 * Holds one JSON object and reads its fields on demand, so a missing or mistyped field gives an
 * empty string or false instead of an error.
 */
#pragma once

#include <QJsonObject>
#include <QString>

// One message of a ticket's conversation, from the player or from support.
class SupportMessage {
public:
    SupportMessage() = default;
    explicit SupportMessage(QJsonObject data)
        : m_data(std::move(data))
    {
    }

    QString author() const { return m_data.value(QStringLiteral("author")).toString(); }
    // Exact match: an empty or unknown author counts as the player's side.
    bool from_support() const { return author() == QLatin1String("admin"); }
    QString body() const { return m_data.value(QStringLiteral("body")).toString(); }
    bool redacted() const { return m_data.value(QStringLiteral("redacted")).toBool(false); }
    bool hidden() const { return m_data.value(QStringLiteral("hidden")).toBool(false); }
    bool withheld() const { return redacted() || hidden(); }

private:
    QJsonObject m_data;
};
