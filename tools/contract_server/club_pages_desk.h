#pragma once

#include "tools/contract_server/club_service.h"
#include "tools/contract_server/display_names.h"
#include "tools/contract_server/mission_desk.h"
#include "tools/contract_server/reward_desk.h"
#include "tools/contract_server/server_reply.h"
#include "tools/contract_server/server_request.h"

#include <QJsonObject>
#include <functional>
#include <optional>

// The writes of the club's missions, rewards and account pages and the
// display-name check; nothing for any other path.
class ClubPagesDesk {
public:
    // The account a request came from, as the game service holds it.
    struct Holder {
        QByteArray account;
        std::function<QJsonObject()> record;
        std::function<QString()> name;
        std::function<bool(const QString&)> name_used_elsewhere;
        std::function<void(const QString&)> rename;
        std::function<void()> erase;
    };

    std::optional<ServerReply> handle(const ServerRequest& request, ClubService& club, const Holder& holder);
    MissionDesk& missions() { return m_missions; }
    RewardDesk& rewards() { return m_rewards; }
    DisplayNames& names() { return m_names; }
    int deletions() const { return m_deletions; }

private:
    ServerReply reward(const QByteArray& path, const QJsonObject& payload, ClubService& club, const Holder& holder);

    MissionDesk m_missions;
    RewardDesk m_rewards;
    DisplayNames m_names;
    int m_deletions { 0 };
};
