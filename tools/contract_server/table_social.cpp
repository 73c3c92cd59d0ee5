/*
 * Answers a seated player's questions from the snapshot or friend codes handed in, and adds friend
 * codes to the players in a snapshot. Friends and outgoing requests are kept per account on the
 * asking side only, so a request doesn't show up for its receiver here.
 */
#include "tools/contract_server/table_social.h"

#include <QJsonArray>

ServerReply TableSocial::coach(const QJsonObject& snapshot)
{
    const QJsonObject game = snapshot.value("game").toObject();
    if (snapshot.value("phase").toString() != QLatin1String("playing") || game.value("stage").toString() != QLatin1String("move")
        || game.value("current") != snapshot.value("you"))
        return ServerReply::error(409, QStringLiteral("الان نوبت حرکت تو نیست."));
    const QJsonArray legal = snapshot.value("legal").toArray();
    // No legal move is still a 200, with pawn -1. Otherwise the first legal entry is suggested,
    // without comparing moves.
    if (legal.isEmpty())
        return ServerReply::object(200, QJsonObject { { "pawn", -1 } });
    return ServerReply::object(200, QJsonObject { { "pawn", legal.first().toObject().value("pawn") } });
}

ServerReply TableSocial::request(const QByteArray& account, const QJsonObject& payload, const QHash<QString, QString>& known)
{
    const QString code = payload.value("code").toString();
    if (!known.contains(code) || code == friend_code(account))
        return ServerReply::error(404, QStringLiteral("این کد دوستی پیدا نشد."));
    // Counted after the refusals, so unknown codes and one's own code don't add to
    // requests_made(), but repeats and requests to friends do.
    ++m_requests;
    QJsonArray friends;
    for (const QString& each : m_friends.value(account))
        friends.append(QJsonObject { { "code", each }, { "name", known.value(each) } });
    QJsonArray outgoing;
    if (!m_friends.value(account).contains(code))
        m_outgoing[account].insert(code, known.value(code));
    for (auto it = m_outgoing.value(account).cbegin(); it != m_outgoing.value(account).cend(); ++it)
        outgoing.append(QJsonObject { { "code", it.key() }, { "name", it.value() } });
    return ServerReply::object(200, QJsonObject { { "social", QJsonObject { { "friends", friends }, { "incoming", QJsonArray() },
                                                      { "outgoing", outgoing }, { "invitations", QJsonArray() } } } });
}

void TableSocial::decorate_players(const QList<QByteArray>& seats, QJsonObject& snapshot) const
{
    QJsonArray players = snapshot.value("players").toArray();
    // Players and accounts are matched by index up to the shorter list. Empty seats are skipped.
    for (int seat = 0; seat < players.size() && seat < seats.size(); ++seat) {
        if (!players[seat].isObject() || seats[seat].isEmpty())
            continue;
        QJsonObject player = players[seat].toObject();
        player.insert("friendCode", friend_code(seats[seat]));
        // toObject() gave a copy, so the changed player must be written back, and the array into
        // the snapshot after it.
        players[seat] = player;
    }
    snapshot.insert("players", players);
}
