/*
 * Checks drawing through Painter by reading single pixels back: tinted textures and their cache, a
 * texture region scaled up in a scene, and basic shapes under transforms. two_tone supplies a
 * small texture whose neighbouring regions differ in colour. Sprite draws the left region and
 * counts its draws, so that a cached item can be told from a redrawn one.
 */
#include "platform/scene/node2d.h"
#include "platform/draw/painter.h"
#include "platform/scene/scene_harness.h"

#include <gtest/gtest.h>

namespace {
QImage two_tone()
{
    // Left half grey, right half red: an atlas of two regions.
    QImage image(4, 2, QImage::Format_ARGB32_Premultiplied);
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 2; ++y)
            image.setPixelColor(x, y, x < 2 ? QColor(100, 100, 100) : QColor(255, 0, 0));
    return image;
}

class Sprite : public Node2D {
public:
    explicit Sprite(Texture t) : texture(std::move(t)) { }
    void draw(Painter& p) override
    {
        ++draws;
        p.draw_texture_region(texture, QRectF(0, 0, 100, 100), QRectF(0, 0, 2, 2), tint);
    }
    Texture texture;
    QColor tint = Qt::white;
    int draws = 0;
};
}

TEST(Painter, TintsMayBrightenAndAreCachedPerTextureAndTint)
{
    const Texture texture(two_tone());
    const QImage bright = Painter::tinted(texture, QColor::fromRgbF(2.0f, 0.5f, 1.0f, 1.0f));
    // Grey 100 times 2, 0.5 and 1 gives 200, 50 and 100. The tint is made from floats because
    // 8-bit channels could not hold a factor above 1.
    EXPECT_EQ(bright.pixelColor(0, 0), QColor(200, 50, 100));
    EXPECT_EQ(bright.pixelColor(3, 0), QColor(255, 0, 0)) << "a channel saturates";
    const QImage again = Painter::tinted(texture, QColor::fromRgbF(2.0f, 0.5f, 1.0f, 1.0f));
    // Equal cache keys mean that the same image data was handed out and nothing was tinted twice.
    EXPECT_EQ(again.cacheKey(), bright.cacheKey());
    const QImage half = Painter::tinted(texture, QColor::fromRgbF(1, 1, 1, 0.5));
    EXPECT_NEAR(half.pixelColor(0, 0).alpha(), 128, 1);
    EXPECT_TRUE(Painter::tinted(Texture(), Qt::white).isNull());
    EXPECT_TRUE(Painter::tinted(texture, Qt::white, QRect(10, 10, 2, 2)).isNull()) << "a region outside is empty";
}

TEST(Painter, RegionsDoNotBleedAndCachedItemsBlitTheSamePicture)
{
    SceneHarness h;
    auto* root = h.set_root(new Node2D);
    auto* plain = root->add_new<Sprite>(Texture(two_tone()));
    auto* cached = root->add_new<Sprite>(Texture(two_tone()));
    cached->set_position(QPointF(200, 0));
    cached->set_cache_as_image(true);
    h.step();
    // Scaled fifty times, the grey region's right edge would pick up red if it sampled its neighbour.
    for (int x : { 1, 50, 98 }) {
        EXPECT_EQ(h.pixel(QPointF(x, 50)), QColor(100, 100, 100)) << x;
        EXPECT_EQ(h.pixel(QPointF(200 + x, 50)), QColor(100, 100, 100)) << x;
    }
    cached->set_position(QPointF(300, 0));
    h.step();
    // Moving the item only places its stored picture elsewhere, so draw() ran once over both
    // steps, and the old place at x 200 to 300 is background again.
    EXPECT_EQ(cached->draws, 1);
    EXPECT_EQ(h.pixel(QPointF(350, 50)), QColor(100, 100, 100));
    EXPECT_EQ(h.pixel(QPointF(250, 50)), QColor(Qt::black));
    (void)plain;
}

TEST(Painter, ShapesLandWhereAsked)
{
    QImage image(100, 100, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
        Painter p(&image);
        p.draw_rect(QRectF(0, 0, 10, 10), Qt::red);
        p.push();
        p.translate(50, 50);
        p.rotate(M_PI / 2);
        // With y pointing down, the quarter turn sends x down and y left, so the 20 by 5 bar
        // covers x 45 to 50 and y 50 to 70. Unturned it would cover (60, 52).
        p.draw_rect(QRectF(0, 0, 20, 5), Qt::blue);
        p.pop();
        // Needs the pop() before it: under the turned transform the centre would land at (30,
        // 130), off the image.
        p.draw_circle(QPointF(80, 20), 5, Qt::green);
        p.draw_rect_outline(QRectF(0, 80, 20, 20), Qt::black, 2);
        p.draw_arc(QPointF(20, 50), 10, 0, M_PI, 16, Qt::black, 2, true);
        const QPolygonF tri({ QPointF(60, 80), QPointF(90, 80), QPointF(75, 95) });
        p.draw_polygon(tri, Qt::magenta, false);
    }
    EXPECT_EQ(image.pixelColor(5, 5), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(47, 60), QColor(Qt::blue)) << "rotated a quarter turn clockwise";
    EXPECT_EQ(image.pixelColor(60, 52), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(80, 20), QColor(Qt::green));
    EXPECT_EQ(image.pixelColor(0, 90), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(10, 90), QColor(Qt::white)) << "an outline stays inside and leaves the middle";
    EXPECT_LT(qGray(image.pixel(20, 60)), 128) << "the arc passes below its centre";
    EXPECT_EQ(image.pixelColor(75, 85), QColor(Qt::magenta));
}
