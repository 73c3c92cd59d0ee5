#pragma once

#include <QDateTime>
#include <QElapsedTimer>

// The one source of time: a monotonic clock in milliseconds and microseconds
// and the wall clock. Tests install a ManualClock and step it.
class SceneClock {
public:
    SceneClock();
    virtual ~SceneClock() = default;

    static SceneClock& current();
    // Null restores the system clock; the caller keeps ownership.
    static void set_current(SceneClock* clock);

    virtual qint64 msec() const;
    virtual qint64 usec() const;
    virtual QDateTime wall() const;
    // CPU time this thread has used, where the system keeps it; else usec().
    virtual qint64 cpu_usec() const;
    qint64 wall_msec() const { return wall().toMSecsSinceEpoch(); }
    // Seconds the current frame advanced the scene by.
    double frame_delta() const { return frame_delta_; }
    void set_frame_delta(double delta) { frame_delta_ = delta; }

private:
    QElapsedTimer timer_;
    double frame_delta_ = 0.0;
};
