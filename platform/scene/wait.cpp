/*
 * Turns scene callbacks, timers and tween signals into points where a coroutine resumes. The scene
 * tree is looked up when the coroutine suspends, not when the awaitable is made.
 */
#include "platform/scene/wait.h"

#include "platform/scene/scene_tree.h"
#include "platform/scene/tween.h"

#include <QTimer>
#include <cmath>

// Without a scene (a bare test or a tool) waits fall back to the event loop.
Wait::Awaiter Wait::next_frame()
{
    return Awaiter([](std::function<void()> resume) {
        if (SceneTree* tree = SceneTree::current())
            tree->on_next_frame(nullptr, std::move(resume));
        else
            QTimer::singleShot(0, std::move(resume));
    });
}

Wait::Awaiter Wait::frame_drawn()
{
    return Awaiter([](std::function<void()> resume) {
        if (SceneTree* tree = SceneTree::current())
            tree->on_frame_drawn(nullptr, std::move(resume));
        else
            QTimer::singleShot(0, std::move(resume));
    });
}

Wait::Awaiter Wait::seconds(double scene_seconds)
{
    return Awaiter([scene_seconds](std::function<void()> resume) {
        if (SceneTree* tree = SceneTree::current())
            tree->create_timer(scene_seconds, nullptr, std::move(resume));
        else
            QTimer::singleShot(int(std::lround(scene_seconds * 1000.0)), std::move(resume));
    });
}

Wait::TweenAwaiter Wait::tween(std::shared_ptr<Tween> tween) { return TweenAwaiter(std::move(tween)); }

// A tween that is already over will not signal again, so suspending on it would hang the
// coroutine.
bool Wait::TweenAwaiter::await_ready() const noexcept { return !tween_ || !tween_->is_valid(); }

void Wait::TweenAwaiter::await_suspend(std::coroutine_handle<> handle)
{
    // Both connections share this flag, because resuming a handle twice is undefined. It is set
    // before resume(), which may run code that ends in the other signal.
    auto fired = std::make_shared<bool>(false);
    auto resume = [handle, fired]() {
        if (*fired)
            return;
        *fired = true;
        handle.resume();
    };
    QObject::connect(tween_.get(), &Tween::finished, tween_.get(), resume, Qt::SingleShotConnection);
    QObject::connect(tween_.get(), &Tween::killed, tween_.get(), resume, Qt::SingleShotConnection);
}

// finished_ is set before the signal, so a killed or null tween reads false here.
bool Wait::TweenAwaiter::await_resume() const noexcept { return tween_ && tween_->is_finished(); }
