/*
 * Drives a scrolling list of ten buttons with simulated presses, drags, wheel turns and focus
 * changes, then checks the offset and which buttons were pressed. Each test builds its own
 * ListScene, whose signal handlers write into its presses and offsets. The content is 1000 high in
 * a view of 400, so the offset runs from 0 to 600. The button under a pointer is (y - 100 +
 * offset) / 100, rounded down.
 */
#include "platform/scene/controls/box_container.h"
#include "platform/scene/controls/button.h"
#include "platform/scene/scene_harness.h"
#include "platform/scene/controls/scroll_container.h"
#include "platform/scene/controls/scroll_indicator.h"

#include <gtest/gtest.h>

#include <numeric>

namespace {

// Ten buttons of 100 units in a 300 x 400 viewport at (20, 100); the buttons
// let the pointer pass, as list entries do, so a drag on them scrolls.
struct ListScene {
    SceneHarness harness;
    ScrollContainer* scroll = nullptr;
    QList<Button*> buttons;
    // Parentheses give ten zeros; braces would give a list of the two values 10 and 0.
    QList<int> presses = QList<int>(10, 0);
    QList<double> offsets;

    // The signal handlers capture this, so a scene must stay where it was built.
    explicit ListScene(Control::PointerMode button_mode = Control::PointerMode::Pass)
    {
        auto* root = harness.set_root(new Control);
        root->set_size(540, 960);
        scroll = root->add_new<ScrollContainer>();
        scroll->set_rect(QRectF(20, 100, 300, 400));
        scroll->set_drag_dead_zone(12);
        auto* list = scroll->add_new<BoxContainer>();
        list->set_separation(0);
        for (int i = 0; i < 10; ++i) {
            auto* button = list->add_new<Button>(QString::number(i));
            button->set_custom_minimum_size(QSizeF(0, 100));
            button->set_pointer_mode(button_mode);
            button->set_focus_mode(Control::FocusMode::All);
            QObject::connect(button, &Button::pressed, [this, i] { ++presses[i]; });
            buttons.append(button);
        }
        QObject::connect(scroll, &ScrollContainer::scroll_changed, [this](double y) { offsets.append(y); });
        // Lays the scene out before a test reads it; max_scroll depends on the list's height.
        harness.step();
    }

    // Runs while all members are alive; presses and offsets are destroyed before harness, the
    // first member.
    ~ListScene() { harness.tree().set_focused_control(nullptr); }

    int total_presses() const { return std::accumulate(presses.begin(), presses.end(), 0); }
};

}

TEST(ScrollContainer, TapWithinTheDeadZonePressesTheButton)
{
    ListScene scene;
    EXPECT_DOUBLE_EQ(scene.scroll->max_scroll(), 600);
    scene.harness.press({100, 250});
    scene.harness.step();
    // 4 across and 10 up is about 10.8 from the press, still under the dead zone of 12.
    scene.harness.drag_to({104, 240});
    scene.harness.step();
    EXPECT_TRUE(scene.buttons[1]->is_pressing());
    scene.harness.release({104, 240});
    scene.harness.step();
    EXPECT_EQ(scene.presses[1], 1);
    EXPECT_EQ(scene.total_presses(), 1);
    EXPECT_TRUE(scene.buttons[1]->has_focus()) << "a tap focuses the button as a direct press would";
    EXPECT_DOUBLE_EQ(scene.scroll->scroll_vertical(), 0);
}

TEST(ScrollContainer, DragPastTheDeadZoneScrollsAndItsReleasePressesNothing)
{
    ListScene scene;
    scene.scroll->set_glide(false);
    scene.harness.press({100, 450});
    scene.harness.step();
    scene.harness.drag_to({100, 440});
    scene.harness.step();
    EXPECT_DOUBLE_EQ(scene.scroll->scroll_vertical(), 0) << "inside the dead zone nothing moves";
    // 30 from the press, so the drag begins here. Those 30 are not added to the offset: the move
    // to 300 then gives 420 - 300 = 120.
    scene.harness.drag_to({100, 420});
    scene.harness.step();
    EXPECT_TRUE(scene.scroll->is_dragging());
    EXPECT_FALSE(scene.buttons[3]->is_pressing()) << "the drag cancels the press it began on";
    scene.harness.drag_to({100, 300});
    scene.harness.step();
    EXPECT_DOUBLE_EQ(scene.scroll->scroll_vertical(), 120);
    EXPECT_DOUBLE_EQ(scene.buttons[0]->parent_item()->position().y(), -120);
    scene.harness.release({100, 300});
    scene.harness.step();
    EXPECT_EQ(scene.total_presses(), 0);
    EXPECT_FALSE(scene.scroll->is_dragging());
    EXPECT_EQ(scene.offsets, QList<double>{120});
    EXPECT_EQ(scene.harness.tree().focused_control(), nullptr) << "a drag focuses nothing";

    // 300 - 100 + 120 = 320 in the content, which is button 3.
    scene.harness.tap({100, 300});
    EXPECT_EQ(scene.presses[3], 1) << "the next tap works on what scrolled under it";
}

TEST(ScrollContainer, ScrollStaysWithinTheContent)
{
    ListScene scene;
    scene.scroll->set_glide(false);
    scene.harness.press({100, 150});
    scene.harness.step();
    for (double y : {170.0, 400.0, 480.0}) {
        scene.harness.drag_to({100, y});
        scene.harness.step();
    }
    EXPECT_DOUBLE_EQ(scene.scroll->scroll_vertical(), 0);
    scene.harness.release({100, 480});
    scene.scroll->set_scroll_vertical(5000);
    EXPECT_DOUBLE_EQ(scene.scroll->scroll_vertical(), 600);
}

TEST(ScrollContainer, AFlingGlidesOnAndComesToRest)
{
    ListScene scene;
    scene.harness.press({100, 450});
    scene.harness.step();
    // Six moves of 20, one step apart, give the release a speed to glide with; the drag tests
    // above turn gliding off.
    for (double y = 430; y >= 330; y -= 20) {
        scene.harness.drag_to({100, y});
        scene.harness.step();
    }
    const double released_at = scene.scroll->scroll_vertical();
    scene.harness.release({100, 330});
    scene.harness.step();
    EXPECT_TRUE(scene.scroll->is_gliding());
    scene.harness.step_seconds(3);
    EXPECT_FALSE(scene.scroll->is_gliding());
    EXPECT_GT(scene.scroll->scroll_vertical(), released_at + 50);
    EXPECT_EQ(scene.total_presses(), 0);
}

TEST(ScrollContainer, WheelEnsureVisibleAndFollowFocus)
{
    ListScene scene;
    scene.harness.wheel({100, 300}, QPointF(0, -240));
    scene.harness.step();
    EXPECT_DOUBLE_EQ(scene.scroll->scroll_vertical(), 2 * scene.scroll->wheel_step());
    const ScrollIndicator* bar = scene.scroll->indicator();
    EXPECT_DOUBLE_EQ(bar->opacity(), 1);
    EXPECT_DOUBLE_EQ(bar->bar_rect().height(), 160) << "the viewport's share of the content";
    // The bar is 400 * 400 / 1000 = 160 high, which leaves 240 of travel; an offset of 120 out of
    // 600 puts its top at 48.
    EXPECT_DOUBLE_EQ(bar->bar_rect().top(), 240 * 120.0 / 600);
    EXPECT_GT(bar->bar_rect().left(), 290);
    scene.harness.step_seconds(1.5);
    EXPECT_DOUBLE_EQ(bar->opacity(), 0) << "the bar fades once the view rests";

    // Button 9 ends at 1000, so the offset becomes 1000 - 400 = 600. Button 2 lies above that
    // view, so its top, 200, becomes the offset.
    scene.scroll->ensure_visible(scene.buttons[9]);
    EXPECT_DOUBLE_EQ(scene.scroll->scroll_vertical(), 600);
    scene.scroll->ensure_visible(scene.buttons[2]);
    EXPECT_DOUBLE_EQ(scene.scroll->scroll_vertical(), 200);

    scene.scroll->set_follow_focus(true);
    // The view shows 200 to 600 and button 7 ends at 800, so the offset must become 800 - 400 =
    // 400.
    scene.buttons[7]->grab_focus();
    scene.harness.step(2);
    EXPECT_DOUBLE_EQ(scene.scroll->scroll_vertical(), 400);
}

TEST(ScrollContainer, ButtonsThatStopThePointerKeepTheirOwnPress)
{
    ListScene scene(Control::PointerMode::Stop);
    scene.harness.press({100, 450});
    scene.harness.step();
    // Button 3 covers y 400 to 500 while nothing scrolls, so the pointer leaves it.
    scene.harness.drag_to({100, 300});
    scene.harness.step();
    scene.harness.release({100, 300});
    scene.harness.step();
    EXPECT_DOUBLE_EQ(scene.scroll->scroll_vertical(), 0);
    EXPECT_EQ(scene.total_presses(), 0) << "released off the button it began on";
}
