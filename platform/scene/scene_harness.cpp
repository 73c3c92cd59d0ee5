/*
 * Runs a window frame by frame on a manual clock, which it installs for its own lifetime. Input
 * calls only queue events on the tree, so a test sees their effect after a later step().
 */
#include "platform/scene/scene_harness.h"

#include "platform/scene/background_work.h"
#include "platform/scene/input_event.h"

#include <cmath>

SceneHarness::SceneHarness(QSize pixels, double delta)
    : previous_clock_(&SceneClock::current())
    , delta_(delta)
{
    // Installed before the window is built, so whatever reads the current clock during
    // construction gets manual time.
    SceneClock::set_current(&clock_);
    window_ = std::make_unique<SceneWindow>();
    window_->set_auto_frames(false);
    window_->resize(pixels);
}

SceneHarness::~SceneHarness()
{
    // The window goes while the manual clock is still installed; the earlier clock must then come
    // back, because clock_ dies with this object.
    window_.reset();
    SceneClock::set_current(previous_clock_);
}

void SceneHarness::resize(QSize pixels) { window_->resize(pixels); }

void SceneHarness::step(int frames)
{
    for (int i = 0; i < frames; ++i) {
        if (finish_background_)
            BackgroundWork::wait_for_all();
        // Time moves before the frame runs. At 1/60 s the clock gains 16667 microseconds, while
        // the frame receives the unrounded delta.
        clock_.advance_seconds(delta_);
        window_->step_frame(delta_);
    }
}

void SceneHarness::step_seconds(double seconds)
{
    // The small subtraction stops rounding noise from adding a frame: a quotient a hair above 30
    // stays 30, while 0.51 s at 1/60 gives 30.6 and so 31.
    const int frames = int(std::ceil(seconds / delta_ - 1e-9));
    step(std::max(1, frames));
}

void SceneHarness::press(QPointF design, Qt::MouseButton button)
{
    tree().queue_input(InputEvent::pointer_press(design, button));
}

void SceneHarness::move(QPointF design, Qt::MouseButtons buttons)
{
    tree().queue_input(InputEvent::pointer_move(design, buttons));
}

void SceneHarness::release(QPointF design, Qt::MouseButton button)
{
    tree().queue_input(InputEvent::pointer_release(design, button));
}

void SceneHarness::tap(QPointF design)
{
    press(design);
    // The press gets a frame of its own, so the scene sees the button held before the release
    // arrives.
    step();
    release(design);
    step();
}

void SceneHarness::wheel(QPointF design, QPointF angle_delta)
{
    tree().queue_input(InputEvent::wheel(design, angle_delta));
}

void SceneHarness::key(int key, Qt::KeyboardModifiers modifiers, const QString& text, bool auto_repeat)
{
    tree().queue_input(InputEvent::key_press(key, modifiers, text, auto_repeat));
}

void SceneHarness::key_release(int key, Qt::KeyboardModifiers modifiers)
{
    tree().queue_input(InputEvent::key_release(key, modifiers));
}

void SceneHarness::type_text(const QString& text) { tree().queue_input(InputEvent::text_input(text)); }

void SceneHarness::compose(const QString& preedit, const QString& commit)
{
    tree().queue_input(InputEvent::composition(preedit, commit));
}

void SceneHarness::notify(int what) { tree().queue_notification(what); }

QColor SceneHarness::pixel(QPointF design) const
{
    const QImage image = picture();
    const QPoint p = (design * window_->design_scale()).toPoint();
    // A point outside the picture gives an invalid QColor.
    if (!image.rect().contains(p))
        return {};
    return image.pixelColor(p);
}
