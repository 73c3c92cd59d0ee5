#pragma once

#include "platform/scene/scene_clock.h"

// A clock that moves only when told, so every run of a test repeats.
class ManualClock : public SceneClock {
public:
    explicit ManualClock(qint64 start_usec = 1'000'000,
        QDateTime wall = QDateTime(QDate(2025, 1, 1), QTime(12, 0), Qt::UTC));

    void advance_seconds(double seconds);
    void advance_usec(qint64 usec);
    void set_wall(const QDateTime& wall) { wall_ = wall; }
    // CPU time moves only by hand too, so a test can say what a phase cost.
    void advance_cpu_usec(qint64 usec) { cpu_usec_ += usec; }

    qint64 msec() const override { return usec_ / 1000; }
    qint64 usec() const override { return usec_; }
    QDateTime wall() const override { return wall_.addMSecs((usec_ - start_usec_) / 1000); }
    qint64 cpu_usec() const override { return cpu_usec_; }

private:
    qint64 usec_;
    qint64 start_usec_;
    QDateTime wall_;
    qint64 cpu_usec_ = 0;
};
