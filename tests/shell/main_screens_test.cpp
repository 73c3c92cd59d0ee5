/*
 * Saves pictures of the match, the help panel and the win panel for viewing, and fails only if a
 * picture cannot be written or the large match is not waiting for a move.
 */
#include "main_fixture.h"

#include "platform/scene/controls/label.h"
#include "platform/scene/controls/panel.h"

TEST(MainScreens, MatchHelpAndWinPictures)
{
    MainFixture f;
    f.harness->step(3);
    EXPECT_TRUE(f.harness->save_picture(f.output("main_match_ludo.png")));
    f.main->show_help();
    f.harness->step(2);
    EXPECT_TRUE(f.harness->save_picture(f.output("main_help.png")));
    f.main->close_modal();
    f.main->show_win(QStringLiteral("آفرین، بردی!"));
    f.harness->step(2);
    EXPECT_TRUE(f.harness->save_picture(f.output("main_win.png")));
    f.main->start_game(true, "snakes", 2);
    f.harness->step(3);
    EXPECT_TRUE(f.harness->save_picture(f.output("main_match_snakes.png")));
}

TEST(MainScreens, LargeWindowPicture)
{
    MainFixture f(QSize(1080, 1920));
    // A six leaves the match waiting for a choice, so the picture includes pawns that can be
    // picked.
    f.roll(6);
    f.harness->step(2);
    EXPECT_TRUE(f.harness->save_picture(f.output("main_match_1080.png")));
    EXPECT_EQ(f.main->game.stage, "move");
    EXPECT_TRUE(f.main->pawns[0][1]->selectable());
}
