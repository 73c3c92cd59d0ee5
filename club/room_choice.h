#pragma once

#include <QJsonObject>
#include <QString>

// One offered coin table of the chosen format. The key names the choice
// across renders, so a highlighted card survives a rebuild of the list.
struct RoomChoice {
    QJsonObject table;
    int capacity = 2;
    QString mode = QStringLiteral("classic");
    QString pace = QStringLiteral("quick");

    QString key() const
    {
        return QStringLiteral("%1:%2:%3:%4").arg(table.value(QStringLiteral("id")).toString()).arg(capacity).arg(mode, pace);
    }
};
