#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

// One support ticket as the server lists it. Only a record with a text id can
// be opened; readers skip anything else.
class SupportTicket {
public:
    SupportTicket() = default;
    explicit SupportTicket(QJsonObject data)
        : m_data(std::move(data))
    {
    }

    static bool usable(const QJsonValue& value)
    {
        return value.isObject() && !SupportTicket(value.toObject()).id().isEmpty();
    }

    QString id() const { return m_data.value(QStringLiteral("id")).toString(); }
    QString title() const { return m_data.value(QStringLiteral("title")).toString(); }
    QString status() const { return m_data.value(QStringLiteral("status")).toString(); }
    bool closed() const { return status() == QLatin1String("closed"); }

private:
    QJsonObject m_data;
};
