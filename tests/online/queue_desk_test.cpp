/*
 * Checks the server's queue for coin tables through the client's own API calls. A call to
 * /api/queue with a body joins, the same call without one polls, and /api/queue/cancel leaves. The
 * reply says whether the player is still queued and carries the room once there is a seat. The
 * entry is taken on joining and comes back on a cancel or a closed table, but not once the player
 * is seated. Players must be signed in first.
 */
#include "network_fixture.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {

// Without a team prize the table's team block is disabled, so leaving out the last argument gives
// a table for single players only.
QJsonObject coin_table(const QString& id, int capacity, int entry, int prize, int team_prize = 0)
{
    return QJsonObject {
        { "id", id },
        { "title", id },
        { "entry", entry },
        { "prize", prize },
        { "capacity", capacity },
        { "gameKinds", QJsonArray { "ludo", "snakes" } },
        { "enabled", true },
        { "team", QJsonObject { { "enabled", team_prize > 0 }, { "gameKinds", QJsonArray { "ludo" } }, { "prizePerPlayer", team_prize } } },
    };
}

// Builds a request that fits its table, with one piece for snakes and four for Ludo. expectedEntry
// is the price the player agreed to, and the server refuses the request when the table's entry
// differs.
QJsonObject queue_request(const QString& table, int capacity, int entry, const QString& kind = QStringLiteral("ludo"),
    const QString& mode = QStringLiteral("classic"))
{
    return QJsonObject {
        { "name", "بازیکن" },
        { "tableId", table },
        { "capacity", capacity },
        { "pieceCount", kind == QLatin1String("snakes") ? 1 : 4 },
        { "mode", mode },
        { "pace", "quick" },
        { "gameKind", kind },
        { "expectedEntry", entry },
    };
}

class QueueDeskTest : public NetworkFixture {
protected:
    void SetUp() override
    {
        NetworkFixture::SetUp();
        // In a team game on t200-4 two winners at 350 each share the same 700 that a single winner
        // would get.
        server.service().coin_tables().set_tables(
            { coin_table("t100", 2, 100, 180), coin_table("t200-4", 4, 200, 700, 350) });
    }

    // Read from the server's record and not from the client's copy, so a balance is right without
    // a refresh.
    int coins(Network& client) { return server.service().record_of(account_of(client)).value("profile")["coins"].toInt(); }
};

}

TEST_F(QueueDeskTest, TwoPlayersForOneTableAreSeatedTogetherWithTheirEntriesHeld)
{
    Network& other = another(QStringLiteral("other"));
    ASSERT_TRUE(sign_in(*net).ok);
    ASSERT_TRUE(sign_in(other, QStringLiteral("other")).ok);
    const int before = coins(*net);

    const ApiReply first = finish(net->api(QStringLiteral("/api/queue"), queue_request("t100", 2, 100)));
    ASSERT_TRUE(first.ok) << first.error.toStdString();
    EXPECT_TRUE(first.body.value("queued").toBool());
    // The entry is held while the player still waits, not first when the game starts.
    EXPECT_EQ(coins(*net), before - 100);
    EXPECT_EQ(first.body.value("capacity").toInt(), 2);

    // Fills the second of two seats, so this reply brings the room itself; the first player learns
    // of it from the next poll.
    const ApiReply second = finish(other.api(QStringLiteral("/api/queue"), queue_request("t100", 2, 100)));
    ASSERT_TRUE(second.ok);
    EXPECT_FALSE(second.body.value("queued").toBool());
    const QJsonObject room = second.body.value("room").toObject();
    EXPECT_EQ(room.value("phase").toString(), QStringLiteral("playing"));

    const ApiReply polled = finish(net->api(QStringLiteral("/api/queue")));
    ASSERT_TRUE(polled.ok);
    EXPECT_FALSE(polled.body.value("queued").toBool());
    EXPECT_EQ(polled.body.value("room")["roomId"], room.value("roomId"));
    EXPECT_EQ(polled.body.value("room")["economy"]["entry"].toInt(), 100);
}

TEST_F(QueueDeskTest, CancelGivesTheEntryBackUnlessTheSeatCameFirst)
{
    ASSERT_TRUE(sign_in(*net).ok);
    const int before = coins(*net);
    ASSERT_TRUE(finish(net->api(QStringLiteral("/api/queue"), queue_request("t100", 2, 100))).ok);
    const ApiReply cancelled = finish(net->api(QStringLiteral("/api/queue/cancel"), QJsonObject {}));
    ASSERT_TRUE(cancelled.ok);
    EXPECT_FALSE(cancelled.body.value("queued").toBool());
    EXPECT_FALSE(cancelled.body.contains("room"));
    EXPECT_EQ(coins(*net), before);

    ASSERT_TRUE(finish(net->api(QStringLiteral("/api/queue"), queue_request("t100", 2, 100))).ok);
    // Scripts the race in which a seat is found just before the cancel is handled. The cancel
    // still succeeds, but it answers with the running room, and the 100 coins stay spent.
    server.service().queue().set_admit_before_cancel(true);
    const ApiReply raced = finish(net->api(QStringLiteral("/api/queue/cancel"), QJsonObject {}));
    ASSERT_TRUE(raced.ok);
    EXPECT_FALSE(raced.body.value("queued").toBool());
    EXPECT_EQ(raced.body.value("room")["phase"].toString(), QStringLiteral("playing"));
    EXPECT_EQ(coins(*net), before - 100);
}

TEST_F(QueueDeskTest, ALonePlayerIsSeatedBesideBotsAfterTheScriptedPolls)
{
    ASSERT_TRUE(sign_in(*net).ok);
    // Joining does not count as a poll: the first poll below still finds the player queued and the
    // second one brings the room.
    server.service().queue().set_admit_after_polls(2);
    ASSERT_TRUE(finish(net->api(QStringLiteral("/api/queue"), queue_request("t200-4", 4, 200, "snakes"))).ok);
    EXPECT_TRUE(finish(net->api(QStringLiteral("/api/queue"))).body.value("queued").toBool());
    const ApiReply admitted = finish(net->api(QStringLiteral("/api/queue")));
    const QJsonObject room = admitted.body.value("room").toObject();
    EXPECT_EQ(room.value("gameKind").toString(), QStringLiteral("snakes"));
    EXPECT_EQ(room.value("capacity").toInt(), 4);
    EXPECT_EQ(room.value("phase").toString(), QStringLiteral("playing"));
}

TEST_F(QueueDeskTest, AClosedTableLetsItsQueueGoWithTheEntryAndAMessage)
{
    ASSERT_TRUE(sign_in(*net).ok);
    const int before = coins(*net);
    ASSERT_TRUE(finish(net->api(QStringLiteral("/api/queue"), queue_request("t100", 2, 100))).ok);
    server.service().queue().close_table("t100");
    const ApiReply polled = finish(net->api(QStringLiteral("/api/queue")));
    EXPECT_FALSE(polled.body.value("queued").toBool());
    EXPECT_EQ(polled.body.value("message").toString(), QueueDesk::CLOSED);
    EXPECT_EQ(coins(*net), before);
    // The message is handed out once; a second poll no longer has it.
    EXPECT_FALSE(finish(net->api(QStringLiteral("/api/queue"))).body.contains("message"));
    // The table stays closed to new requests too.
    EXPECT_FALSE(finish(net->api(QStringLiteral("/api/queue"), queue_request("t100", 2, 100))).ok);
}

TEST_F(QueueDeskTest, RequestsThatDoNotMatchTheTableAreRefusedWithNothingHeld)
{
    ASSERT_TRUE(sign_in(*net).ok);
    // Paid teams are switched on so that the team request below is refused for its missing prize
    // and not for its mode.
    server.service().queue().set_paid_teams(true);
    const int before = coins(*net);
    QJsonObject wrong_entry = queue_request("t100", 2, 100);
    wrong_entry.insert("expectedEntry", 50);
    QJsonObject team_without_prize = queue_request("t200-4", 4, 200, "ludo", "teams");
    QJsonObject snakes_with_four = queue_request("t100", 2, 100, "snakes");
    snakes_with_four.insert("pieceCount", 4);
    // In order: an unknown table, four seats asked of a table for two, an entry of 50 against 100,
    // a team game without the prize expected, and snakes with four pieces.
    const QList<QJsonObject> refused {
        queue_request("nowhere", 2, 100),
        queue_request("t100", 4, 100),
        wrong_entry,
        team_without_prize,
        snakes_with_four,
    };
    for (const QJsonObject& request : refused) {
        const ApiReply reply = finish(net->api(QStringLiteral("/api/queue"), request));
        EXPECT_FALSE(reply.ok) << QJsonDocument(request).toJson().toStdString();
        // Checked after each request, so that a wrongly held entry shows up at the request that
        // caused it.
        EXPECT_EQ(coins(*net), before);
    }
    // The list holds its own copies, so this changes only the request sent next. With the table's
    // 350 named, the same request is accepted.
    team_without_prize.insert("expectedPrizePerPlayer", 350);
    EXPECT_TRUE(finish(net->api(QStringLiteral("/api/queue"), team_without_prize)).body.value("queued").toBool());
}

TEST_F(QueueDeskTest, TeamPracticeIsAServerRoomOfFourWithBotsReady)
{
    ASSERT_TRUE(sign_in(*net).ok);
    const QJsonObject request {
        { "name", "بازیکن" }, { "capacity", 4 }, { "pieceCount", 4 }, { "practice", true }, { "mode", "teams" },
        { "tableId", "free" }, { "gameKind", "ludo" }, { "pace", "classic" },
    };
    // The same request is sent twice, so the team mode switched on in between is the only
    // difference between refusal and success.
    EXPECT_FALSE(finish(net->api(QStringLiteral("/api/create"), request)).ok);
    server.service().set_team_mode(true);
    const ApiReply made = finish(net->api(QStringLiteral("/api/create"), request));
    ASSERT_TRUE(made.ok) << made.error.toStdString();
    EXPECT_EQ(made.body.value("mode").toString(), QStringLiteral("teams"));
    EXPECT_EQ(made.body.value("phase").toString(), QStringLiteral("lobby"));
    // isObject() is false for a null entry, so a seat left empty would fail here.
    for (const QJsonValue& seat : made.body.value("players").toArray())
        EXPECT_TRUE(seat.isObject());
}
