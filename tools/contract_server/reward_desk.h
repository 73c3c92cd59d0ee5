#pragma once

#include "tools/contract_server/server_reply.h"

#include <QHash>
#include <QJsonObject>
#include <QSet>
#include <QString>

// Invitation and gift codes. Codes arrive trimmed and in upper case or not
// at all; both players of an invitation need a verified phone, a gift code
// pays an account once and reports a second use as already redeemed.
class RewardDesk {
public:
    // A friend's invitation code that the server knows.
    void add_referral_code(const QString& code) { m_referrals.insert(code); }
    void add_promo(const QString& code, int coins) { m_promos.insert(code, coins); }

    // rewards is the account's record, changed in place; coins the account's
    // balance, paid into in place.
    ServerReply referral(const QByteArray& account, const QJsonObject& payload, QJsonObject& rewards);
    ServerReply promo(const QByteArray& account, const QJsonObject& payload, const QJsonObject& rewards, qint64& coins,
        bool* already);
    ServerReply claim(QJsonObject& rewards, qint64& coins);

private:
    QSet<QString> m_referrals;
    QHash<QString, int> m_promos;
    QSet<QString> m_redeemed;
};
