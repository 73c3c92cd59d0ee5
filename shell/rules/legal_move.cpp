/*
 * Converts a single move to and from JSON. The seats of captured pawns have no key in either
 * direction, so a move read back has an empty captured_seats even when captured is filled, and
 * cannot by itself say whose pawns to send home.
 */
#include "shell/rules/legal_move.h"

#include "shell/rules/whole_number.h"

#include <QJsonArray>

namespace {
QJsonArray int_array(const QList<int>& values)
{
    QJsonArray out;
    for (int v : values)
        out.append(v);
    return out;
}
}

LegalMove LegalMove::from_json(const QJsonObject& json)
{
    LegalMove m;
    // Falling back to -1 makes a move without a usable pawn count as empty().
    m.pawn = WholeNumber::of(json.value("pawn"), -1);
    m.from = WholeNumber::of(json.value("from"), 0);
    m.to = WholeNumber::of(json.value("to"), 0);
    m.captured = WholeNumber::list(json.value("captured"), -1);
    // A -1 names no pawn, so none may stay in the list as a pawn index.
    m.captured.removeAll(-1);
    m.safe = json.value("safe").toBool();
    m.landed = WholeNumber::of(json.value("landed"), 0);
    m.path = WholeNumber::list(json.value("path"), 0);
    m.transport = json.value("transport").toString();
    m.finish = json.value("finish").toBool();
    return m;
}

// Ludo moves never land on a cell, so the Snakes and Ladders keys are written
// only for moves that did.
QJsonObject LegalMove::to_json() const
{
    QJsonObject out {
        { "pawn", pawn }, { "from", from }, { "to", to },
        { "captured", int_array(captured) }, { "safe", safe },
    };
    if (landed > 0) {
        out.insert("landed", landed);
        out.insert("path", int_array(path));
        out.insert("transport", transport.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(transport));
        out.insert("finish", finish);
    }
    return out;
}
