/*
 * Answers the friend, invitation and friend-chat requests of a signed-in account. Accounts are
 * known to the desks by friend code, so requests are translated between codes and account ids
 * here. An invitation ties together three states that must move in step: the entry in
 * m_friendships, the room opened for it, and the room id held by each account. A path that belongs
 * elsewhere yields nullopt, which is different from an error reply.
 */
#include "tools/contract_server/game_service.h"

#include <QJsonDocument>

namespace {

const QString NOT_FOUND = QStringLiteral("چنین مسیری نیست.");

}

// Derives the friend code of one account after another until one matches, so the cost grows with
// the number of accounts. An unknown code gives an empty id, which callers test for.
QByteArray GameService::account_by_code(const QString& code) const
{
    for (const Account& each : m_accounts) {
        if (TableSocial::friend_code(each.id) == code)
            return each.id;
    }
    return {};
}

// The callbacks are matched to the fields of SocialDesk::People by position, so their order
// matters. They capture this and look accounts up at call time, so the result must not outlive the
// service.
SocialDesk::People GameService::people() const
{
    return SocialDesk::People {
        [this](const QString& code) { return m_accounts.value(account_by_code(code)).name; },
        [this](const QString& code) { return !account_by_code(code).isEmpty(); },
        [this](const QString& code) {
            const ServerRoom* held = room_of(account_by_code(code));
            return held && held->phase() != QLatin1String("expired");
        },
    };
}

QJsonObject GameService::social_record(const QByteArray& account) const
{
    return m_friendships.record(TableSocial::friend_code(account), people());
}

ServerReply GameService::social_reply(const Account& account, const QJsonObject& room) const
{
    QJsonObject body { { "social", social_record(account.id) } };
    // The room key is left out altogether when there is no room to report.
    if (!room.isEmpty())
        body.insert("room", room);
    return ServerReply::object(200, body);
}

std::optional<ServerReply> GameService::social_request(const Account& account, const ServerRequest& request, qint64 now)
{
    const QByteArray path = request.path();
    const QString me = TableSocial::friend_code(account.id);
    if (path.startsWith("/api/friend-chat/")) {
        // Blocking is checked before friendship, so a blocked pair gets DM_NOT_AVAILABLE whether
        // or not they are friends. Friends who are not blocked get an empty string.
        const FriendChatDesk::Peers peers {
            [this](const QString& a, const QString& b) {
                if (m_friendships.blocked_between(a, b))
                    return QStringLiteral("DM_NOT_AVAILABLE");
                return m_friendships.friends(a, b) ? QString() : QStringLiteral("DM_FRIEND_REQUIRED");
            },
            [this](const QString& a) { return m_friendships.friends_of(a).values(); },
            people().name,
        };
        return m_friend_chat.handle(request, me, peers, now);
    }
    // A social record a test scripted stands as it is.
    if (path == "/api/social" && request.method == "GET" && !m_club.scripts_social(account.id))
        return ServerReply::object(200, social_record(account.id));
    // The display-name check and the rename belong to the club pages' desk.
    if (!path.startsWith("/api/social/") || path == "/api/social/request" || path == "/api/social/name-availability"
        || path == "/api/social/profile")
        return std::nullopt;
    // From here on each action needs a POST with readable JSON. A scripted GET of /api/social has
    // already left through nullopt, as its path lacks the trailing slash.
    bool valid = false;
    const QJsonObject payload = request.json(&valid);
    if (request.method != "POST" || !valid)
        return ServerReply::error(400, QStringLiteral("درخواست خوانده نشد."));
    // Keeps what follows the prefix, so /api/social/invite/accept becomes invite/accept.
    const QByteArray action = path.mid(int(qstrlen("/api/social/")));
    if (action == "invite") {
        SocialDesk::Invitation made;
        // The invitation comes first because it supplies the table id for the room. If the room
        // cannot be created, the invitation is dropped again so that none is left without a room.
        if (const QString refusal = m_friendships.invite(me, payload, people(), made); !refusal.isEmpty())
            return ServerReply::error(409, refusal);
        const QString kind = payload.value("gameKind").toString(QStringLiteral("ludo"));
        const ServerReply room = create(account, QJsonObject { { "gameKind", kind }, { "capacity", 2 },
            { "pieceCount", kind == QLatin1String("snakes") ? 1 : payload.value("pieceCount").toInt(4) }, { "mode", "classic" },
            { "pace", "quick" }, { "tableId", made.table.value("id") } });
        if (room.status != 200) {
            m_friendships.drop_invitation(made.id);
            return room;
        }
        m_friendships.set_room(made.id, m_accounts.value(account.id).room);
        return social_reply(account, QJsonDocument::fromJson(room.body).object());
    }
    if (action == "invite/accept" || action == "invite/decline" || action == "invite/cancel") {
        const SocialDesk::Invitation* found = m_friendships.invitation(payload.value("id").toString());
        // The sender may cancel, while the receiver may accept or decline. Anyone else gets the
        // same 404 as for an unknown id.
        const bool mine = found && (action == "invite/cancel" ? found->from == me : found->to == me);
        if (!mine)
            return ServerReply::error(404, QStringLiteral("این دعوت دیگر نیست."));
        // A copy is needed because found points into the desk's own data, and held is still read
        // after drop_invitation().
        const SocialDesk::Invitation held = *found;
        if (action == "invite/accept") {
            if (payload.value("tableId") != held.table.value("id") || payload.value("expectedEntry") != held.table.value("entry"))
                return ServerReply::error(409, QStringLiteral("ورودی میز عوض شده است؛ دوباره تلاش کن."));
            // The local variable hides the member function of the same name, hence this->.
            ServerRoom* room = this->room(held.room_id);
            if (!room)
                return ServerReply::error(404, QStringLiteral("این دعوت دیگر نیست."));
            const ServerReply joined = join(account, QJsonObject { { "code", room->code() } });
            if (joined.status != 200)
                return joined;
            // Dropped only after the join succeeded, so a failed join leaves the invitation open
            // for another try.
            m_friendships.drop_invitation(held.id);
            return social_reply(account, QJsonDocument::fromJson(joined.body).object());
        }
        m_friendships.drop_invitation(held.id);
        if (action == "invite/cancel") {
            ServerRoom* room = room_of(account.id);
            // The sender leaves only the room made for this invitation, and only while it is in
            // the lobby; a started game or another room is left alone.
            if (room && room->id() == held.room_id && room->phase() == QLatin1String("lobby")) {
                room->leave(room->seat_of(account.id));
                m_accounts[account.id].room.clear();
                changed(*room);
            }
        }
        return social_reply(account);
    }
    if (action != "accept" && action != "decline" && action != "remove" && action != "block" && action != "unblock")
        return ServerReply::error(404, NOT_FOUND);
    const QString other = payload.value("code").toString();
    if (const QString refusal = m_friendships.act(QString::fromLatin1(action), me, other, people()); !refusal.isEmpty())
        return ServerReply::error(409, refusal);
    // Friendship is also recorded in m_social, once from each side, pairing an account id with the
    // other person's code.
    if (action == "accept") {
        m_social.befriend(account.id, other);
        m_social.befriend(account_by_code(other), me);
    }
    return social_reply(account);
}
