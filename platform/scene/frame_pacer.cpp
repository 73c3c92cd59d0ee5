/*
 * Works out frame due times in nanoseconds from the caller's microsecond clock; begin_frame()
 * moves the schedule on, and the other methods only read it.
 */
#include "platform/scene/frame_pacer.h"

#include <algorithm>

// Adding half the rate rounds to the nearest nanosecond: 60 gives 16,666,667.
FramePacer::FramePacer(int frames_per_second)
    : period_nsec_((1'000'000'000LL + frames_per_second / 2) / std::max(1, frames_per_second))
{
}

qint64 FramePacer::wait_usec(qint64 now_usec) const
{
    if (!started_)
        return 0;
    return std::max<qint64>(0, (next_due_nsec_ - now_usec * NSEC_PER_USEC) / NSEC_PER_USEC);
}

bool FramePacer::early(qint64 now_usec, qint64 slack_usec) const
{
    return started_ && (now_usec + slack_usec) * NSEC_PER_USEC < next_due_nsec_;
}

double FramePacer::begin_frame(qint64 now_usec)
{
    const qint64 now = now_usec * NSEC_PER_USEC;
    if (!started_) {
        started_ = true;
        // Backdating the previous slot makes the first delta exactly one period.
        last_due_nsec_ = now - period_nsec_;
        next_due_nsec_ = now;
    }
    qint64 due = next_due_nsec_;
    if (now - due >= period_nsec_)
        due = now;
    const double delta = double(due - last_due_nsec_) / 1e9;
    last_due_nsec_ = due;
    next_due_nsec_ = due + period_nsec_;
    return delta;
}
