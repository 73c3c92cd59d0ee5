/*
 * Checks that a board in a scene tree leaves slow painting and decoding to workers, and ends with
 * the same pixels as a board that paints on demand. The harness is told not to finish background
 * work by itself, so each test decides when jobs complete and when a frame picks up their results.
 * Boards outside the tree serve as the reference, because asking them for a picture paints it on
 * the spot.
 */
#include "art/collection_art.h"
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
    // Without this the in-between state, a job still running while the old picture shows, could
    // not be observed.
    harness.set_finish_background_work(false);
    auto* root = harness.set_root(new Node2D);
    auto* board = root->add_new<SnakesBoard>();
    board->set_scale(0.6);
    const auto mapping = SnakesBoard::mapping_of(SnakesRules::TRANSPORTS);
    board->configure(mapping, "dream", "theme_classic");
    // There is no earlier picture to keep on show, so this one is painted at once. It has to exist
    // before the skin changes, or the background path would not be reached.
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

    // Waiting ends the jobs, but the board takes over a result only in a later step, so both are
    // needed in this order. Three passes leave room for work that takes more than one frame to
    // settle.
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
    // Compares one pixel in 37 along each axis, which spreads about two thousand samples over a
    // 1600 by 1760 picture.
    for (int y = 0; y < made.height(); y += 37)
        for (int x = 0; x < made.width(); x += 37)
            differing += made.pixel(x, y) != expected.pixel(x, y);
    EXPECT_EQ(differing, 0);
    // Guards against a match in which the skin never changed: this pixel must differ from dream's.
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

    // Asking for the picture cannot wait for the worker, so this board decodes its six heads right
    // here while the other one is still without them.
    const QImage painted_first = hurried->board_picture();
    EXPECT_EQ(hurried->colorful_head_count(), 6);

    BackgroundWork::wait_for_all();
    harness.step();
    EXPECT_EQ(waiting->colorful_head_count(), 6);
    EXPECT_EQ(waiting->board_picture(), painted_first) << "the same pictures either way";
}

// A collection skin's table and surface are decoded by the worker that paints
// the new picture, not by the configure; a picture set by hand meanwhile stands.
TEST(SnakesBoardBackground, ACollectionSkinsPicturesAreDecodedOnTheWorkerThatPaintsIt)
{
    SceneHarness harness(QSize(540, 960));
    harness.set_finish_background_work(false);
    auto* root = harness.set_root(new Node2D);
    auto* board = root->add_new<SnakesBoard>();
    auto* covered = root->add_new<SnakesBoard>();
    const auto mapping = SnakesBoard::mapping_of(SnakesRules::TRANSPORTS);
    board->configure(mapping, "dream", "theme_classic");
    covered->configure(mapping, "dream", "theme_classic");
    harness.step();
    BackgroundWork::wait_for_all();
    harness.step();
    // Cleared only after dream is finished, so whatever is counted later was decoded for the new
    // skin.
    CollectionArt::clear_cache();

    board->configure(mapping, "board_simorgh", "theme_classic");
    covered->configure(mapping, "board_simorgh", "theme_classic");
    EXPECT_EQ(CollectionArt::cached_count(), 0) << "nothing decoded on the spot";
    QImage plain(64, 64, QImage::Format_ARGB32_Premultiplied);
    plain.fill(QColor("#8a5a34"));
    // Both setters run after configure and before the worker's result arrives. An empty table
    // counts as set by hand too, so the decoded one must not replace it.
    covered->set_collection_table(QImage());
    covered->set_wood_texture(plain);
    for (int frame = 0; frame < 3; ++frame) {
        harness.step();
        BackgroundWork::wait_for_all();
    }
    // The loop ends on a wait, so one more step is needed to collect what that wait finished.
    harness.step();
    EXPECT_FALSE(board->is_paint_pending());
    EXPECT_GT(CollectionArt::cached_count(), 0);

    SnakesBoard alone;
    alone.configure(mapping, "board_simorgh", "theme_classic");
    SnakesBoard alone_covered;
    alone_covered.configure(mapping, "board_simorgh", "theme_classic");
    // The same setters in the same order as on the covered board, so both should come to the same
    // picture.
    alone_covered.set_collection_table(QImage());
    alone_covered.set_wood_texture(plain);
    const struct {
        SnakesBoard* in_tree;
        SnakesBoard* expected;
    } cases[] = { { board, &alone }, { covered, &alone_covered } };
    for (const auto& c : cases) {
        const QImage made = c.in_tree->board_picture();
        const QImage expected = c.expected->board_picture();
        ASSERT_EQ(made.size(), expected.size());
        int differing = 0;
        for (int y = 0; y < made.height(); y += 37)
            for (int x = 0; x < made.width(); x += 37)
                differing += made.pixel(x, y) != expected.pixel(x, y);
        EXPECT_EQ(differing, 0) << (c.in_tree == covered ? "set by hand" : "decoded");
    }
    // The hand-set pictures must also show: without this check, two boards that both ignored them
    // would still compare equal.
    EXPECT_NE(board->board_picture().pixel(60, 60), covered->board_picture().pixel(60, 60));
}
