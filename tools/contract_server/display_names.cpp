/*
 * Applies one set of name rules in two ways: availability() reports the verdict in a 200 body,
 * while refusal() turns it into an error status. Both check the form first and then whether the
 * name is taken.
 */
#include "tools/contract_server/display_names.h"

#include <QJsonObject>

QString DisplayNames::problem(const QString& name) const
{
    if (name.isEmpty())
        return QStringLiteral("نام نمیتواند خالی باشد.");
    // Counts code points, so an emoji that fills two QString units counts as one letter.
    if (name.toUcs4().size() > LIMIT)
        return QStringLiteral("نام حداکثر ۱۸ حرف دارد.");
    return {};
}

bool DisplayNames::taken(const QString& name, const std::function<bool(const QString&)>& used_elsewhere) const
{
    // The lookup uses the case-folded name, so "Admin" matches a reserved "admin"; reserved
    // entries must be stored folded.
    return m_reserved.contains(name.toCaseFolded()) || used_elsewhere(name);
}

ServerReply DisplayNames::availability(const QString& name, const QString& current,
    const std::function<bool(const QString&)>& used_elsewhere)
{
    // Logged before trimming, so a test sees exactly what was asked.
    m_asked.append(name);
    const QString trimmed = name.trimmed();
    // The player's own name comes before the taken check: "ALI " against "Ali" is unchanged.
    // Without a current name this step is skipped.
    if (!current.isEmpty() && trimmed.compare(current, Qt::CaseInsensitive) == 0)
        return ServerReply::object(200, QJsonObject { { "unchanged", true }, { "valid", true }, { "available", true } });
    const QString wrong = problem(trimmed);
    if (!wrong.isEmpty())
        return ServerReply::object(200, QJsonObject { { "valid", false }, { "available", false }, { "message", wrong } });
    if (taken(trimmed, used_elsewhere))
        return ServerReply::object(200, QJsonObject { { "valid", true }, { "available", false },
                                            { "message", QStringLiteral("این نام را بازیکن دیگری برداشته.") } });
    return ServerReply::object(200, QJsonObject { { "valid", true }, { "available", true } });
}

// Does no trimming, so the caller has to pass a trimmed name.
std::optional<ServerReply> DisplayNames::refusal(const QString& name,
    const std::function<bool(const QString&)>& used_elsewhere) const
{
    const QString wrong = problem(name);
    if (!wrong.isEmpty())
        return ServerReply::error(400, wrong);
    if (taken(name, used_elsewhere))
        return ServerReply::error(409, QStringLiteral("این نام را بازیکن دیگری برداشته."));
    return std::nullopt;
}
