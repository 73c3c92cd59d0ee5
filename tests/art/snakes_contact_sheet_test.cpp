/*
 * Paints whole boards in many looks and saves them as labelled sheets of images for a person to
 * look through. The checks only make sure that a sheet exists and could be written, so a change in
 * the drawing shows in the images and not as a failed test. Each look gets a new board, and
 * nothing carries over from one to the next.
 */
#include "art/shared_snake_routes.h"
#include "art/snakes_board.h"
#include "shell/catalog/cosmetics.h"
#include "shell/rules/snakes_rules.h"

#include <QDir>
#include <QPainter>
#include <gtest/gtest.h>

namespace {
QString output_folder()
{
    const QString folder = qEnvironmentVariable("DORVAK_TEST_OUTPUT", QDir::tempPath());
    // Saving an image does not create folders, so the folder is made first.
    QDir().mkpath(folder);
    return folder;
}

QImage sheet_of(const QList<QPair<QString, QString>>& looks, bool fallback = false)
{
    const int columns = 4;
    const QSize cell(400, 440);
    // Rounds up, so a part-filled last row still gets its space: five looks need two rows.
    const int rows = int((looks.size() + columns - 1) / columns);
    QImage sheet(cell.width() * columns, cell.height() * rows, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(QColor("#20160f"));
    QPainter painter(&sheet);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (int i = 0; i < looks.size(); ++i) {
        SnakesBoard board;
        board.configure(SnakesBoard::mapping_of(SnakesRules::TRANSPORTS), looks[i].first, looks[i].second);
        // Done after configure and before the picture is requested, so the heads are drawn without
        // the atlas.
        if (fallback)
            board.set_colorful_heads({}, {});
        const QImage picture = board.board_picture();
        if (i == 0)
            picture.copy(0, 0, 900, 900).save(output_folder() + (fallback ? "/snakes-board-detail-fallback.png" : "/snakes-board-detail.png"));
        // Fills row by row: look 5 goes to column 1 of row 1, at (400, 440).
        const QRect target(QPoint((i % columns) * cell.width(), (i / columns) * cell.height()), cell);
        painter.drawImage(target, picture);
        painter.setPen(Qt::white);
        painter.drawText(target.adjusted(6, 4, 0, 0), looks[i].first + " / " + looks[i].second);
    }
    return sheet;
}
}

TEST(SnakesContactSheet, EverySkinAndSomeThemes)
{
    QList<QPair<QString, QString>> looks;
    for (const QString& skin : Cosmetics::BOARDS)
        looks.append({ skin, "theme_classic" });
    for (const QString theme : { "theme_ceramic", "theme_glass", "theme_jade" })
        looks.append({ "dream", theme });
    const QImage sheet = sheet_of(looks);
    ASSERT_FALSE(sheet.isNull());
    EXPECT_TRUE(sheet.save(output_folder() + "/snakes-contact-sheet.png"));
}

// Without the optional routes file and head atlas: planned routes and drawn heads.
TEST(SnakesContactSheet, DrawnFallback)
{
    // The routes are shared by all boards, so the missing file must be set before any board is
    // built, and the default restored afterwards for later tests.
    SharedSnakeRoutes::reset("assets/no-such-routes.json");
    const QImage sheet = sheet_of({ { "dream", "theme_classic" }, { "persian", "theme_classic" },
                                      { "board_kavian", "theme_classic" }, { "candy", "theme_stone" } },
        true);
    SharedSnakeRoutes::reset();
    EXPECT_TRUE(sheet.save(output_folder() + "/snakes-contact-sheet-fallback.png"));
}
