/*
 * Runs a game server in memory: handle finds the account behind the session cookie, then offers
 * the request to one desk after another until one answers. Accounts, sessions and rooms sit in
 * three hashes; an account names its room by id, the room knows its seats by account id, and
 * room_of accepts the link only when both agree. A handler here that alters a room goes through
 * changed, which touches it and emits room_changed. Room replies are snapshots taken for the
 * asking account's seat.
 */
#include "tools/contract_server/game_service.h"

#include "tools/contract_server/session_token.h"

#include <QDateTime>
#include <QJsonArray>
#include <QRandomGenerator>

namespace {

const QString NO_SESSION = QStringLiteral("نشست معتبر نیست؛ دوباره وارد شو.");
const QString NO_ROOM = QStringLiteral("اتاق فعالی نداری.");
const QString STALE = QStringLiteral("وضعیت بازی عوض شده است؛ دوباره تلاش کن.");

}

GameService::GameService(QObject* parent)
    : QObject(parent)
{
    connect(&m_seat_clock, &QTimer::timeout, this, &GameService::seat_clock_tick);
    QJsonArray tables = m_tables.tables();
    tables.append(SocialDesk::courtyard());
    m_tables.set_tables(tables);
}

qint64 GameService::now() const
{
    return m_clock ? m_clock() : QDateTime::currentMSecsSinceEpoch();
}

QByteArray GameService::new_session(const QByteArray& account)
{
    const QByteArray session = SessionToken::make();
    m_sessions.insert(session, account);
    return session;
}

QByteArray GameService::rotate_session(const QByteArray& session)
{
    // The old id keeps working, as a real server's grace period lets requests
    // already under way finish.
    const QByteArray account = m_sessions.value(session);
    // An unknown session gives an empty account and creates nothing, so no new session can point
    // to an empty id.
    return account.isEmpty() ? QByteArray() : new_session(account);
}

QByteArray GameService::cookie_line(const QByteArray& session, bool secure)
{
    // Secure is left off for plain HTTP, where a client would not send the cookie back.
    return "tirva_sid=" + session + "; Path=/; HttpOnly; SameSite=Lax" + (secure ? "; Secure" : "");
}

ServerRoom* GameService::room(const QString& id) const
{
    return m_rooms.value(id).get();
}

ServerRoom* GameService::room_of(const QByteArray& account) const
{
    const auto found = m_accounts.find(account);
    if (found == m_accounts.end() || found->room.isEmpty())
        return nullptr;
    ServerRoom* held = room(found->room);
    // A stored room id alone is not enough: once the room has no seat for the account, it counts
    // as being in no room.
    return held && held->seat_of(account) >= 0 ? held : nullptr;
}

void GameService::set_streaming(const QByteArray& account, bool streaming)
{
    ServerRoom* held = room_of(account);
    if (!held)
        return;
    held->set_connected(account, streaming);
    changed(*held);
}

ServerReply GameService::handle(const ServerRequest& request, bool secure)
{
    const QByteArray path = request.path();
    // These two paths come before the session check: a new client has no session yet, and the
    // update notice needs none.
    if (path == "/api/me")
        return me(request, secure);
    if (path == "/api/android-update")
        return m_updates.published();
    const auto found = m_accounts.find(account_of(request.session_id()));
    if (found == m_accounts.end())
        return ServerReply::error(401, NO_SESSION);
    if (std::optional<ServerReply> reply = table_request(*found, request))
        return *reply;
    if (std::optional<ServerReply> reply = social_request(*found, request, now()))
        return *reply;
    if (path == "/api/support" || path.startsWith("/api/support/"))
        return m_support.handle(request, found->id);
    if (path == "/api/moderation/report")
        return m_moderation.handle(request, found->id, [this](const QString& id) { return room(id); },
            [this](const QString& id, qint64 line) { return m_talk.line_seat(id, line); });
    if (m_queue.handles(path))
        return m_queue.handle(request, found->id, found->name);
    const Account& held = *found;
    if (auto reply = m_pages.handle(request, m_club, pages_holder(held.id)))
        return *reply;
    if (request.method == "POST" && m_shop.handles(path)) {
        bool valid = false;
        const QJsonObject payload = request.json(&valid);
        if (!valid)
            return ServerReply::error(400, QStringLiteral("درخواست خوانده نشد."));
        // The record is built when the shop calls back, from the live account, so it can show what
        // the purchase changed.
        return m_shop.handle(path, held.id, payload, [this, &held] { return account_record(held); });
    }
    if (auto reply = m_club.handle(request, held.id, [this, &held] { return account_record(held); }))
        return *reply;
    if (request.method != "POST")
        return ServerReply::error(404, QStringLiteral("چنین مسیری نیست."));
    bool valid = false;
    const QJsonObject payload = request.json(&valid);
    if (!valid)
        return ServerReply::error(400, QStringLiteral("درخواست خوانده نشد."));
    // The update check covers only the POST paths that get this far: account desk, create, join
    // and action. Anything answered earlier is not held back by it.
    if (const std::optional<ServerReply> refused = m_updates.refusal(path))
        return *refused;
    if (m_desk.handles(path))
        return m_desk.handle(path, found->id, payload, secure);
    if (path == "/api/create")
        return create(*found, payload);
    if (path == "/api/join")
        return join(*found, payload);
    if (path == "/api/action")
        return action(*found, payload);
    return ServerReply::error(404, QStringLiteral("چنین مسیری نیست."));
}

ServerReply GameService::me(const ServerRequest& request, bool secure)
{
    const QByteArray account = account_of(request.session_id());
    if (!account.isEmpty())
        return ServerReply::object(200, account_record(m_accounts.value(account)));
    // With existingSessionOnly=1 a client can ask without side effects; otherwise every call
    // lacking a valid session makes a new guest account.
    if (request.query().queryItemValue("existingSessionOnly") == QLatin1String("1"))
        return ServerReply::error(401, NO_SESSION);
    Account fresh;
    fresh.id = "p" + SessionToken::make().first(12);
    fresh.name = QStringLiteral("مهمان");
    m_accounts.insert(fresh.id, fresh);
    ServerReply reply = ServerReply::object(200, account_record(fresh));
    reply.add_header("Set-Cookie", cookie_line(new_session(fresh.id), secure));
    return reply;
}

ClubPagesDesk::Holder GameService::pages_holder(const QByteArray& id)
{
    // The callbacks capture the id by value and look the account up on each call, so they hold no
    // reference into m_accounts, which erase would leave dangling.
    ClubPagesDesk::Holder holder;
    holder.account = id;
    holder.record = [this, id] { return account_record(m_accounts.value(id)); };
    holder.name = [this, id] { return m_accounts.value(id).name; };
    holder.name_used_elsewhere = [this, id](const QString& name) {
        // The account's own name is passed over, so a change of its letter case is no clash here.
        for (const Account& other : std::as_const(m_accounts))
            if (other.id != id && other.name.compare(name, Qt::CaseInsensitive) == 0)
                return true;
        return false;
    };
    // Not to be called after erase: operator[] would create an empty account under the id again.
    holder.rename = [this, id](const QString& name) { m_accounts[id].name = name; };
    holder.erase = [this, id] {
        m_accounts.remove(id);
        // An account may have several sessions, since rotation keeps the old ones; all must go, or
        // they would lead to an account that no longer exists.
        for (auto it = m_sessions.begin(); it != m_sessions.end();)
            it = it.value() == id ? m_sessions.erase(it) : std::next(it);
    };
    return holder;
}

QJsonObject GameService::account_record(const Account& account) const
{
    QJsonObject record {
        { "profile", QJsonObject {
                         { "id", QString::fromLatin1(account.id) },
                         { "coins", account.coins },
                         { "level", 1 },
                         { "moderation", QJsonObject() },
                     } },
        { "capabilities", QJsonObject {
                              { "quickMode", true },
                              { "snakes", true },
                              { "teamMode", m_team_mode },
                              { "roomChat", false },
                              { "moderationReports", true },
                          } },
    };
    record.insert("tables", m_tables.tables());
    m_queue.decorate_account(record);
    m_talk.decorate_account(account.id, account.coins, record);
    m_desk.decorate_account(account.id, record);
    m_shop.decorate_account(account.id, record);
    if (ServerRoom* held = room_of(account.id))
        record.insert("room", held->snapshot(held->seat_of(account.id), now()));
    m_club.extend(account.id, account.name, record);
    return record;
}

ServerReply GameService::create(const Account& account, const QJsonObject& payload)
{
    // An expired room does not hold the player back, even while room_of still finds it.
    if (ServerRoom* held = room_of(account.id); held && held->phase() != QLatin1String("expired"))
        return ServerReply::error(409, QStringLiteral("اول از اتاق فعلی بیرون برو."));
    if (payload.value("practice").toBool())
        return team_practice(account, payload);
    const QString kind = payload.value("gameKind").toString(QStringLiteral("ludo"));
    const int capacity = payload.value("capacity").toInt();
    const int pieces = payload.value("pieceCount").toInt();
    // Ludo takes 2 to 4 seats with 2 or 4 pieces, snakes 2 or 4 seats with one piece: three seats
    // and 4 pieces pass as ludo, three seats and 1 piece pass as neither.
    const bool ludo = kind == QLatin1String("ludo") && capacity >= 2 && capacity <= 4 && (pieces == 2 || pieces == 4);
    const bool snakes = kind == QLatin1String("snakes") && (capacity == 2 || capacity == 4) && pieces == 1;
    if (!ludo && !snakes)
        return ServerReply::error(400, QStringLiteral("این میز ساخته نمی‌شود."));
    const QString mode = payload.value("mode").toString(QStringLiteral("classic"));
    const bool team = m_team_mode && mode == QLatin1String("teams") && kind == QLatin1String("ludo") && capacity == 4;
    if (mode != QLatin1String("classic") && !team)
        return ServerReply::error(400, QStringLiteral("میز تیمی روی این سرور نیست."));
    if (payload.value("pace").toString() != QLatin1String("quick"))
        return ServerReply::error(400, QStringLiteral("فقط حالت سریع هست."));
    const QString id = QStringLiteral("room-%1").arg(++m_room_serial);
    // The serial has already advanced, so a refused table leaves a gap in the room numbers but no
    // room.
    if (!m_tables.enter(id, payload))
        return ServerReply::error(400, QStringLiteral("این میز سکه‌ای باز نیست."));
    auto made = std::make_shared<ServerRoom>(id, new_code(), capacity, pieces, kind, mode);
    script_new_room(*made, kind);
    // The decorator goes on before the first snapshot, and the room is stored and linked to the
    // account before room_reply announces it, so listeners can already look it up.
    decorate(*made);
    made->join(account.id, payload.value("name").toString(account.name));
    m_rooms.insert(id, made);
    m_accounts[account.id].room = id;
    return room_reply(*made, account.id);
}

ServerReply GameService::join(const Account& account, const QJsonObject& payload)
{
    if (ServerRoom* held = room_of(account.id); held && held->phase() != QLatin1String("expired"))
        return ServerReply::error(409, QStringLiteral("اول از اتاق فعلی بیرون برو."));
    // Generated codes are all capitals, so "abcdef" typed with spaces around it still finds
    // ABCDEF.
    const QString code = payload.value("code").toString().trimmed().toUpper();
    for (const std::shared_ptr<ServerRoom>& candidate : std::as_const(m_rooms)) {
        if (candidate->code() != code)
            continue;
        if (candidate->join(account.id, payload.value("name").toString(account.name)) < 0)
            return ServerReply::error(409, QStringLiteral("این اتاق پر است."));
        m_accounts[account.id].room = candidate->id();
        return room_reply(*candidate, account.id);
    }
    return ServerReply::error(404, QStringLiteral("اتاقی با این کد پیدا نشد."));
}

ServerReply GameService::action(const Account& account, const QJsonObject& payload)
{
    ServerRoom* held = room_of(account.id);
    if (!held)
        return ServerReply::error(404, NO_ROOM);
    const int seat = held->seat_of(account.id);
    const QString type = payload.value("type").toString();
    // Leaving needs no turn, so it works while someone else plays. The link is cleared before
    // changed tells the others.
    if (type == QLatin1String("leave")) {
        held->leave(seat);
        m_accounts[account.id].room.clear();
        changed(*held);
        return ServerReply::object(200, QJsonObject { { "left", true } });
    }
    if (type == QLatin1String("chat") || type == QLatin1String("emote")) {
        if (std::optional<ServerReply> refused = m_talk.action(held->id(), account.id, seat, account.coins, payload, now()))
            return *refused;
        return room_reply(*held, account.id);
    }
    // The client names the turn it saw. If the room has moved on, a late or repeated request gets
    // 409 instead of acting on a newer turn.
    if (payload.value("turn").toString() != held->turn())
        return ServerReply::error(409, STALE);
    // An empty refusal means success; a refused action ends without changed, so no listener is
    // told. A missing pawn becomes -1, so that it is not read as pawn 0.
    QString refusal;
    // The face is drawn before the room judges the roll, so a refused roll uses up a pushed face
    // too.
    if (type == QLatin1String("roll"))
        refusal = held->roll(seat, next_face());
    else if (type == QLatin1String("move"))
        refusal = held->move(seat, payload.value("pawn").toInt(-1));
    else if (type == QLatin1String("ready"))
        refusal = held->ready(seat);
    else
        return ServerReply::error(400, QStringLiteral("این کار شناخته نشد."));
    if (!refusal.isEmpty())
        return ServerReply::error(409, refusal);
    return room_reply(*held, account.id);
}

ServerReply GameService::room_reply(ServerRoom& room, const QByteArray& account)
{
    // Touch and announce first, so that the snapshot in the reply shows the room after the change.
    changed(room);
    return ServerReply::object(200, room.snapshot(room.seat_of(account), now()));
}

void GameService::changed(ServerRoom& room)
{
    room.touch(now());
    emit room_changed(room.id());
}

QString GameService::new_code() const
{
    static const QByteArray letters = "ABCDEFGHJKLMNPQRSTUVWXYZ";
    for (;;) {
        QString code;
        for (int i = 0; i < 6; ++i)
            code += QLatin1Char(letters[QRandomGenerator::global()->bounded(int(letters.size()))]);
        bool taken = false;
        // Draws again on a clash, which lets join stop at the first room whose code matches.
        for (const std::shared_ptr<ServerRoom>& room : m_rooms)
            taken = taken || room->code() == code;
        if (!taken)
            return code;
    }
}

int GameService::next_face()
{
    if (!m_dice.isEmpty())
        return m_dice.takeFirst();
    // The upper bound is exclusive, giving 1 to 6.
    return QRandomGenerator::global()->bounded(1, 7);
}

std::optional<ServerReply> GameService::table_request(const Account& account, const ServerRequest& request)
{
    const QByteArray path = request.path();
    if (path == "/api/coach") {
        ServerRoom* held = room_of(account.id);
        if (!held)
            return ServerReply::error(404, NO_ROOM);
        return TableSocial::coach(held->snapshot(held->seat_of(account.id), now()));
    }
    if (path != "/api/private/quote" && path != "/api/social/request")
        return std::nullopt;
    bool valid = false;
    const QJsonObject payload = request.json(&valid);
    if (request.method != "POST" || !valid)
        return ServerReply::error(400, QStringLiteral("درخواست خوانده نشد."));
    if (path == "/api/private/quote") {
        return m_tables.quote(payload, [this](const QString& code) -> ServerRoom* {
            for (const std::shared_ptr<ServerRoom>& room : std::as_const(m_rooms)) {
                if (room->code() == code)
                    return room.get();
            }
            return nullptr;
        });
    }
    // Every account's friend code and name, rebuilt per request so that renames and new guests are
    // included.
    QHash<QString, QString> known;
    for (const Account& each : std::as_const(m_accounts))
        known.insert(TableSocial::friend_code(each.id), each.name);
    const ServerReply made = m_social.request(account.id, payload, known);
    if (made.status != 200)
        return made;
    const QString code = payload.value("code").toString();
    // m_friendships names both sides by friend code, m_social the owner by account id and the
    // other by code, hence the conversions. When the pair now counts as friends, both directions
    // are written.
    m_friendships.requested(TableSocial::friend_code(account.id), code);
    if (m_friendships.friends(TableSocial::friend_code(account.id), code)) {
        m_social.befriend(account.id, code);
        m_social.befriend(account_by_code(code), TableSocial::friend_code(account.id));
    }
    return social_reply(account);
}

void GameService::decorate(ServerRoom& room)
{
    const QString id = room.id();
    // A raw pointer is enough because the decorator belongs to the room itself; a shared_ptr
    // captured here would make the room keep itself alive. Seats are read afresh at each snapshot,
    // so later joins are seen.
    ServerRoom* self = &room;
    room.set_decorator([this, id, self](QJsonObject& snapshot, int seat) {
        const QList<QByteArray> seats = self->accounts();
        // A seat outside the list, such as -1, gives an empty id; looking it up by value returns a
        // default account and stores none.
        const QByteArray account = seat >= 0 && seat < seats.size() ? seats[seat] : QByteArray();
        m_tables.decorate_room(id, snapshot);
        m_talk.decorate_room(id, account, m_accounts.value(account).coins, snapshot);
        m_social.decorate_players(seats, snapshot);
    });
}
