#pragma once

#include <QtGlobal>

// Keeps frames on an absolute schedule: each is due one period after the last
// one was due, not after it ran, so a late wake-up is made up by the next wait
// instead of stretching every interval after it. A frame more than a period
// late gives up the missed slots rather than running them back to back.
class FramePacer {
public:
    static constexpr qint64 NSEC_PER_USEC = 1000;

    explicit FramePacer(int frames_per_second = 60);

    qint64 period_nsec() const { return period_nsec_; }
    bool started() const { return started_; }
    // When the next frame is due, in the clock's microseconds (0 before the first).
    qint64 next_due_usec() const { return next_due_nsec_ / NSEC_PER_USEC; }
    // Microseconds until the next frame is due, rounded down and never negative,
    // so a timer armed with it never wakes after the frame was due.
    qint64 wait_usec(qint64 now_usec) const;
    // True when a wake-up at now is more than slack before the frame is due:
    // a display faster than the cap, whose next refresh should be waited for.
    bool early(qint64 now_usec, qint64 slack_usec) const;
    // A frame starts at now; returns the seconds the scene advances by, which is
    // the time between the slots the frames were due in.
    double begin_frame(qint64 now_usec);
    // Forgets the schedule: the next frame runs whenever it comes.
    void restart() { started_ = false; }

private:
    qint64 period_nsec_;
    qint64 last_due_nsec_ = 0;
    qint64 next_due_nsec_ = 0;
    bool started_ = false;
};
