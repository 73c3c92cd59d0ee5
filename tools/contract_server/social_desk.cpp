/*
 * Keeps friendships, requests, blocks and table invitations in memory and renders one account's
 * view of them as JSON. A friendship is stored under both codes, while a request sits only under
 * its receiver and a block only under the one who blocked. The changes made by act() and invite()
 * are refused by a Persian text, and an empty string means they went through. What an account is
 * called, whether it exists and whether it is playing come from the People callbacks passed in
 * with each call.
 */
#include "tools/contract_server/social_desk.h"

#include <QJsonArray>

namespace {

// Sets and hashes iterate in no fixed order, so the codes are sorted to give the same list for the
// same state.
QJsonArray people_list(QList<QString> codes, const SocialDesk::People& people, bool with_code)
{
    std::sort(codes.begin(), codes.end());
    QJsonArray list;
    for (const QString& code : codes) {
        QJsonObject entry { { "name", people.name(code) } };
        if (with_code)
            entry.insert("code", code);
        list.append(entry);
    }
    return list;
}

}

QJsonObject SocialDesk::courtyard()
{
    return QJsonObject {
        { "id", "courtyard" },
        { "title", QStringLiteral("حیاط دوستان") },
        { "entry", 20 },
        { "prize", 36 },
        { "fee", 4 },
        { "capacity", 2 },
        { "gameKinds", QJsonArray { "ludo", "snakes" } },
        { "minLevel", 1 },
        { "minWins", 0 },
        { "enabled", true },
        { "team", QJsonObject { { "enabled", false }, { "gameKinds", QJsonArray() }, { "prizePerPlayer", 0 } } },
    };
}

QJsonObject SocialDesk::record(const QString& code, const People& people) const
{
    QJsonArray friends;
    QList<QString> codes = m_friends.value(code).values();
    std::sort(codes.begin(), codes.end());
    for (const QString& each : std::as_const(codes)) {
        friends.append(QJsonObject { { "code", each }, { "name", people.name(each) }, { "avatarId", "avatar_traveler" },
            { "level", 1 }, { "online", true }, { "busy", people.busy(each) } });
    }
    // A request is filed under its receiver alone, so those sent by this account are found by
    // looking for its code in every receiver's set.
    QList<QString> outgoing;
    for (auto it = m_incoming.cbegin(); it != m_incoming.cend(); ++it) {
        if (it.value().contains(code))
            outgoing.append(it.key());
    }
    QJsonArray invitations;
    QJsonArray sent;
    QList<QString> ids = m_invitations.keys();
    // Ids sort as text, so "inv-10" comes before "inv-2"; the order is stable but not the order of
    // creation.
    std::sort(ids.begin(), ids.end());
    for (const QString& id : std::as_const(ids)) {
        const Invitation& each = m_invitations[id];
        if (each.to == code)
            invitations.append(QJsonObject { { "id", id }, { "from", QJsonObject { { "name", people.name(each.from) } } }, { "table", each.table } });
        if (each.from == code)
            sent.append(QJsonObject { { "id", id }, { "to", QJsonObject { { "name", people.name(each.to) } } } });
    }
    return QJsonObject {
        { "me", QJsonObject { { "code", code }, { "name", people.name(code) } } },
        { "friends", friends },
        { "incoming", people_list(m_incoming.value(code).values(), people, true) },
        { "outgoing", people_list(outgoing, people, false) },
        { "blocked", people_list(m_blocked.value(code).values(), people, true) },
        { "invitations", invitations },
        { "sentInvitations", sent },
        { "capabilities", QJsonObject { { "friendDirectMessages", true } } },
    };
}

// Both directions are written because friends() looks only in the first code's set. Pending
// requests are cleared both ways, so new friends don't stay listed as incoming or outgoing.
void SocialDesk::befriend(const QString& a, const QString& b)
{
    m_friends[a].insert(b);
    m_friends[b].insert(a);
    m_incoming[a].remove(b);
    m_incoming[b].remove(a);
}

// Requests to oneself, to a friend or across a block in either direction are dropped silently. If
// B already asked A, then A asking B calls befriend() instead of filing a second request.
void SocialDesk::requested(const QString& from, const QString& to)
{
    if (from == to || friends(from, to) || blocked_between(from, to))
        return;
    if (m_incoming.value(from).contains(to))
        befriend(from, to);
    else
        m_incoming[to].insert(from);
}

QString SocialDesk::act(const QString& action, const QString& code, const QString& other, const People& people)
{
    if (!people.known(other) || other == code)
        return QStringLiteral("این کد دوستی پیدا نشد.");
    if (action == QLatin1String("accept")) {
        if (!m_incoming.value(code).contains(other))
            return QStringLiteral("این درخواست دوستی دیگر نیست.");
        befriend(code, other);
    } else if (action == QLatin1String("decline")) {
        if (!m_incoming[code].remove(other))
            return QStringLiteral("این درخواست دوستی دیگر نیست.");
    } else if (action == QLatin1String("remove")) {
        if (!friends(code, other))
            return QStringLiteral("این بازیکن در دوستانت نیست.");
        m_friends[code].remove(other);
        m_friends[other].remove(code);
    } else if (action == QLatin1String("block")) {
        // Blocking needs no earlier friendship. It wipes the friendship, requests and invitations
        // between the two, and unblocking later brings none of them back.
        m_friends[code].remove(other);
        m_friends[other].remove(code);
        m_incoming[code].remove(other);
        m_incoming[other].remove(code);
        m_blocked[code].insert(other);
        for (auto it = m_invitations.begin(); it != m_invitations.end();) {
            const bool between = (it->from == code && it->to == other) || (it->from == other && it->to == code);
            // erase() invalidates the iterator it is given and returns the next one, so the loop
            // advances in one of two ways.
            it = between ? m_invitations.erase(it) : std::next(it);
        }
    } else if (action == QLatin1String("unblock")) {
        if (!m_blocked[code].remove(other))
            return QStringLiteral("این بازیکن مسدود نیست.");
    } else {
        return QStringLiteral("چنین مسیری نیست.");
    }
    return {};
}

// The checks run before anything is stored, so on refusal `made` is untouched and no serial number
// is used up. The room id is not set here; set_room() adds it later.
QString SocialDesk::invite(const QString& from, const QJsonObject& payload, const People& people, Invitation& made)
{
    const QString to = payload.value("code").toString();
    if (!friends(from, to))
        return QStringLiteral("فقط دوستانت را می‌توانی دعوت کنی.");
    const QJsonObject table = courtyard();
    if (payload.value("tableId").toString() != table.value("id").toString())
        return QStringLiteral("این میز سکه‌ای باز نیست.");
    // JSON values are compared with their type: the number 20 passes, while the string "20" or a
    // missing field is refused.
    if (payload.value("expectedEntry") != table.value("entry"))
        return QStringLiteral("ورودی میز عوض شده است؛ دوباره تلاش کن.");
    if (people.busy(to))
        return QStringLiteral("رفیقت الان در بازی است.");
    made.id = QStringLiteral("inv-%1").arg(++m_serial);
    made.from = from;
    made.to = to;
    made.table = QJsonObject { { "id", table.value("id") }, { "entry", table.value("entry") }, { "prize", table.value("prize") } };
    m_invitations.insert(made.id, made);
    return {};
}

// The pointer leads into the hash, so use it before invitations are added or removed. An unknown
// id gives null.
const SocialDesk::Invitation* SocialDesk::invitation(const QString& id) const
{
    const auto found = m_invitations.constFind(id);
    return found == m_invitations.constEnd() ? nullptr : &*found;
}
