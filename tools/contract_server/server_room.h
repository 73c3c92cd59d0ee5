#pragma once

#include "shell/rules/game_record.h"
#include "shell/rules/legal_move.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

// One room as the server keeps it. Every change raises the revision and
// issues a new turn token; the snapshot is the whole room as one seat sees it.
class ServerRoom {
public:
    struct Seat {
        QByteArray account;
        QString name;
        bool ready { false };
        bool departed { false };
    };

    static constexpr int HISTORY_KEPT = 60;
    static constexpr int TURN_MS = 15000;

    ServerRoom(QString id, QString code, int capacity, int piece_count, QString game_kind,
        QString mode = QStringLiteral("classic"));

    const QString& id() const { return m_id; }
    const QString& code() const { return m_code; }
    const QString& phase() const { return m_phase; }
    const QString& turn() const { return m_turn; }
    qint64 revision() const { return m_revision; }
    int capacity() const { return m_capacity; }
    const GameRecord& game() const { return m_game; }
    QList<QByteArray> accounts() const;
    int seat_of(const QByteArray& account) const;
    bool is_empty() const;
    void set_connected(const QByteArray& account, bool connected);

    int join(const QByteArray& account, const QString& name);
    // Each returns an error text for the player, or empty when it was done.
    QString roll(int seat, int face);
    QString move(int seat, int pawn);
    QString ready(int seat);
    void leave(int seat);

    QJsonObject snapshot(int seat, qint64 now) const;
    // Adds what other parts of the server keep about the room to each snapshot.
    void set_decorator(std::function<void(QJsonObject&, int seat)> decorate) { m_decorate = std::move(decorate); }
    void touch(qint64 now);

    // Scripted by tests: where every match starts, how long a turn really
    // lasts, the coin terms, and what an administrator or the clock does.
    void set_opening(const QList<QList<int>>& tokens) { m_opening = tokens; }
    void set_turn_ms(qint64 ms) { m_turn_ms = ms; }
    void set_economy(const QJsonValue& economy) { m_economy = economy; }
    void set_bot_match(bool bot_match) { m_bot_match = bot_match; }
    void set_paused(bool paused, qint64 now);
    bool paused() const { return m_paused; }
    // True when the seat to play let its turn run out and it was handed on.
    bool run_out(qint64 now);
    void expire(const QString& reason);
    qint64 deadline() const { return m_deadline; }

private:
    void start_match();
    void hand_on(bool forfeit);
    void finish_if_alone();
    void remember(QJsonObject event);
    bool snakes() const { return m_game_kind == QLatin1String("snakes"); }
    GameRecord fresh_game() const;
    QJsonValue seat_identity(int seat) const;
    bool teams() const { return m_mode == QLatin1String("teams"); }

    QString m_id;
    QString m_code;
    int m_capacity;
    int m_piece_count;
    QString m_game_kind;
    QString m_phase { QStringLiteral("lobby") };
    qint64 m_revision { 0 };
    QString m_turn;
    qint64 m_deadline { 0 };
    int m_match { 0 };
    QList<std::optional<Seat>> m_seats;
    QList<QByteArray> m_connected;
    GameRecord m_game;
    QList<LegalMove> m_legal;
    QJsonArray m_history;
    int m_next_event { 1 };
    QString m_mode;
    std::optional<QList<QList<int>>> m_opening;
    qint64 m_turn_ms { TURN_MS };
    QJsonValue m_economy { QJsonValue::Null };
    bool m_bot_match { false };
    bool m_paused { false };
    qint64 m_remaining { 0 };
    QJsonValue m_result;
    std::function<void(QJsonObject&, int)> m_decorate;
};
