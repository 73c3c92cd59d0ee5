/*
 * Loads each picture that the CollectionArt and EntryCardArt lists name, checks its proportions
 * and its pixel size against the size it is shown at, and paints it onto one large sheet. Both
 * caches are emptied first, so that pictures left by an earlier test are not reused. The sheet has
 * boards at the top left, details to their right, pawns below and dice at the bottom.
 */
#include "art/collection_art.h"
#include "art/entry_card_art.h"
#include "art/pawn.h"

#include <QDir>
#include <QPainter>
#include <gtest/gtest.h>

namespace {
QString output(const QString& name)
{
    const QString folder = qEnvironmentVariable("DORVAK_TEST_OUTPUT", QDir::tempPath()) + "/collection";
    // QImage::save does not create folders, so the folder has to exist before the path is used.
    QDir().mkpath(folder);
    return folder + "/" + name;
}
}

// Every name the lookups know is packaged, at a size that keeps it sharp where it is drawn.
TEST(CollectionPictures, EveryLookupFindsItsPictureAndTheSheetShowsThemAll)
{
    CollectionArt::clear_cache();
    EntryCardArt::clear_cache();
    const int boards = int(CollectionArt::BOARDS.size());
    QImage sheet(1800, 300 * boards + 1400, QImage::Format_RGB32);
    sheet.fill(QColor("#26211d"));
    QPainter painter(&sheet);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (int i = 0; i < boards; ++i) {
        const QString id = CollectionArt::BOARDS[i];
        const QImage preview = CollectionArt::texture("preview", id);
        const QImage snakes = CollectionArt::texture("snakes", id);
        const QImage surface = CollectionArt::texture("surface", id);
        // Stops here on a missing picture, before the surface's width is used as a divisor.
        ASSERT_FALSE(preview.isNull() || snakes.isNull() || surface.isNull()) << id.toStdString();
        EXPECT_EQ(preview.width(), preview.height()) << id.toStdString();
        // Two pixels for each unit shown: 2 x 254 = 508.
        EXPECT_GE(preview.width(), 508) << "the gallery shows it 254 units wide";
        EXPECT_EQ(snakes.width(), snakes.height()) << id.toStdString();
        EXPECT_GE(snakes.width(), 1080) << "the board shows it 1080 pixels wide on a 1080 x 1920 screen";
        EXPECT_NEAR(surface.height() / double(surface.width()), 960.0 / 540.0, 0.01) << id.toStdString();
        painter.drawImage(QRect(10, 10 + 300 * i, 280, 280), preview);
        painter.drawImage(QRect(300, 10 + 300 * i, 280, 280), snakes);
        // 280 / (960 / 540) = 157.5, so a width of 158 keeps the surface's proportions.
        painter.drawImage(QRect(590, 10 + 300 * i, 158, 280), surface);
    }
    const int top = 300 * boards + 20;
    for (int i = 0; i < CollectionArt::PAWNS.size(); ++i)
        for (int c = 0; c < CollectionArt::COLORS.size(); ++c) {
            const QImage pawn = CollectionArt::texture("pawn", CollectionArt::PAWNS[i], CollectionArt::COLORS[c]);
            ASSERT_FALSE(pawn.isNull()) << CollectionArt::PAWNS[i].toStdString();
            // Compares proportions only, so a picture of any resolution fits the studio rectangle
            // without being stretched.
            EXPECT_NEAR(pawn.width() / double(pawn.height()), Pawn::STUDIO_RECT.width() / Pawn::STUDIO_RECT.height(), 0.01);
            EXPECT_GE(pawn.width(), 140);
            painter.drawImage(QRect(10 + 175 * i, top + 230 * c, 140, 180), pawn);
        }
    // 930 leaves room for four colour rows of 230 each.
    const int dice_top = top + 930;
    for (int i = 0; i < CollectionArt::DICE.size(); ++i) {
        const QImage face = CollectionArt::texture("dice", CollectionArt::DICE[i]);
        ASSERT_FALSE(face.isNull()) << CollectionArt::DICE[i].toStdString();
        EXPECT_EQ(face.width(), face.height());
        EXPECT_GE(face.width(), 182) << "the match's die shows a face 91 units wide";
        // Ten faces to a row: face 12 goes to column 2 of row 1.
        painter.drawImage(QRect(10 + 178 * (i % 10), dice_top + 178 * (i / 10), 168, 168), face);
    }
    for (int i = 0; i < EntryCardArt::DETAIL_IDS.size(); ++i) {
        const QImage detail = EntryCardArt::texture(EntryCardArt::DETAIL_IDS[i]);
        ASSERT_FALSE(detail.isNull()) << EntryCardArt::DETAIL_IDS[i].toStdString();
        // Starts at 780, clear of the surfaces, which end at 590 + 158 = 748.
        painter.drawImage(QRect(780 + 170 * (i % 3), 10 + 170 * (i / 3), 160, 160), detail);
    }
    painter.end();
    EXPECT_TRUE(sheet.save(output("collection-sheet.png")));
}
