#include "network_fixture.h"

#include "tools/contract_server/test_authority.h"

namespace {

// Rolls cycle through faces that keep every pawn moving; sixes bring pawns
// out, never three in a row.
const QList<int> FACES { 6, 5, 6, 3, 4, 6, 2, 1, 6, 4, 5, 3 };

}

class NetworkMatch : public NetworkFixture {
protected:
    void SetUp() override
    {
        const TestAuthority& authority = TestAuthority::shared();
        ASSERT_TRUE(authority.valid()) << authority.failure().toStdString();
        HttpClient::set_test_authorities({ authority.authority() });
        ASSERT_TRUE(secure.listen_tls(authority.certificate(), authority.key()));
        NetworkFixture::SetUp();
    }

    void TearDown() override
    {
        NetworkFixture::TearDown();
        HttpClient::set_test_authorities({});
    }

    bool level(Network& a, Network& b)
    {
        return settle([&] {
            ServerRoom* room = secure.service().room(a.room().room_id());
            return room && a.room().revision() == room->revision() && b.room().revision() == room->revision();
        });
    }

    ContractServer secure;
};

TEST_F(NetworkMatch, TwoClientsPlayLudoToTheEndOverTls)
{
    Network& host = *net;
    Network& guest = another("guest");
    ASSERT_TRUE(finish(host.login(secure.origin(), "host")).ok);
    ASSERT_TRUE(finish(guest.login(secure.origin(), "guest")).ok);
    ASSERT_TRUE(finish(host.enter("create", "میزبان", {}, 2, 4)).ok);
    ASSERT_TRUE(finish(guest.enter("join", "مهمان", host.room().code())).ok);
    ASSERT_TRUE(settle([&] { return host.connected() && guest.connected(); }));
    ASSERT_TRUE(level(host, guest));
    ASSERT_TRUE(finish(host.action("ready")).ok);
    ASSERT_TRUE(level(host, guest));
    ASSERT_TRUE(finish(guest.action("ready")).ok);
    ASSERT_TRUE(level(host, guest));
    ASSERT_EQ(host.room().phase(), "playing");

    // Each client counts the moves of the other seat that reached it; only
    // the stream can bring those.
    QList<qint64> seen_by[2];
    Network* clients[2] = { &host, &guest };
    for (int side = 0; side < 2; ++side) {
        QObject::connect(clients[side], &Network::room_changed, [&seen_by, side](const RoomSnapshot& s, bool) {
            if (!s.history().isEmpty() && s.history().last().seat() == 1 - side)
                seen_by[side].append(s.history().last().id());
        });
    }

    int actions = 0;
    int face = 0;
    while (host.room().phase() == "playing" && actions < 4000) {
        const RoomSnapshot& room = host.room();
        Network& mover = *clients[room.current()];
        ASSERT_EQ(mover.room().you(), room.current());
        if (mover.room().stage() == "roll") {
            secure.service().push_dice({ FACES[face++ % FACES.size()] });
            const ApiReply reply = finish(mover.action("roll"));
            ASSERT_TRUE(reply.ok) << reply.status << " " << reply.error.toStdString();
        } else {
            const QList<LegalMove> legal = mover.room().legal();
            ASSERT_FALSE(legal.isEmpty());
            const ApiReply reply = finish(mover.action("move", QJsonObject { { "pawn", legal.first().pawn } }));
            ASSERT_TRUE(reply.ok) << reply.status << " " << reply.error.toStdString();
        }
        ++actions;
        ASSERT_TRUE(level(host, guest)) << "after action " << actions;
    }
    EXPECT_EQ(host.room().phase(), "results");
    EXPECT_EQ(guest.room().phase(), "results");
    EXPECT_GE(host.room().winner(), 0);
    EXPECT_EQ(guest.room().winner(), host.room().winner());
    EXPECT_EQ(guest.room().json().value("game"), host.room().json().value("game"));
    EXPECT_GT(seen_by[0].size(), 20);
    EXPECT_GT(seen_by[1].size(), 20);
    EXPECT_TRUE(host.connected());
    EXPECT_TRUE(guest.connected());

    // Every action of a client went over its one kept-alive connection.
    QSet<int> host_channels;
    for (const ServerRequest& request : secure.requests()) {
        if (request.path() == "/api/action" && request.session_id() == host.cookie().mid(10).toLatin1())
            host_channels.insert(request.connection);
    }
    EXPECT_EQ(host_channels.size(), 1);
}
