/*
 * Draws labels in a SceneHarness and judges them mostly by the pixels of the resulting picture.
 * Positions are in design units, on a root 540 wide, and ink_span() converts between those and
 * picture pixels. A change to a label shows after harness.step(), so each check of the picture
 * steps first.
 */
#include "platform/scene/controls/color_rect.h"
#include "platform/scene/controls/label.h"
#include "platform/scene/scene_harness.h"
#include "platform/draw/text_layout.h"
#include "platform/scene/controls/texture_rect.h"

#include <gtest/gtest.h>

namespace {

// The columns of the design rectangle where the picture has any light pixel.
QPair<double, double> ink_span(SceneHarness& harness, const QRectF& area)
{
    const QImage picture = harness.picture();
    const double scale = picture.width() / 540.0;
    int first = -1;
    int last = -1;
    // Walks the columns from left to right; one light pixel settles a column, hence the break.
    // With a scale of 2, design column 20 is looked up at pixel 40 and divided back at the end. An
    // area without ink gives a negative pair.
    for (int x = int(area.left() * scale); x < int(area.right() * scale); ++x)
        for (int y = int(area.top() * scale); y < int(area.bottom() * scale); ++y)
            if (qGray(picture.pixel(x, y)) > 100) {
                if (first < 0)
                    first = x;
                last = x;
                break;
            }
    return {first / scale, last / scale};
}

struct Scene {
    SceneHarness harness;
    Control* root = nullptr;
    Scene()
    {
        root = harness.set_root(new Control);
        root->set_size(540, 960);
    }
};

const char* SENTENCE = "بازی شماره ۱۲ با Ludo شروع شد";

}

TEST(Label, PersianTextStartsOnTheRightAndCutsWithAnEllipsisWhenNarrow)
{
    Scene scene;
    auto* wide = scene.root->add_new<Label>(QString::fromUtf8(SENTENCE));
    wide->set_rect(QRectF(20, 20, 500, 40));
    auto* narrow = scene.root->add_new<Label>(QString::fromUtf8(SENTENCE));
    narrow->set_ellipsis(true);
    narrow->set_rect(QRectF(20, 100, 120, 40));
    auto* latin = scene.root->add_new<Label>(QStringLiteral("Ludo 12"));
    latin->set_rect(QRectF(20, 180, 500, 40));
    scene.harness.step();

    const auto wide_ink = ink_span(scene.harness, wide->rect());
    // The label ends at 520, so ink beyond 510 means the text touches its right side.
    EXPECT_GT(wide_ink.second, 510);
    EXPECT_GT(wide_ink.first, 150) << "the text does not fill the line; it sits on the right";
    EXPECT_TRUE(wide->text_layout()->is_right_to_left());

    EXPECT_TRUE(narrow->is_elided());
    EXPECT_FALSE(wide->is_elided());
    // Searches the full width instead of the label's own rectangle, or text running out of the
    // label would go unseen. The label covers 20 to 140, and the bound of 141 leaves one unit for
    // rounding.
    const auto narrow_ink = ink_span(scene.harness, QRectF(0, 100, 540, 40));
    EXPECT_GE(narrow_ink.first, 20);
    EXPECT_LE(narrow_ink.second, 141) << "nothing is drawn past the label";
    EXPECT_EQ(narrow->size().width(), 120) << "an elided label does not widen";

    EXPECT_LT(ink_span(scene.harness, latin->rect()).first, 30) << "Latin text starts on the left";
}

TEST(Label, AlignmentForcedDirectionAndWrap)
{
    Scene scene;
    auto* label = scene.root->add_new<Label>(QString::fromUtf8("سلام"));
    label->set_rect(QRectF(20, 20, 500, 40));
    label->set_horizontal_alignment(TextSpec::Align::Center);
    scene.harness.step();
    const auto centred = ink_span(scene.harness, label->rect());
    // The label runs from 20 to 520, so its middle is at 270.
    EXPECT_NEAR((centred.first + centred.second) / 2, 270, 4);

    label->set_horizontal_alignment(TextSpec::Align::Start);
    // Start follows the direction, so forcing left-to-right moves even Persian text to the left
    // edge.
    label->set_text_direction(TextSpec::Direction::LeftToRight);
    scene.harness.step();
    EXPECT_LT(ink_span(scene.harness, label->rect()).first, 30);

    label->set_wrap(TextSpec::Wrap::Word);
    label->set_text(QString::fromUtf8("کلمه ").repeated(30));
    scene.harness.step();
    EXPECT_GT(label->text_layout()->line_count(), 1);
    EXPECT_GT(label->size().height(), 40) << "a wrapping label is as tall as its lines";
}

TEST(Label, OutlineDrawsAroundTheGlyphsOnlyWhenItHasAColour)
{
    Scene scene;
    auto* label = scene.root->add_new<Label>(QString::fromUtf8("ابر"));
    label->set_rect(QRectF(20, 20, 200, 80));
    label->set_font_size_override("font_size", 48);
    label->set_color_override("font_color", Qt::red);
    label->set_outline_size(4);
    const auto green_pixels = [&] {
        scene.harness.step();
        const QImage picture = scene.harness.picture();
        int count = 0;
        for (int y = 20; y < 100; ++y)
            for (int x = 20; x < 220; ++x)
                count += qGreen(picture.pixel(x, y)) > 150 && qRed(picture.pixel(x, y)) < 100;
        return count;
    };
    // An outline size of 4 draws nothing until font_outline_color is set.
    EXPECT_EQ(green_pixels(), 0);
    label->set_color_override("font_outline_color", Qt::green);
    EXPECT_GT(green_pixels(), 100);
}

TEST(Label, FontOverrideKeepsItsSizeUnlessASizeIsSet)
{
    Label label(QStringLiteral("x"));
    EXPECT_EQ(label.font().pixelSize(), 18);
    QFont big = label.font();
    big.setPixelSize(30);
    label.set_font_override("font", big);
    // The size is settled in steps: the default of 18, then the 30 carried by the font override,
    // then an explicit size override, which wins over both.
    EXPECT_EQ(label.font().pixelSize(), 30);
    label.set_font_size_override("font_size", 12);
    EXPECT_EQ(label.font().pixelSize(), 12);
}
