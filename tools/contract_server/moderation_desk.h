#pragma once

#include "tools/contract_server/server_reply.h"
#include "tools/contract_server/server_request.h"

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <functional>

class ServerRoom;

// Reports of a co-player or of one chat line, from a seat of the same room.
// The server itself knows who sat where, so a report names only the room and
// a seat or a message. A request id seen before answers as the first time did.
class ModerationDesk {
public:
    struct Report {
        QByteArray account;
        QJsonObject body;
    };

    static constexpr int REASON_LIMIT = 240;

    // `line_seat` names the seat that wrote a kept chat line of a room, -1 for none.
    ServerReply handle(const ServerRequest& request, const QByteArray& account,
        const std::function<ServerRoom*(const QString&)>& room_by_id,
        const std::function<int(const QString&, qint64)>& line_seat);
    const QList<Report>& reports() const { return m_reports; }

private:
    QString refusal(const QJsonObject& payload, const QByteArray& account, const ServerRoom& room,
        const std::function<int(const QString&, qint64)>& line_seat, int* status) const;

    QList<Report> m_reports;
    QHash<QString, QString> m_done;
};
