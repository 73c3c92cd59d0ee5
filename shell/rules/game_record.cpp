/*
 * Reads a match record from JSON, writes it back, and answers lookups that tolerate a bad seat or
 * pawn number. Reading sorts each key either into a typed field or into extra; writing starts from
 * extra and lays the typed fields over it, so unknown keys survive the round trip. The spent-roll
 * flag takes no part in either direction.
 */
#include "shell/rules/game_record.h"

#include "shell/rules/whole_number.h"

#include <QJsonArray>
#include <QSet>

namespace {
// Each key that has a field of its own must be listed here. Otherwise it would also land in extra,
// and to_json would write the old value back whenever it leaves the field out.
const QSet<QString>& typed_keys()
{
    static const QSet<QString> keys {
        "tokens", "current", "die", "streak", "stage", "winner", "gameKind", "colors",
        "mode", "teams", "pieceCount", "lastDie", "transports", "lastRollSeat",
    };
    return keys;
}

QJsonArray int_array(const QList<int>& values)
{
    QJsonArray out;
    for (int v : values)
        out.append(v);
    return out;
}

// Decimal-text keys come first so that "12" wins over another spelling of 12.
QMap<int, int> transports_from(const QJsonObject& json)
{
    QMap<int, int> out;
    // Without the two passes, the object's key order would decide between spellings of one number.
    // Entries whose key or value is no whole number are dropped.
    for (bool exact : {true, false}) {
        for (auto it = json.begin(); it != json.end(); ++it) {
            int from = 0;
            int to = 0;
            if (!WholeNumber::parse(QJsonValue(it.key()), &from) || !WholeNumber::parse(it.value(), &to))
                continue;
            if ((it.key() == QString::number(from)) != exact || out.contains(from))
                continue;
            out.insert(from, to);
        }
    }
    return out;
}

QJsonObject transports_json(const QMap<int, int>& map)
{
    QJsonObject out;
    for (auto it = map.begin(); it != map.end(); ++it)
        out.insert(QString::number(it.key()), it.value());
    return out;
}
}

bool GameRecord::has_pawn(int seat, int pawn) const
{
    return has_seat(seat) && pawn >= 0 && pawn < tokens[seat].size();
}

int GameRecord::pawn_count(int seat) const { return has_seat(seat) ? int(tokens[seat].size()) : 0; }

int GameRecord::token(int seat, int pawn, int fallback) const
{
    return has_pawn(seat, pawn) ? tokens[seat][pawn] : fallback;
}

int GameRecord::next_seat() const
{
    const int n = seat_count();
    if (n < 1)
        return 0;
    // Reducing first and then adding n keeps a negative current in range: with two seats, -1 gives
    // (-1 + 2 + 1) % 2 = 0, and 1 gives 4 % 2 = 0.
    return (current % n + n + 1) % n;
}

int GameRecord::color_of(int seat) const
{
    static const QList<int> local { 0, 2 };
    const QList<int>& list = colors.isEmpty() ? local : colors;
    if (seat < 0 || seat >= list.size())
        return 0;
    // Callers index colour tables with the result, so a colour of 7 in the record becomes 3.
    return std::clamp(list[seat], 0, 3);
}

GameRecord GameRecord::from_json(const QJsonObject& json)
{
    GameRecord g;
    g.gameKind = json.value("gameKind").toString();
    // This depends on gameKind, which must therefore be read before the tokens. In Ludo a negative
    // progress means a pawn in the yard, while Snakes and Ladders uses 0.
    const int rest = g.is_snakes() ? 0 : -1;
    for (const QJsonValue& seat : json.value("tokens").toArray())
        g.tokens.append(WholeNumber::list(seat, rest));
    g.current = WholeNumber::of(json.value("current"), 0);
    g.die = WholeNumber::of(json.value("die"), 0);
    g.streak = WholeNumber::of(json.value("streak"), 0);
    g.stage = json.value("stage").toString();
    g.winner = WholeNumber::of(json.value("winner"), -1);
    g.colors = WholeNumber::list(json.value("colors"), 0);
    g.mode = json.value("mode").toString();
    g.teams = WholeNumber::list(json.value("teams"), 0);
    g.pieceCount = WholeNumber::of(json.value("pieceCount"), 0);
    g.lastDie = WholeNumber::of(json.value("lastDie"), 0);
    // An absent map stays unset, while an empty object gives an empty map, and to_json keeps the
    // two apart.
    if (json.value("transports").isObject())
        g.transports = transports_from(json.value("transports").toObject());
    int seat = 0;
    // Left unset when unreadable, because 0 would name a real seat.
    if (WholeNumber::parse(json.value("lastRollSeat"), &seat))
        g.lastRollSeat = seat;
    for (auto it = json.begin(); it != json.end(); ++it) {
        if (!typed_keys().contains(it.key()))
            g.extra.insert(it.key(), it.value());
    }
    return g;
}

QJsonObject GameRecord::to_json() const
{
    QJsonObject out = extra;
    QJsonArray seats;
    for (const QList<int>& seat : tokens)
        seats.append(int_array(seat));
    out.insert("tokens", seats);
    out.insert("current", current);
    out.insert("die", die);
    out.insert("streak", streak);
    out.insert("stage", stage);
    out.insert("winner", winner);
    if (!gameKind.isEmpty())
        out.insert("gameKind", gameKind);
    if (!colors.isEmpty())
        out.insert("colors", int_array(colors));
    if (!mode.isEmpty())
        out.insert("mode", mode);
    // An empty team list is left out for Ludo but written as null for Snakes and Ladders.
    if (!teams.isEmpty())
        out.insert("teams", int_array(teams));
    else if (is_snakes())
        out.insert("teams", QJsonValue::Null);
    if (pieceCount > 0)
        out.insert("pieceCount", pieceCount);
    // In Snakes and Ladders 0 is written too; Ludo leaves it out.
    if (is_snakes() || lastDie != 0)
        out.insert("lastDie", lastDie);
    if (transports)
        out.insert("transports", transports_json(*transports));
    if (lastRollSeat)
        out.insert("lastRollSeat", *lastRollSeat);
    return out;
}
