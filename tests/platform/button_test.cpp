/*
 * Drives buttons and check boxes with simulated pointer and key input, then checks their state,
 * their signals and the pixels they draw. ButtonScene holds the shared setup: a button with a
 * distinct colour for each state, and a counter fed by its pressed signal. Tests send input
 * through the harness, step it so that the change is drawn, and read pixels back in root
 * coordinates. The positions used in the tests depend on the button covering x 100 to 300 and y
 * 100 to 180.
 */
#include "platform/scene/controls/button.h"
#include "platform/scene/controls/check_box.h"
#include "platform/scene/controls/color_rect.h"
#include "platform/scene/scene_harness.h"
#include "platform/draw/style_box_flat.h"
#include "test_device.h"
#include "test_pixels.h"

#include <gtest/gtest.h>

namespace {

// The pressed handler captures this, so an instance has to stay at the address where it was built.
struct ButtonScene {
    SceneHarness harness;
    Control* root = nullptr;
    Button* button = nullptr;
    int presses = 0;

    ButtonScene()
    {
        root = harness.set_root(new Control);
        root->set_size(540, 960);
        button = root->add_new<Button>(QStringLiteral("Play"));
        button->set_rect(QRectF(100, 100, 200, 80));
        button->set_style_override("normal", skin(QColor(20, 40, 200)));
        button->set_style_override("hover", skin(QColor(30, 160, 60)));
        button->set_style_override("pressed", skin(QColor(200, 30, 30)));
        button->set_style_override("disabled", skin(QColor(90, 90, 90)));
        // The ring has no centre, so the state colour still shows through it. Its border covers
        // the outer 4 pixels, which is why the tests look for it at x = 101.
        button->set_style_override("focus", [] {
            auto box = skin(Qt::transparent);
            box->set_draw_center(false);
            box->set_border_width_all(4);
            box->set_border_color(QColor(250, 220, 0));
            return box;
        }());
        button->set_color_override("font_color", Qt::white);
        button->set_color_override("font_hover_color", Qt::yellow);
        button->set_color_override("font_pressed_color", Qt::black);
        button->set_color_override("font_disabled_color", QColor(150, 150, 150));
        QObject::connect(button, &Button::pressed, [this] { ++presses; });
        harness.step();
    }

    // The body of a destructor runs before the members are destroyed, so the tree is still alive
    // when the focus is dropped here.
    ~ButtonScene() { harness.tree().set_focused_control(nullptr); }

    // Samples 10 pixels in from the top left corner, inside the 4 pixel focus ring and away from
    // the middle of the button.
    QColor fill() { return harness.pixel({110, 110}); }
};

}

TEST(Button, EachStateShowsItsOwnSkin)
{
    ButtonScene scene;
    EXPECT_TRUE(near(scene.fill(), QColor(20, 40, 200)));

    // The states are visited in the order a pointer produces them, with a step after each so that
    // the pixel read belongs to the new state.
    scene.harness.move({200, 140});
    scene.harness.step();
    EXPECT_EQ(scene.button->state_slot(), "hover");
    EXPECT_TRUE(near(scene.fill(), QColor(30, 160, 60)));
    EXPECT_EQ(scene.button->current_font_color(), QColor(Qt::yellow));

    scene.harness.press({200, 140});
    scene.harness.step();
    EXPECT_EQ(scene.button->state_slot(), "pressed");
    EXPECT_TRUE(near(scene.fill(), QColor(200, 30, 30)));
    EXPECT_EQ(scene.button->current_font_color(), QColor(Qt::black));
    EXPECT_TRUE(near(scene.harness.pixel({101, 140}), QColor(250, 220, 0))) << "a pressed button takes the focus ring";

    // The press ends before the button is disabled, so the disabled skin is tested without a held
    // pointer.
    scene.harness.release({200, 140});
    scene.button->set_disabled(true);
    scene.harness.step();
    EXPECT_EQ(scene.button->state_slot(), "disabled");
    EXPECT_TRUE(near(scene.fill(), QColor(90, 90, 90)));
    EXPECT_EQ(scene.button->current_font_color(), QColor(150, 150, 150));
    EXPECT_FALSE(near(scene.harness.pixel({101, 140}), QColor(250, 220, 0))) << "no focus ring while disabled";
}

TEST(Button, FiresOnlyOnAReleaseInsideThePress)
{
    ButtonScene scene;
    scene.harness.tap({150, 120});
    EXPECT_EQ(scene.presses, 1);

    scene.harness.press({150, 120});
    scene.harness.step();
    // (400, 400) lies outside the button, so the held press has to stop showing at once, and the
    // release there must leave the count at 1.
    scene.harness.drag_to({400, 400});
    scene.harness.step();
    EXPECT_EQ(scene.button->draw_state(), Button::DrawState::Normal) << "a press dragged off springs back";
    scene.harness.release({400, 400});
    scene.harness.step();
    EXPECT_EQ(scene.presses, 1);

    // The reverse case: the press starts outside, so a release over the button does not count.
    scene.harness.press({400, 400});
    scene.harness.step();
    scene.harness.release({150, 120});
    scene.harness.step();
    EXPECT_EQ(scene.presses, 1) << "a release without a press on the button";

    scene.button->set_disabled(true);
    scene.harness.tap({150, 120});
    EXPECT_EQ(scene.presses, 1);
}

TEST(Button, ToggleModeKeepsThePressedSkinAndKeysPressTheFocusedButton)
{
    ButtonScene scene;
    bool toggled_to = false;
    QObject::connect(scene.button, &Button::toggled, [&](bool on) { toggled_to = on; });
    scene.button->set_toggle_mode(true);
    scene.harness.tap({150, 120});
    // Moves the pointer off the button, so the pressed colour read below comes from the toggle and
    // not from a hover or a held press.
    scene.harness.move({500, 900});
    scene.harness.step();
    EXPECT_TRUE(scene.button->is_pressed());
    EXPECT_TRUE(toggled_to);
    EXPECT_TRUE(near(scene.fill(), QColor(200, 30, 30)));

    // The key reaches the button through focus, with the pointer still far away. It toggles back
    // off and still emits pressed, which brings the count to 2.
    scene.button->grab_focus();
    scene.harness.key(Qt::Key_Space);
    scene.harness.step();
    EXPECT_FALSE(scene.button->is_pressed());
    EXPECT_EQ(scene.presses, 2);
}

TEST(Button, IconChildStaysCentredAndTakesNoPointer)
{
    ButtonScene scene;
    auto* icon = new ColorRect(Qt::white);
    icon->set_size(30, 30);
    scene.button->set_icon(icon);
    // Resizing after the icon is set proves that it is centred again: (100 - 30) / 2 = 35 on both
    // axes, without waiting for a step.
    scene.button->set_size(QSizeF(100, 100));
    EXPECT_EQ(icon->position(), QPointF(35, 35));
    EXPECT_EQ(icon->pointer_mode(), Control::PointerMode::Ignore);
    // The icon now covers 135 to 165 on both axes, so this tap lands on it and has to reach the
    // button behind.
    scene.harness.tap({150, 150});
    EXPECT_EQ(scene.presses, 1);
}

TEST(CheckBox, TicksOnTapWithTheBoxWhereTheTextStarts)
{
    SceneHarness harness;
    auto* root = harness.set_root(new Control);
    root->set_size(540, 960);
    auto* persian = root->add_new<CheckBox>(QString::fromUtf8("موافقم"));
    persian->set_rect(QRectF(20, 20, 300, 40));
    auto* latin = root->add_new<CheckBox>(QStringLiteral("Agree"));
    latin->set_rect(QRectF(20, 80, 300, 40));
    harness.step();
    // box_rect is local to the control, which is 300 wide: above 200 means the right end for
    // Persian text, below 20 the left end for Latin.
    EXPECT_GT(persian->box_rect().left(), 200);
    EXPECT_LT(latin->box_rect().left(), 20);
    // This point is 80 pixels into the control and far from the box on the right, so the tap shows
    // that the text area toggles too.
    harness.tap({100, 40});
    EXPECT_TRUE(persian->is_checked());
    harness.step();
    const QRectF box = persian->box_rect();
    // Takes the middle column, 15 percent down the box, to hit the fill of the checked box rather
    // than the tick.
    const QPointF above_tick = persian->to_global(QPointF(box.center().x(), box.top() + box.height() * 0.15));
    EXPECT_TRUE(near(harness.pixel(above_tick), QColor(0xe8, 0xc7, 0x7b), 40));
    harness.tree().set_focused_control(nullptr);
}

TEST(Button, APassingButtonForgetsAPressReleasedElsewhere)
{
    ButtonScene scene;
    scene.root->set_pointer_mode(Control::PointerMode::Ignore);
    scene.button->set_pointer_mode(Control::PointerMode::Pass);
    scene.harness.press({150, 120});
    scene.harness.step();
    EXPECT_TRUE(scene.button->is_pressing());
    scene.harness.drag_to({400, 400});
    scene.harness.release({400, 400});
    // Coming back over the button with nothing held must not revive the press that ended at (400,
    // 400).
    scene.harness.move({150, 120});
    scene.harness.step();
    EXPECT_FALSE(scene.button->is_pressing());
    // A press begun outside and dragged in is not a click either; the full tap at the end shows
    // that the button still works.
    scene.harness.press({400, 400});
    scene.harness.drag_to({150, 120});
    scene.harness.release({150, 120});
    scene.harness.step();
    EXPECT_EQ(scene.presses, 0);
    scene.harness.tap({150, 120});
    EXPECT_EQ(scene.presses, 1);
}

TEST(Button, ATouchScreenShowsNoHoverAfterATap)
{
    // Declared before the scene, so the device is there when the scene is built and is destroyed
    // after it.
    TestDevice device;
    device.android = true;
    ButtonScene scene;
    scene.harness.tap({200, 140});
    // The hover flag itself stays set after the tap; what changes on a touch device is the slot
    // chosen for drawing.
    EXPECT_TRUE(scene.button->is_hovered());
    EXPECT_EQ(scene.button->state_slot(), "normal");
    EXPECT_EQ(scene.presses, 1);
}
