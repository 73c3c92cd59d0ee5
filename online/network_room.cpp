/*
 * Decides whether a room snapshot can be shown and, if so, makes it the held room. accept_room and
 * adopt_room both drop a late expiry of another room; accept_room also runs compatible_room, while
 * the stream code makes that check itself before it calls adopt_room. adopt_room lets the revision
 * within one room only rise, takes over the server time and announces the change.
 * holds_revision_of spares the stream a JSON parse when a text repeats the held revision, and the
 * clock methods carry the server time forward with the local scene clock.
 */
#include "online/network.h"

#include "platform/scene/scene_clock.h"

#include <QJsonArray>
#include <cmath>

namespace {

const QString INCOMPATIBLE = QStringLiteral("این اتاق با نسخهٔ فعلی سازگار نیست؛ از خانه نسخهٔ جدید را دریافت کن.");

// Gives the fallback for anything but a finite whole number. The 1e9 bound keeps the conversion to
// int in range, so 4.0 gives 4, while 4.5, 3e9 and the text "4" give the fallback.
int whole_or(const QJsonValue& value, int fallback)
{
    if (!value.isDouble())
        return fallback;
    const double number = value.toDouble();
    if (!std::isfinite(number) || number != std::floor(number) || std::abs(number) > 1e9)
        return fallback;
    return int(number);
}

// Both ends are included. The comparison is made on the double, so a huge number fails instead of
// overflowing an int, and with low equal to high it tests for one exact value.
bool whole_in(const QJsonValue& value, int low, int high)
{
    if (!value.isDouble())
        return false;
    const double number = value.toDouble();
    return std::isfinite(number) && number == std::floor(number) && number >= low && number <= high;
}

// Only an absent or null value takes the fallback. A value of another type, such as a number,
// turns into an empty string, so it fails the comparisons in compatible_room instead of passing as
// the default.
QString text_or(const QJsonObject& object, const QString& key, const QString& fallback)
{
    const QJsonValue value = object.value(key);
    return value.isUndefined() || value.isNull() ? fallback : value.toString();
}

// Accepts just 0, 1, 0, 1: for seat 2 both bounds are 2 % 2 = 0, so a 1 there is refused.
bool alternating_teams(const QJsonValue& value)
{
    const QJsonArray teams = value.toArray();
    if (!value.isArray() || teams.size() != 4)
        return false;
    for (int seat = 0; seat < 4; ++seat) {
        if (!whole_in(teams.at(seat), seat % 2, seat % 2))
            return false;
    }
    return true;
}

bool transports_valid(const QJsonValue& value)
{
    const QJsonObject transports = value.toObject();
    if (!value.isObject() || transports.size() != 18)
        return false;
    for (auto it = transports.begin(); it != transports.end(); ++it) {
        bool number = false;
        const int from = it.key().toInt(&number);
        // Comparing the key with its own printed number refuses spellings such as 07 or +7, so two
        // keys cannot stand for the same start.
        if (!number || it.key() != QString::number(from) || from < 1 || from > 99)
            return false;
        if (!whole_in(it.value(), 1, 100) || it.value().toInt() == from)
            return false;
    }
    return true;
}

// ranked must be an outright false, since a missing value is undefined and does not equal false.
// The economy may be null or absent; as an object it must name two winners and a prize of twice
// the share, so a prizePerPlayer of 50 needs a prize of 100.
bool team_terms_valid(const QJsonObject& room, const QJsonObject& game, int capacity, const QString& kind)
{
    if (capacity != 4 || kind != QLatin1String("ludo") || room.value(QStringLiteral("ranked")) != QJsonValue(false))
        return false;
    const QJsonValue economy = room.value(QStringLiteral("economy"));
    if (economy.isObject()) {
        const QJsonObject terms = economy.toObject();
        const double per_player = terms.value(QStringLiteral("prizePerPlayer")).toDouble();
        if (terms.value(QStringLiteral("mode")).toString() != QLatin1String("teams")
            || terms.value(QStringLiteral("winnerCount")).toDouble() != 2 || !(per_player > 0)
            || terms.value(QStringLiteral("prize")).toDouble() != 2 * per_player)
            return false;
    } else if (!economy.isNull() && !economy.isUndefined()) {
        return false;
    }
    return alternating_teams(room.value(QStringLiteral("teams"))) && alternating_teams(game.value(QStringLiteral("teams")));
}

// Two players take colours 0 and 2, not 0 and 1. Any capacity other than 2 or 3 gets four entries,
// so seats_valid stays inside the list only because compatible_room has already limited capacity
// to 2 to 4.
QList<int> colours_for(int capacity)
{
    if (capacity == 2)
        return { 0, 2 };
    if (capacity == 3)
        return { 0, 1, 2 };
    return { 0, 1, 2, 3 };
}

bool seats_valid(const QJsonObject& game, int capacity, int pieces, bool snakes)
{
    const QJsonArray tokens = game.value(QStringLiteral("tokens")).toArray();
    const QJsonArray colours = game.value(QStringLiteral("colors")).toArray();
    if (tokens.size() != capacity || colours.size() != capacity)
        return false;
    const QList<int> expected = colours_for(capacity);
    for (int seat = 0; seat < capacity; ++seat) {
        if (!whole_in(colours.at(seat), expected[seat], expected[seat]))
            return false;
    }
    const int current = whole_or(game.value(QStringLiteral("current")), -1);
    if (current < 0 || current >= capacity)
        return false;
    for (const QJsonValue& seat : tokens) {
        const QJsonArray pawns = seat.toArray();
        if (!seat.isArray() || pawns.size() != pieces)
            return false;
        for (const QJsonValue& pawn : pawns) {
            // A pawn at -1 is valid in ludo and refused in snakes, where the range starts at 0.
            if (!(snakes ? whole_in(pawn, 0, 100) : whole_in(pawn, -1, 56)))
                return false;
        }
    }
    return true;
}

}

// The order matters: kind, capacity and piece count are checked before the helpers use them. A
// missing capacity or piece count reads as 0 and is refused, while a missing pace, kind or mode
// takes its default.
bool Network::compatible_room(const QJsonValue& value)
{
    if (!value.isObject())
        return false;
    const QJsonObject room = value.toObject();
    // Only a JSON true counts as practice; a 1 or the text "true" leaves the room held to the
    // quick pace and, if a duration is given, to 15000.
    const bool practice = room.value(QStringLiteral("practice")) == QJsonValue(true);
    const QString pace = text_or(room, QStringLiteral("pace"), practice ? QStringLiteral("classic") : QStringLiteral("quick"));
    if (pace != (practice ? QLatin1String("classic") : QLatin1String("quick")))
        return false;
    const QJsonValue duration = room.value(QStringLiteral("turnDurationMs"));
    if (!duration.isUndefined() && !(duration.isDouble() && duration.toDouble() == (practice ? 45000 : 15000)))
        return false;
    const int capacity = whole_or(room.value(QStringLiteral("capacity")), 0);
    const int pieces = whole_or(room.value(QStringLiteral("pieceCount")), 0);
    const QString kind = text_or(room, QStringLiteral("gameKind"), QStringLiteral("ludo"));
    const QString mode = text_or(room, QStringLiteral("mode"), QStringLiteral("classic"));
    const bool snakes = kind == QLatin1String("snakes");
    if (!snakes && kind != QLatin1String("ludo"))
        return false;
    if (snakes && ((capacity != 2 && capacity != 4) || pieces != 1 || mode != QLatin1String("classic")))
        return false;
    if (!snakes && (capacity < 2 || capacity > 4 || (pieces != 2 && pieces != 4)))
        return false;
    if (!room.value(QStringLiteral("game")).isObject())
        return false;
    const QJsonObject game = room.value(QStringLiteral("game")).toObject();
    if (text_or(game, QStringLiteral("gameKind"), QStringLiteral("ludo")) != kind)
        return false;
    if (snakes && !transports_valid(game.value(QStringLiteral("transports"))))
        return false;
    if (mode != QLatin1String("classic") && mode != QLatin1String("teams"))
        return false;
    if (text_or(game, QStringLiteral("mode"), QStringLiteral("classic")) != mode)
        return false;
    if (mode == QLatin1String("teams") && !team_terms_valid(room, game, capacity, kind))
        return false;
    if (!seats_valid(game, capacity, pieces, snakes))
        return false;
    if (room.value(QStringLiteral("players")).toArray().size() != capacity || !room.value(QStringLiteral("players")).isArray())
        return false;
    const int you = whole_or(room.value(QStringLiteral("you")), -1);
    if (you < 0 || you >= capacity)
        return false;
    return room.value(QStringLiteral("turn")).toString().size() == 48;
}

// An inactivity expiry of some other room says nothing about the held one, so it must not replace
// it. With no held room, or for the held room itself, the expiry goes through as a normal
// snapshot.
bool Network::late_expiry(const RoomSnapshot& offered) const
{
    return !m_room.is_empty() && offered.room_id() != m_room.room_id() && offered.phase() == QLatin1String("expired")
        && offered.result().value(QStringLiteral("reason")).toString() == QLatin1String("inactivity");
}

void Network::accept_room(const QJsonObject& snapshot, bool replay)
{
    // Tested before compatibility, so a late expiry is dropped silently and raises no issue.
    if (late_expiry(RoomSnapshot(snapshot)))
        return;
    if (!compatible_room(snapshot)) {
        emit issue(INCOMPATIBLE);
        return;
    }
    adopt_room(snapshot, replay);
}

void Network::adopt_room(const QJsonObject& snapshot, bool replay)
{
    const RoomSnapshot offered(snapshot);
    if (late_expiry(offered))
        return;
    // Within one room only a higher revision is taken: with 7 held, 6 and 7 are dropped and 8 is
    // adopted. A different room is taken whatever its revision.
    if (!m_room.is_empty() && offered.room_id() == m_room.room_id() && offered.revision() <= m_room.revision())
        return;
    m_room = offered;
    if (offered.has_server_now())
        take_server_clock(offered.server_now());
    // Opening or losing a stream sets m_awaiting_snapshot, so the first snapshot adopted
    // afterwards is announced as a replay even if the caller passed false.
    const bool as_replay = replay || m_awaiting_snapshot;
    m_awaiting_snapshot = false;
    // Listeners get their own copy: one of them may end or replace the room.
    const RoomSnapshot adopted = m_room;
    emit room_changed(adopted, as_replay);
}

// The stream brings again, as text, the revision the action's reply has
// just brought. Its text names the room, the revision and the turn once
// each at the top (a quote inside any text value is escaped, so these can
// only be keys); when all three are the held ones, it is dropped unread.
// Anything less plain is read in full.
bool Network::holds_revision_of(const QString& text) const
{
    if (m_room.is_empty())
        return false;
    static const QString REVISION = QStringLiteral("\"revision\":");
    static const QString ROOM = QStringLiteral("\"roomId\":");
    const qsizetype revision_at = text.indexOf(REVISION);
    const qsizetype room_at = text.indexOf(ROOM);
    if (revision_at < 0 || room_at < 0 || text.indexOf(REVISION, revision_at + 1) >= 0 || text.indexOf(ROOM, room_at + 1) >= 0)
        return false;
    const QString quoted_id = QLatin1Char('"') + m_room.room_id() + QLatin1Char('"');
    if (QStringView(text).sliced(room_at + ROOM.size()).left(quoted_id.size()) != quoted_id)
        return false;
    // The copy of the held revision carries the held turn token as well.
    const QString turn = QStringLiteral("\"turn\":\"") + m_room.turn() + QLatin1Char('"');
    const qsizetype turn_at = text.indexOf(turn);
    if (m_room.turn().isEmpty() || turn_at < 0 || text.indexOf(turn, turn_at + 1) >= 0)
        return false;
    qsizetype at = revision_at + REVISION.size();
    qint64 revision = 0;
    int digits = 0;
    // Fifteen digits fit a qint64; a sixteenth ends the loop and, being neither comma nor brace,
    // fails the check below. The test against 128 keeps out other Unicode digits that isDigit
    // accepts, for which subtracting '0' would give a wrong value.
    for (; at < text.size() && text[at].isDigit() && text[at].unicode() < 128 && digits < 15; ++at, ++digits)
        revision = revision * 10 + (text[at].unicode() - '0');
    if (digits == 0 || at >= text.size() || (text[at] != QLatin1Char(',') && text[at] != QLatin1Char('}')))
        return false;
    return revision == m_room.revision();
}

// The two fields form a pair and must be written together. With a server time of 1000000 taken at
// local 5000, server_now at local 5750 gives 1000000 + 750 = 1000750.
void Network::take_server_clock(double server_ms)
{
    m_server_clock_ms = server_ms;
    m_clock_received_ms = now_ms();
}

double Network::server_now() const
{
    return m_server_clock_ms + double(now_ms() - m_clock_received_ms);
}

qint64 Network::now_ms() const
{
    return SceneClock::current().msec();
}
