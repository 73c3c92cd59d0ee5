/*
 * Paints dice in their skins, at rest and in motion, onto two sheets. The tests only expect the
 * sheets to be saved; the look itself is for the eye.
 */
#include "art/die.h"
#include "art/premium_design.h"
#include "platform/draw/painter.h"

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
    // The classic die is not among the premium designs, so it is put in by hand.
    QStringList ids = {"dice_classic"};
    for (const PremiumDesign& design : PremiumDesign::PREMIUM_DESIGNS())
        ids << design.id;
    return ids;
}

void draw_die(QImage& sheet, Die& die, QPointF centre, double scale)
{
    // A new painter for each die starts without the last one's transform. Moving before scaling
    // keeps the centre in sheet pixels.
    Painter painter(&sheet);
    painter.qpainter().setRenderHint(QPainter::Antialiasing);
    painter.translate(centre);
    painter.scale(scale);
    die.draw(painter);
}
}

// Each skin at rest above, and in mid-tumble below it.
TEST(DieLook, ContactSheetOfEveryDiceSkin)
{
    const QStringList ids = all_dice();
    const int tile = 190;
    const int columns = 7;
    const int bands = (int(ids.size()) + columns - 1) / columns;
    const int band = 2 * tile + 40;
    QImage sheet(columns * tile + 30, bands * band, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(QColor("#2f4a3c"));
    for (int i = 0; i < ids.size(); ++i) {
        Die die;
        die.set_skin(ids[i]);
        die.show_value(1 + i % 6);
        const double x = (i % columns) * tile + tile / 2.0;
        const double y = (i / columns) * band;
        draw_die(sheet, die, QPointF(x, y + tile / 2.0 - 10), 2.5);
        die.begin_pending_roll();
        // No face is ever handed over, so the die is still tumbling when drawn. The time grows
        // with the index to vary the pose.
        die.process(0.21 + 0.011 * i);
        draw_die(sheet, die, QPointF(x, y + tile + 40 + tile / 2.0 - 10), 2.5);
    }
    EXPECT_TRUE(sheet.save(output_folder() + "/dice-contact-sheet.png"));
}

TEST(DieLook, CloseUpsOfTheRichestFaces)
{
    const QStringList ids = {"dice_classic", "dice_royal", "dice_bronze", "dice_silver"};
    QImage sheet(int(ids.size()) * 420, 420, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(QColor("#2f4a3c"));
    for (int i = 0; i < ids.size(); ++i) {
        Die die;
        die.set_skin(ids[i]);
        die.show_value(5);
        die.begin_pending_roll();
        die.process(0.5);
        // Ends the roll before drawing, so the close-up shows a die after its tumble and not
        // during it.
        die.cancel_roll();
        draw_die(sheet, die, QPointF(i * 420 + 210, 190), 6.5);
    }
    EXPECT_TRUE(sheet.save(output_folder() + "/dice-close-ups.png"));
}
