/*
 * Takes one Ludo match from the lobby through a move to the results, and then to practice, saving
 * a picture at each stop for each window size. The checks are that every state is reached and that
 * save_picture() succeeds.
 */
#include "online_fixture.h"

#include "club/club.h"

// The online board and its dialogs as a player sees them, at each size the
// app is checked at.
class OnlinePictures : public OnlineFixture, public ::testing::WithParamInterface<QSize> {
protected:
    QString name(const char* what) const
    {
        // The size is part of the name, as in online-tools-360x640.png, so the runs do not
        // overwrite each other's pictures.
        return output(QStringLiteral("online-%1-%2x%3.png").arg(QLatin1String(what)).arg(GetParam().width()).arg(GetParam().height()));
    }
    void save(OnlineTable& table, const char* what) { EXPECT_TRUE(table.harness->save_picture(name(what))); }
    void exit_picture(OnlineTable& table, const char* what)
    {
        table.online().request_exit();
        // A failed ASSERT leaves only this helper, and the calling test goes on.
        ASSERT_TRUE(table.online().exit_confirmation_visible());
        frame(2);
        save(table, what);
        table.online().close_exit_confirmation();
        frame();
    }
};

TEST_P(OnlinePictures, TheBoardDuringAServerMoveTheExitInEachPhaseAndTheTools)
{
    server.service().set_opening("ludo", { { 8, 30, -1, 56 }, { 20, 44, -1, -1 } });
    OnlineTable& host = open_table("host", GetParam());
    OnlineTable& guest = open_table("guest", GetParam());
    seat_all("ludo", 2, 4);
    exit_picture(host, "exit-lobby");
    all_ready();
    exit_picture(host, "exit-playing");

    server.service().push_dice({ 5 });
    host.main->request_roll();
    ASSERT_TRUE(settle([&] { return all_still(); }));
    host.main->select_pawn(0);
    // Waits for the start of the walk on the guest's board, since the picture is of a pawn between
    // 8 and 13; after all_still() it would already stand on 13.
    ASSERT_TRUE(settle([&] { return guest.online().animating; }));
    frame(12);
    save(guest, "server-move");
    ASSERT_TRUE(settle([&] { return all_still(); }));

    host.online().open_tools();
    frame(2);
    save(host, "tools");
    host.online().close_tools();

    // The guest leaves the running match, which leaves the host the winner.
    ASSERT_TRUE(finish(guest.net().action("leave")).ok);
    ASSERT_TRUE(settle([&] { return host.online().displayed.phase() == "results" && !host.online().animating; }));
    frame(30);
    save(host, "results");
    exit_picture(host, "exit-results");

    server.service().expire_room(host.net().room().room_id(), "admin_cancel");
    ASSERT_TRUE(settle([&] { return !host.online().enabled; }));
    // Set by hand once the room is gone; no practice game is started for the picture.
    host.main->club->practice_active = true;
    exit_picture(host, "exit-practice");
}

INSTANTIATE_TEST_SUITE_P(Sizes, OnlinePictures, ::testing::Values(QSize(540, 960), QSize(360, 640), QSize(1080, 1920)),
    [](const ::testing::TestParamInfo<QSize>& info) {
        // gtest allows only letters, digits and underscores in these names, so the size is joined
        // with a plain "x".
        return std::to_string(info.param.width()) + "x" + std::to_string(info.param.height());
    });
