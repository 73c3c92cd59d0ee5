/*
 * Paints the classic pawn and the collection's pawn skins in four seat colours onto one sheet and
 * saves it as a picture. The only check is that the file could be written.
 */
#include "art/collection_art.h"
#include "art/pawn.h"
#include "platform/draw/painter.h"
#include "shell/catalog/app_fonts.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {
QString output_folder()
{
    const QString folder = qEnvironmentVariable("DORVAK_TEST_OUTPUT", QDir::tempPath());
    // Saving an image does not create missing folders, so the folder is made first.
    QDir().mkpath(folder);
    return folder;
}

const QStringList SEAT_COLORS = {"f47780", "47cbb0", "f4bf58", "7d9bf5"};
}

TEST(PawnLook, ContactSheetOfEveryPawnSkinInEverySeatColour)
{
    QStringList skins = {"pawn_classic"};
    skins << CollectionArt::PAWNS;
    const int tile = 170;
    // Two skins share a row with four colours each, giving 8 * 170 = 1360 pixels. Adding one
    // before halving rounds up, so five skins take three rows.
    QImage sheet(int(SEAT_COLORS.size()) * tile * 2, int(skins.size() + 1) / 2 * tile, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(QColor("#e9dcc0"));
    for (int s = 0; s < skins.size(); ++s) {
        for (int c = 0; c < SEAT_COLORS.size(); ++c) {
            Pawn pawn;
            pawn.set_skin_id(skins[s]);
            pawn.set_tint(QColor("#" + SEAT_COLORS[c]));
            pawn.set_font(AppFonts::bold(12));
            pawn.set_number(QString(QChar(0x06f1 + c)));
            pawn.set_selectable(s == 0 && c == 0);
            // A new painter for each pawn starts without the previous pawn's shift and scale.
            Painter painter(&sheet);
            painter.qpainter().setRenderHint(QPainter::Antialiasing);
            // Skin 3 in colour 2 lands in column 1 * 4 + 2 = 6 of row 1.
            const int column = (s % 2) * int(SEAT_COLORS.size()) + c;
            painter.translate(column * tile + tile / 2.0, (s / 2) * tile + tile * 0.76);
            painter.scale(1.55);
            pawn.draw(painter);
        }
    }
    EXPECT_TRUE(sheet.save(output_folder() + "/pawn-contact-sheet.png"));
}
