/*
 * Pays out a finished mission by rewriting the account's profile overlay. The mission is found by
 * id and period together, so the same id can recur in another period. Every refusal returns before
 * held is touched.
 */
#include "tools/contract_server/mission_desk.h"

#include <QJsonArray>

ServerReply MissionDesk::claim(const QJsonObject& payload, QJsonObject& held, const Record& record)
{
    const QString id = payload.value(QStringLiteral("missionId")).toString();
    const QString period = payload.value(QStringLiteral("period")).toString();
    if (id.isEmpty())
        return ServerReply::error(400, QStringLiteral("کدام مأموریت؟"));
    QJsonArray missions = held.value(QStringLiteral("missions")).toArray();
    for (qsizetype at = 0; at < missions.size(); ++at) {
        QJsonObject mission = missions.at(at).toObject();
        // Going through QVariant lets a numeric id such as 7 match the text "7". A period missing
        // on both sides compares as equal.
        if (mission.value(QStringLiteral("id")).toVariant().toString() != id
            || mission.value(QStringLiteral("period")).toVariant().toString() != period)
            continue;
        if (mission.value(QStringLiteral("claimed")).toBool())
            return ServerReply::error(409, QStringLiteral("جایزهٔ این مأموریت قبلاً گرفته شده."));
        if (!mission.value(QStringLiteral("ready")).toBool())
            return ServerReply::error(409, QStringLiteral("این مأموریت هنوز کامل نشده."));
        mission.insert(QStringLiteral("claimed"), true);
        // JSON values are copies, so the mission goes back into the array and the array back into
        // held.
        missions.replace(at, mission);
        // The balance comes from the whole record, since the overlay may hold no coins yet; 500
        // with a reward of 50 stores 550.
        const qint64 coins = record().value(QStringLiteral("profile")).toObject().value(QStringLiteral("coins")).toInteger();
        held.insert(QStringLiteral("missions"), missions);
        held.insert(QStringLiteral("coins"), coins + mission.value(QStringLiteral("reward")).toInteger());
        // record() is called again so that the reply is built after held has changed.
        return ServerReply::object(200, QJsonObject { { "profile", record().value(QStringLiteral("profile")) } });
    }
    return ServerReply::error(404, QStringLiteral("این مأموریت پیدا نشد."));
}
