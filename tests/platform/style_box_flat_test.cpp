/*
 * Draws flat boxes into small transparent images and checks single pixels against the geometry:
 * corners, borders, shadow and the fit of large radii. Other tests compare whole images, between
 * skins, copies and recorded drawings, or check the content rectangle and the independence of
 * copies without regard to pixels. Nearly all drawing goes through render, which paints on a fresh
 * image, so nothing carries over from one picture to the next except what the boxes and the
 * drawing code keep themselves.
 */
#include "platform/draw/style_box_flat.h"

#include <QImage>
#include <QPainter>
#include <QPicture>
#include <gtest/gtest.h>

namespace {

using Side = StyleBoxFlat::Side;
using Corner = StyleBoxFlat::Corner;

// The size is in box units and the image grows with the scale, so a test that samples a scaled
// image must multiply its coordinates too.
QImage render(const StyleBoxFlat& box, const QRectF& rect, QSize size = QSize(140, 100), qreal scale = 1)
{
    QImage image(size * scale, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.scale(scale, scale);
    box.draw(painter, rect);
    painter.end();
    return image;
}

StyleBoxFlat plain(QColor fill = Qt::blue)
{
    StyleBoxFlat box;
    box.set_bg_color(fill);
    return box;
}

int alpha(const QImage& image, int x, int y) { return qAlpha(image.pixel(x, y)); }

}

TEST(StyleBoxFlat, EachCornerKeepsItsOwnRadius)
{
    StyleBoxFlat box = plain();
    box.set_corner_radius(Corner::TopLeft, 20);
    box.set_corner_radius(Corner::BottomRight, 8);
    // The box covers 20 to 120 across and 20 to 80 down. The top-left arc has its centre at (40,
    // 40): pixel 21 is about 26 away, outside the radius of 20, and pixel 27 about 18 away, inside
    // it. The bottom-right arc is centred at (112, 72) with radius 8, which leaves out pixel (119,
    // 79) and keeps (116, 76).
    const QImage image = render(box, QRectF(20, 20, 100, 60));
    EXPECT_EQ(alpha(image, 21, 21), 0) << "rounded top-left";
    EXPECT_EQ(alpha(image, 118, 21), 255) << "square top-right";
    EXPECT_EQ(alpha(image, 21, 78), 255) << "square bottom-left";
    EXPECT_EQ(alpha(image, 119, 79), 0) << "rounded bottom-right";
    EXPECT_EQ(alpha(image, 116, 76), 255);
    EXPECT_EQ(alpha(image, 27, 27), 255) << "inside the top-left arc";
    EXPECT_EQ(alpha(image, 19, 50), 0);
}

TEST(StyleBoxFlat, RadiiShrinkTogetherToFitTheBox)
{
    StyleBoxFlat box = plain();
    box.set_corner_radius_all(100);
    // Two radii of 100 on a side of 60 are scaled by 60 / 200, which gives 30 each.
    const auto radii = box.clamped_radii(QSizeF(200, 60));
    for (qreal r : radii)
        EXPECT_NEAR(r, 30, 0.001);
    box.set_corner_radius(Corner::TopLeft, 0);
    const auto uneven = box.clamped_radii(QSizeF(200, 60));
    // Each pair shares one of the vertical sides, so its sum may not pass the height of 60.
    EXPECT_LE(uneven[0] + uneven[3], 60.001);
    EXPECT_LE(uneven[1] + uneven[2], 60.001);
    const QImage image = render(box, QRectF(20, 20, 100, 60));
    EXPECT_EQ(alpha(image, 70, 50), 255);
    EXPECT_EQ(alpha(image, 20, 20), 255);
}

TEST(StyleBoxFlat, BordersTakeTheirOwnWidthPerSide)
{
    StyleBoxFlat box = plain();
    box.set_border_color(Qt::red);
    box.set_border_width(Side::Left, 6);
    box.set_border_width(Side::Top, 2);
    box.set_border_width(Side::Bottom, 4);
    box.set_corner_radius_all(10);
    // With these widths the fill starts at x 26 and y 22 and ends at y 76. The samples lie just to
    // either side of those limits, on the straight stretches at x 70 and y 50, away from the
    // corners of radius 10.
    const QImage image = render(box, QRectF(20, 20, 100, 60));
    const auto colour = [&](int x, int y) { return QColor::fromRgba(image.pixel(x, y)); };
    EXPECT_EQ(colour(23, 50), QColor(Qt::red));
    EXPECT_EQ(colour(27, 50), QColor(Qt::blue));
    EXPECT_EQ(colour(70, 20), QColor(Qt::red));
    EXPECT_EQ(colour(70, 23), QColor(Qt::blue));
    EXPECT_EQ(colour(70, 77), QColor(Qt::red));
    EXPECT_EQ(colour(70, 75), QColor(Qt::blue));
    EXPECT_EQ(colour(119, 50), QColor(Qt::blue)) << "no right border";

    box.set_draw_center(false);
    const QImage ring = render(box, QRectF(20, 20, 100, 60));
    EXPECT_EQ(alpha(ring, 70, 50), 0);
    EXPECT_EQ(QColor::fromRgba(ring.pixel(23, 50)), QColor(Qt::red));
}

TEST(StyleBoxFlat, ShadowFollowsItsOffsetAndFades)
{
    StyleBoxFlat box = plain(Qt::transparent);
    box.set_shadow_color(QColor(0, 0, 0, 200));
    box.set_shadow_size(6);
    box.set_shadow_offset(QPointF(0, 8));
    box.set_corner_radius_all(10);
    for (qreal scale : {1.0, 2.0}) {
        // The box spans y 20 to 70, so the shadow's body lies at 28 to 78 and its spread of 6
        // reaches from 22 to 84. Row 79 is therefore in the fading part, while 19 and 86 are
        // clear. The fill is transparent, so the shadow shows under the box as well.
        const QImage image = render(box, QRectF(20, 20, 100, 50), QSize(140, 100), scale);
        const auto at = [&](qreal x, qreal y) { return alpha(image, int(x * scale), int(y * scale)); };
        EXPECT_GT(at(70, 50), 150) << "under the box";
        EXPECT_GT(at(70, 79), 60) << "below, within the spread";
        EXPECT_EQ(at(70, 86), 0) << "past the spread";
        EXPECT_EQ(at(70, 19), 0) << "the offset moved it off the top";
        EXPECT_GT(at(70, 79), at(70, 82)) << "fading outward";
    }
}

TEST(StyleBoxFlat, SkinsOfOneShapeCastTheirOwnShadows)
{
    struct Cast {
        QColor colour;
        qreal spread;
        qreal radius;
    };
    // Each later entry changes one value of the first, so two equal images would mean that colour,
    // spread or radius had been ignored.
    const Cast casts[] = {
        { QColor(0, 0, 0, 200), 6, 10 },
        { QColor(200, 0, 0, 200), 6, 10 },
        { QColor(0, 0, 0, 200), 12, 10 },
        { QColor(0, 0, 0, 200), 6, 30 },
    };
    QList<QImage> drawn;
    for (const Cast& cast : casts) {
        StyleBoxFlat box = plain(Qt::transparent);
        box.set_shadow_color(cast.colour);
        box.set_shadow_size(cast.spread);
        box.set_corner_radius_all(cast.radius);
        const QImage image = render(box, QRectF(20, 20, 100, 50));
        StyleBoxFlat alone = box;
        EXPECT_EQ(render(alone, QRectF(20, 20, 100, 50)), image) << "a copy draws the same shadow";
        for (const QImage& other : drawn)
            EXPECT_NE(image, other);
        drawn.append(image);
    }
    EXPECT_GT(qRed(drawn[1].pixel(70, 45)), qRed(drawn[0].pixel(70, 45)));
    // Row 80 is 10 below the box's edge at 70: more than the first spread of 6, less than 12.
    EXPECT_GT(alpha(drawn[2], 70, 80), alpha(drawn[0], 70, 80)) << "a wider spread reaches further";
}

TEST(StyleBoxFlat, RecordedDrawingReplaysLikeDirectDrawing)
{
    StyleBoxFlat box = plain(QColor(40, 60, 50));
    box.set_border_color(QColor("#70583b"));
    box.set_border_width_all(1);
    box.set_border_width(Side::Top, 3);
    box.set_corner_radius(Corner::TopLeft, 24);
    box.set_corner_radius(Corner::BottomRight, 6);
    box.set_shadow_color(QColor(0, 0, 0, 200));
    box.set_shadow_size(10);
    box.set_shadow_offset(QPointF(2, 6));
    // Fractional edges and an uneven scale make the pieces of the shadow meet between pixels,
    // where a gap or an overlap would show.
    const QRectF rect(20.3, 15.7, 90.2, 50.1);
    const qreal scale = 2.37;
    const QImage direct = render(box, rect, QSize(140, 100), scale);

    QPicture picture;
    QPainter recorder(&picture);
    box.draw(recorder, rect);
    recorder.end();
    QImage replayed(direct.size(), QImage::Format_ARGB32_Premultiplied);
    replayed.fill(Qt::transparent);
    QPainter painter(&replayed);
    // The scale is applied only on replay; the recording itself was made in box units.
    painter.scale(scale, scale);
    picture.play(&painter);
    painter.end();

    int worst = 0;
    qint64 total = 0;
    for (int y = 0; y < direct.height(); ++y) {
        for (int x = 0; x < direct.width(); ++x) {
            const int d = std::abs(qAlpha(direct.pixel(x, y)) - qAlpha(replayed.pixel(x, y)));
            worst = std::max(worst, d);
            total += d;
        }
    }
    EXPECT_LT(double(total) / (direct.width() * direct.height()), 2.0);
    EXPECT_LT(worst, 40) << "no seams or holes between the shadow's pieces";

    // A new shadow colour is not served from the cache, recorded or not.
    box.set_shadow_color(QColor(255, 0, 0, 255));
    QPicture recolored;
    recorder.begin(&recolored);
    box.draw(recorder, rect);
    recorder.end();
    // Clears the first replay, whose pixels would otherwise remain under the new one.
    replayed.fill(Qt::transparent);
    // begin resets the painter, so this replay runs at scale 1 and the point below fits both it
    // and a plain render.
    painter.begin(&replayed);
    recolored.play(&painter);
    painter.end();
    // The point is (65, 69): under the box, whose bottom is 65.8, but still within the shadow's
    // body, which ends at 71.8. Only the opaque shadow colour can appear there.
    const QPoint below(int(rect.center().x()), int(rect.bottom() + 4));
    EXPECT_EQ(replayed.pixel(below), qRgb(255, 0, 0));
    EXPECT_EQ(render(box, rect).pixel(below), qRgb(255, 0, 0));
}

TEST(StyleBoxFlat, ContentRectUsesMarginsOrBorders)
{
    StyleBoxFlat box;
    box.set_border_width_all(2);
    box.set_content_margin(Side::Left, 16);
    box.set_content_margin(Side::Bottom, 9);
    // Left and bottom use their margins of 16 and 9; top and right have none set and fall back to
    // the border of 2. The minimum size adds up the same insets: 16 + 2 by 2 + 9.
    EXPECT_EQ(box.content_rect(QRectF(0, 0, 100, 50)), QRectF(16, 2, 100 - 16 - 2, 50 - 2 - 9));
    EXPECT_EQ(box.minimum_size(), QSizeF(18, 11));
    box.set_expand_margin_all(4);
    // The expand margin leaves the content rectangle as it was.
    EXPECT_EQ(box.content_rect(QRectF(0, 0, 100, 50)), QRectF(16, 2, 82, 39));
}

TEST(StyleBoxFlat, CopiesAreIndependentValuesWithTheirMarks)
{
    StyleBoxFlat box = plain(Qt::green);
    box.set_corner_radius_all(12);
    box.set_mark("material_bg", QColor("#172620"));
    // Draws once before copying, so the copy is taken from a box that has already been used.
    render(box, QRectF(10, 10, 80, 40));

    StyleBoxFlat copy = box;
    copy.set_bg_color(Qt::red);
    copy.set_corner_radius_all(0);
    copy.remove_mark("material_bg");
    EXPECT_EQ(box.bg_color(), QColor(Qt::green));
    EXPECT_TRUE(box.has_mark("material_bg"));
    EXPECT_EQ(box.mark("material_bg").value<QColor>(), QColor("#172620"));
    EXPECT_FALSE(copy.has_mark("material_bg"));
    // With a radius of 12 the corner pixel lies outside the arc; with 0 it is filled.
    EXPECT_EQ(alpha(render(box, QRectF(10, 10, 80, 40)), 10, 10), 0) << "the original keeps its corners";
    EXPECT_EQ(alpha(render(copy, QRectF(10, 10, 80, 40)), 10, 10), 255);

    const std::shared_ptr<StyleBoxFlat> twin = box.duplicate();
    twin->set_mark("material_border", QColor("#70583b"));
    EXPECT_FALSE(box.has_mark("material_border"));
    EXPECT_EQ(twin->corner_radius(Corner::BottomLeft), 12);
}
