/*
 * Draws the board skins, stories, pawns and avatars and checks the pixels that come out. Positions
 * come from Rules::point and are used directly as pixel coordinates on the 800 by 800 board
 * texture, so these tests tie the artwork to the places where pawns stand. The helpers turn a
 * sampled pixel into brightness, colour distance or the nearest seat, and the checks set limits on
 * those. Two tests also paint contact sheets into the output folder, to be judged by eye.
 */
#include "art/portrait_furniture.h"
#include "art/story_art.h"
#include "shell/catalog/cosmetics.h"
#include "shell/rules/rules.h"
#include "platform/system/assets.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QStringList>
#include <gtest/gtest.h>

#include <algorithm>

namespace {
const QStringList& SKINS = Cosmetics::BOARDS;
// The index is the seat number, the same one that Rules::point takes as its colour. nearest_seat
// returns an index into this list, so the order matters.
const QList<QColor> SEAT_COLORS = {QColor("#f47780"), QColor("#47cbb0"), QColor("#f4bf58"), QColor("#7d9bf5")};

// Rec. 709 weights applied to the stored channel values without linearising them: 0 is black, 1 is
// white. The limits 0.35 for dark ground and 0.45 for light squares are on this scale.
double luma(QColor c) { return 0.2126 * c.redF() + 0.7152 * c.greenF() + 0.0722 * c.blueF(); }

// Sum of the three channel differences, from 0 to 765. Alpha is left out.
int distance(QColor a, QColor b)
{
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
}

// Pixel 400 covers 400 to 401 with its centre at 400.5, so half a unit comes off before rounding.
// fromRgba keeps the alpha, which expect_light_square checks. The point must lie inside the image.
QColor at(const QImage& image, QPointF p) { return QColor::fromRgba(image.pixel(qRound(p.x() - 0.5), qRound(p.y() - 0.5))); }

int hue_gap(QColor a, QColor b)
{
    // Hue is a circle: 350 and 10 differ by 340 one way and by 20 the other, and the shorter way
    // counts. A grey has hue -1 and so lands beside red.
    const int gap = std::abs(a.hslHue() - b.hslHue()) % 360;
    return std::min(gap, 360 - gap);
}

// The seat whose hue is nearest: tints and shades of a seat colour keep its hue.
int nearest_seat(QColor c)
{
    int best = 0;
    for (int i = 1; i < SEAT_COLORS.size(); ++i)
        if (hue_gap(c, SEAT_COLORS[i]) < hue_gap(c, SEAT_COLORS[best]))
            best = i;
    return best;
}

// The yard's ground, sampled between the wells, away from the medallion in the middle.
QColor yard_ground(const QImage& image, int color)
{
    // Wells 0 and 3 are taken as opposite corners of the yard's square, so the four samples fall
    // on the middles of its sides.
    const QPointF a = Rules::point(color, Rules::YARD, 0);
    const QPointF d = Rules::point(color, Rules::YARD, 3);
    const QPointF mid = (a + d) / 2;
    QList<QColor> samples = {at(image, QPointF(mid.x(), a.y())), at(image, QPointF(mid.x(), d.y())),
                             at(image, QPointF(a.x(), mid.y())), at(image, QPointF(d.x(), mid.y()))};
    // The second darkest of four is taken, so one stray dark sample or two light ones do not
    // decide the result.
    std::sort(samples.begin(), samples.end(), [](QColor l, QColor r) { return luma(l) < luma(r); });
    return samples[1];
}

// A drawn square lies under the point: its middle and four points near its corners are light and opaque.
void expect_light_square(const QImage& image, QPointF p, const std::string& where)
{
    for (QPointF offset : {QPointF(0, 0), QPointF(16, 16), QPointF(-16, 16), QPointF(16, -16), QPointF(-16, -16)}) {
        const QColor c = at(image, p + offset);
        EXPECT_EQ(c.alpha(), 255) << where;
        EXPECT_GT(luma(c), 0.45) << where << " offset " << offset.x() << "," << offset.y();
    }
}

QString output_folder()
{
    const QString folder = qEnvironmentVariable("DORVAK_TEST_OUTPUT", QDir::tempPath());
    // Succeeds when the folder is already there, so this can be called again for each picture.
    QDir().mkpath(folder);
    return folder;
}
}

TEST(BoardArt, ContactSheetOfEveryBoard)
{
    const int tile = 400;
    const int columns = 4;
    // Rounds up, so a part-filled last row gets its space: 13 skins in 4 columns give 16 / 4 = 4
    // rows.
    const int rows = (int(SKINS.size()) + columns - 1) / columns;
    QImage sheet(columns * tile, rows * tile, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(QColor("#2b1d14"));
    QPainter painter(&sheet);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (int i = 0; i < SKINS.size(); ++i) {
        const QImage board = PortraitFurniture::texture(SKINS[i], 1.0);
        // A failed ASSERT leaves the test at once. The painter is declared after the sheet and so
        // is destroyed before it, while the image it paints on still exists.
        ASSERT_FALSE(board.isNull()) << SKINS[i].toStdString();
        painter.drawImage(QRect((i % columns) * tile, (i / columns) * tile, tile, tile), board);
        board.save(output_folder() + "/board-" + SKINS[i] + ".png");
    }
    painter.end();
    const QString file = output_folder() + "/boards-contact-sheet.png";
    ASSERT_TRUE(sheet.save(file));
}

TEST(BoardArt, PackagedStoriesPawnsAndAvatarsRender)
{
    QStringList keys;
    for (const QString& skin : SKINS)
        keys << skin << skin + "_bottom";
    keys << "board_simorgh" << "snakes_four";
    const QImage dream = StoryArt::texture("dream");
    ASSERT_FALSE(dream.isNull());
    // Six rows of two stories, then one strip of 140 for the pawns and one for the avatars.
    QImage sheet(2 * 780, 6 * 300 + 2 * 140, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(QColor("#3a2418"));
    QPainter painter(&sheet);
    QStringList drawn;
    for (const QString& key : keys) {
        ASSERT_FALSE(StoryArt::texture(key).isNull()) << key.toStdString();
        const QString story = StoryArt::story_key(key);
        // Several keys can share one story. Every key has its texture checked above, but a story
        // is drawn only the first time it turns up.
        if (drawn.contains(story))
            continue;
        // The count of stories drawn so far is the cell number, so the append has to come after:
        // with 3 drawn, the next goes to (780, 300).
        painter.drawImage(QPoint((drawn.size() % 2) * 780, (drawn.size() / 2) * 300), StoryArt::texture(key));
        drawn << story;
    }
    EXPECT_GE(drawn.size(), 6);
    EXPECT_NE(StoryArt::story_key("dream_bottom"), "dream");
    for (int color = 0; color < 4; ++color) {
        for (const QString& kind : {QStringLiteral("pawn"), QStringLiteral("avatar")}) {
            const QImage picture = Assets::svg_from_file(QString("%1-%2.svg").arg(kind).arg(color), 1.0);
            ASSERT_EQ(picture.size(), QSize(128, 128)) << kind.toStdString() << color;
            EXPECT_GT(qAlpha(picture.pixel(64, 64)), 200);
            painter.drawImage(QPoint(color * 140, 6 * 300 + (kind == "pawn" ? 0 : 140)), picture);
        }
    }
    // The first six names in the list must also have a board SVG of their own, so reordering the
    // list can break this. 800 units at a scale of 0.25 give 200 pixels.
    for (const QString& skin : SKINS.mid(0, 6)) {
        const QImage classic = Assets::svg_from_file("board-" + skin + ".svg", 0.25);
        ASSERT_EQ(classic.size(), QSize(200, 200)) << skin.toStdString();
        EXPECT_GT(qAlpha(classic.pixel(100, 100)), 200);
    }
    painter.end();
    ASSERT_TRUE(sheet.save(output_folder() + "/art-contact-sheet.png"));
}

TEST(BoardArt, EveryPawnPositionLandsOnADrawnSquare)
{
    // Pins the number of skins, so adding one means changing this line as well.
    ASSERT_EQ(SKINS.size(), 13);
    for (const QString& skin : SKINS) {
        const QImage board = PortraitFurniture::texture(skin, 1.0);
        ASSERT_EQ(board.size(), QSize(800, 800)) << skin.toStdString();
        const std::string name = skin.toStdString();
        EXPECT_EQ(qAlpha(board.pixel(400, 790)), 255) << name;
        EXPECT_EQ(qAlpha(board.pixel(20, 400)), 255) << name;
        for (int color = 0; color < 4; ++color) {
            const QColor ground = yard_ground(board, color);
            EXPECT_LT(luma(ground), 0.35) << name << " yard " << color;
            // In the yard and at home all four pawns are checked; on the squares between, pawn 0
            // stands for the square.
            for (int progress = Rules::YARD; progress <= Rules::HOME; ++progress) {
                for (int pawn = 0; pawn < 4; ++pawn) {
                    const QPointF p = Rules::point(color, progress, pawn);
                    const std::string where = name + " colour " + std::to_string(color) + " progress " +
                                              std::to_string(progress) + " pawn " + std::to_string(pawn);
                    const QColor c = at(board, p);
                    if (progress == Rules::YARD) {
                        // A well must stand out from its ground as well as carry the seat's hue,
                        // since a dark tint of the seat colour would pass the hue check alone.
                        EXPECT_GT(distance(c, ground), 150) << where;
                        EXPECT_EQ(nearest_seat(c), color) << where;
                    } else if (progress == Rules::HOME) {
                        EXPECT_EQ(nearest_seat(c), color) << where;
                    } else if (pawn == 0) {
                        expect_light_square(board, p, where);
                    }
                }
            }
            const QPointF start = Rules::point(color, 0);
            EXPECT_EQ(nearest_seat(at(board, start)), color) << name << " start of colour " << color;
        }
    }
}

TEST(BoardArt, StretchedBoardKeepsItsWellsRound)
{
    const QImage even = PortraitFurniture::texture("dream", 1.0);
    const QImage stretched = PortraitFurniture::texture("dream", 1.25);
    ASSERT_FALSE(stretched.isNull());
    ASSERT_EQ(stretched.size(), even.size());
    const QPointF well = Rules::point(0, Rules::YARD, 0);
    // At 1.25 the well reaches 35 units up and down, as far as 28 units look on a board squeezed that much.
    const QPointF below_rim = well + QPointF(0, 31);
    // 31 lies between 28 and 35, so the same pixel is dark ground on the even board and inside the
    // well on the stretched one.
    EXPECT_LT(luma(at(even, below_rim)), 0.35);
    EXPECT_GT(distance(at(stretched, below_rim), at(even, below_rim)), 100);
    EXPECT_EQ(nearest_seat(at(stretched, well + QPointF(0, 25))), 0);
}
