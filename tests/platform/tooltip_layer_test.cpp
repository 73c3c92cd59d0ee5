/*
 * Moves a simulated pointer over two buttons, one with a tooltip and one without, and advances
 * time by hand to check when the tip appears and goes away.
 */
#include "platform/scene/controls/button.h"
#include "platform/scene/controls/label.h"
#include "platform/scene/controls/panel_container.h"
#include "platform/scene/scene_harness.h"
#include "platform/scene/controls/tooltip_layer.h"

#include <gtest/gtest.h>

TEST(TooltipLayer, ShowsAfterARestAndHidesOnPressOrLeaving)
{
    SceneHarness harness;
    auto* root = harness.set_root(new Control);
    root->set_size(540, 960);
    root->set_pointer_mode(Control::PointerMode::Ignore);
    auto* button = root->add_new<Button>();
    button->set_rect(QRectF(200, 400, 100, 100));
    button->set_tooltip(QString::fromUtf8("برای تاس ریختن لمس کن"));
    // The icon is a control of its own, yet the tip's source must be the button that carries the
    // text.
    auto* icon = new Control;
    icon->set_size(30, 30);
    button->set_icon(icon);
    auto* plain = root->add_new<Button>();
    plain->set_rect(QRectF(0, 0, 100, 100));
    auto* tips = root->add_new<TooltipLayer>();
    harness.step();

    harness.move({250, 450});
    // A rest of 0.3 s is too short and 0.8 s in total is enough, so the delay must lie between
    // them.
    harness.step_seconds(0.3);
    EXPECT_FALSE(tips->is_showing());
    harness.step_seconds(0.5);
    ASSERT_TRUE(tips->is_showing());
    EXPECT_EQ(tips->source(), button);
    EXPECT_EQ(tips->label()->text(), button->tooltip());
    const QRectF panel = tips->panel()->rect();
    EXPECT_GT(panel.top(), 450) << "below the pointer";
    EXPECT_LE(panel.width(), TooltipLayer::MAX_WIDTH + 24);
    EXPECT_GT(panel.width(), 60);

    harness.press({250, 450});
    harness.step();
    EXPECT_FALSE(tips->is_showing());
    harness.release({250, 450});
    harness.move({50, 50});
    // One second is longer than the rest that sufficed above, so a tip would have had time to
    // appear.
    harness.step_seconds(1);
    EXPECT_FALSE(tips->is_showing()) << "a control without a tooltip shows none";
    harness.tree().set_focused_control(nullptr);
}
