/*
 * Answers a fixed set of club paths and returns nullopt for the rest, so that a caller can try
 * another handler. A request passes the path check, then the method check, then JSON parsing,
 * before it reaches the mission, reward or name helper or the account callbacks in Holder. Reward
 * state is read from ClubService and written back there after a successful call.
 */
#include "tools/contract_server/club_pages_desk.h"

#include <QUrlQuery>

std::optional<ServerReply> ClubPagesDesk::handle(const ServerRequest& request, ClubService& club, const Holder& holder)
{
    const QByteArray path = request.path();
    if (path == "/api/social/name-availability") {
        if (request.method != "GET")
            return ServerReply::error(405, QStringLiteral("این مسیر فقط خواندن میپذیرد."));
        // Percent escapes are turned back into characters, so %D8%B9 is checked as one Persian
        // letter and not as six ASCII ones.
        const QString name = request.query().queryItemValue(QStringLiteral("name"), QUrl::FullyDecoded);
        return m_names.availability(name, holder.name(), holder.name_used_elsewhere);
    }
    const bool ours = path == "/api/missions/claim" || path == "/api/rewards/referral" || path == "/api/rewards/promo"
        || path == "/api/rewards/claim" || path == "/api/social/profile" || path == "/api/account/delete";
    // The path test comes before the method test, so a POST to a foreign path yields nullopt and
    // not a 405.
    if (!ours)
        return std::nullopt;
    if (request.method != "POST")
        return ServerReply::error(405, QStringLiteral("این مسیر فقط نوشتن میپذیرد."));
    bool valid = false;
    const QJsonObject payload = request.json(&valid);
    if (!valid)
        return ServerReply::error(400, QStringLiteral("درخواست خوانده نشد."));
    if (path == "/api/missions/claim")
        return m_missions.claim(payload, club.profile_of(holder.account), holder.record);
    if (path.startsWith("/api/rewards/"))
        return reward(path, payload, club, holder);
    if (path == "/api/social/profile") {
        const QString name = payload.value(QStringLiteral("name")).toString().trimmed();
        if (auto refused = m_names.refusal(name, holder.name_used_elsewhere))
            return *refused;
        holder.rename(name);
        // Read after the rename, so the reply is built from the record as it stands now.
        const QJsonObject record = holder.record();
        return ServerReply::object(200, QJsonObject { { "socialIdentity", record.value("socialIdentity") },
                                            { "profile", record.value("profile") } });
    }
    if (payload.value(QStringLiteral("confirm")).toString() != QLatin1String("DELETE"))
        return ServerReply::error(400, QStringLiteral("حذف حساب تأیید نشد."));
    ++m_deletions;
    holder.erase();
    return ServerReply::object(200, QJsonObject { { "deleted", true } });
}

ServerReply ClubPagesDesk::reward(const QByteArray& path, const QJsonObject& payload, ClubService& club,
    const Holder& holder)
{
    // A working copy: the helpers edit it, and it is stored after a 200, so a refused reward
    // leaves the saved state alone.
    QJsonObject rewards = club.rewards_of(holder.account);
    qint64 coins = holder.record().value(QStringLiteral("profile")).toObject().value(QStringLiteral("coins")).toInteger();
    const qint64 before = coins;
    bool already = false;
    ServerReply reply = path == "/api/rewards/referral" ? m_rewards.referral(holder.account, payload, rewards)
        : path == "/api/rewards/promo"                  ? m_rewards.promo(holder.account, payload, rewards, coins, &already)
                                                        : m_rewards.claim(rewards, coins);
    if (reply.status != 200)
        return reply;
    club.set_rewards(holder.account, rewards);
    // An inserted coins key overrides the base profile from then on, so it is written just when
    // the amount moved: 500 before and 500 after adds no key.
    if (coins != before)
        club.profile_of(holder.account).insert(QStringLiteral("coins"), coins);
    return ServerReply::object(200, QJsonObject { { "rewards", rewards }, { "alreadyRedeemed", already },
                                        { "profile", holder.record().value(QStringLiteral("profile")) } });
}
