#include "club/club.h"

#include "online/network.h"
#include "online/online.h"
#include "shell/main.h"

#include <QJsonArray>

Club::Club() { set_name(QStringLiteral("Club")); }

void Club::setup(Main* main) { host = main; }

QCoro::Task<void> Club::connect_account(bool existing_only)
{
    Q_UNUSED(existing_only);
    co_return;
}

bool Club::paid_team_table(const QJsonObject& table) const
{
    if (match_game_kind != QLatin1String("ludo") || !host || !host->online)
        return false;
    if (RoomSnapshot::whole_number(table.value(QStringLiteral("capacity")), 0) != 4)
        return false;
    const ServerCapabilities capabilities = host->online->net->account().capabilities();
    if (!capabilities.team_mode() || !capabilities.paid_teams())
        return false;
    const QJsonObject team = table.value(QStringLiteral("team")).toObject();
    return team.value(QStringLiteral("enabled")) == QJsonValue(true)
        && team.value(QStringLiteral("gameKinds")).toArray().contains(QStringLiteral("ludo"))
        && RoomSnapshot::whole_number(team.value(QStringLiteral("prizePerPlayer")), 0) > 0;
}

// Until the club merges replies itself, the account's own records are copied over.
void Club::apply_payload(const QJsonObject& data)
{
    if (!host || !host->online || !host->online->net)
        return;
    QJsonObject& account = host->online->net->account().json();
    for (const char* key : { "profile", "capabilities", "tables", "chatPolicy", "quickMessages", "socialIdentity" }) {
        const QString name = QString::fromLatin1(key);
        if (data.contains(name))
            account.insert(name, data.value(name));
    }
}
