#include "online/moderation_state.h"

#include <QDateTime>
#include <QStringList>

bool ModerationState::restriction_active(const QJsonValue& value, qint64 now_ms)
{
    if (!value.isObject())
        return false;
    const QJsonObject restriction = value.toObject();
    if (restriction.value(QStringLiteral("active")) != QJsonValue(true))
        return false;
    const QJsonValue until = restriction.value(QStringLiteral("until"));
    if (!until.isDouble() || until.toDouble() <= 0)
        return true;
    return until.toDouble() > double(now_ms);
}

QString ModerationState::line(const QString& label, const QJsonObject& restriction, int offset_seconds)
{
    QString out = label + QStringLiteral("؛ ");
    const QJsonValue until = restriction.value(QStringLiteral("until"));
    if (!until.isDouble() || until.toDouble() <= 0) {
        out += QStringLiteral("تا رفع محدودیت توسط پشتیبانی");
    } else {
        const qint64 seconds = qint64(until.toDouble() / 1000.0) + offset_seconds;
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
