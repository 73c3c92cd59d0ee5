/*
 * Keeps one room's seats and match, and builds the JSON snapshot a seat receives. The phase goes
 * from lobby to playing once every seat is taken and ready, then to results on a win or when one
 * player remains. Rolls and moves are checked against phase, turn and stage, applied to the game
 * record by the rules classes, logged as events, and followed by hand_on when the turn passes.
 * Revision, turn token and deadline change only in touch, so a caller has to call it after a
 * change and before taking a snapshot.
 */
#include "tools/contract_server/server_room.h"

#include "shell/rules/rules.h"
#include "shell/rules/snakes_rules.h"
#include "tools/contract_server/session_token.h"

#include <algorithm>

ServerRoom::ServerRoom(QString id, QString code, int capacity, int piece_count, QString game_kind, QString mode)
    : m_id(std::move(id))
    , m_code(std::move(code))
    , m_capacity(capacity)
    , m_piece_count(piece_count)
    , m_game_kind(std::move(game_kind))
    , m_seats(capacity)
    , m_mode(std::move(mode))
{
    // Built in the body because fresh_game reads m_mode, which is declared after m_game and so
    // would not be constructed yet in the initializer list.
    m_game = fresh_game();
}

GameRecord ServerRoom::fresh_game() const
{
    if (snakes())
        return SnakesRules::new_game(m_capacity);
    GameRecord g;
    g.gameKind = QStringLiteral("ludo");
    g.mode = m_mode;
    // Seats 0 and 2 share team 0, seats 1 and 3 share team 1.
    if (teams())
        g.teams = { 0, 1, 0, 1 };
    g.pieceCount = m_piece_count;
    g.tokens = QList<QList<int>>(m_capacity, QList<int>(m_piece_count, Rules::YARD));
    // Two players get colours 0 and 2, not 0 and 1; larger rooms take the colours in order.
    g.colors = m_capacity == 2 ? QList<int> { 0, 2 } : m_capacity == 3 ? QList<int> { 0, 1, 2 } : QList<int> { 0, 1, 2, 3 };
    return g;
}

QList<QByteArray> ServerRoom::accounts() const
{
    // The list has one entry per seat, so an index in it is a seat number; a free seat gives an
    // empty account.
    QList<QByteArray> out;
    for (const std::optional<Seat>& seat : m_seats)
        out.append(seat ? seat->account : QByteArray());
    return out;
}

int ServerRoom::seat_of(const QByteArray& account) const
{
    for (int i = 0; i < m_seats.size(); ++i) {
        if (m_seats[i] && m_seats[i]->account == account)
            return i;
    }
    return -1;
}

bool ServerRoom::is_empty() const
{
    // A departed player still holds a seat during a match but no longer keeps the room occupied.
    for (const std::optional<Seat>& seat : m_seats) {
        if (seat && !seat->departed)
            return false;
    }
    return true;
}

void ServerRoom::set_connected(const QByteArray& account, bool connected)
{
    // Removing first keeps an account listed at most once, however often it connects.
    m_connected.removeAll(account);
    if (connected)
        m_connected.append(account);
}

int ServerRoom::join(const QByteArray& account, const QString& name)
{
    if (m_phase != QLatin1String("lobby"))
        return -1;
    for (int i = 0; i < m_seats.size(); ++i) {
        if (!m_seats[i]) {
            m_seats[i] = Seat { account, name, false, false };
            return i;
        }
    }
    return -1;
}

QString ServerRoom::roll(int seat, int face)
{
    if (m_phase != QLatin1String("playing") || seat != m_game.current || m_game.stage != QLatin1String("roll"))
        return QStringLiteral("الان نوبت تاس انداختن تو نیست.");
    const QString outcome = snakes() ? SnakesRules::roll(m_game, face) : Rules::roll(m_game, face);
    if (outcome == QLatin1String("invalid"))
        return QStringLiteral("تاس پذیرفته نشد.");
    m_game.lastDie = face;
    m_game.lastRollSeat = seat;
    remember(QJsonObject { { "type", "roll" }, { "seat", seat }, { "die", face } });
    // On "move" the seat keeps the turn and its choices are stored for the snapshot. After any
    // other accepted outcome the turn passes at once, and a "triple" passes it as a forfeit.
    if (outcome == QLatin1String("move")) {
        m_legal = snakes() ? SnakesRules::legal(m_game) : Rules::legal(m_game);
        return {};
    }
    hand_on(outcome == QLatin1String("triple"));
    return {};
}

QString ServerRoom::move(int seat, int pawn)
{
    if (m_phase != QLatin1String("playing") || seat != m_game.current || m_game.stage != QLatin1String("move"))
        return QStringLiteral("الان نوبت حرکت تو نیست.");
    const LegalMove done = snakes() ? SnakesRules::move(m_game, pawn) : Rules::move(m_game, pawn);
    if (done.empty())
        return QStringLiteral("این مهره حرکت مجاز ندارد.");
    QJsonArray captured;
    // A captured pawn without a matching seat entry is reported with seat -1.
    for (int i = 0; i < done.captured.size(); ++i)
        captured.append(QJsonObject { { "seat", done.captured_seats.value(i, -1) }, { "pawn", done.captured[i] } });
    QJsonObject event { { "type", "move" }, { "seat", seat }, { "pawn", done.pawn }, { "from", done.from }, { "to", done.to }, { "captured", captured } };
    if (done.landed > 0)
        event.insert("landed", done.landed);
    remember(event);
    m_legal.clear();
    // The winner is checked before hand_on so that a finished game is not advanced to another
    // turn.
    if (m_game.winner >= 0) {
        m_phase = QStringLiteral("results");
        return {};
    }
    hand_on(false);
    return {};
}

void ServerRoom::hand_on(bool forfeit)
{
    m_legal.clear();
    if (snakes())
        SnakesRules::advance(m_game, forfeit);
    else
        Rules::advance(m_game, forfeit);
    // The rules know nothing of departures, so seats that are free or departed are skipped here.
    // With four seats, current 1 and seat 1 departed, the turn goes to seat 2 with its streak at
    // 0. The guard ends the loop after one round even if nobody is left.
    for (int guard = 0; guard < m_capacity; ++guard) {
        const std::optional<Seat>& seat = m_seats.value(m_game.current);
        if (seat && !seat->departed)
            break;
        m_game.current = (m_game.current + 1) % m_capacity;
        m_game.streak = 0;
    }
}

QString ServerRoom::ready(int seat)
{
    if (seat < 0 || seat >= m_seats.size() || !m_seats[seat])
        return QStringLiteral("جایی در این اتاق نداری.");
    if (m_phase == QLatin1String("playing"))
        return QStringLiteral("بازی در جریان است.");
    m_seats[seat]->ready = true;
    // A free seat counts as not ready, so a match starts only in a full room.
    for (const std::optional<Seat>& s : m_seats) {
        if (!s || !s->ready)
            return {};
    }
    start_match();
    return {};
}

void ServerRoom::start_match()
{
    m_game = fresh_game();
    // A scripted opening is used only if it has as many rows as the new game; otherwise the normal
    // start stands.
    if (m_opening && m_opening->size() == m_game.tokens.size())
        m_game.tokens = *m_opening;
    m_legal.clear();
    // Only the history is emptied. m_next_event runs on, so event ids do not repeat between
    // matches in a room.
    m_history = {};
    m_phase = QStringLiteral("playing");
    ++m_match;
    // Clearing the flags makes a rematch wait for everyone to be ready again.
    for (std::optional<Seat>& seat : m_seats) {
        if (seat)
            seat->ready = false;
    }
}

void ServerRoom::leave(int seat)
{
    if (seat < 0 || seat >= m_seats.size() || !m_seats[seat])
        return;
    set_connected(m_seats[seat]->account, false);
    if (m_phase == QLatin1String("playing")) {
        // During play the seat is marked, not freed, so the player stays in the snapshot and the
        // seat cannot be retaken. The mark must be set before hand_on, which would otherwise be
        // able to stop at this seat.
        m_seats[seat]->departed = true;
        if (m_game.current == seat)
            hand_on(true);
        finish_if_alone();
    } else {
        m_seats[seat].reset();
    }
}

void ServerRoom::finish_if_alone()
{
    int remaining = -1;
    int count = 0;
    for (int i = 0; i < m_seats.size(); ++i) {
        if (m_seats[i] && !m_seats[i]->departed) {
            remaining = i;
            ++count;
        }
    }
    // The index in remaining names a winner only when exactly one player was counted.
    if (count == 1) {
        m_game.winner = remaining;
        m_game.stage = snakes() ? QStringLiteral("finished") : QStringLiteral("over");
        m_phase = QStringLiteral("results");
    }
}

void ServerRoom::remember(QJsonObject event)
{
    event.insert("id", m_next_event++);
    // Every event carries a captured list, so a roll gets an empty one.
    if (!event.contains("captured"))
        event.insert("captured", QJsonArray());
    m_history.append(event);
    while (m_history.size() > HISTORY_KEPT)
        m_history.removeFirst();
}

void ServerRoom::touch(qint64 now)
{
    ++m_revision;
    m_turn = QString::fromLatin1(SessionToken::make());
    // With the default turn length, touching at 1000 gives a deadline of 16000.
    m_deadline = now + m_turn_ms;
}

void ServerRoom::set_paused(bool paused, qint64 now)
{
    // The time left is taken only on the step into a pause, so pausing again does not shrink it. A
    // deadline already passed gives 0.
    if (paused && !m_paused)
        m_remaining = std::max<qint64>(0, m_deadline - now);
    m_paused = paused;
}

bool ServerRoom::run_out(qint64 now)
{
    if (m_phase != QLatin1String("playing") || m_paused || now < m_deadline)
        return false;
    // The deadline is not renewed here: without a touch after a true result, the next call would
    // pass the turn again.
    hand_on(true);
    return true;
}

void ServerRoom::expire(const QString& reason)
{
    m_phase = QStringLiteral("expired");
    m_result = QJsonObject { { "reason", reason }, { "winners", QJsonArray() } };
}

QJsonValue ServerRoom::seat_identity(int seat) const
{
    const std::optional<Seat>& s = m_seats.value(seat);
    if (!s)
        return QJsonValue::Null;
    // The account is left out; players see only whether it is connected.
    return QJsonObject {
        { "name", s->name },
        { "ready", s->ready },
        { "connected", m_connected.contains(s->account) },
        { "departed", s->departed },
        { "bot", false },
        { "level", 1 },
        { "friendCode", QJsonValue::Null },
        { "avatarId", "avatar_traveler" },
        { "diceSkin", "dice_classic" },
        { "pawnSkin", "pawn_classic" },
    };
}

QJsonObject ServerRoom::snapshot(int seat, qint64 now) const
{
    QJsonArray players;
    for (int i = 0; i < m_capacity; ++i)
        players.append(seat_identity(i));
    QJsonArray legal;
    for (const LegalMove& move : m_legal)
        legal.append(move.to_json());
    QJsonObject game = m_game.to_json();
    game.insert("gameKind", m_game_kind);
    game.insert("mode", m_mode);
    // matchId is null until the first match, then room id and match number, such as "abc-2" for
    // the second match in room "abc". turnDurationMs is the constant TURN_MS even when set_turn_ms
    // changed the real length.
    QJsonObject room {
        { "roomId", m_id },
        { "code", m_code },
        { "revision", m_revision },
        { "serverNow", now },
        { "matchId", m_match > 0 ? QJsonValue(m_id + "-" + QString::number(m_match)) : QJsonValue(QJsonValue::Null) },
        { "turn", m_turn },
        { "practice", false },
        { "pace", "quick" },
        { "turnDurationMs", TURN_MS },
        { "capacity", m_capacity },
        { "pieceCount", m_piece_count },
        { "gameKind", m_game_kind },
        { "mode", m_mode },
        { "ranked", !teams() },
        { "economy", m_economy },
        { "botMatch", m_bot_match },
        { "phase", m_phase },
        { "paused", m_paused },
        { "deadline", m_deadline },
        { "winner", m_game.winner >= 0 ? QJsonValue(m_game.winner) : QJsonValue(QJsonValue::Null) },
        { "players", players },
        { "you", seat },
        { "game", game },
        { "legal", legal },
        { "history", m_history },
        { "chat", QJsonArray() },
        { "chatId", 0 },
        { "emotes", QJsonArray() },
        { "emoteId", 0 },
    };
    if (teams())
        room.insert("teams", QJsonArray { 0, 1, 0, 1 });
    if (m_paused)
        room.insert("remainingMs", m_remaining);
    if (m_result.isObject())
        room.insert("result", m_result);
    // The decorator runs last, so it can add to or replace any field set above.
    if (m_decorate)
        m_decorate(room, seat);
    return room;
}
