/*
 * Plays complete matches between two real clients whose requests and streams cross TLS to a
 * contract server on loopback. NetworkMatch installs a test authority and starts a second server,
 * then start_match seats both clients and play_to_end drives the turns. Each action is made by the
 * client whose seat is to play, and both clients must reach the server's revision before the next
 * one, because turn, stage and legal moves are read from the clients' own snapshots. Dice are
 * pushed on the server just before a roll, so a match follows faces chosen by the test.
 */
#include "network_fixture.h"

#include "tools/contract_server/test_authority.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>
#include <functional>

namespace {

// Rolls cycle through faces that keep every pawn moving; sixes bring pawns
// out, never three in a row.
const QList<int> FACES { 6, 5, 6, 3, 4, 6, 2, 1, 6, 4, 5, 3 };

}

class NetworkMatch : public NetworkFixture {
public:
    void SetUp() override
    {
        // The authority is installed and the TLS server listens before the base SetUp constructs
        // the client, so every client in these tests is created with the authority already in
        // place.
        const TestAuthority& authority = TestAuthority::shared();
        ASSERT_TRUE(authority.valid()) << authority.failure().toStdString();
        HttpClient::set_test_authorities({ authority.authority() });
        ASSERT_TRUE(secure.listen_tls(authority.certificate(), authority.key()));
        NetworkFixture::SetUp();
    }

    void TearDown() override
    {
        // The reverse of SetUp: the base destroys the clients first, and the authorities are
        // cleared once no client is left to use them.
        NetworkFixture::TearDown();
        HttpClient::set_test_authorities({});
    }

    // Hides the one-client level of the base class, which asks the plain server. This one looks
    // the room up in secure and holds only when both clients show the same revision as the server.
    bool level(Network& a, Network& b)
    {
        return settle([&] {
            ServerRoom* room = secure.service().room(a.room().room_id());
            return room && a.room().revision() == room->revision() && b.room().revision() == room->revision();
        });
    }

    // Both sign in, the host opens a two-seat room, the guest joins and both
    // get ready, so the match is on.
    void start_match(Network& host, Network& guest, int pieces, const QString& kind)
    {
        ASSERT_TRUE(finish(host.login(secure.origin(), "host")).ok);
        ASSERT_TRUE(finish(guest.login(secure.origin(), "guest")).ok);
        ASSERT_TRUE(finish(host.enter("create", "میزبان", {}, 2, pieces, "classic", kind)).ok);
        ASSERT_TRUE(finish(guest.enter("join", "مهمان", host.room().code())).ok);
        ASSERT_TRUE(settle([&] { return host.connected() && guest.connected(); }));
        ASSERT_TRUE(level(host, guest));
        ASSERT_TRUE(finish(host.action("ready")).ok);
        ASSERT_TRUE(level(host, guest));
        ASSERT_TRUE(finish(guest.action("ready")).ok);
        ASSERT_TRUE(level(host, guest));
    }

    // Plays the room to its end, each move made by the seat to play; returns
    // how many moves of the other seat each client saw arrive.
    void play_to_end(ContractServer& server, Network& host, Network& guest, int (&seen)[2], const std::function<int(const RoomSnapshot&, int)>& choose_face)
    {
        // The index is the seat: the host created the room and sits at 0, the guest at 1. The
        // check of you() against current() in the loop fails if that ever stops being true.
        Network* clients[2] = { &host, &guest };
        for (int side = 0; side < 2; ++side) {
            QObject::connect(clients[side], &Network::room_changed, [&seen, side](const RoomSnapshot& s, bool) {
                // Looks only at the newest history entry. For side 0 it counts entries of seat 1,
                // and for side 1 those of seat 0, so a client's own moves do not raise its count.
                if (!s.history().isEmpty() && s.history().last().seat() == 1 - side)
                    ++seen[side];
            });
        }
        int actions = 0;
        int face = 0;
        // The cap keeps a match that never finishes from hanging the test; the phase then is still
        // "playing" and the caller's check for "results" fails.
        while (host.room().phase() == "playing" && actions < 4000) {
            Network& mover = *clients[host.room().current()];
            ASSERT_EQ(mover.room().you(), host.room().current());
            ApiReply reply;
            if (mover.room().stage() == "roll") {
                server.service().push_dice({ choose_face(mover.room(), face++) });
                reply = finish(mover.action("roll"));
            } else {
                const QList<LegalMove> legal = mover.room().legal();
                ASSERT_FALSE(legal.isEmpty());
                reply = finish(mover.action("move", QJsonObject { { "pawn", legal.first().pawn } }));
            }
            ASSERT_TRUE(reply.ok) << reply.status << " " << reply.error.toStdString();
            ++actions;
            // Without this wait the next pass could read an old turn from the host or an old stage
            // from the mover, and send an action the server refuses.
            ASSERT_TRUE(level(host, guest)) << "after action " << actions;
        }
    }

    // Clients here log in to this server. The helpers sign_in, seat_in_room and account_of of the
    // base use the plain one and do not fit these tests.
    ContractServer secure;
};

TEST_F(NetworkMatch, TwoClientsPlayLudoToTheEndOverTls)
{
    Network& host = *net;
    Network& guest = another("guest");
    start_match(host, guest, 4, "ludo");
    // An ASSERT inside start_match leaves only that helper, so the test has to ask for itself
    // whether to go on.
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(host.room().phase(), "playing");

    // Each client counts the moves of the other seat that reached it; only
    // the stream can bring those.
    int seen[2] = { 0, 0 };
    // The index wraps at the twelve faces: roll 12, counted from zero, takes FACES[0], a 6, again.
    play_to_end(secure, host, guest, seen, [](const RoomSnapshot&, int n) { return FACES[n % FACES.size()]; });
    EXPECT_EQ(host.room().phase(), "results");
    EXPECT_EQ(guest.room().phase(), "results");
    EXPECT_GE(host.room().winner(), 0);
    EXPECT_EQ(guest.room().winner(), host.room().winner());
    EXPECT_EQ(guest.room().json().value("game"), host.room().json().value("game"));
    EXPECT_GT(seen[0], 20);
    EXPECT_GT(seen[1], 20);
    EXPECT_TRUE(host.connected());
    EXPECT_TRUE(guest.connected());

    // Every action of a client went over its one kept-alive connection.
    QSet<int> host_channels;
    for (const ServerRequest& request : secure.requests()) {
        // mid(10) drops the ten characters of "tirva_sid=", leaving the bare session id that the
        // server records.
        if (request.path() == "/api/action" && request.session_id() == host.cookie().mid(10).toLatin1())
            host_channels.insert(request.connection);
    }
    EXPECT_EQ(host_channels.size(), 1);
}

TEST_F(NetworkMatch, SnakesAndLaddersRoomPlaysToItsWinner)
{
    Network& host = *net;
    Network& guest = another("guest");
    start_match(host, guest, 1, "snakes");
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(host.room().game_kind(), "snakes");

    int seen[2] = { 0, 0 };
    // Each roll climbs as far as it can without landing on a snake's head.
    const auto climb = [](const RoomSnapshot& room, int) {
        const int seat = room.current();
        const int cell = room.game().value("tokens").toArray().at(seat).toArray().at(0).toInt();
        const QJsonObject transports = room.game().value("transports").toObject();
        // The last stretch needs the exact number: from cell 95 the face is 5, from 94 it is 6.
        // From 93 the loop below chooses instead.
        if (100 - cell <= 6)
            return 100 - cell;
        for (int face = 5; face >= 1; --face) {
            const int landed = cell + face;
            // A cell without a transport falls back to itself, so it passes as equal: from cell 10
            // a 5 lands on 15 and 15 >= 15. A ladder gives a larger number and passes too; a snake
            // gives a smaller one and the next lower face is tried.
            if (transports.value(QString::number(landed)).toInt(landed) >= landed)
                return face;
        }
        // Reached only when all five cells ahead hold snakes.
        return 1;
    };
    play_to_end(secure, host, guest, seen, climb);
    ASSERT_EQ(host.room().phase(), "results") << QJsonDocument(host.room().game()).toJson(QJsonDocument::Compact).toStdString();
    const int winner = host.room().winner();
    ASSERT_GE(winner, 0);
    EXPECT_EQ(host.room().game().value("tokens").toArray().at(winner).toArray().at(0).toInt(), 100);
    EXPECT_GT(seen[0], 0);
    EXPECT_GT(seen[1], 0);
}
