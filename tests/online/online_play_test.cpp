#include "online_fixture.h"

#include <QJsonArray>

namespace {

// The seat to play rolls the face and, when the roll leaves a move, moves
// the pawn; the other table must show that move walking, not jumping.
struct Turn {
    int seat;
    int face;
    int pawn;
};

struct MatchCase {
    const char* name;
    QString kind;
    int pieces;
    QList<QList<int>> opening;
    QList<Turn> turns;
    int winner;
};

void PrintTo(const MatchCase& match, std::ostream* out) { *out << match.name; }

}

class OnlinePlay : public OnlineFixture, public ::testing::WithParamInterface<MatchCase> {
protected:
    // Plays one turn from the mover's board and watches the other board
    // animate it; returns false when the move never showed on the watcher.
    void play(const Turn& turn)
    {
        OnlineTable& mover = *tables[turn.seat];
        OnlineTable& watcher = *tables[1 - turn.seat];
        ASSERT_EQ(mover.online().you, turn.seat);
        ASSERT_TRUE(mover.online().usable());
        const QPointF start = watcher.pawn_at(turn.seat, turn.pawn);
        server.service().push_dice({ turn.face });
        mover.main->request_roll();
        EXPECT_TRUE(mover.main->die_sprite->awaiting_result()) << "the own roll tumbles while it is out";
        ASSERT_TRUE(settle([&] { return all_still(); }));
        EXPECT_EQ(mover.main->die_sprite->value(), turn.face);
        EXPECT_EQ(watcher.main->die_sprite->value(), turn.face);
        if (mover.main->game.stage != QLatin1String("move"))
            return;
        EXPECT_EQ(mover.status(), QStringLiteral("تاس %1؛ کدام مهره؟").arg(Main::fa(turn.face)));
        EXPECT_EQ(watcher.status(), QStringLiteral("چشم به حرکت رفیقت!"));
        mover.main->select_pawn(turn.pawn);
        ASSERT_TRUE(settle([&] { return watcher.online().animating; }));
        frame(4);
        const QPointF mid = watcher.pawn_at(turn.seat, turn.pawn);
        ServerRoom* room = server_room(watcher);
        const QPointF end = watcher.point_of(turn.seat, room->game().token(turn.seat, turn.pawn, 0), turn.pawn);
        EXPECT_GT(std::hypot(mid.x() - start.x(), mid.y() - start.y()), 1.0) << "the walk has begun";
        EXPECT_GT(std::hypot(mid.x() - end.x(), mid.y() - end.y()), 1.0) << "the walk is not over at once";
        ASSERT_TRUE(settle([&] { return all_still(); }));
        for (const auto& table : tables)
            expect_board_matches_server(*table);
    }
};

TEST_P(OnlinePlay, TwoRootsPlayFromTheLobbyThroughResultsToARematch)
{
    const MatchCase& match = GetParam();
    server.service().set_opening(match.kind, match.opening);
    OnlineTable& host = open_table(QStringLiteral("host"));
    OnlineTable& guest = open_table(QStringLiteral("guest"));
    seat_all(match.kind, 2, match.pieces);

    EXPECT_TRUE(host.online().enabled);
    EXPECT_TRUE(guest.online().enabled);
    EXPECT_EQ(host.online().you, 0);
    EXPECT_EQ(guest.online().you, 1);
    EXPECT_EQ(host.main->seat_names, (QStringList { QStringLiteral("میزبان · تو"), QStringLiteral("مهمان 1") }));
    EXPECT_EQ(host.status(), QStringLiteral("در اتاق آماده شو"));
    EXPECT_EQ(host.main->is_snakes(), match.kind == QLatin1String("snakes"));

    for (int round = 0; round < 2; ++round) {
        all_ready();
        ASSERT_EQ(host.net().room().phase(), QStringLiteral("playing"));
        for (const auto& table : tables)
            expect_board_matches_server(*table);
        EXPECT_EQ(host.status(), QStringLiteral("نوبت توئه؛ تاس رو بزن"));
        for (const Turn& turn : match.turns) {
            play(turn);
            if (HasFatalFailure())
                return;
        }
        ServerRoom* room = server_room(host);
        ASSERT_TRUE(room);
        EXPECT_EQ(room->phase(), QStringLiteral("results"));
        EXPECT_EQ(room->game().winner, match.winner);
        for (const auto& table : tables) {
            EXPECT_EQ(table->online().displayed.phase(), QStringLiteral("results"));
            EXPECT_EQ(table->main->game.winner, match.winner);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, OnlinePlay,
    ::testing::Values(
        // 53 and 48 are a step or two from home; the last roll brings the host's pawn in.
        MatchCase { "ludo", QStringLiteral("ludo"), 2, { { 53, 56 }, { 48, 56 } },
            { { 0, 1, 0 }, { 1, 2, 0 }, { 0, 2, 0 } }, 0 },
        // A ladder from 80 to 99 for the host, a snake from 93 to 73 for the guest, then 100.
        MatchCase { "snakes", QStringLiteral("snakes"), 1, { { 77 }, { 90 } },
            { { 0, 3, 0 }, { 1, 3, 0 }, { 0, 1, 0 } }, 0 }),
    [](const ::testing::TestParamInfo<MatchCase>& info) { return std::string(info.param.name); });
