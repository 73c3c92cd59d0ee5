/*
 * Exercises the social and friend-chat routes with plain API calls and compares the replies with
 * the server's own state. Set-up signs in two accounts and works out both friend codes; each test
 * then makes its own friendship, since invitations and messages rest on it. Calls run strictly one
 * after another, so an id from one reply can feed the next request.
 */
#include "network_fixture.h"

#include <QJsonArray>
#include <QSet>

// Two players on the contract server: friendship, invitations to the
// courtyard table and direct messages, as the friends page will use them.
class FriendDeskTest : public NetworkFixture {
protected:
    // The two clients sign in under different profiles so that they are separate accounts. Their
    // friend codes are computed from the accounts, so no test has to read them out of a reply
    // first.
    void SetUp() override
    {
        NetworkFixture::SetUp();
        ASSERT_TRUE(sign_in(*net).ok);
        other = &another(QStringLiteral("friend"));
        ASSERT_TRUE(sign_in(*other, QStringLiteral("friend")).ok);
        mine = TableSocial::friend_code(account_of(*net));
        theirs = TableSocial::friend_code(account_of(*other));
    }

    // Calls without a payload are the reads, such as threads and history; those with one change
    // something on the server.
    ApiReply call(Network& client, const QString& path, std::optional<QJsonObject> payload = std::nullopt)
    {
        return finish(client.api(path, std::move(payload)));
    }

    void befriend()
    {
        ASSERT_TRUE(call(*net, "/api/social/request", QJsonObject { { "code", theirs } }).ok);
        ASSERT_TRUE(call(*other, "/api/social/accept", QJsonObject { { "code", mine } }).ok);
    }

    // Gives a 32-character request id: the number in hex, padded on the left with the letter a, so
    // 1 becomes 31 letters a and then 1. The padding is itself a hex digit, so 11 and 171 give the
    // same id; numbers used within one test have to stay clear of such pairs.
    static QString key(int n) { return QString::number(n, 16).rightJustified(32, QLatin1Char('a')); }

    // The request id is left to the caller, because repeating one on purpose is how a retry is
    // tested.
    ApiReply send(Network& client, const QString& to, const QString& text, const QString& request_id)
    {
        return call(client, "/api/friend-chat/send", QJsonObject { { "friendCode", to }, { "text", text }, { "requestId", request_id } });
    }

    Network* other { nullptr };
    QString mine;
    QString theirs;
};

TEST_F(FriendDeskTest, RequestAcceptedThenAnInvitationSeatsBothAtTheCourtyard)
{
    const ApiReply asked = call(*net, "/api/social/request", QJsonObject { { "code", theirs } });
    ASSERT_TRUE(asked.ok) << asked.error.toStdString();
    EXPECT_EQ(asked.body["social"]["outgoing"].toArray().size(), 1);
    const ApiReply seen = call(*other, "/api/social/accept", QJsonObject { { "code", mine } });
    ASSERT_TRUE(seen.ok) << seen.error.toStdString();
    ASSERT_EQ(seen.body["social"]["friends"].toArray().size(), 1);
    EXPECT_EQ(seen.body["social"]["friends"][0]["code"].toString(), mine);
    EXPECT_TRUE(seen.body["social"]["incoming"].toArray().isEmpty());

    // If no table has this id the object stays empty and its entry reads as 0, which the assertion
    // after the loop catches.
    QJsonObject courtyard;
    for (const QJsonValue& table : net->account().tables()) {
        if (table["id"] == QJsonValue("courtyard"))
            courtyard = table.toObject();
    }
    ASSERT_GT(courtyard["entry"].toInt(), 0);

    // The expected entry is one above the real one, so an entry of 100 would be sent as 101. The
    // server must answer 409 rather than invite at a price the player did not see.
    const QJsonObject wrong_entry { { "code", theirs }, { "pieceCount", 4 }, { "gameKind", "ludo" }, { "tableId", "courtyard" },
        { "expectedEntry", courtyard["entry"].toInt() + 1 } };
    EXPECT_EQ(call(*net, "/api/social/invite", wrong_entry).status, 409);

    // Only the entry differs from the refused request, so the entry alone explains the different
    // outcome.
    QJsonObject invite = wrong_entry;
    invite["expectedEntry"] = courtyard["entry"];
    const ApiReply sent = call(*net, "/api/social/invite", invite);
    ASSERT_TRUE(sent.ok) << sent.error.toStdString();
    EXPECT_TRUE(sent.body["room"].isObject());
    EXPECT_EQ(sent.body["social"]["sentInvitations"].toArray().size(), 1);

    // The friend request was used up by the first accept, so accepting it again must fail.
    EXPECT_FALSE(call(*other, "/api/social/accept", QJsonObject { { "code", mine } }).ok);
    const QJsonObject received = server.service().social_record(account_of(*other));
    const QJsonArray invitations = received["invitations"].toArray();
    ASSERT_EQ(invitations.size(), 1);
    const QJsonObject table = invitations[0]["table"].toObject();
    EXPECT_EQ(table["id"].toString(), "courtyard");
    // Joining repeats the id, table and entry found in the invitation itself, so the invited
    // player agrees to the same terms the inviter sent.
    const ApiReply joined = call(*other, "/api/social/invite/accept",
        QJsonObject { { "id", invitations[0]["id"] }, { "tableId", table["id"] }, { "expectedEntry", table["entry"] } });
    ASSERT_TRUE(joined.ok) << joined.error.toStdString();
    EXPECT_TRUE(joined.body["social"]["invitations"].toArray().isEmpty());
    ServerRoom* room = server.service().room_of(account_of(*net));
    // The null check comes first because two missing rooms would also compare equal below.
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room, server.service().room_of(account_of(*other)));
    EXPECT_EQ(joined.body["room"]["code"].toString(), room->code());
}

TEST_F(FriendDeskTest, CancelledInvitationFreesTheInviterAndDeclinedOneIsGone)
{
    befriend();
    const QJsonObject invite { { "code", theirs }, { "pieceCount", 1 }, { "gameKind", "snakes" }, { "tableId", "courtyard" },
        { "expectedEntry", SocialDesk::courtyard()["entry"] } };
    const ApiReply first = call(*net, "/api/social/invite", invite);
    ASSERT_TRUE(first.ok) << first.error.toStdString();
    const QString id = first.body["social"]["sentInvitations"][0]["id"].toString();
    // Only the inviter may cancel. The invited player gets 404, and the invitation survives the
    // attempt, as the inviter's own cancel right after it succeeds.
    EXPECT_EQ(call(*other, "/api/social/invite/cancel", QJsonObject { { "id", id } }).status, 404);
    const ApiReply cancelled = call(*net, "/api/social/invite/cancel", QJsonObject { { "id", id } });
    ASSERT_TRUE(cancelled.ok);
    EXPECT_TRUE(cancelled.body["social"]["sentInvitations"].toArray().isEmpty());
    // The invitation had seated the inviter in a room, so cancelling has to give up that seat too.
    // The identical invitation sent next shows that nothing of the first one stands in its way.
    EXPECT_EQ(server.service().room_of(account_of(*net)), nullptr);

    const ApiReply again = call(*net, "/api/social/invite", invite);
    ASSERT_TRUE(again.ok);
    const QString second = again.body["social"]["sentInvitations"][0]["id"].toString();
    ASSERT_TRUE(call(*other, "/api/social/invite/decline", QJsonObject { { "id", second } }).ok);
    EXPECT_EQ(call(*other, "/api/social/invite/accept",
                  QJsonObject { { "id", second }, { "tableId", "courtyard" }, { "expectedEntry", invite["expectedEntry"] } })
                  .status,
        404);
}

TEST_F(FriendDeskTest, MessagesBothWaysPageBackAndReadMarksMeet)
{
    befriend();
    // With 118 seeded messages and one sent from each side the conversation holds 120. The other
    // player writes first, which makes the message from this side the newest.
    server.service().friend_chat().seed(mine, theirs, 118);
    ASSERT_TRUE(send(*other, mine, QStringLiteral("سلام"), key(1)).ok);
    const ApiReply mine_sent = send(*net, theirs, QStringLiteral("سلام رفیق"), key(2));
    ASSERT_TRUE(mine_sent.ok) << mine_sent.error.toStdString();

    // A retry of the same request id stores nothing new; another text under it is refused.
    const ApiReply retried = send(*net, theirs, QStringLiteral("سلام رفیق"), key(2));
    ASSERT_TRUE(retried.ok);
    EXPECT_EQ(retried.body["message"]["id"], mine_sent.body["message"]["id"]);
    const ApiReply conflict = send(*net, theirs, QStringLiteral("چیز دیگر"), key(2));
    EXPECT_EQ(conflict.body["code"].toString(), "DM_REQUEST_CONFLICT");
    EXPECT_EQ(server.service().friend_chat().message_count(), 120);

    QSet<QString> seen;
    QString before;
    bool more = true;
    int pages = 0;
    // Walks from the newest page to the oldest: the first request has no cursor, and each later
    // one passes the previous page's nextBefore. 120 messages at 30 a page make 4 pages, and the
    // last must report no more. The bound of 10 ends the loop if hasMore never turns false, and
    // the set catches a message that appears on two pages.
    while (more && pages < 10) {
        QString path = QStringLiteral("/api/friend-chat/history?friendCode=%1&limit=30").arg(QString::fromLatin1(QUrl::toPercentEncoding(mine)));
        if (!before.isEmpty())
            path += QStringLiteral("&before=") + before;
        const ApiReply page = call(*other, path);
        ASSERT_TRUE(page.ok) << page.error.toStdString();
        for (const QJsonValue& message : page.body["messages"].toArray()) {
            EXPECT_FALSE(seen.contains(message["id"].toString()));
            seen.insert(message["id"].toString());
        }
        more = page.body["hasMore"].toBool();
        before = page.body["nextBefore"].toString();
        ++pages;
    }
    EXPECT_EQ(seen.size(), 120);
    EXPECT_EQ(pages, 4);

    const ApiReply threads = call(*other, "/api/friend-chat/threads");
    ASSERT_EQ(threads.body["threads"].toArray().size(), 1);
    // Of the 120 messages, the one this player wrote does not count as unread, which leaves 119.
    EXPECT_EQ(threads.body["threads"][0]["unreadCount"].toInt(), 119);
    const QString newest = mine_sent.body["message"]["id"].toString();
    const ApiReply read = call(*other, "/api/friend-chat/read", QJsonObject { { "friendCode", mine }, { "throughId", newest } });
    ASSERT_TRUE(read.ok);
    EXPECT_EQ(read.body["unreadCount"].toInt(), 0);
    // Nothing is newer than the given id, so the page is empty, yet it still carries how far the
    // friend has read. A client can thus learn of a read mark without a new message.
    const ApiReply after = call(*net,
        QStringLiteral("/api/friend-chat/history?friendCode=%1&limit=30&after=%2").arg(QString::fromLatin1(QUrl::toPercentEncoding(theirs)), newest));
    EXPECT_EQ(after.body["peerReadThrough"].toString(), newest);
    EXPECT_TRUE(after.body["messages"].toArray().isEmpty());
}

TEST_F(FriendDeskTest, RefusalsOfDirectMessages)
{
    Network& stranger = another(QStringLiteral("stranger"));
    ASSERT_TRUE(sign_in(stranger, QStringLiteral("stranger")).ok);
    befriend();
    struct Case {
        const char* name;
        Network* from;
        QString to;
        QString text;
        int status;
        const char* code;
    };
    // The stranger is signed in but is nobody's friend. The long text is 501 copies of one letter,
    // and the empty one is three spaces, so blanks alone do not count as text.
    const Case cases[] = {
        { "not friends", &stranger, mine, QStringLiteral("سلام"), 403, "DM_FRIEND_REQUIRED" },
        { "too long", net.get(), theirs, QString(501, QChar(0x0628)), 400, "DM_TOO_LONG" },
        { "empty", net.get(), theirs, QStringLiteral("   "), 400, "DM_EMPTY" },
    };
    int serial = 10;
    for (const Case& each : cases) {
        const ApiReply reply = send(*each.from, each.to, each.text, key(++serial));
        EXPECT_EQ(reply.status, each.status) << each.name;
        EXPECT_EQ(reply.body["code"].toString(), each.code) << each.name;
    }

    // The full burst still passes after the two refused sends from this account, so refusals do
    // not use up the allowance. Key 200 is fresh as long as the burst is at most 100; beyond that
    // it would repeat an id from the loop.
    for (int i = 0; i < FriendChatDesk::BURST; ++i)
        ASSERT_TRUE(send(*net, theirs, QStringLiteral("پیام"), key(100 + i)).ok);
    EXPECT_EQ(send(*net, theirs, QStringLiteral("یکی دیگر"), key(200)).status, 429);

    ASSERT_TRUE(call(*other, "/api/social/block", QJsonObject { { "code", mine } }).ok);
    // One block closes the conversation in both directions and both sides get the same code. The
    // first side has just spent its burst, yet must be told of the block rather than get 429.
    for (Network* side : { net.get(), other }) {
        const QString to = side == net.get() ? theirs : mine;
        const ApiReply blocked = send(*side, to, QStringLiteral("سلام"), key(300 + (side == other)));
        EXPECT_EQ(blocked.status, 403);
        EXPECT_EQ(blocked.body["code"].toString(), "DM_NOT_AVAILABLE");
        EXPECT_EQ(call(*side, QStringLiteral("/api/friend-chat/history?friendCode=") + QString::fromLatin1(QUrl::toPercentEncoding(to))).status, 403);
    }
    EXPECT_TRUE(call(*net, "/api/friend-chat/threads").body["threads"].toArray().isEmpty());
}
