/*
 * Checks behaviour shared by controls: minimum sizes, repainting after style changes, focus, and
 * destruction in the middle of an interaction. Most tests build a scene in a harness, send input,
 * and read sizes, pixels or counters. The teardown tests end with a control still focused, pressed
 * or composing, so destroying the harness is itself part of the test. Where a test device is used,
 * it is declared before the harness and therefore outlives it.
 */
#include "platform/draw/text_layout.h"
#include "platform/scene/controls/button.h"
#include "platform/scene/controls/label.h"
#include "platform/scene/controls/line_edit.h"
#include "platform/scene/node2d.h"
#include "platform/scene/scene_harness.h"
#include "platform/draw/style_box_flat.h"
#include "test_device.h"
#include "test_pixels.h"

#include <gtest/gtest.h>

namespace {

// Lets a test set the content minimum directly, including negative values that a real control
// would hardly report.
class Hinted : public Control {
public:
    QSizeF hint;
    QSizeF minimum_size_hint() const override { return hint; }
};

// The caret does not blink, so what is drawn does not depend on when a step happens.
LineEdit* add_field(Node* parent, const QRectF& rect)
{
    auto* field = parent->add_new<LineEdit>();
    field->set_rect(rect);
    field->set_caret_blink(false);
    return field;
}

}

TEST(Control, MinimumSizeIsNeverNegative)
{
    Hinted control;
    EXPECT_EQ(control.custom_minimum_size(), QSizeF(0, 0));
    EXPECT_EQ(control.minimum_size(), QSizeF(0, 0)) << "no hint and no custom minimum";

    control.hint = QSizeF(-3, 12);
    // Each axis is clamped by itself: -3 becomes 0 while 12 is kept.
    EXPECT_EQ(control.minimum_size(), QSizeF(0, 12));

    control.set_custom_minimum_size(QSizeF(-5, -20));
    // The custom minimum is clamped when it is stored, so reading it back gives zeros and not the
    // values passed in.
    EXPECT_EQ(control.custom_minimum_size(), QSizeF(0, 0));
    EXPECT_EQ(control.minimum_size(), QSizeF(0, 12));

    control.set_custom_minimum_size(QSizeF(30, -1));
    // The larger value wins on each axis: 30 from the custom minimum, 12 from the hint.
    EXPECT_EQ(control.minimum_size(), QSizeF(30, 12));

    // A default QSizeF is -1 by -1, so an unset size has to pass through the same clamping as a
    // negative one.
    control.hint = QSizeF();
    control.set_custom_minimum_size(QSizeF());
    control.set_size(-10, -10);
    EXPECT_EQ(control.size(), QSizeF(0, 0));
}

TEST(Control, ThemeChangedRepaintsAStyleBoxChangedInPlace)
{
    SceneHarness harness;
    auto* root = harness.set_root(new Node2D);
    auto* panel = root->add_new<Control>();
    panel->set_size(540, 960);
    auto* button = panel->add_new<Button>(QStringLiteral("Play"));
    button->set_rect(QRectF(100, 100, 200, 80));
    auto normal = skin(QColor(20, 40, 200));
    button->set_style_override("normal", normal);
    int overrides_seen = 0;
    // Connected after the override is set, so the count starts from the theme pass.
    QObject::connect(button, &Control::overrides_changed, [&] { ++overrides_seen; });
    harness.step();
    ASSERT_TRUE(near(harness.pixel({110, 110}), QColor(20, 40, 200)));

    // The button keeps the same style box pointer and no setter on the button runs, so the
    // notification below is what tells it to repaint.
    normal->set_bg_color(QColor(200, 120, 10));
    harness.tree().propagate_notification(Node::NOTIFICATION_THEME_CHANGED);
    harness.step();
    EXPECT_EQ(overrides_seen, 1);
    EXPECT_TRUE(near(harness.pixel({110, 110}), QColor(200, 120, 10))) << harness.pixel({110, 110}).name().toStdString();
}

TEST(SceneTeardown, AFocusedFieldWithAWordBeingComposedDiesWithTheHarness)
{
    TestDevice device;
    // Declared outside the inner block because the handler writes to it while the harness is being
    // destroyed.
    QStringList changes;
    {
        SceneHarness harness;
        auto* root = harness.set_root(new Control);
        root->set_size(540, 960);
        LineEdit* field = add_field(root, QRectF(20, 20, 400, 60));
        QObject::connect(field, &LineEdit::text_changed, [&](const QString& t) { changes.append(t); });
        harness.step();
        harness.tap({200, 50});
        ASSERT_TRUE(field->has_focus());
        // The word is still being composed when the block ends; destroying the field has to turn
        // it into text and report it through text_changed.
        harness.compose(QStringLiteral("ab"));
        harness.step();
    }
    ASSERT_FALSE(changes.isEmpty());
    EXPECT_EQ(changes.last(), QStringLiteral("ab")) << "the word being composed is kept as the field goes";
}

TEST(SceneTeardown, AFocusedRootFieldDiesWithTheHarness)
{
    TestDevice device;
    SceneHarness harness;
    // Here the focused field is the root itself, so no parent control remains around it during
    // teardown. The test passes if destruction after the last line completes.
    LineEdit* field = harness.set_root(new LineEdit);
    field->set_size(540, 100);
    harness.step();
    harness.tap({200, 50});
    ASSERT_TRUE(field->has_focus());
}

TEST(SceneTeardown, APressedHoveredFocusedButtonDiesWithTheHarness)
{
    TestDevice device;
    SceneHarness harness;
    auto* root = harness.set_root(new Control);
    root->set_size(540, 960);
    auto* button = root->add_new<Button>(QStringLiteral("Play"));
    button->set_rect(QRectF(100, 100, 200, 80));
    button->set_focus_mode(Control::FocusMode::Click);
    harness.step();
    // Move, press and no release: the button is hovered, pressed and focused at the same time when
    // the harness goes.
    harness.move({200, 140});
    harness.press({200, 140});
    harness.step();
    ASSERT_TRUE(button->is_hovered());
    ASSERT_TRUE(button->is_pressed_by_pointer());
    ASSERT_TRUE(button->has_focus());
}

TEST(SceneFocus, MovingOffATextFieldResetsTheInputMethod)
{
    TestDevice device;
    SceneHarness harness;
    auto* root = harness.set_root(new Control);
    root->set_size(540, 960);
    LineEdit* first = add_field(root, QRectF(20, 20, 400, 60));
    LineEdit* second = add_field(root, QRectF(20, 120, 400, 60));
    auto* button = root->add_new<Button>(QStringLiteral("Go"));
    button->set_rect(QRectF(20, 300, 200, 80));
    button->set_focus_mode(Control::FocusMode::Click);
    harness.step();

    // The first tap hits the empty space between the fields and the button, the second hits the
    // button. Neither takes focus from a text field, so nothing is reset.
    harness.tap({200, 250});
    harness.tap({100, 340});
    EXPECT_EQ(device.input_method_resets, 0) << "no field held the input method";

    harness.tap({200, 50});
    EXPECT_EQ(device.input_method_resets, 0);
    harness.compose(QStringLiteral("ab"));
    harness.step();
    // Going from field to field counts as one reset. The first field keeps the composed word as
    // its own text, and none of it may leak into the second.
    harness.tap({200, 150});
    EXPECT_EQ(device.input_method_resets, 1);
    EXPECT_EQ(first->text(), QStringLiteral("ab"));
    EXPECT_TRUE(second->text().isEmpty());
    EXPECT_TRUE(second->composition().isEmpty());

    harness.compose(QStringLiteral("cd"));
    harness.step();
    harness.tap({100, 340});
    EXPECT_EQ(device.input_method_resets, 2);
    EXPECT_EQ(second->text(), QStringLiteral("cd"));
    EXPECT_TRUE(button->has_focus());

    // The focus leaves a button this time, so the count stays at 2.
    harness.tree().set_focused_control(nullptr);
    EXPECT_EQ(device.input_method_resets, 2);
}

// Colours are read when drawing: a theme pass recolouring controls, laid out
// or not, measures no text again, though it redraws them; a font still measures.
TEST(Control, AColourOverrideRedrawsWithoutMeasuringTextAgain)
{
    SceneHarness harness;
    auto* root = harness.set_root(new Node2D);
    auto* panel = root->add_new<Control>();
    panel->set_size(540, 960);
    auto* label = panel->add_new<Label>(QStringLiteral("رنگ تازه"));
    auto* button = panel->add_new<Button>(QStringLiteral("بازی"));
    auto* field = add_field(panel, QRectF(20, 300, 300, 60));
    field->set_text(QStringLiteral("نام"));
    label->set_rect(QRectF(20, 20, 300, 60));
    button->set_rect(QRectF(20, 120, 300, 80));
    harness.step();
    for (Control* control : std::initializer_list<Control*> { label, button, field }) {
        const quint64 drawn = control->recording_serial();
        int overrides_seen = 0;
        QObject::connect(control, &Control::overrides_changed, [&] { ++overrides_seen; });
        // With an empty cache, the count afterwards shows whether the next call laid out text. It
        // is read before the step, since drawing may lay out text as well.
        TextLayout::clear_cache();
        control->set_color_override("font_color", QColor(200, 30, 90));
        EXPECT_EQ(TextLayout::cache_count(), 0) << control->metaObject()->className();
        EXPECT_EQ(overrides_seen, 1);
        harness.step();
        // The serial was taken before the colour changed, so a different value proves that the
        // control was recorded again.
        EXPECT_NE(control->recording_serial(), drawn) << control->metaObject()->className();

        TextLayout::clear_cache();
        control->set_font_size_override("font_size", 31);
        // The font size measures immediately, without waiting for a step.
        EXPECT_GT(TextLayout::cache_count(), 0) << control->metaObject()->className();
        // The handler refers to a counter that ends with this loop pass while the control lives
        // on, so the connection must not outlast it.
        QObject::disconnect(control, &Control::overrides_changed, nullptr, nullptr);
    }
}
