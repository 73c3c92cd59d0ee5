#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QTimeZone>

// The messages of one conversation, keyed by id and kept in id order, with
// the texts each message line shows under it.
class FriendMessageList {
public:
    // The id as a 64-bit integer; 0 for anything but the decimal text of an
    // integer above 0.
    static qint64 id_of(const QJsonValue& id);

    // Adds or replaces by id; records without a usable id are left out.
    // True when what is held changed.
    bool merge(const QJsonArray& received);
    void clear() { m_messages.clear(); }
    const QList<QJsonObject>& messages() const { return m_messages; }
    qint64 newest_id() const { return m_messages.isEmpty() ? 0 : id_of(m_messages.last().value("id")); }
    bool has_request(const QString& request_id) const;

    // Hours and minutes in Persian digits, in the zone's offset at the moment
    // the message was written (so a message from before a clock change keeps
    // its hour); empty when the server gave no time.
    static QString time_text(const QJsonValue& created_at, const QTimeZone& zone = QTimeZone::systemTimeZone());
    // The time, and for an own message whether the friend has read it.
    static QString stamp(const QJsonObject& message, qint64 peer_read_through, const QTimeZone& zone = QTimeZone::systemTimeZone());

private:
    QList<QJsonObject> m_messages;
};
