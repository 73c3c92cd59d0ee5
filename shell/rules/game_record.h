#pragma once

#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>
#include <optional>

// One match on the board, for both games. The rule sets change it in place;
// online it is rebuilt from every room snapshot and keeps the server's keys,
// so the same board view shows either.
struct GameRecord {
    QList<QList<int>> tokens;
    int current = 0;
    int die = 0;
    int streak = 0;
    QString stage = QStringLiteral("roll");
    int winner = -1;
    QString gameKind;
    QList<int> colors;

    QString mode;
    QList<int> teams;
    int pieceCount = 0;
    int lastDie = 0;
    std::optional<QMap<int, int>> transports;
    std::optional<int> lastRollSeat;

    // Keys the server sent that the game does not read; written back unchanged.
    QJsonObject extra;

    // Set by SnakesRules::move and cleared by the next roll or hand-on, so one
    // roll moves the pawn once although the stage stays "move". Not a server key.
    bool roll_spent = false;

    bool is_snakes() const { return gameKind == QLatin1String("snakes"); }
    int seat_count() const { return int(tokens.size()); }
    bool has_seat(int seat) const { return seat >= 0 && seat < seat_count(); }
    bool has_pawn(int seat, int pawn) const;
    int pawn_count(int seat) const;
    int token(int seat, int pawn, int fallback) const;
    // The seat after the one to play, wrapping round; 0 in a record without seats.
    int next_seat() const;
    // Always a colour index 0..3: the record's colour of the seat, else the
    // local Ludo colours, else 0.
    int color_of(int seat) const;

    static GameRecord from_json(const QJsonObject& json);
    QJsonObject to_json() const;

    bool operator==(const GameRecord&) const = default;
};
