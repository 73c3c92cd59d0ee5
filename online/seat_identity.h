/*
 * Wraps one entry of a room's players list and answers from the JSON at each call. Flags and level
 * have defaults for a missing or mistyped value; the avatar and skins also replace an empty
 * string, so their readers always return an id.
 */
#pragma once

#include <QJsonObject>
#include <QString>

// One seat of a room as the server names it; an empty seat reads as
// absent with the defaults below.
class SeatIdentity {
public:
    SeatIdentity() = default;
    explicit SeatIdentity(QJsonObject data)
        : m_data(std::move(data))
    {
    }

    bool is_empty() const { return m_data.isEmpty(); }
    QString name() const { return m_data.value(QStringLiteral("name")).toString(); }
    bool ready() const { return m_data.value(QStringLiteral("ready")).toBool(false); }
    // Unlike the other flags this defaults to true, so an empty seat reads as connected too;
    // is_empty() tells the two apart.
    bool connected() const { return m_data.value(QStringLiteral("connected")).toBool(true); }
    bool departed() const { return m_data.value(QStringLiteral("departed")).toBool(false); }
    bool bot() const { return m_data.value(QStringLiteral("bot")).toBool(false); }
    int level() const { return m_data.value(QStringLiteral("level")).toInt(1); }
    QString friend_code() const { return m_data.value(QStringLiteral("friendCode")).toString(); }
    QString avatar_id() const { return text(QStringLiteral("avatarId"), QStringLiteral("avatar_traveler")); }
    QString dice_skin() const { return text(QStringLiteral("diceSkin"), QStringLiteral("dice_classic")); }
    QString pawn_skin() const { return text(QStringLiteral("pawnSkin"), QStringLiteral("pawn_classic")); }
    const QJsonObject& json() const { return m_data; }

private:
    QString text(const QString& key, const QString& fallback) const
    {
        // A missing or non-text value becomes an empty string here, so the one test below covers
        // those cases as well.
        const QString value = m_data.value(key).toString();
        return value.isEmpty() ? fallback : value;
    }

    QJsonObject m_data;
};
