/*
 * Drives a drop-down picker through simulated taps, keys and drags, and checks its selection, its
 * signal and the pixels of its list. PickerScene builds a 540 by 960 scene with the picker, a
 * coloured cover of great depth and a button further down, and gathers the picked indexes and
 * button presses that the tests read back. The scene tests open the list by a tap and then choose,
 * dismiss or scroll, stepping the harness before pixels are read.
 */
#include "platform/scene/controls/button.h"
#include "platform/scene/canvas_layer.h"
#include "platform/scene/controls/color_rect.h"
#include "platform/scene/controls/option_button.h"
#include "platform/scene/controls/option_list.h"
#include "platform/scene/scene_harness.h"
#include "platform/draw/style_box_flat.h"

#include "test_pixels.h"

#include <gtest/gtest.h>

namespace {

struct PickerScene {
    SceneHarness harness;
    OptionButton* picker = nullptr;
    ColorRect* cover = nullptr;
    Button* below = nullptr;
    QList<int> picks;
    int below_presses = 0;

    PickerScene()
    {
        auto* root = harness.set_root(new Control);
        root->set_size(540, 960);
        picker = root->add_new<OptionButton>();
        picker->set_rect(QRectF(100, 100, 300, 60));
        // The ids run 2, 3, 4 beside the indexes 0, 1, 2, since item_count() is read before the
        // item is added; a mix-up of id and index would show in the tests.
        for (const char* item : {"۲ نفر", "۳ نفر", "۴ نفر"})
            picker->add_item(QString::fromUtf8(item), 2 + int(picker->item_count()));
        auto panel = std::make_shared<StyleBoxFlat>();
        panel->set_bg_color(QColor(10, 200, 10));
        panel->set_content_margin_all(6);
        picker->list()->set_style_override("panel", panel);
        below = root->add_new<Button>(QStringLiteral("under"));
        below->set_rect(QRectF(0, 600, 540, 300));
        QObject::connect(below, &Button::pressed, [this] { ++below_presses; });
        // Overlaps the opened list, comes later in the tree and has a depth of 4000, so it hides
        // the list unless the list is drawn above everything. Ignoring the pointer lets taps
        // through to the rows.
        cover = root->add_new<ColorRect>(QColor(200, 10, 10));
        cover->set_rect(QRectF(0, 170, 540, 300));
        cover->set_z_index(4000);
        cover->set_pointer_mode(Control::PointerMode::Ignore);
        QObject::connect(picker, &OptionButton::item_selected, [this](int index) { picks.append(index); });
        harness.step();
    }

    // Drops the focus while picks and below_presses still exist, since the signal handlers write
    // to them; the harness, declared first, is destroyed last.
    ~PickerScene() { harness.tree().set_focused_control(nullptr); }

    QPointF row_centre(int row) { return picker->list()->to_global(picker->list()->row_rect(row).center()); }
};

}

TEST(OptionButton, ListOpensAboveEverythingAndPicks)
{
    PickerScene scene;
    EXPECT_EQ(scene.picker->selected(), 0);
    EXPECT_EQ(scene.picker->text(), QString::fromUtf8("۲ نفر"));
    scene.harness.tap({250, 130});
    scene.harness.step();
    ASSERT_TRUE(scene.picker->is_list_open());
    const QRectF panel = scene.picker->list()->panel_rect();
    EXPECT_GE(panel.top(), 160) << "the list opens below the button when there is room";
    // Three pixels in from the corner is inside the panel's margin of 6, so plain background is
    // sampled and no row.
    EXPECT_TRUE(near(scene.harness.pixel(panel.bottomLeft() + QPointF(3, -3)), QColor(10, 200, 10)))
        << "drawn over an item of depth 4000";

    scene.harness.tap(scene.row_centre(2));
    scene.harness.step();
    EXPECT_FALSE(scene.picker->is_list_open());
    EXPECT_EQ(scene.picks, QList<int>{2});
    EXPECT_EQ(scene.picker->selected_id(), 4);
    EXPECT_EQ(scene.picker->text(), QString::fromUtf8("۴ نفر"));
    EXPECT_TRUE(near(scene.harness.pixel(panel.bottomLeft() + QPointF(3, -3)), QColor(200, 10, 10)));
}

TEST(OptionButton, APressOutsideTheListClosesItAndReachesNothingBelow)
{
    PickerScene scene;
    scene.harness.tap({250, 130});
    ASSERT_TRUE(scene.picker->is_list_open());
    // Falls on the button at y 600 to 900; the same tap after the list has closed counts as its
    // first press.
    scene.harness.tap({270, 800});
    scene.harness.step();
    EXPECT_FALSE(scene.picker->is_list_open());
    EXPECT_EQ(scene.below_presses, 0);
    EXPECT_TRUE(scene.picks.isEmpty());
    EXPECT_EQ(scene.picker->selected(), 0);
    scene.harness.tap({270, 800});
    EXPECT_EQ(scene.below_presses, 1);
}

TEST(OptionButton, KeysMoveAndChooseAndTheListOpensAboveWhenThereIsNoRoomBelow)
{
    PickerScene scene;
    scene.picker->set_position(QPointF(100, 880));
    scene.harness.step();
    // The picker now spans y 880 to 940 and leaves 20 pixels of screen below. The tap at 910 also
    // stays clear of the later button, which ends at 900.
    scene.harness.tap({250, 910});
    ASSERT_TRUE(scene.picker->is_list_open());
    EXPECT_LE(scene.picker->list()->panel_rect().bottom(), 880);
    scene.harness.key(Qt::Key_Down);
    scene.harness.key(Qt::Key_Return);
    scene.harness.step();
    EXPECT_EQ(scene.picks, QList<int>{1});
    EXPECT_FALSE(scene.picker->is_list_open());

    scene.harness.tap({250, 910});
    scene.harness.key(Qt::Key_Escape);
    scene.harness.step();
    EXPECT_FALSE(scene.picker->is_list_open());
    EXPECT_EQ(scene.picks, QList<int>{1});
}

TEST(OptionButton, OutOfRangeIndexesAreRefused)
{
    OptionButton picker;
    EXPECT_EQ(picker.selected(), -1);
    EXPECT_EQ(picker.item_text(0), QString());
    picker.add_item(QStringLiteral("a"));
    picker.select(7);
    EXPECT_EQ(picker.selected(), -1);
    EXPECT_EQ(picker.selected_id(), -1);
    picker.set_item_text(-1, QStringLiteral("x"));
    // Looks up by id, not by position: the item added without an id answers to 0, and an unknown
    // id gives -1.
    EXPECT_EQ(picker.item_index(0), 0);
    EXPECT_EQ(picker.item_index(5), -1);
}

TEST(OptionButton, ALongListScrollsUnderTheFingerWithoutPicking)
{
    PickerScene scene;
    for (int i = 0; i < 40; ++i)
        scene.picker->add_item(QStringLiteral("item %1").arg(i));
    scene.harness.tap({250, 130});
    ASSERT_TRUE(scene.picker->is_list_open());
    const QRectF panel = scene.picker->list()->panel_rect();
    EXPECT_LE(panel.bottom(), 952) << "the list fits the screen";
    const QPointF start = scene.row_centre(4);
    scene.harness.press(start);
    scene.harness.step();
    scene.harness.drag_to(start - QPointF(0, 20));
    scene.harness.drag_to(start - QPointF(0, 120));
    scene.harness.release(start - QPointF(0, 120));
    scene.harness.step();
    // The first 20 pixels of the drag do not scroll, so a finger moved by 120 gives an offset of
    // 100.
    EXPECT_NEAR(scene.picker->list()->scroll_offset(), 100, 1e-9);
    EXPECT_TRUE(scene.picker->is_list_open());
    EXPECT_TRUE(scene.picks.isEmpty());
    scene.harness.tap(scene.row_centre(10));
    EXPECT_EQ(scene.picks, QList<int>{10});
}
