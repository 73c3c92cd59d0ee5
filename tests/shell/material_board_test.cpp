/*
 * Checks the finish of a board measured in 800 by 800 units, first on single colours and then on
 * whole images. The colour tests go through at(), which turns board units into the fractions
 * finish() takes; a result equal to the input means the finish left that spot alone. The image
 * tests call apply() with a theme id and compare pixels or sizes, and the last one also saves a
 * sheet of finished boards.
 */
#include "shell/material_board.h"

#include "platform/system/assets.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {
// The expected values below rest on two of these: the fourth, 0.9, is the red of the accent, and
// the seventh, 0.1, is the red of the edge colour.
const MaterialBoard::Parameters PARAMS { 0.2f, 0.4f, 0.6f, 0.9f, 0.7f, 0.2f, 0.1f, 0.1f, 0.1f, 0.0f };

MeshColor at(double x, double y, MeshColor c, MaterialBoard::Parameters params = PARAMS)
{
    return MaterialBoard::finish(float(x / 800), float(y / 800), c, params);
}

bool same(MeshColor a, MeshColor b) { return a == b; }
}

TEST(MaterialBoard, FrameEndsAtFortyFourUnits)
{
    const MeshColor bright { 0.9f, 0.2f, 0.3f, 1.0f };
    EXPECT_FALSE(same(at(43.9, 400, bright), bright));
    // 44 / 800 is 0.055, which a float cannot hold exactly, so rounding must not pull this spot
    // into the frame.
    EXPECT_TRUE(same(at(44, 400, bright), bright)) << "exactly 44 from the edge is not frame";
    EXPECT_TRUE(same(at(400, 400, bright), bright));
    const MeshColor rimmed = at(3, 400, bright);
    const MeshColor inside = at(20, 400, bright);
    EXPECT_NEAR(rimmed.r, inside.r + (0.1f - inside.r) * 0.44f, 1e-5) << "the outermost rim leans to the edge colour";
}

TEST(MaterialBoard, OnlyDarkGreyYardGroundIsRecoloured)
{
    struct Case {
        MeshColor colour;
        bool ground;
    };
    // Darkness alone cannot decide: the red has a luminance of about 0.18, below the accepted 0.25
    // grey, yet is refused, while the brown passes.
    const Case cases[] = {
        { { 0.25f, 0.25f, 0.25f, 1 }, true },
        { { 0.31f, 0.31f, 0.31f, 1 }, false },
        { { 0.40f, 0.12f, 0.11f, 1 }, false },
        { { 0.35f, 0.23f, 0.10f, 1 }, true },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MaterialBoard::is_ground(c.colour), c.ground) << c.colour.r << "," << c.colour.g;
        EXPECT_EQ(!same(at(200, 200, c.colour), c.colour), c.ground) << "in a yard";
        EXPECT_TRUE(same(at(400, 200, c.colour), c.colour)) << "outside the yards";
    }
    // 322 and 478 mirror each other about the centre at 400, so both are the last unit of a yard.
    EXPECT_TRUE(MaterialBoard::in_yard(322, 478));
    EXPECT_FALSE(MaterialBoard::in_yard(323, 200));
}

TEST(MaterialBoard, InlayTakesTheAccentAndAlphaIsKept)
{
    const MeshColor gold { 0.85f, 0.7f, 0.3f, 0.5f };
    const MeshColor out = at(20, 400, gold);
    const double Y = 0.2126 * 0.85 + 0.7152 * 0.7 + 0.0722 * 0.3;
    // Here Y is about 0.703 and the factor about 0.978, inside the clamp, which makes the red
    // about 0.88.
    EXPECT_NEAR(out.r, 0.9 * std::clamp(1.05 * Y + 0.24, 0.6, 1.15), 1e-5);
    EXPECT_FLOAT_EQ(out.a, 0.5f);
}

TEST(MaterialBoard, FinishKindsAndTheClassicTheme)
{
    EXPECT_EQ(MaterialBoard::finish_kind("wood"), 1);
    EXPECT_EQ(MaterialBoard::finish_kind("glass"), 2);
    for (const char* m : { "stone", "porcelain", "ceramic" })
        EXPECT_EQ(MaterialBoard::finish_kind(m), 3);
    EXPECT_EQ(MaterialBoard::finish_kind("metal"), 0);
    EXPECT_DOUBLE_EQ(MaterialBoard::smooth_step(0.2, 0.4, 0.3), 0.5);
    EXPECT_DOUBLE_EQ(MaterialBoard::smooth_step(0.2, 0.4, 0.1), 0.0);

    QImage board(80, 80, QImage::Format_ARGB32_Premultiplied);
    board.fill(QColor(40, 40, 40));
    // An equal cache key means the very same image data came back, not merely equal pixels.
    EXPECT_EQ(MaterialBoard::apply(board, "theme_classic").cacheKey(), board.cacheKey());
    const QImage finished = MaterialBoard::apply(board, "theme_jade");
    EXPECT_EQ(finished.size(), board.size());
    // One pixel is 10 units here, so pixel 1 lies in the frame and pixel 40 in the middle, outside
    // the yards.
    EXPECT_NE(finished.pixelColor(1, 1), board.pixelColor(1, 1));
    EXPECT_EQ(finished.pixelColor(40, 40), board.pixelColor(40, 40)) << "the centre cross keeps its colours";
}

TEST(MaterialBoard, FinishSheetOfTheLudoBoard)
{
    const QImage board = Assets::svg_from_file("board-dream.svg", 1.0, QSize(400, 400));
    ASSERT_FALSE(board.isNull());
    const QStringList themes { "theme_classic", "theme_porcelain", "theme_glass", "theme_stone", "theme_jade", "theme_rose" };
    QImage sheet(400 * 3, 400 * 2, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(Qt::black);
    QPainter painter(&sheet);
    for (int i = 0; i < themes.size(); ++i) {
        const QImage finished = MaterialBoard::apply(board, themes[i]);
        EXPECT_EQ(finished.size(), board.size());
        // Three to a row: theme 4 lands at x 400, y 400.
        painter.drawImage(QPoint(400 * (i % 3), 400 * (i / 3)), finished);
    }
    const QString folder = qEnvironmentVariable("DORVAK_TEST_OUTPUT", QDir::tempPath());
    QDir().mkpath(folder);
    EXPECT_TRUE(sheet.save(folder + "/material-board-finish-sheet.png"));
}
