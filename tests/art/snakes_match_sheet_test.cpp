/*
 * Puts together the match scene of background, table and board, renders it in several looks and
 * saves the results side by side. Each look is built in a harness of its own, and its picture is
 * copied into one slot of the sheet.
 */
#include "art/match_table.h"
#include "art/snakes_board.h"
#include "platform/scene/node2d.h"
#include "platform/scene/scene_harness.h"
#include "shell/material_background.h"
#include "shell/rules/snakes_rules.h"

#include <QDir>
#include <QPainter>
#include <gtest/gtest.h>

namespace {
// The match as it is placed at the design size: table behind, board fitted by its width.
QImage match_picture(const QString& skin, const QString& theme)
{
    SceneHarness harness(QSize(540, 960));
    auto* root = harness.set_root(new Node2D);
    auto* background = root->add_new<MaterialBackground>();
    background->set_size(540, 960);
    background->set_match_wood(true);
    background->set_theme_id(theme);
    auto* table = root->add_new<MatchTable>();
    table->configure(skin, theme, "snakes");
    const double scale = 0.719, top = 182;
    auto* board = root->add_new<SnakesBoard>();
    board->set_scale(scale);
    // Centres the board on the 540-wide screen: half its width is 400 * 0.719 = 287.6, so it
    // starts at -17.6 and runs over both sides equally.
    board->set_position(QPointF(270 - 400 * scale, top));
    board->configure(SnakesBoard::mapping_of(SnakesRules::TRANSPORTS), skin, theme, { 0, 2 });
    // The story band is tied to the board's place and scale: it runs from 175 to about 829.7, so
    // it must change with them.
    table->draw_story(top - 7, top + scale * 848 + 38);
    harness.step(2);
    return harness.picture();
}
}

TEST(SnakesMatchSheet, TheMatchInSeveralSkinsAndThemes)
{
    const QList<QPair<QString, QString>> looks { { "dream", "theme_classic" }, { "persian", "theme_classic" },
        { "board_walnut", "theme_classic" }, { "rose", "theme_jade" } };
    QImage sheet(540 * looks.size(), 960, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(Qt::black);
    QPainter painter(&sheet);
    for (int i = 0; i < looks.size(); ++i) {
        const QImage picture = match_picture(looks[i].first, looks[i].second);
        ASSERT_FALSE(picture.isNull());
        EXPECT_EQ(picture.pixelColor(270, 500).alpha(), 255);
        // Scaled to the slot size, so a harness picture of another pixel size cannot spill into
        // the next look.
        painter.drawImage(QPoint(540 * i, 0), picture.scaled(540, 960));
    }
    const QString folder = qEnvironmentVariable("DORVAK_TEST_OUTPUT", QDir::tempPath());
    QDir().mkpath(folder);
    EXPECT_TRUE(sheet.save(folder + "/snakes-match-sheet.png"));
}
