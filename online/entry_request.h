#pragma once

#include <QJsonObject>
#include <QString>

// What a room is created or joined with. Senders set the keys their call
// needs; `to_json` writes only those.
class EntryRequest {
public:
    QString name;
    int capacity { 2 };
    int piece_count { 4 };
    QString mode { QStringLiteral("classic") };
    QString game_kind { QStringLiteral("ludo") };
    QString pace { QStringLiteral("quick") };
    bool practice { false };
    // The coin table quote the player confirmed, or empty.
    QJsonObject quote;
    // Join only.
    QString code;

    // The create and join form of the record.
    QJsonObject to_json() const;
};
