#pragma once

#include "platform/scene/manual_clock.h"
#include "platform/scene/scene_window.h"

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QSize>
#include <memory>

// Drives a window without a screen: frames step by a fixed delta on a manual
// clock, input is injected in design units and delivered on the next step.
class SceneHarness {
public:
    explicit SceneHarness(QSize pixels = QSize(540, 960), double delta = 1.0 / 60.0);
    ~SceneHarness();
    SceneHarness(const SceneHarness&) = delete;
    SceneHarness& operator=(const SceneHarness&) = delete;

    SceneWindow& window() { return *window_; }
    SceneTree& tree() { return window_->tree(); }
    Node* root() const { return window_->root(); }
    // Takes ownership; returns the root for chaining.
    template<class T>
    T* set_root(T* root)
    {
        window_->set_root(root);
        return root;
    }
    ManualClock& clock() { return clock_; }
    double delta() const { return delta_; }
    void set_delta(double delta) { delta_ = delta; }
    void resize(QSize pixels);

    // Before each frame, waits for the background work started so far, so its
    // results are taken up on that frame and every run repeats; switched off,
    // work finishes whenever its threads get to it.
    void set_finish_background_work(bool on) { finish_background_ = on; }
    void step(int frames = 1);
    // Steps whole frames until at least the given scene seconds have passed.
    void step_seconds(double seconds);

    void press(QPointF design, Qt::MouseButton button = Qt::LeftButton);
    void move(QPointF design, Qt::MouseButtons buttons = Qt::NoButton);
    void drag_to(QPointF design) { move(design, Qt::LeftButton); }
    void release(QPointF design, Qt::MouseButton button = Qt::LeftButton);
    // Press, one frame, release, one frame.
    void tap(QPointF design);
    void wheel(QPointF design, QPointF angle_delta);
    void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {},
        bool auto_repeat = false);
    void key_release(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void type_text(const QString& text);
    void compose(const QString& preedit, const QString& commit = {});
    void notify(int what);

    QImage picture() const { return window_->grab(); }
    // The colour at a design point of the rendered picture.
    QColor pixel(QPointF design) const;
    bool save_picture(const QString& path) const { return picture().save(path); }

private:
    ManualClock clock_;
    SceneClock* previous_clock_ = nullptr;
    std::unique_ptr<SceneWindow> window_;
    double delta_;
    bool finish_background_ = true;
};
