#include "art/portrait_furniture.h"
#include "art/story_art.h"
#include "platform/assets.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QStringList>
#include <gtest/gtest.h>

namespace {
const QStringList SKINS = {
    "dream", "persian", "royal", "cosmos", "candy", "rose", "board_zabol",
    "board_alborz", "board_kavian", "board_iraj", "board_kiani", "board_simorgh", "board_walnut",
};

QString output_folder()
{
    const QString folder = qEnvironmentVariable("DORVAK_TEST_OUTPUT", QDir::tempPath());
    QDir().mkpath(folder);
    return folder;
}
}

TEST(BoardArt, ContactSheetOfEveryBoard)
{
    const int tile = 400;
    const int columns = 4;
    const int rows = (int(SKINS.size()) + columns - 1) / columns;
    QImage sheet(columns * tile, rows * tile, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(QColor("#2b1d14"));
    QPainter painter(&sheet);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (int i = 0; i < SKINS.size(); ++i) {
        const QImage board = PortraitFurniture::texture(SKINS[i], 1.0);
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
    QImage sheet(2 * 780, 6 * 300 + 2 * 140, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(QColor("#3a2418"));
    QPainter painter(&sheet);
    QStringList drawn;
    for (const QString& key : keys) {
        ASSERT_FALSE(StoryArt::texture(key).isNull()) << key.toStdString();
        const QString story = StoryArt::story_key(key);
        if (drawn.contains(story))
            continue;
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
    for (const QString& skin : SKINS.mid(0, 6)) {
        const QImage classic = Assets::svg_from_file("board-" + skin + ".svg", 0.25);
        ASSERT_EQ(classic.size(), QSize(200, 200)) << skin.toStdString();
        EXPECT_GT(qAlpha(classic.pixel(100, 100)), 200);
    }
    painter.end();
    ASSERT_TRUE(sheet.save(output_folder() + "/art-contact-sheet.png"));
}
