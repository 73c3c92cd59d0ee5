#pragma once

#include "platform/scene/controls/control.h"

#include <QColor>

// The countdown ring over the avatar of the seat to play: an arc from 12
// o'clock that shrinks back toward it, urgent in the last seconds.
class SeatTurnRing : public Control {
    Q_OBJECT

public:
    static constexpr double URGENT_SECONDS = 5.0;
    static const QColor URGENT_INK;
    static const QColor PAUSED_GREY;
    static const QColor TIP;
    static const QColor DEFAULT_ACCENT;

    SeatTurnRing();

    void configure(double seconds, double duration_seconds, bool active, bool frozen, bool less_motion, const QColor& ink);

    double remaining() const { return remaining_; }
    double total() const { return total_; }
    double progress() const { return progress_; }
    bool paused() const { return paused_; }
    bool reduced() const { return reduced_; }
    QColor accent() const { return accent_; }
    bool urgent() const { return remaining_ <= URGENT_SECONDS && !paused_; }
    // The ink of the arc as drawn now: urgent, accent, and greyed while paused.
    QColor arc_ink() const;
    // 0.5 at rest; swings 0..1 while urgent with full motion.
    double pulse() const;
    double end_angle() const;

    void process(double delta) override;
    void draw(Painter& painter) override;

protected:
    void resize_event() override { queue_redraw(); }

private:
    double remaining_ = 0.0;
    double total_ = 15.0;
    double progress_ = 0.0;
    bool paused_ = false;
    bool reduced_ = false;
    QColor accent_ = DEFAULT_ACCENT;
};
