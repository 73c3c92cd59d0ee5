/*
 * Serves club data per account from in-memory tables filled through the setters, and carries out
 * the equip write. Method and path are matched together, so a POST to a read path falls through to
 * nullopt. Equipping stores a key in m_profiles, and extend() lays the same keys over the profile
 * of a record.
 */
#include "tools/contract_server/club_service.h"

#include "tools/contract_server/table_social.h"

#include <QJsonArray>
#include <QUrlQuery>

namespace {

// Ties an item id prefix to the profile keys for the owned list and the worn item, and to the id
// that counts as owned when no list is stored.
struct Slot {
    const char* prefix;
    const char* owned;
    const char* equipped;
    const char* standard;
};

// The board skins carry no prefix, so they come last and take any other id.
const Slot SLOTS[] = {
    { "dice_", "ownedDice", "equippedDice", "dice_classic" },
    { "pawn_", "ownedPawns", "equippedPawn", "pawn_classic" },
    { "avatar_", "ownedAvatars", "equippedAvatar", "avatar_traveler" },
    { "theme_", "ownedThemes", "equippedTheme", "theme_classic" },
    { "", "ownedStyles", "equippedStyle", "dream" },
};

// The first matching prefix wins: "dice_gold" gives ownedDice, while "dream" passes four rows and
// matches the empty prefix of the last. The fixed index names that same row, so it has to change
// if rows are added.
const Slot& slot_of(const QString& id)
{
    for (const Slot& slot : SLOTS)
        if (id.startsWith(QLatin1String(slot.prefix)))
            return slot;
    return SLOTS[4];
}

// The one friend code the whole server knows the account by.
QString code_of(const QByteArray& account) { return TableSocial::friend_code(account); }

}

std::optional<ServerReply> ClubService::handle(const ServerRequest& request, const QByteArray& account,
    const Record& record)
{
    const QByteArray path = request.path();
    const bool read = request.method == "GET";
    if (read && path == "/api/profile") {
        QJsonObject body = record();
        body.remove(QStringLiteral("room"));
        return ServerReply::object(200, body);
    }
    if (read && path == "/api/social") {
        const QJsonObject base = record();
        return ServerReply::object(200,
            social_of(account, base.value("socialIdentity").toObject().value("name").toString()));
    }
    if (read && path == "/api/rankings") {
        const QString scope = request.query().queryItemValue(QStringLiteral("scope"));
        if (scope != QLatin1String("all") && scope != QLatin1String("weekly") && scope != QLatin1String("monthly"))
            return ServerReply::error(400, QStringLiteral("این بازه شناخته نشد."));
        // A scope without a scripted board gets an empty entries list. The scope is inserted
        // afterwards, so it replaces one the scripted board may carry.
        QJsonObject board = m_rankings.value(scope, QJsonObject { { "entries", QJsonArray() } });
        board.insert(QStringLiteral("scope"), scope);
        return ServerReply::object(200, board);
    }
    if (read && path == "/api/rewards")
        return ServerReply::object(200, QJsonObject { { "rewards", m_rewards.value(account) } });
    if (read && path == "/api/queue") {
        QJsonObject status = m_queue.value(account, QJsonObject { { "queued", false } });
        return ServerReply::object(200, status);
    }
    if (!read && path == "/api/shop/equip") {
        bool valid = false;
        const QJsonObject payload = request.json(&valid);
        if (!valid)
            return ServerReply::error(400, QStringLiteral("درخواست خوانده نشد."));
        return equip(account, payload, record);
    }
    return std::nullopt;
}

ServerReply ClubService::equip(const QByteArray& account, const QJsonObject& payload, const Record& record)
{
    const QString id = payload.value(QStringLiteral("itemId")).toString();
    if (id.isEmpty())
        return ServerReply::error(400, QStringLiteral("کدام ظاهر؟"));
    const Slot& slot = slot_of(id);
    // This reference creates an empty object for a new account, and the insert below changes the
    // stored profile through it.
    QJsonObject& held = m_profiles[account];
    // Without an owned list, the standard item is the single one owned: "pawn_classic" can be
    // equipped and "pawn_gold" gets a 409. A stored list replaces that fallback, so it must name
    // the standard item too.
    const QJsonArray owned = held.value(QLatin1String(slot.owned)).toArray(QJsonArray { QLatin1String(slot.standard) });
    if (!owned.contains(QJsonValue(id)))
        return ServerReply::error(409, QStringLiteral("این ظاهر را هنوز نداری."));
    held.insert(QLatin1String(slot.equipped), id);
    // Fetched after the insert, so that the record can already include the new equipped key.
    const QJsonObject full = record();
    return ServerReply::object(200, QJsonObject { { "profile", full.value("profile") }, { "equipped", id } });
}

void ClubService::extend(const QByteArray& account, const QString& name, QJsonObject& record) const
{
    QJsonObject profile = record.value(QStringLiteral("profile")).toObject();
    const QJsonObject extra = m_profiles.value(account);
    // Keys are replaced one by one: a base of coins 100 and level 3 with an extra of coins 250
    // ends as coins 250 and level 3.
    for (auto it = extra.begin(); it != extra.end(); ++it)
        profile.insert(it.key(), it.value());
    record.insert(QStringLiteral("profile"), profile);
    record.insert(QStringLiteral("socialIdentity"), QJsonObject { { "code", code_of(account) }, { "name", name } });
    // Shared keys go in last, so one called "profile" would replace the merged profile as a whole.
    for (auto it = m_shared.begin(); it != m_shared.end(); ++it)
        record.insert(it.key(), it.value());
}

QJsonObject ClubService::social_of(const QByteArray& account, const QString& name) const
{
    // The empty lists stand in when no social record is stored. A stored record is not topped up
    // with them; it gains just "me" if that key is absent.
    QJsonObject social = m_social.value(account, QJsonObject {
        { "friends", QJsonArray() },
        { "incoming", QJsonArray() },
        { "outgoing", QJsonArray() },
        { "invitations", QJsonArray() },
    });
    if (!social.contains(QStringLiteral("me")))
        social.insert(QStringLiteral("me"), QJsonObject { { "code", code_of(account) }, { "name", name } });
    return social;
}
