/*
 * Draws each icon kind and several turn rings off screen and checks that the icons leave ink,
 * differ from one another and take the colour they are given. A helper renders one icon on a
 * transparent image, and a second one counts its solid pixels. The last test lays icons and rings
 * out on one sheet and writes it to disk.
 */
#include "art/match_icon.h"
#include "art/seat_turn_ring.h"
#include "platform/draw/painter.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {
// The icon is drawn from the image's top left corner, so it has to be sized 60 by 60 to fill the
// picture.
QImage render(MatchIcon& icon)
{
    QImage image(60, 60, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    Painter painter(&image);
    painter.qpainter().setRenderHint(QPainter::Antialiasing);
    icon.draw(painter);
    return image;
}

// Counts pixels more than half opaque, so faint antialiased edges do not pass for ink.
int inked(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixelColor(x, y).alpha() > 128;
    return count;
}
}

TEST(IconKinds, EveryKindDrawsInItsInkAndOthersDrawNothing)
{
    MatchIcon icon;
    EXPECT_EQ(icon.kind(), "chat");
    EXPECT_TRUE(icon.has_mark("material_icon"));
    EXPECT_EQ(icon.pointer_mode(), Control::PointerMode::Ignore);
    EXPECT_EQ(icon.size(), QSizeF(30, 30));
    icon.set_size(60, 60);
    QList<QImage> pictures;
    for (const QString& kind : MatchIcon::KINDS) {
        icon.set_kind(kind);
        const QImage picture = render(icon);
        EXPECT_GT(inked(picture), 60) << kind.toStdString();
        pictures << picture;
    }
    // Starting j after i compares each pair once and never a picture with itself.
    for (int i = 0; i < pictures.size(); ++i)
        for (int j = i + 1; j < pictures.size(); ++j)
            EXPECT_NE(pictures[i], pictures[j]);
    // An unknown kind is accepted but draws nothing at all.
    icon.set_kind("rocket");
    EXPECT_EQ(inked(render(icon)), 0);
}

TEST(IconKinds, InkFollowsTheTheme)
{
    MatchIcon icon("close");
    icon.set_size(60, 60);
    icon.set_ink(QColor("#6fa8e8"));
    // The middle of the cross, where both strokes meet.
    const QColor middle = render(icon).pixelColor(30, 30);
    EXPECT_NEAR(middle.red(), 0x6f, 3);
    EXPECT_NEAR(middle.blue(), 0xe8, 3);
}

TEST(IconKinds, SheetOfIconsAndTurnRings)
{
    QImage sheet(5 * 90, 180, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(QColor("#172620"));
    Painter painter(&sheet);
    painter.qpainter().setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < MatchIcon::KINDS.size(); ++i) {
        MatchIcon icon(MatchIcon::KINDS[i]);
        icon.set_size(60, 60);
        // Push and pop undo each cell's shift. Without them the offsets would add up, and the
        // second icon would start at 15 + 105 = 120 instead of 105.
        painter.push();
        painter.translate(i * 90 + 15, 15);
        icon.draw(painter);
        painter.pop();
    }
    struct RingCase {
        double seconds;
        bool paused;
        bool reduced;
    };
    // Three running rings with falling seconds, then one paused and one with reduced motion.
    const RingCase rings[5] = {{15, false, false}, {9, false, false}, {4, false, false}, {3, true, false}, {2, false, true}};
    for (int i = 0; i < 5; ++i) {
        SeatTurnRing ring;
        ring.set_size(74, 74);
        ring.configure(rings[i].seconds, 15, true, rings[i].paused, rings[i].reduced, QColor("#47cbb0"));
        painter.push();
        // A ring of 74 with 8 on each side fills the 90-pixel cell, and 98 puts it below the
        // icons, which end at 75.
        painter.translate(i * 90 + 8, 98);
        ring.draw(painter);
        painter.pop();
    }
    EXPECT_TRUE(sheet.save(qEnvironmentVariable("DORVAK_TEST_OUTPUT", "/tmp") + "/icons-and-rings.png"));
}
