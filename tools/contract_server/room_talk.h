#pragma once

#include "tools/contract_server/server_reply.h"

#include <QByteArray>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QSet>
#include <QString>
#include <optional>

// The table talk of every room: chat lines, which cost coins and need a
// verified phone, and free quick messages. A chat line's request id makes a
// retry post nothing new; lines closer together than the spacing get 429.
class RoomTalk {
public:
    static constexpr int MESSAGE_COST = 1;
    static constexpr qint64 CHAT_SPACING_MS = 1500;
    static constexpr int TEXT_LIMIT = 160;
    static constexpr int KEPT = 40;

    // Chat and emote actions of a seated account; empty when done (the room changed).
    std::optional<ServerReply> action(const QString& room_id, const QByteArray& account, int seat, int coins,
        const QJsonObject& payload, qint64 now);
    void decorate_room(const QString& room_id, const QByteArray& account, int coins, QJsonObject& snapshot) const;
    void decorate_account(const QByteArray& account, int coins, QJsonObject& record) const;
    int spent(const QByteArray& account) const { return m_spent.value(account); }

    // Scripting from tests.
    void set_verified(const QByteArray& account, bool verified);
    void set_moderation(const QByteArray& account, const QJsonObject& moderation) { m_moderation.insert(account, moderation); }
    void set_message_cost(int cost) { m_cost = cost; }
    void set_chat_spacing_ms(qint64 ms) { m_spacing = ms; }
    void set_quick_messages(const QJsonObject& catalogue) { m_quick = catalogue; }
    void hide_line(const QString& room_id, qint64 id);
    void post_line(const QString& room_id, int seat, const QString& text, qint64 at);
    int lines_posted(const QString& room_id) const { return int(m_rooms.value(room_id).chat.size()); }
    // The seat that wrote a kept line of the room; -1 when there is none.
    int line_seat(const QString& room_id, qint64 id) const;

private:
    struct Room {
        QJsonArray chat;
        QJsonArray emotes;
        qint64 chat_id { 0 };
        qint64 emote_id { 0 };
        QHash<QString, qint64> request_ids;
    };

    bool muted(const QByteArray& account, qint64 now) const;
    static bool known_emote(const QString& kind, const QJsonObject& quick);

    QHash<QString, Room> m_rooms;
    QHash<QByteArray, int> m_spent;
    QHash<QByteArray, qint64> m_last_line;
    QSet<QByteArray> m_unverified;
    QHash<QByteArray, QJsonObject> m_moderation;
    int m_cost { MESSAGE_COST };
    qint64 m_spacing { CHAT_SPACING_MS };
    QJsonObject m_quick;
};
