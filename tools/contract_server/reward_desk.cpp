/*
 * Checks codes and pays coins against a record and balance that the caller owns. Every refusal
 * returns before anything is changed, so a failed call leaves record, balance and sets as they
 * were. An invitation moves through the record: referral marks it pending, and claim pays it once
 * the record says it is qualified, a field that is only read here. Gift codes are instead
 * remembered in the desk itself.
 */
#include "tools/contract_server/reward_desk.h"

namespace {

const QString UNVERIFIED = QStringLiteral("برای کد دعوت و هدیه، اول شماره‌ات را تأیید کن.");

bool verified(const QJsonObject& rewards) { return rewards.value(QStringLiteral("phoneVerified")).toBool(); }

}

ServerReply RewardDesk::referral(const QByteArray& account, const QJsonObject& payload, QJsonObject& rewards)
{
    Q_UNUSED(account);
    const QString code = payload.value(QStringLiteral("code")).toString();
    // The code is compared with its own trimmed upper-case form and not converted, so "ab12" is
    // refused with 400 where "AB12" goes on.
    if (code.isEmpty() || code != code.trimmed().toUpper() || code.size() > 24)
        return ServerReply::error(400, QStringLiteral("کد دعوت درست نیست."));
    if (!verified(rewards))
        return ServerReply::error(403, UNVERIFIED);
    QJsonObject entry = rewards.value(QStringLiteral("referral")).toObject();
    // A missing canEnter counts as true, so a record without a referral entry may still take a
    // code.
    if (!entry.value(QStringLiteral("canEnter")).toBool(true) || entry.value(QStringLiteral("accepted")).toBool())
        return ServerReply::error(409, QStringLiteral("فرصت ثبت کد دعوت برای این حساب تمام شده."));
    if (code == rewards.value(QStringLiteral("code")).toString())
        return ServerReply::error(409, QStringLiteral("کد دعوت خودت را نمیتوانی ثبت کنی."));
    if (!m_referrals.contains(code))
        return ServerReply::error(404, QStringLiteral("این کد دعوت پیدا نشد."));
    entry.insert(QStringLiteral("accepted"), true);
    entry.insert(QStringLiteral("canEnter"), false);
    entry.insert(QStringLiteral("status"), QStringLiteral("pending"));
    // entry is a copy of the nested object; without this insert the record would keep its old
    // state.
    rewards.insert(QStringLiteral("referral"), entry);
    return ServerReply::object(200, QJsonObject { { "rewards", rewards } });
}

ServerReply RewardDesk::promo(const QByteArray& account, const QJsonObject& payload, const QJsonObject& rewards,
    qint64& coins, bool* already)
{
    *already = false;
    const QString code = payload.value(QStringLiteral("code")).toString();
    if (code.isEmpty() || code != code.trimmed().toUpper() || code.size() > 32)
        return ServerReply::error(400, QStringLiteral("کد هدیه درست نیست."));
    if (!verified(rewards))
        return ServerReply::error(403, UNVERIFIED);
    if (!m_promos.contains(code))
        return ServerReply::error(404, QStringLiteral("این کد هدیه شناخته نشد."));
    // One set serves all accounts, so the key joins both parts: account a1 and code GIFT give
    // "a1/GIFT".
    const QString key = QString::fromLatin1(account) + QLatin1Char('/') + code;
    *already = m_redeemed.contains(key);
    // A repeat still answers 200, with the balance untouched and alreadyRedeemed true.
    if (!*already) {
        m_redeemed.insert(key);
        coins += m_promos.value(code);
    }
    return ServerReply::object(200, QJsonObject { { "rewards", rewards }, { "alreadyRedeemed", *already } });
}

// Pays for two things at once: the account's own accepted invitation and the friends counted in
// pending. With reward 100, the first one due and pending at 2, the balance grows by 100 + 200 =
// 300. Status and pending are settled in the same call, so repeating it gets 409.
ServerReply RewardDesk::claim(QJsonObject& rewards, qint64& coins)
{
    QJsonObject entry = rewards.value(QStringLiteral("referral")).toObject();
    const bool due = entry.value(QStringLiteral("qualified")).toBool()
        && entry.value(QStringLiteral("status")).toString() != QLatin1String("rewarded");
    QJsonObject invited = rewards.value(QStringLiteral("invited")).toObject();
    const qint64 pending = invited.value(QStringLiteral("pending")).toInteger();
    if (!due && pending <= 0)
        return ServerReply::error(409, QStringLiteral("هنوز هدیهای آماده نیست."));
    // The same amount is used for both payments, and is 100 when the record names none.
    const qint64 reward = entry.value(QStringLiteral("reward")).toInteger(100);
    if (due) {
        entry.insert(QStringLiteral("status"), QStringLiteral("rewarded"));
        rewards.insert(QStringLiteral("referral"), entry);
        coins += reward;
    }
    if (pending > 0) {
        invited.insert(QStringLiteral("completed"), invited.value(QStringLiteral("completed")).toInteger() + pending);
        invited.insert(QStringLiteral("pending"), 0);
        rewards.insert(QStringLiteral("invited"), invited);
        coins += reward * pending;
    }
    return ServerReply::object(200, QJsonObject { { "rewards", rewards } });
}
