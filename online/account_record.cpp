/*
 * Picks the chat policy that applies and writes moderation changes back into the stored account
 * body.
 */
#include "online/account_record.h"

QJsonObject AccountRecord::chat_policy() const
{
    // An empty object still counts as the account's own policy.
    const QJsonValue own = m_data.value(QStringLiteral("chatPolicy"));
    return own.isObject() ? own.toObject() : capabilities().chat_policy();
}

void AccountRecord::set_profile_moderation(const QJsonObject& moderation)
{
    if (!has_profile())
        return;
    // profile() returns a copy, so the change takes effect only once it is inserted again.
    QJsonObject changed = profile();
    changed.insert(QStringLiteral("moderation"), moderation);
    m_data.insert(QStringLiteral("profile"), changed);
}
