/*
 * Draws a seat's countdown as a faint full track, a bright arc over it and a dot at the arc's
 * moving end. The ring doesn't count time itself: configure() stores the time left, and the arc
 * changes length only when it is called again. Per-frame processing serves just the glow of the
 * last seconds, whose phase comes from the scene clock.
 */
#include "art/seat_turn_ring.h"

#include "art/art_color.h"
#include "platform/draw/painter.h"
#include "platform/scene/scene_clock.h"

#include <algorithm>
#include <cmath>

const QColor SeatTurnRing::URGENT_INK(0xec, 0x92, 0x61);
const QColor SeatTurnRing::PAUSED_GREY(0xb2, 0xbe, 0xc7);
const QColor SeatTurnRing::TIP(0xff, 0xf5, 0xd6);
const QColor SeatTurnRing::DEFAULT_ACCENT(0xdf, 0xbc, 0x78);

SeatTurnRing::SeatTurnRing() { set_pointer_mode(PointerMode::Ignore); }

void SeatTurnRing::configure(double seconds, double duration_seconds, bool active, bool frozen, bool less_motion,
    const QColor& ink)
{
    // Times that aren't finite fall back to 0 left and 1 in total. The total is at least 1, so the
    // division is defined, and the clamp keeps progress at 1 when more time is left than the
    // total.
    remaining_ = std::isfinite(seconds) ? std::max(0.0, seconds) : 0.0;
    total_ = std::isfinite(duration_seconds) ? std::max(1.0, duration_seconds) : 1.0;
    progress_ = std::clamp(remaining_ / total_, 0.0, 1.0);
    paused_ = frozen;
    reduced_ = less_motion;
    accent_ = ink;
    set_visible(active);
    // Frames are asked for only while something pulses; a paused, calm or reduced-motion ring is
    // redrawn on changes alone.
    set_process(active && remaining_ <= URGENT_SECONDS && !paused_ && !reduced_);
    queue_redraw();
}

QColor SeatTurnRing::arc_ink() const
{
    const QColor ink = urgent() ? URGENT_INK : accent_;
    return paused_ ? ArtColor::mix(ink, PAUSED_GREY, 0.5) : ink;
}

double SeatTurnRing::pulse() const
{
    if (!urgent() || reduced_)
        return 0.5;
    // One swing lasts about 1571 ms, which is 2 pi / 0.004.
    return 0.5 + 0.5 * std::sin(0.004 * double(SceneClock::current().msec()));
}

// With 5 of 20 seconds left progress is 0.25 and the angle is 0, a quarter turn clockwise from the
// top.
double SeatTurnRing::end_angle() const { return -M_PI / 2.0 + 2.0 * M_PI * progress_; }

void SeatTurnRing::process(double) { queue_redraw(); }

void SeatTurnRing::draw(Painter& painter)
{
    const QPointF centre(size().width() / 2.0, size().height() / 2.0);
    const double radius = std::min(size().width(), size().height()) / 2.0 - 3.0;
    // A control 6 units or less on its shorter side has no room for a ring.
    if (radius <= 0.0)
        return;
    painter.draw_arc(centre, radius, -M_PI / 2.0, 3.0 * M_PI / 2.0, 96, ArtColor::at_alpha(accent_, 0.18), 3.2, true);
    if (progress_ <= 0.0)
        return;
    const QColor ink = arc_ink();
    const double end = end_angle();
    // The point count follows the arc's length, 24 for a quarter, and never drops below the two
    // that a line needs.
    const int points = std::max(2, int(std::ceil(96.0 * progress_)));
    painter.draw_arc(centre, radius, -M_PI / 2.0, end, points, ink, 3.6, true);
    const QPointF tip = centre + QPointF(std::cos(end), std::sin(end)) * radius;
    painter.draw_circle(tip, 2.8, TIP, true);
    if (!urgent())
        return;
    const double p = pulse();
    painter.draw_circle(tip, 5.0 + 2.5 * p, ArtColor::at_alpha(ink, 0.1 + 0.08 * p), true);
    if (reduced_)
        return;
    for (double a : {end - 0.8, end + 0.8, end + M_PI}) {
        const QPointF direction(std::cos(a), std::sin(a));
        painter.draw_line(tip + direction * 4.0, tip + direction * (7.0 + 2.0 * p), ArtColor::at_alpha(ink, 0.7), 1.1, true);
    }
}
