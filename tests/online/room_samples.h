/*
 * Builds room snapshots as JSON without a server. ludo() makes the base room, the snakes and team
 * rooms start from it and overwrite what differs, and the two "with" helpers change a single key.
 * Rooms are passed and returned by value, so bending one leaves the caller's copy as it was. Game
 * kind and mode stand both in the room and in its nested game, so a change to either has to be
 * made in both places.
 */
#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

// Rooms as a server would send them, to be bent by a test.
class RoomSamples {
public:
    static QString token(char fill = 'a', int length = 48) { return QString(length, QLatin1Char(fill)); }

    static QJsonObject ludo(int capacity = 2, int pieces = 4)
    {
        QJsonArray tokens;
        QJsonArray players;
        for (int seat = 0; seat < capacity; ++seat) {
            QJsonArray pawns;
            for (int pawn = 0; pawn < pieces; ++pawn)
                pawns.append(-1);
            tokens.append(pawns);
            players.append(QJsonObject { { "name", QStringLiteral("seat %1").arg(seat) }, { "ready", true }, { "connected", true }, { "departed", false } });
        }
        // Two seats get colours 0 and 2, not neighbours. Any capacity other than 2 or 3 gets four
        // colours, so the list matches the players only for 2 to 4 seats.
        const QJsonArray colours = capacity == 2 ? QJsonArray { 0, 2 } : capacity == 3 ? QJsonArray { 0, 1, 2 } : QJsonArray { 0, 1, 2, 3 };
        // The deadline lies 15000 ms after serverNow, the same as turnDurationMs, so the sample
        // holds a whole turn.
        return QJsonObject {
            { "roomId", "room-1" }, { "code", "ABCDEF" }, { "revision", 1 }, { "serverNow", 1'700'000'000'000.0 },
            { "turn", token() }, { "practice", false }, { "pace", "quick" }, { "turnDurationMs", 15000 },
            { "capacity", capacity }, { "pieceCount", pieces }, { "gameKind", "ludo" }, { "mode", "classic" },
            { "phase", "playing" }, { "paused", false }, { "deadline", 1'700'000'015'000.0 }, { "winner", QJsonValue::Null },
            { "players", players }, { "you", 0 }, { "history", QJsonArray() },
            { "game", QJsonObject { { "gameKind", "ludo" }, { "mode", "classic" }, { "tokens", tokens }, { "colors", colours },
                          { "current", 0 }, { "stage", "roll" }, { "die", 0 } } },
        };
    }

    static QJsonObject transports()
    {
        const int pairs[18][2] = { { 1, 38 }, { 4, 14 }, { 9, 31 }, { 16, 6 }, { 21, 42 }, { 28, 84 }, { 47, 26 }, { 49, 11 }, { 51, 67 },
            { 56, 53 }, { 62, 19 }, { 64, 60 }, { 72, 91 }, { 80, 99 }, { 87, 24 }, { 93, 73 }, { 95, 75 }, { 98, 78 } };
        QJsonObject out;
        // JSON keys are text, so the pair 16, 6 is stored as "16": 6.
        for (const auto& pair : pairs)
            out.insert(QString::number(pair[0]), pair[1]);
        return out;
    }

    static QJsonObject snakes(int capacity = 2)
    {
        QJsonObject room = ludo(capacity, 1);
        room["gameKind"] = "snakes";
        // toObject() gives a copy, so the edited game must be put back into the room below or the
        // changes are lost.
        QJsonObject game = room["game"].toObject();
        game["gameKind"] = "snakes";
        QJsonArray tokens;
        for (int seat = 0; seat < capacity; ++seat)
            tokens.append(QJsonArray { 0 });
        game["tokens"] = tokens;
        game["transports"] = transports();
        room["game"] = game;
        return room;
    }

    static QJsonObject team()
    {
        QJsonObject room = ludo(4, 4);
        room["mode"] = "teams";
        room["ranked"] = false;
        // Seats 0 and 2 form team 0, seats 1 and 3 team 1. The prize of 300 below is two winners
        // at 150 each.
        room["teams"] = QJsonArray { 0, 1, 0, 1 };
        room["economy"] = QJsonObject { { "mode", "teams" }, { "winnerCount", 2 }, { "prizePerPlayer", 150 }, { "prize", 300 } };
        QJsonObject game = room["game"].toObject();
        game["mode"] = "teams";
        game["teams"] = QJsonArray { 0, 1, 0, 1 };
        room["game"] = game;
        return room;
    }

    // An undefined value removes the key, while a null value is stored as null; a test can
    // therefore tell a missing field from an empty one.
    static QJsonObject with(QJsonObject room, const QString& key, const QJsonValue& value)
    {
        if (value.isUndefined())
            room.remove(key);
        else
            room[key] = value;
        return room;
    }

    static QJsonObject with_game(QJsonObject room, const QString& key, const QJsonValue& value)
    {
        // A room without a game yields an empty object here, so the call then adds a game.
        QJsonObject game = room["game"].toObject();
        if (value.isUndefined())
            game.remove(key);
        else
            game[key] = value;
        room["game"] = game;
        return room;
    }
};
