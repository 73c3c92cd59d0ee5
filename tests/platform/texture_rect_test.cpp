/*
 * Draws small scenes through a SceneHarness and samples pixels to show where a picture or a
 * progress bar puts its colours. The texture tests share a Scene: a 100 x 100 picture at (100,
 * 100) holding a red and blue texture of 40 x 20. Setters change the picture, and the next call to
 * at() steps the harness before reading, so each sample shows the current settings. The progress
 * bar test has no such helper and must step the harness itself before it reads pixels.
 */
#include "platform/scene/controls/progress_bar.h"
#include "platform/scene/scene_harness.h"
#include "platform/draw/style_box_flat.h"
#include "platform/scene/controls/texture_rect.h"

#include <gtest/gtest.h>

namespace {

// Each colour channel may differ by up to the tolerance, inclusive; alpha is not compared.
bool near(const QColor& a, const QColor& b, int tolerance = 40)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
        && std::abs(a.blue() - b.blue()) <= tolerance;
}

// 40 x 20 pixels: the left half red, the right half blue.
Texture halves()
{
    QImage image(40, 20, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::red);
    for (int y = 0; y < 20; ++y)
        for (int x = 20; x < 40; ++x)
            image.setPixelColor(x, y, Qt::blue);
    return Texture(image);
}

struct Scene {
    SceneHarness harness;
    TextureRect* picture = nullptr;
    Scene()
    {
        auto* root = harness.set_root(new Control);
        root->set_size(540, 960);
        picture = root->add_new<TextureRect>(halves());
        picture->set_ignore_texture_size(true);
        picture->set_rect(QRectF(100, 100, 100, 100));
    }
    // Coordinates are relative to the picture's corner, so at(-10, 50) reads scene point (90,
    // 150), just left of the control.
    QColor at(double x, double y)
    {
        harness.step();
        return harness.pixel(QPointF(100 + x, 100 + y));
    }
};

}

TEST(TextureRect, StretchModes)
{
    Scene scene;
    EXPECT_TRUE(near(scene.at(10, 5), Qt::red));
    EXPECT_TRUE(near(scene.at(90, 95), Qt::blue));

    // The scale is min(100 / 40, 100 / 20) = 2.5, which gives a 100 x 50 picture between y = 25
    // and y = 75.
    scene.picture->set_stretch(TextureRect::Stretch::KeepAspectCentered);
    EXPECT_TRUE(near(scene.at(50, 10), Qt::black)) << "letterboxed above";
    EXPECT_TRUE(near(scene.at(10, 30), Qt::red));
    EXPECT_TRUE(near(scene.at(90, 70), Qt::blue));

    // Covering takes the larger scale, 5: the picture becomes 200 x 100 and loses 50 on each side,
    // so the colours still meet at x = 50.
    scene.picture->set_stretch(TextureRect::Stretch::KeepAspectCovered);
    EXPECT_TRUE(near(scene.at(10, 5), Qt::red));
    EXPECT_TRUE(near(scene.at(90, 95), Qt::blue));
    EXPECT_TRUE(near(scene.at(-10, 50), Qt::black)) << "nothing drawn outside the control";
    EXPECT_TRUE(near(scene.at(110, 50), Qt::black));

    // Tiles keep the texture's 40 x 20 size. x = 70 is 30 into the second tile, hence blue; x = 90
    // is 10 into the third, hence red.
    scene.picture->set_stretch(TextureRect::Stretch::Tile);
    EXPECT_TRUE(near(scene.at(10, 5), Qt::red));
    EXPECT_TRUE(near(scene.at(30, 5), Qt::blue));
    EXPECT_TRUE(near(scene.at(50, 25), Qt::red)) << "the second tile across and down";
    EXPECT_TRUE(near(scene.at(70, 95), Qt::blue));
    EXPECT_TRUE(near(scene.at(90, 95), Qt::red)) << "the last tile is cut at the edge";
}

TEST(TextureRect, RegionAndMinimumSize)
{
    Scene scene;
    scene.picture->set_region(QRectF(20, 0, 20, 20));
    EXPECT_TRUE(near(scene.at(10, 10), Qt::blue));
    EXPECT_TRUE(near(scene.at(90, 90), Qt::blue));
    EXPECT_EQ(scene.picture->minimum_size(), QSizeF(0, 0));
    scene.picture->set_ignore_texture_size(false);
    EXPECT_EQ(scene.picture->minimum_size(), QSizeF(20, 20));
    // The region would reach (130, 110), but the texture ends at (40, 20), which leaves 10 x 10.
    scene.picture->set_region(QRectF(30, 10, 100, 100));
    EXPECT_EQ(scene.picture->source_rect(), QRectF(30, 10, 10, 10)) << "a region is cut to the texture";
    scene.picture->set_texture(Texture());
    EXPECT_TRUE(near(scene.at(50, 50), Qt::black));
}

TEST(ProgressBar, FillsItsShareFromTheChosenSide)
{
    SceneHarness harness;
    auto* root = harness.set_root(new Control);
    root->set_size(540, 960);
    auto* bar = root->add_new<ProgressBar>();
    bar->set_rect(QRectF(0, 0, 200, 20));
    auto fill = std::make_shared<StyleBoxFlat>();
    fill->set_bg_color(Qt::green);
    bar->set_style_override("fill", fill);
    // A quarter of 200 is 50, so the fill covers x from 0 to 50, and from 150 to 200 once the side
    // is switched.
    bar->set_value(25);
    harness.step();
    EXPECT_TRUE(near(harness.pixel({20, 10}), Qt::green));
    EXPECT_FALSE(near(harness.pixel({100, 10}), Qt::green));
    bar->set_fill_mode(ProgressBar::FillMode::RightToLeft);
    harness.step();
    EXPECT_TRUE(near(harness.pixel({180, 10}), Qt::green));
    EXPECT_FALSE(near(harness.pixel({20, 10}), Qt::green));
    bar->set_value(500);
    EXPECT_EQ(bar->value(), 100);
    // With a maximum of zero the ratio must come out as 0, not as a division by zero.
    bar->set_maximum(0);
    EXPECT_EQ(bar->ratio(), 0);
}
