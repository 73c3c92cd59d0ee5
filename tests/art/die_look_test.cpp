#include "art/die.h"
#include "art/premium_design.h"
#include "platform/painter.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {
QString output_folder()
{
    const QString folder = qEnvironmentVariable("DORVAK_TEST_OUTPUT", QDir::tempPath());
    QDir().mkpath(folder);
    return folder;
}

QStringList all_dice()
{
    QStringList ids = {"dice_classic"};
    for (const PremiumDesign& design : PremiumDesign::PREMIUM_DESIGNS())
        ids << design.id;
    return ids;
}

void draw_die(QImage& sheet, Die& die, QPointF centre, double scale)
{
    Painter painter(&sheet);
    painter.qpainter().setRenderHint(QPainter::Antialiasing);
    painter.translate(centre);
    painter.scale(scale);
    die.draw(painter);
}
}

TEST(DieLook, ContactSheetOfEveryDiceSkin)
{
    const QStringList ids = all_dice();
    const int tile = 200;
    const int columns = 7;
    const int rows = 2 * ((int(ids.size()) + columns - 1) / columns);
    QImage sheet(columns * tile, rows * tile, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(QColor("#2f4a3c"));
    for (int i = 0; i < ids.size(); ++i) {
        Die die;
        die.set_skin(ids[i]);
        die.show_value(1 + i % 6);
        const int column = i % columns;
        const int row = 2 * (i / columns);
        draw_die(sheet, die, QPointF(column * tile + tile / 2.0, row * tile + tile / 2.0 - 10), 2.6);
        die.begin_pending_roll();
        die.process(0.11 + 0.013 * i);
        draw_die(sheet, die, QPointF(column * tile + tile / 2.0, (row + 1) * tile + tile / 2.0 - 10), 2.6);
    }
    EXPECT_TRUE(sheet.save(output_folder() + "/dice-contact-sheet.png"));
}
