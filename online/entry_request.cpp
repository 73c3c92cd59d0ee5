/*
 * Turns the entry record into the JSON that is posted to the server, adding the quote and code
 * parts only when they are filled.
 */
#include "online/entry_request.h"

QJsonObject EntryRequest::to_json() const
{
    QJsonObject out {
        { QStringLiteral("name"), name },
        { QStringLiteral("capacity"), capacity },
        { QStringLiteral("pieceCount"), piece_count },
        { QStringLiteral("practice"), practice },
        { QStringLiteral("mode"), mode },
        { QStringLiteral("pace"), pace },
        { QStringLiteral("gameKind"), game_kind },
        { QStringLiteral("supportsTeams"), true },
        { QStringLiteral("supportsPaidTeams"), true },
        { QStringLiteral("supportsSnakes"), true },
        { QStringLiteral("supportsQuick"), true },
    };
    if (!quote.isEmpty()) {
        // A quote without an id yields an undefined value, which QJsonObject does not store, so
        // the key is then absent.
        out.insert(QStringLiteral("tableId"), quote.value(QStringLiteral("id")));
        out.insert(QStringLiteral("expectedEntry"), quote.value(QStringLiteral("entry")));
        if (mode == QLatin1String("teams")) {
            // The prize is read from the top of the quote first, then from its team object; if
            // neither holds a number, 0 goes out.
            QJsonValue prize = quote.value(QStringLiteral("prizePerPlayer"));
            if (!prize.isDouble())
                prize = quote.value(QStringLiteral("team")).toObject().value(QStringLiteral("prizePerPlayer"));
            out.insert(QStringLiteral("expectedPrizePerPlayer"), prize.isDouble() ? prize : QJsonValue(0));
        }
    }
    if (!code.isEmpty())
        out.insert(QStringLiteral("code"), code.trimmed().toUpper());
    return out;
}
