/*
 * Decides whether a ban or mute is in force and writes those that are as text for the player. Both
 * the decision and the wording read the end through one helper, so they agree on which ends count
 * as given. The current time and the zone offset come in as arguments, so nothing here reads a
 * clock.
 */
#include "online/moderation_state.h"

#include "online/server_number.h"

#include <QDateTime>
#include <QStringList>

namespace {

// The last moment a four-digit year can name: 9999-12-31 23:59:59.999 UTC.
constexpr qint64 LAST_DATE_MS = 253402300799999;

// An end the calendar cannot hold reads as no end given.
std::optional<qint64> end_of(const QJsonObject& restriction)
{
    return ServerNumber::whole(restriction.value(QStringLiteral("until")), 1, LAST_DATE_MS);
}

}

bool ModerationState::restriction_active(const QJsonValue& value, qint64 now_ms)
{
    if (!value.isObject())
        return false;
    const QJsonObject restriction = value.toObject();
    // Only a JSON true counts; 1 or "true" leaves the restriction off.
    if (restriction.value(QStringLiteral("active")) != QJsonValue(true))
        return false;
    const std::optional<qint64> until = end_of(restriction);
    // Without a readable end it stays in force; an end equal to now_ms has already passed.
    return !until || *until > now_ms;
}

QString ModerationState::line(const QString& label, const QJsonObject& restriction, int offset_seconds)
{
    QString out = label + QStringLiteral("؛ ");
    const std::optional<qint64> until = end_of(restriction);
    // Shifting the seconds lets the UTC formatter print device time: 1000000 ms with an offset of
    // 12600 gives 1000 + 12600 = 13600, shown as 03:46:40. The -1 stands for no end and picks the
    // open-ended wording below.
    const qint64 seconds = until ? *until / 1000 + offset_seconds : -1;
    if (seconds < 0 || seconds > LAST_DATE_MS / 1000) {
        out += QStringLiteral("تا رفع محدودیت توسط پشتیبانی");
    } else {
        const QDateTime local = QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC);
        out += QStringLiteral("تا ") + local.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + QStringLiteral(" (ساعت دستگاه)");
    }
    const QJsonValue reason = restriction.value(QStringLiteral("reason"));
    if (reason.isString() && !reason.toString().isEmpty())
        out += QStringLiteral(" · دلیل: ") + reason.toString();
    return out;
}

QString ModerationState::text(const QJsonObject& state, qint64 now_ms, int offset_seconds)
{
    QStringList lines;
    const QJsonValue ban = state.value(QStringLiteral("ban"));
    if (restriction_active(ban, now_ms))
        lines.append(line(QStringLiteral("ورود به بازی تازه محدود شده"), ban.toObject(), offset_seconds));
    const QJsonValue mute = state.value(QStringLiteral("mute"));
    if (restriction_active(mute, now_ms))
        lines.append(line(QStringLiteral("ارسال پیام محدود شده"), mute.toObject(), offset_seconds));
    return lines.join(QLatin1Char('\n'));
}
