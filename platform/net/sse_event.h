#pragma once

#include <QString>
#include <QStringList>

// One event of a server-sent event stream: its name (empty when it had none)
// and its data lines, which `data()` joins with line feeds.
class SseEvent {
public:
    SseEvent() = default;
    SseEvent(QString name, QStringList data_lines)
        : m_name(std::move(name))
        , m_data_lines(std::move(data_lines))
    {
    }

    const QString& name() const { return m_name; }
    const QStringList& data_lines() const { return m_data_lines; }
    bool has_data() const { return !m_data_lines.isEmpty(); }
    QString data() const { return m_data_lines.join(QLatin1Char('\n')); }

private:
    QString m_name;
    QStringList m_data_lines;
};
