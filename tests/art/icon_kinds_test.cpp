#include "art/match_icon.h"
#include "platform/painter.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {
QImage render(MatchIcon& icon)
{
    QImage image(60, 60, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    Painter painter(&image);
    painter.qpainter().setRenderHint(QPainter::Antialiasing);
    icon.draw(painter);
    return image;
}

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
    for (int i = 0; i < pictures.size(); ++i)
        for (int j = i + 1; j < pictures.size(); ++j)
            EXPECT_NE(pictures[i], pictures[j]);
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
