/*
 * Accepts or refuses the server's update notice as a whole. validate() checks field after field
 * while filling a policy, and the first failure returns nothing, so no half-filled policy gets
 * out. Its two helpers write their out value only on success. The accepted policy can be written
 * back as JSON or reduced to a short key for comparing notices.
 */
#include "online/update_policy.h"

#include <cmath>

namespace {

// JSON numbers arrive as floating point; a whole number has no fraction, and
// a text holding digits is not one.
bool whole_in(const QJsonValue& value, qint64 lowest, qint64 highest, qint64* out)
{
    if (!value.isDouble())
        return false;
    const double number = value.toDouble();
    // A fraction is refused here, not cut as in ServerNumber::whole: 12.5 fails and 12.0 passes.
    if (!std::isfinite(number) || number != std::trunc(number))
        return false;
    if (number < double(lowest) || number > double(highest))
        return false;
    *out = qint64(number);
    return true;
}

// Counted as the reader sees letters, not in UTF-16 units.
qsizetype characters(const QString& text) { return text.toUcs4().size(); }

bool text_within(const QJsonValue& value, qsizetype shortest, qsizetype longest, QString* out)
{
    if (!value.isString())
        return false;
    const QString text = value.toString();
    // An emoji stored as a surrogate pair counts once, so 500 of them fit MAX_MESSAGE although
    // QString::size() gives 1000.
    const qsizetype length = characters(text);
    if (length < shortest || length > longest)
        return false;
    *out = text;
    return true;
}

}

std::optional<UpdatePolicy> UpdatePolicy::validate(const QJsonValue& candidate, const QString& download_page)
{
    if (!candidate.isObject())
        return std::nullopt;
    const QJsonObject value = candidate.toObject();
    UpdatePolicy policy;
    qint64 schema = 0;
    if (!whole_in(value.value(QStringLiteral("schemaVersion")), 1, 1, &schema))
        return std::nullopt;
    const QJsonValue mode = value.value(QStringLiteral("mode"));
    // A mode that is not text becomes empty, matches none of the three names and is refused next.
    policy.m_mode = mode.isString() ? mode.toString() : QString();
    if (policy.m_mode != QLatin1String("off") && policy.m_mode != QLatin1String("optional") && !policy.required())
        return std::nullopt;
    if (!whole_in(value.value(QStringLiteral("latestVersionCode")), 1, MAX_CODE, &policy.m_latest))
        return std::nullopt;
    // The latest code must be read first because it is the upper bound: with latest 40, a minimum
    // of 41 fails.
    if (!whole_in(value.value(QStringLiteral("minimumVersionCode")), 0, policy.m_latest, &policy.m_minimum))
        return std::nullopt;
    // A required update needs a minimum of at least 1, the other modes exactly 0; "optional" with
    // minimum 5 is refused.
    if (policy.required() ? policy.m_minimum < 1 : policy.m_minimum != 0)
        return std::nullopt;
    if (!whole_in(value.value(QStringLiteral("revision")), 0, MAX_CODE, &policy.m_revision))
        return std::nullopt;
    if (!text_within(value.value(QStringLiteral("latestVersionName")), 1, MAX_NAME, &policy.m_name))
        return std::nullopt;
    if (!text_within(value.value(QStringLiteral("message")), 0, MAX_MESSAGE, &policy.m_message))
        return std::nullopt;
    const QJsonValue url = value.value(QStringLiteral("downloadUrl"));
    // The address must equal the caller's page character for character; even an added slash fails.
    if (!url.isString() || url.toString() != download_page)
        return std::nullopt;
    policy.m_download_url = url.toString();
    const QJsonValue updated = value.value(QStringLiteral("updatedAt"));
    QString updated_text;
    qint64 updated_number = 0;
    // Either a text of 1 to 64 characters or a whole number will do. The parsed results serve only
    // this test; the JSON value itself is kept, so json() gives back the same type.
    if (!text_within(updated, 1, 64, &updated_text) && !whole_in(updated, 0, MAX_UPDATED_AT, &updated_number))
        return std::nullopt;
    policy.m_updated_at = updated;
    return policy;
}

QString UpdatePolicy::notification_key() const
{
    // Revision 3 with latest code 40 gives "3:40".
    return QString::number(m_revision) + QLatin1Char(':') + QString::number(m_latest);
}

QString UpdatePolicy::notification_key(const std::optional<UpdatePolicy>& policy)
{
    // No accepted policy can have this key, since its revision is at least 0 and its latest code
    // at least 1.
    return policy ? policy->notification_key() : QStringLiteral("-1:0");
}

QJsonObject UpdatePolicy::json() const
{
    // Built from the checked members, so unknown keys in the server's object are not carried
    // along.
    return {
        { QStringLiteral("schemaVersion"), 1 },
        { QStringLiteral("mode"), m_mode },
        { QStringLiteral("latestVersionCode"), m_latest },
        { QStringLiteral("minimumVersionCode"), m_minimum },
        { QStringLiteral("revision"), m_revision },
        { QStringLiteral("latestVersionName"), m_name },
        { QStringLiteral("message"), m_message },
        { QStringLiteral("downloadUrl"), m_download_url },
        { QStringLiteral("updatedAt"), m_updated_at },
    };
}
