#pragma once

#include "tools/contract_server/server_reply.h"
#include "tools/contract_server/server_request.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <functional>
#include <optional>

class ServerRoom;

// The coin tables the account lists, which table each room was entered at,
// and the quote a player confirms before joining a room by its code.
class CoinTables {
public:
    CoinTables();

    const QJsonArray& tables() const { return m_tables; }
    // Tests replace the list, with odd tables too.
    void set_tables(const QJsonArray& tables) { m_tables = tables; }
    // The next quotes are answered with this body instead, as it stands.
    void set_quote_override(std::optional<QJsonObject> body) { m_quote_override = std::move(body); }

    // Remembers the table a room was created at; false for an unknown or closed table.
    bool enter(const QString& room_id, const QJsonObject& payload);
    QJsonObject table_of(const QString& room_id) const { return m_room_tables.value(room_id); }
    void decorate_room(const QString& room_id, QJsonObject& snapshot) const;

    // POST /api/private/quote {code}.
    ServerReply quote(const QJsonObject& payload, const std::function<ServerRoom*(const QString&)>& room_by_code) const;

private:
    QJsonArray m_tables;
    QHash<QString, QJsonObject> m_room_tables;
    std::optional<QJsonObject> m_quote_override;
};
