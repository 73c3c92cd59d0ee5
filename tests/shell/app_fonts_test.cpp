/*
 * Checks that the packaged font files load, that a missing file gives an empty family, and that
 * sizes, weights and letter spacing come out as asked.
 */
#include "shell/catalog/app_fonts.h"

#include <QStringList>
#include <gtest/gtest.h>

TEST(AppFonts, TheThreeWeightsLoad)
{
    for (const QString& path : { AppFonts::REGULAR, AppFonts::SEMIBOLD, AppFonts::BOLD }) {
        EXPECT_FALSE(AppFonts::family(path).isEmpty()) << path.toStdString();
        EXPECT_EQ(AppFonts::family(path), AppFonts::family(path));
    }
    EXPECT_GT(AppFonts::bold(20).weight(), AppFonts::regular(20).weight());
    EXPECT_EQ(AppFonts::regular(20).pixelSize(), 20);
    EXPECT_TRUE(AppFonts::family("fonts/missing.ttf").isEmpty());
}

TEST(AppFonts, BoardNumbersAreFreshCondensedCopies)
{
    QFont first = AppFonts::board_numbers();
    const QFont second = AppFonts::board_numbers();
    EXPECT_EQ(first.letterSpacing(), -2);
    EXPECT_EQ(first.letterSpacingType(), QFont::AbsoluteSpacing);
    // Resizing one copy must not reach the other, so a caller may adjust its font without changing
    // anyone else's.
    first.setPixelSize(40);
    EXPECT_NE(second.pixelSize(), 40);
    EXPECT_EQ(AppFonts::regular().letterSpacing(), 0);
    EXPECT_EQ(second.families(), AppFonts::regular().families());
}
