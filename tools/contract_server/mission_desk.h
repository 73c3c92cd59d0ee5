#pragma once

#include "tools/contract_server/server_reply.h"

#include <QJsonObject>
#include <functional>

// Mission claims over the missions a test put into an account's profile:
// a mission that is not ready or already claimed is refused, a claim pays
// its coins once and marks it claimed.
class MissionDesk {
public:
    using Record = std::function<QJsonObject()>;

    // held is the account's profile overlay; record gives the whole account.
    ServerReply claim(const QJsonObject& payload, QJsonObject& held, const Record& record);
};
