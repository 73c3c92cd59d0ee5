/*
 * Counts a one-shot timer down by frame deltas and, once due, runs its callback and then emits
 * timeout, unless it was stopped or its context has died.
 */
#include "platform/scene/scene_timer.h"

SceneTimer::SceneTimer(double seconds, quint64 created_frame, QObject* context, std::function<void()> on_timeout)
    : time_left_(seconds)
    , created_frame_(created_frame)
    , context_(context)
    , has_context_(context != nullptr)
    , on_timeout_(std::move(on_timeout))
{
}

bool SceneTimer::advance(double delta, quint64 frame)
{
    if (!active_)
        return true;
    if (has_context_ && !context_) {
        active_ = false;
        return true;
    }
    // The delta of the frame that made the timer is not charged.
    if (frame == created_frame_)
        return false;
    // Sums of frame deltas drift by rounding; a hair's breadth counts as due.
    time_left_ -= delta;
    if (time_left_ > 1e-9)
        return false;
    time_left_ = 0.0;
    active_ = false;
    if (on_timeout_)
        on_timeout_();
    emit timeout();
    return true;
}
