/*
 * Places overlapping controls in a SceneHarness, sends pointer, key and text events and compares a
 * shared log to see who received what. Probe is the control that records and can accept events,
 * while Catcher sits at the root and shows both ends of the route: the hook ahead of the controls
 * and the handler for what none of them took. Events from press(), release(), move() and key() are
 * followed by a step() before the log is read, while tap() needs none. Several tests end a press
 * before starting the next, because a held press stays captured by its control.
 */
#include "platform/scene/canvas_layer.h"
#include "platform/scene/controls/control.h"
#include "platform/scene/input_event.h"
#include "platform/scene/node2d.h"
#include "platform/draw/painter.h"
#include "platform/scene/scene_harness.h"

#include <gtest/gtest.h>

// Inline because scene_frame_test.cpp defines the same function; the two must stay identical to be
// linked into one program.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {
// For tests where hover changes are incidental. The log is taken by value, so the caller's own
// list keeps its entries.
QStringList without_hover(QStringList log)
{
    log.removeIf([](const QString& s) { return s.endsWith(" enter") || s.endsWith(" exit"); });
    return log;
}

// Records what reaches it, in a log shared by the whole scene.
class Probe : public Control {
public:
    // Stop is the default, so a plain Probe ends the event's way even when it does not accept it.
    Probe(QString tag, QStringList* log, QRectF rect, PointerMode mode = PointerMode::Stop)
        : tag_(std::move(tag))
        , log_(log)
    {
        set_rect(rect);
        set_pointer_mode(mode);
    }
    void draw(Painter& p) override { p.draw_rect(local_rect(), Qt::gray); }
    void gui_input(InputEvent& e) override
    {
        QString what;
        switch (e.type()) {
        case InputEvent::Type::PointerPress: what = "press"; break;
        case InputEvent::Type::PointerRelease: what = "release"; break;
        case InputEvent::Type::PointerMove: what = "move"; break;
        case InputEvent::Type::KeyPress: what = e.is_echo() ? "key-echo" : "key"; break;
        case InputEvent::Type::Text: what = "text:" + e.text(); break;
        case InputEvent::Type::Composition: what = "compose:" + e.preedit(); break;
        default: what = "other"; break;
        }
        // Logged before the event is accepted, so an entry shows that the event arrived here and
        // says nothing of whether it went further.
        log_->append(tag_ + " " + what);
        last_local = e.local_position();
        if (accept_all)
            e.accept();
    }
    bool accepts_text_input() const override { return true; }
    void mouse_enter_event() override { log_->append(tag_ + " enter"); }
    void mouse_exit_event() override { log_->append(tag_ + " exit"); }
    bool accept_all = false;
    QPointF last_local;

private:
    QString tag_;
    QStringList* log_;
};

// Both handlers filter for presses, which keeps moves and releases out of the expected lists. The
// unhandled entry uses the node's name, so tests call set_name("root") before comparing.
class Catcher : public Node2D {
public:
    explicit Catcher(QStringList* log) : log_(log) { }
    void unhandled_input(InputEvent& e) override
    {
        if (e.is_pointer_press() || e.is_key_press())
            log_->append(name() + " unhandled");
    }
    void input(InputEvent& e) override
    {
        if (e.is_pointer_press())
            log_->append("root hook");
    }

private:
    QStringList* log_;
};
}

TEST(SceneInput, PointerModesDecideWhoSeesAPress)
{
    QStringList log;
    SceneHarness h;
    auto* root = h.set_root(new Catcher(&log));
    root->set_name("root");
    auto* back = root->add_new<Probe>("back", &log, QRectF(0, 0, 200, 200));
    auto* pass = root->add_new<Probe>("pass", &log, QRectF(0, 0, 100, 100), Control::PointerMode::Pass);
    // Topmost of the three at the pressed point, yet it appears in none of the lists: Ignore lets
    // the press through as if the control were not there.
    auto* ghost = root->add_new<Probe>("ghost", &log, QRectF(0, 0, 100, 100), Control::PointerMode::Ignore);
    h.step();

    // pass is added after back and so lies above it. It sees the press first and hands it on to
    // the sibling beneath, where Stop ends it before the root's unhandled handler.
    h.press({50, 50});
    h.step();
    EXPECT_EQ(log, QStringList({ "root hook", "pass press", "back press" }));
    // Frees the capture before the next press; its own entries go with the clear below.
    h.release({50, 50});
    h.step();

    log.clear();
    // With both in Pass and neither accepting, the press falls through to the root.
    back->set_pointer_mode(Control::PointerMode::Pass);
    h.press({50, 50});
    h.step();
    EXPECT_EQ(log, QStringList({ "root hook", "pass press", "back press", "root unhandled" }));
    h.release({50, 50});
    h.step();

    log.clear();
    pass->accept_all = true;
    h.press({50, 50});
    h.step();
    EXPECT_EQ(log, QStringList({ "root hook", "pass press" })) << "an accepted event stops even in Pass";
    EXPECT_EQ(pass->last_local, QPointF(50, 50));
    (void)ghost;
}

TEST(SceneInput, APressIsCapturedUntilReleaseAndHoverFollows)
{
    QStringList log;
    SceneHarness h;
    auto* root = h.set_root(new Node2D);
    auto* a = root->add_new<Probe>("a", &log, QRectF(0, 0, 100, 100));
    auto* b = root->add_new<Probe>("b", &log, QRectF(200, 0, 100, 100));
    h.step();

    h.move({50, 50});
    h.step();
    EXPECT_TRUE(a->is_hovered());
    h.press({50, 50});
    // The point lies inside b, but a holds the press and gets the move. The position stays in a's
    // coordinates, so x is 250 on a control 100 wide.
    h.move({250, 50}, Qt::LeftButton);
    h.step();
    EXPECT_FALSE(b->is_hovered()) << "nothing else is hovered while a press is held";
    EXPECT_FALSE(a->is_hovered());
    EXPECT_EQ(a->last_local, QPointF(250, 50));
    h.release({250, 50});
    h.step();
    EXPECT_TRUE(b->is_hovered());
    // Hover leaves a only after the move has been delivered, and b is entered only after a has
    // received the release.
    EXPECT_EQ(log, QStringList({ "a enter", "a move", "a press", "a move", "a exit", "a release", "b enter" }));
}

TEST(SceneInput, TopmostByLayerAndDepthGetsThePointerAndClipsHideControls)
{
    QStringList log;
    SceneHarness h;
    auto* root = h.set_root(new Node2D);
    auto* popup_layer = root->add_new<CanvasLayer>(10);
    popup_layer->add_new<Probe>("popup", &log, QRectF(0, 0, 100, 100));
    // Given a large depth on purpose: z_index orders items within a layer, so popup on layer 10
    // still wins at (50, 50).
    auto* high = root->add_new<Probe>("high", &log, QRectF(0, 0, 300, 300));
    high->set_z_index(500);
    auto* viewport = root->add_new<Control>();
    viewport->set_rect(QRectF(400, 0, 100, 100));
    viewport->set_clip_children(true);
    // Ignore covers the viewport alone; its child still receives the pointer.
    viewport->set_pointer_mode(Control::PointerMode::Ignore);
    viewport->add_new<Probe>("scrolled", &log, QRectF(0, 0, 100, 400));
    h.step();

    h.tap({50, 50});
    h.tap({150, 150});
    h.tap({450, 50});
    // Inside the 400-high child but below the 100-high clip, so this tap adds no entry to the
    // list.
    h.tap({450, 150});
    EXPECT_EQ(without_hover(log), QStringList({ "popup press", "popup release", "high press", "high release", "scrolled press",
                       "scrolled release" }));
}

TEST(SceneInput, KeysTextAndCompositionGoToTheFocusedControl)
{
    QStringList log;
    SceneHarness h;
    auto* root = h.set_root(new Catcher(&log));
    root->set_name("root");
    auto* field = root->add_new<Probe>("field", &log, QRectF(0, 0, 100, 40));
    field->set_focus_mode(Control::FocusMode::Click);
    auto* plain = root->add_new<Probe>("plain", &log, QRectF(0, 100, 100, 40));
    h.step();

    // Nothing has the focus yet, so the key goes straight to the unhandled handler. takeLast()
    // also removes the entry.
    h.key(Qt::Key_A, Qt::NoModifier, "a");
    h.step();
    EXPECT_EQ(log.takeLast(), "root unhandled");

    h.tap({10, 10});
    EXPECT_TRUE(field->has_focus());
    log.clear();
    // With every event accepted, none of the four below may show up as unhandled.
    field->accept_all = true;
    h.key(Qt::Key_Left);
    h.key(Qt::Key_Left, Qt::NoModifier, {}, true);
    h.type_text("س");
    h.compose("ka");
    h.step();
    EXPECT_EQ(log, QStringList({ "field key", "field key-echo", "field text:س", "field compose:ka" }));

    // Keys that type into the field stay with it even when it takes only the text event.
    field->accept_all = false;
    log.clear();
    // The space is printable text, so its key press stays with the field although the field did
    // not accept it. Escape carries only a control character, which is not typed, so it goes on to
    // the root: two field entries but a single unhandled one.
    h.key(Qt::Key_Space, Qt::NoModifier, " ");
    h.key(Qt::Key_Escape, Qt::NoModifier, "\x1b");
    h.step();
    EXPECT_EQ(log, QStringList({ "field key", "field key", "root unhandled" }));

    // A control without focus mode does not take the focus; pressing on nothing drops it.
    h.tap({10, 110});
    EXPECT_TRUE(field->has_focus());
    h.tap({300, 500});
    EXPECT_FALSE(field->has_focus());
    (void)plain;
}

TEST(SceneInput, FreedAndHiddenControlsLetGoOfHoverFocusAndCapture)
{
    QStringList log;
    SceneHarness h;
    auto* root = h.set_root(new Node2D);
    auto* a = root->add_new<Probe>("a", &log, QRectF(0, 0, 100, 100));
    a->set_focus_mode(Control::FocusMode::All);
    auto* under = root->add_new<Probe>("under", &log, QRectF(0, 0, 100, 100));
    under->set_z_index(-1);
    h.step();
    h.press({50, 50});
    h.step();
    EXPECT_TRUE(a->has_focus());
    // Freed while it holds focus, hover and the press, so all three have to be dropped at once.
    a->queue_free();
    h.step();
    EXPECT_EQ(h.tree().focused_control(), nullptr);
    log.clear();
    // The control that took the press is gone, so the release goes to what now lies under the
    // pointer.
    h.release({50, 50});
    h.press({50, 50});
    h.step();
    EXPECT_EQ(without_hover(log), QStringList({ "under release", "under press" }));
    h.release({50, 50});
    under->hide();
    h.press({50, 50});
    h.step();
    // The log was not cleared since the last check. The same two entries therefore mean that under
    // received neither the release nor the new press once it was hidden.
    EXPECT_EQ(without_hover(log), QStringList({ "under release", "under press" })) << "a hidden control lets go";
}

TEST(SceneInput, AControlTakenOutOfTheTreeComesBackUnhoveredAndUnfocused)
{
    QStringList log;
    SceneHarness h;
    auto* root = h.set_root(new Node2D);
    auto* a = root->add_new<Probe>("a", &log, QRectF(0, 0, 100, 100));
    a->set_focus_mode(Control::FocusMode::Click);
    h.step();
    h.move({50, 50});
    h.press({50, 50});
    h.step();
    // Asserted rather than expected: without hover and focus to begin with, the checks below would
    // pass without testing anything.
    ASSERT_TRUE(a->is_hovered());
    ASSERT_TRUE(a->has_focus());
    root->remove_child(a);
    // No step in between: remove_child() itself clears the hover and the press and calls the
    // hover-exit handler.
    EXPECT_FALSE(a->is_hovered());
    EXPECT_FALSE(a->is_pressed_by_pointer());
    EXPECT_EQ(log.mid(log.size() - 1), QStringList({ "a exit" }));
    root->add_child(a);
    EXPECT_FALSE(a->has_focus());
}
