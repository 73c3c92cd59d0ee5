/*
 * Checks when the match table redraws and what it paints. The redraw tests compare draw counts
 * before and after a change, while the picture tests paint straight into an image and sample it.
 * Changes are made through setters that ignore values equal, or nearly equal, to the current ones.
 */
#include "art/match_table.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace {
int draws_after_picture(MatchTable& table)
{
    // Fetching the recording makes the table carry out a redraw that is due, so the count read
    // next includes it.
    table.recording();
    return table.draw_count();
}

QImage painted(MatchTable& table)
{
    // The image is as large as the bounds and starts clear, so any place the table leaves
    // unpainted keeps an alpha of 0.
    QImage image(table.bounds().size().toSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    table.paint_table(p);
    return image;
}
}

TEST(MatchTable, StoryMovesBelowHalfAUnitRedrawNothing)
{
    MatchTable table;
    const int first = draws_after_picture(table);
    table.draw_story(100.4, 780.4);
    EXPECT_EQ(draws_after_picture(table), first);
    EXPECT_DOUBLE_EQ(table.story_top(), 100);
    // Half a unit is enough, and it is measured from the last accepted value: 780.5 is only 0.1
    // from the ignored 780.4, yet it redraws.
    table.draw_story(100.0, 780.5);
    EXPECT_EQ(draws_after_picture(table), first + 1);
    EXPECT_DOUBLE_EQ(table.story_bottom(), 780.5);
    table.draw_story(100.5, 780.5);
    EXPECT_EQ(draws_after_picture(table), first + 2);
}

TEST(MatchTable, ConfigureKeyDecidesRedraws)
{
    MatchTable table;
    table.configure("dream", "theme_classic", "snakes");
    const int first = draws_after_picture(table);
    table.configure("dream", "theme_classic", "snakes");
    EXPECT_EQ(draws_after_picture(table), first);
    table.configure("dream", "theme_jade", "snakes");
    EXPECT_EQ(table.key(), "dream|theme_jade|snakes");
    EXPECT_EQ(table.theme(), "theme_jade");
    EXPECT_EQ(draws_after_picture(table), first + 1);
    table.set_bounds(QRectF(0, 0, 540, 1170));
    EXPECT_EQ(draws_after_picture(table), first + 2);
    // Equal bounds are no change, so the count stays where the first resize left it.
    table.set_bounds(QRectF(0, 0, 540, 1170));
    EXPECT_EQ(draws_after_picture(table), first + 2);
}

TEST(MatchTable, LowerStudsFollowTheBottomEdge)
{
    MatchTable table;
    table.set_wood({});
    table.set_garden({});
    table.set_bounds(QRectF(0, 0, 540, 1170));
    const QImage tall = painted(table);
    // The stud is expected at 1170 - 14 = 1156; the second sample, 10 units higher, shows the
    // table beside it.
    const QColor stud = tall.pixelColor(14, 1156);
    const QColor beside = tall.pixelColor(14, 1146);
    EXPECT_NE(stud, beside);
    EXPECT_GT(stud.lightness(), beside.lightness()) << "the brass stud sits 14 units above the bottom";
}

TEST(MatchTable, PanoramaCoversAndGardenHangsFromTheTop)
{
    QImage picture(100, 50, QImage::Format_ARGB32_Premultiplied);
    for (int x = 0; x < 100; ++x)
        for (int y = 0; y < 50; ++y)
            picture.setPixelColor(x, y, x < 50 ? Qt::red : Qt::blue);
    QImage target(100, 100, QImage::Format_ARGB32_Premultiplied);
    target.fill(Qt::transparent);
    {
        QPainter p(&target);
        // Covering a square with a 100 by 50 picture doubles it to 200 by 100, and the middle part
        // is kept. The seam between red and blue then lands at x = 50, so both colours must show.
        MatchTable::draw_panorama(p, picture, QRectF(0, 0, 100, 100), 1.0, false);
    }
    EXPECT_EQ(target.pixelColor(10, 90).alpha(), 255) << "covers the whole rectangle";
    EXPECT_EQ(target.pixelColor(10, 50).red(), 255);
    EXPECT_EQ(target.pixelColor(90, 50).blue(), 255);

    QImage garden(50, 40, QImage::Format_ARGB32_Premultiplied);
    garden.fill(Qt::green);
    for (int x = 0; x < 50; ++x)
        for (int y = 0; y < 20; ++y)
            garden.setPixelColor(x, y, Qt::black);
    target.fill(Qt::transparent);
    {
        QPainter p(&target);
        // Fitted to the width, the border becomes 100 by 80 and only its lowest 30 units fit the
        // band. They come from the green half, so black at the top would mean the wrong end was
        // shown.
        MatchTable::draw_garden(p, garden, QRectF(0, 0, 100, 30), 1.0);
        MatchTable::draw_garden(p, garden, QRectF(0, 50, 100, 0.5), 1.0);
    }
    EXPECT_EQ(target.pixelColor(50, 5).green(), 255) << "the lower rows of the border show";
    EXPECT_EQ(target.pixelColor(50, 35).alpha(), 0);
    EXPECT_EQ(target.pixelColor(50, 50).alpha(), 0) << "a band under one unit high is not drawn";
}

TEST(MatchTable, EverySkinGetsAStoryAndTheTableFillsItsBounds)
{
    MatchTable table;
    table.configure("board_walnut", "theme_classic", "snakes");
    EXPECT_TRUE(table.has_story()) << "a skin without a story of its own falls back to dream's";
    table.set_bounds(QRectF(0, 0, 600, 960));
    const QImage image = painted(table);
    // One point 5 units inside each edge; the bounds are wider than the usual 540, so a table of
    // fixed width would leave the right side clear.
    for (QPoint p : { QPoint(300, 5), QPoint(5, 480), QPoint(595, 480), QPoint(300, 955) })
        EXPECT_EQ(image.pixelColor(p).alpha(), 255) << p.x() << "," << p.y();
}
