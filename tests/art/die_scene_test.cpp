/*
 * Puts dice and pawns into a scene that the harness steps frame by frame, and checks that a roll
 * finishes there and that idle items stop asking for updates. The harness frames also run the
 * deferred calls, so a finished roll's answer is there after stepping without a separate flush.
 * One test covers a busy table and the other a roll begun before the die joins the tree.
 */
#include "art/die.h"
#include "art/pawn.h"
#include "platform/scene/controls/color_rect.h"
#include "platform/scene/node2d.h"
#include "platform/scene/scene_harness.h"
#include "shell/catalog/app_fonts.h"

#include <QDir>
#include <gtest/gtest.h>

#include <optional>

namespace {
QCoro::Task<> await_roll(Die* die, int face, std::optional<bool>* outcome)
{
    *outcome = co_await die->play_roll(face);
}

const QList<QColor> SEATS = {QColor("#f47780"), QColor("#47cbb0"), QColor("#f4bf58"), QColor("#7d9bf5")};
}

TEST(DieScene, DieAndPawnsOnATableRollAndSettleAndStopWorking)
{
    SceneHarness harness(QSize(1080, 1920));
    auto* root = harness.set_root(new Node2D);
    auto* felt = root->add_new<ColorRect>();
    felt->set_color(QColor("#24382f"));
    felt->set_rect(QRectF(0, 0, 540, 960));
    std::vector<Pawn*> pawns;
    const QStringList skins = {"pawn_classic", "pawn_simorgh", "pawn_kaveh", "pawn_azar"};
    for (int i = 0; i < 8; ++i) {
        auto* pawn = root->add_new<Pawn>();
        // Skins change every two pawns and seats every pawn, so pawn 5 wears skins[2] in the
        // colour of seat 1.
        pawn->set_skin_id(skins[i / 2]);
        pawn->set_tint(SEATS[i % 4]);
        pawn->set_font(AppFonts::bold(12));
        // Code point 0x06f1 is the Persian digit one, so the four seats read one to four.
        pawn->set_number(QString(QChar(0x06f1 + i % 4)));
        pawn->set_position(80 + i * 55, 420);
        // Only the first two pawns pulse, which is why pawn 0 is processing below and pawn 5 is
        // not.
        pawn->set_selectable(i < 2);
        pawns.push_back(pawn);
    }
    auto* die = root->add_new<Die>();
    die->set_skin("dice_royal");
    die->set_position(270, 700);
    die->set_scale(1.9);
    die->set_z_index(100);
    harness.step();
    EXPECT_FALSE(die->is_updating());
    EXPECT_TRUE(pawns[0]->is_processing());
    EXPECT_FALSE(pawns[5]->is_processing());

    std::optional<bool> outcome;
    auto task = await_roll(die, 6, &outcome);
    // Six frames catch the die in flight; thirty more are enough for it to land and release its
    // caller.
    harness.step(6);
    EXPECT_TRUE(die->is_updating());
    harness.save_picture(qEnvironmentVariable("DORVAK_TEST_OUTPUT", QDir::tempPath()) + "/table-rolling.png");
    harness.step(30);
    EXPECT_EQ(outcome, std::optional<bool>(true));
    EXPECT_FALSE(die->is_updating());
    EXPECT_EQ(die->value(), 6);
    const QImage settled = harness.picture();
    harness.save_picture(qEnvironmentVariable("DORVAK_TEST_OUTPUT", QDir::tempPath()) + "/table-settled.png");
    // The royal body is a deep blue at the die's middle, crisp at the window's scale.
    const QColor middle = harness.pixel(QPointF(270 + 12, 700 + 12));
    // At scale 1.9 an offset of 12 is about 6.3 die units, well inside the face's half width of
    // 24.
    EXPECT_GT(middle.blue(), middle.red());
    EXPECT_LT(middle.red(), 120);
}

TEST(DieScene, AMotionBegunBeforeTheDieIsPlacedKeepsRunning)
{
    SceneHarness harness(QSize(270, 480));
    auto* root = harness.set_root(new Node2D);
    // Serves as the comparison: a die that enters the scene with no motion under way does not
    // update.
    auto* resting = new Die;
    root->add_child(resting);
    EXPECT_FALSE(resting->is_updating());

    auto* die = new Die;
    std::optional<bool> outcome;
    auto task = await_roll(die, 3, &outcome);
    // Entering the tree must not switch off the updates of a roll already under way, or its caller
    // would wait for ever.
    root->add_child(die);
    EXPECT_TRUE(die->is_updating());
    harness.step(40);
    EXPECT_EQ(outcome, std::optional<bool>(true));
    EXPECT_EQ(die->value(), 3);
}
