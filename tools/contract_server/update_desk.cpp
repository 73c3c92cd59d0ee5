/*
 * Serves the stored update policy, or 404 while it is empty, and can refuse game entry with 426.
 */
#include "tools/contract_server/update_desk.h"

ServerReply UpdateDesk::published() const
{
    if (m_policy.isEmpty())
        return ServerReply::error(404, QStringLiteral("سیاست به‌روزرسانی منتشر نشده است."));
    return ServerReply::object(200, m_policy);
}

// Other paths give nullopt even while entries are refused.
std::optional<ServerReply> UpdateDesk::refusal(const QByteArray& path) const
{
    if (!m_refuse_entries || (path != "/api/create" && path != "/api/join"))
        return std::nullopt;
    return ServerReply::object(426, QJsonObject {
        { "error", QStringLiteral("برای بازی تازه نسخهٔ جدید دورواک را نصب کن.") },
        { "updatePolicy", m_policy },
    });
}
