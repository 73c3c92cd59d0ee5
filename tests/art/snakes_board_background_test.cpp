#include "art/snakes_board.h"
#include "platform/scene/background_work.h"
#include "platform/scene/node2d.h"
#include "platform/scene/scene_harness.h"
#include "shell/rules/snakes_rules.h"

#include <QPainter>
#include <gtest/gtest.h>

TEST(SnakesBoardBackground, ANewSkinIsPaintedInTheBackgroundWhileThePreviousPictureShows)
{
    SceneHarness harness(QSize(540, 960));
    harness.set_finish_background_work(false);
    auto* root = harness.set_root(new Node2D);
    auto* board = root->add_new<SnakesBoard>();
    board->set_scale(0.6);
    const auto mapping = SnakesBoard::mapping_of(SnakesRules::TRANSPORTS);
    board->configure(mapping, "dream", "theme_classic");
    harness.step();
    const QImage dream = board->board_picture();
    ASSERT_FALSE(dream.isNull()) << "the first picture is painted at once";
    int repaints = 0;
    QObject::connect(board, &SnakesBoard::repainted, [&repaints] { ++repaints; });

    board->configure(mapping, "persian", "theme_classic");
    harness.step();
    EXPECT_TRUE(board->is_painting_in_background());
    EXPECT_TRUE(board->is_paint_pending());
    EXPECT_EQ(repaints, 0);

    for (int frame = 0; frame < 3; ++frame) {
        BackgroundWork::wait_for_all();
        harness.step();
    }
    EXPECT_FALSE(board->is_painting_in_background());
    EXPECT_FALSE(board->is_paint_pending());
    EXPECT_EQ(repaints, 1);

    // The background picture is the one the board paints itself.
    SnakesBoard alone;
    alone.configure(mapping, "persian", "theme_classic");
    const QImage expected = alone.board_picture();
    const QImage made = board->board_picture();
    ASSERT_EQ(made.size(), expected.size());
    int differing = 0;
    for (int y = 0; y < made.height(); y += 37)
        for (int x = 0; x < made.width(); x += 37)
            differing += made.pixel(x, y) != expected.pixel(x, y);
    EXPECT_EQ(differing, 0);
    EXPECT_NE(made.pixel(800, 300), dream.pixel(800, 300));
}

TEST(SnakesBoardBackground, StartPicturesAreDecodedInTheBackgroundOrAtOnceWhenAPaintComesFirst)
{
    SceneHarness harness(QSize(540, 960));
    harness.set_finish_background_work(false);
    auto* root = harness.set_root(new Node2D);
    auto* waiting = root->add_new<SnakesBoard>();
    auto* hurried = root->add_new<SnakesBoard>();
    EXPECT_EQ(waiting->colorful_head_count(), 0) << "entering the tree decodes nothing on the spot";

    const QImage painted_first = hurried->board_picture();
    EXPECT_EQ(hurried->colorful_head_count(), 6);

    BackgroundWork::wait_for_all();
    harness.step();
    EXPECT_EQ(waiting->colorful_head_count(), 6);
    EXPECT_EQ(waiting->board_picture(), painted_first) << "the same pictures either way";
}
