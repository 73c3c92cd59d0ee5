#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <optional>

// What the server says about the installed build: whether a newer one
// exists and whether new games need it. Only a candidate that meets every
// rule becomes a policy, rebuilt with exactly its nine keys.
class UpdatePolicy {
public:
    static constexpr qint64 MAX_CODE = 2147483647;
    static constexpr qint64 MAX_UPDATED_AT = 9007199254740991;
    static constexpr int MAX_NAME = 64;
    static constexpr int MAX_MESSAGE = 500;

    static std::optional<UpdatePolicy> validate(const QJsonValue& candidate, const QString& download_page);

    QString mode() const { return m_mode; }
    qint64 latest_version_code() const { return m_latest; }
    qint64 minimum_version_code() const { return m_minimum; }
    qint64 revision() const { return m_revision; }
    QString latest_version_name() const { return m_name; }
    QString message() const { return m_message; }
    QString download_url() const { return m_download_url; }
    QJsonValue updated_at() const { return m_updated_at; }

    bool required() const { return m_mode == QLatin1String("required"); }
    bool off() const { return m_mode == QLatin1String("off"); }
    // The revision and the latest code: an optional update put off under one
    // key is offered again once either changes.
    QString notification_key() const;
    static QString notification_key(const std::optional<UpdatePolicy>& policy);

    QJsonObject json() const;
    bool operator==(const UpdatePolicy& other) const = default;

private:
    UpdatePolicy() = default;

    QString m_mode;
    qint64 m_latest { 0 };
    qint64 m_minimum { 0 };
    qint64 m_revision { 0 };
    QString m_name;
    QString m_message;
    QString m_download_url;
    QJsonValue m_updated_at;
};
