#pragma once

#include "online/room_economy.h"
#include "online/room_event.h"
#include "online/seat_identity.h"
#include "shell/rules/legal_move.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QMetaType>

// The whole state of one online room as the server sent it. Readers get
// neutral values for what is missing, and every seat or pawn number that
// indexes a per-seat list is checked against the room: one outside it reads
// as -1 (or is left out of a list).
class RoomSnapshot {
public:
    RoomSnapshot() = default;
    explicit RoomSnapshot(QJsonObject data)
        : m_data(std::move(data))
    {
    }

    bool is_empty() const { return m_data.isEmpty(); }
    const QJsonObject& json() const { return m_data; }

    QString room_id() const { return text(QStringLiteral("roomId")); }
    QString code() const { return text(QStringLiteral("code")); }
    qint64 revision() const { return whole(QStringLiteral("revision"), 0); }
    // The server clock when the snapshot was made; 0 when it is not a number.
    double server_now() const { return m_data.value(QStringLiteral("serverNow")).toDouble(); }
    bool has_server_now() const { return m_data.value(QStringLiteral("serverNow")).isDouble(); }
    QString match_id() const { return text(QStringLiteral("matchId")); }
    QString turn() const { return text(QStringLiteral("turn")); }
    bool practice() const { return m_data.value(QStringLiteral("practice")) == QJsonValue(true); }
    int turn_duration_ms() const { return whole_int(QStringLiteral("turnDurationMs"), 15000); }
    int capacity() const { return whole_int(QStringLiteral("capacity"), 0); }
    int piece_count() const { return whole_int(QStringLiteral("pieceCount"), 0); }
    QString game_kind() const { return text(QStringLiteral("gameKind"), QStringLiteral("ludo")); }
    QString mode() const { return text(QStringLiteral("mode"), QStringLiteral("classic")); }
    bool teams() const { return mode() == QLatin1String("teams"); }
    bool bot_match() const { return m_data.value(QStringLiteral("botMatch")).toBool(false); }
    QString phase() const { return text(QStringLiteral("phase")); }
    bool paused() const { return m_data.value(QStringLiteral("paused")).toBool(false); }
    qint64 remaining_ms() const { return whole(QStringLiteral("remainingMs"), 0); }
    qint64 deadline() const { return whole(QStringLiteral("deadline"), 0); }
    int winner() const { return seat_or_none(m_data.value(QStringLiteral("winner"))); }
    QJsonObject result() const { return m_data.value(QStringLiteral("result")).toObject(); }
    RoomEconomy economy() const { return RoomEconomy(m_data.value(QStringLiteral("economy")).toObject()); }
    int you() const { return seat_or_none(m_data.value(QStringLiteral("you"))); }

    bool valid_seat(int seat) const { return seat >= 0 && seat < capacity(); }
    bool valid_pawn(int pawn) const { return pawn >= 0 && pawn < piece_count(); }
    int seat_or_none(const QJsonValue& value) const;
    // A number from the server as a whole number, held within what a double
    // represents exactly; the fallback when it is no finite number.
    static qint64 whole_number(const QJsonValue& value, qint64 fallback);
    // The seat's identity; empty for an empty seat or one outside the room.
    SeatIdentity seat(int index) const;

    QJsonObject game() const { return m_data.value(QStringLiteral("game")).toObject(); }
    QString stage() const { return game().value(QStringLiteral("stage")).toString(); }
    int die() const { return game().value(QStringLiteral("die")).toInt(); }
    int current() const { return seat_or_none(game().value(QStringLiteral("current"))); }
    int last_roll_seat() const { return seat_or_none(game().value(QStringLiteral("lastRollSeat"))); }
    // Moves of pawns that exist; others are left out.
    QList<LegalMove> legal() const;
    QList<RoomEvent> history() const;
    // The id of the newest history event, 0 when there is none.
    qint64 last_event_id() const;
    // Chat lines and emotes whose seat exists in the room.
    QJsonArray chat() const { return seated(QStringLiteral("chat")); }
    QJsonArray emotes() const { return seated(QStringLiteral("emotes")); }
    QJsonObject moderation() const { return m_data.value(QStringLiteral("moderation")).toObject(); }
    QJsonObject chat_account() const { return m_data.value(QStringLiteral("chatAccount")).toObject(); }

    bool operator==(const RoomSnapshot& other) const { return m_data == other.m_data; }

private:
    QString text(const QString& key, const QString& fallback = {}) const;
    qint64 whole(const QString& key, qint64 fallback) const;
    int whole_int(const QString& key, int fallback) const;
    QJsonArray seated(const QString& key) const;

    QJsonObject m_data;
};

Q_DECLARE_METATYPE(RoomSnapshot)
