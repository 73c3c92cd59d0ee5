/*
 * Runs a roll as a curve over progress 0 to 1 and derives orientation, lift, drift and squeeze
 * from it. begin_roll() and begin_pending_roll() both close the old roll through cancel_roll()
 * before they start the clock; advance() moves the clock, pose_at() turns it into a pose and
 * land() adopts the result. A full open tumble has no result yet and keeps spinning past the
 * hand-off until begin_roll() supplies one.
 */
#include "art/die_motion.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double PI = 3.14159265358979323846;
constexpr double DEGREES_PER_TURN = 360.0;

QQuaternion about(const QVector3D& axis, double degrees) { return QQuaternion::fromAxisAndAngle(axis, float(degrees)); }

const QVector3D X_AXIS(1, 0, 0);
const QVector3D Y_AXIS(0, 1, 0);
const QVector3D Z_AXIS(0, 0, 1);
}

// Indexed by face value minus one. Values 1 and 6, 2 and 5, 3 and 4 point in opposite directions,
// and for each face U_AXES cross V_AXES gives the normal.
const std::array<QVector3D, 6> DieMotion::NORMALS = {
    QVector3D(0, 0, 1), QVector3D(0, 1, 0), QVector3D(1, 0, 0),
    QVector3D(-1, 0, 0), QVector3D(0, -1, 0), QVector3D(0, 0, -1)};
const std::array<QVector3D, 6> DieMotion::U_AXES = {
    QVector3D(1, 0, 0), QVector3D(1, 0, 0), QVector3D(0, 0, -1),
    QVector3D(0, 0, 1), QVector3D(1, 0, 0), QVector3D(-1, 0, 0)};
const std::array<QVector3D, 6> DieMotion::V_AXES = {
    QVector3D(0, 1, 0), QVector3D(0, 0, -1), QVector3D(0, 1, 0),
    QVector3D(0, 1, 0), QVector3D(0, 0, 1), QVector3D(0, 1, 0)};

// The other two orientations copy m_orientation, so it must stay declared before them.
DieMotion::DieMotion()
    : m_orientation(target_orientation(1))
    , m_origin_orientation(m_orientation)
    , m_final_orientation(m_orientation)
{
}

// Gives the turn that brings the face's normal to +z, towards the camera: value 2 has normal +y,
// and 90 degrees about x carries +y to +z. Values outside 1 to 6 are clamped.
QQuaternion DieMotion::target_orientation(int face)
{
    switch (std::clamp(face, 1, 6)) {
    case 2:
        return about(X_AXIS, 90);
    case 3:
        return about(Y_AXIS, -90);
    case 4:
        return about(Y_AXIS, 90);
    case 5:
        return about(X_AXIS, -90);
    case 6:
        return about(X_AXIS, 180);
    default:
        return {};
    }
}

// Turned about z first and about y last.
QQuaternion DieMotion::tumble_rotation(double turns)
{
    const double degrees = turns * DEGREES_PER_TURN;
    return (about(Y_AXIS, TUMBLE_TURNS_Y * degrees) * about(X_AXIS, TUMBLE_TURNS_X * degrees)
            * about(Z_AXIS, TUMBLE_TURNS_Z * degrees))
        .normalized();
}

QVector3D DieMotion::face_point(int face_index, double x, double y, double depth)
{
    const int face = std::clamp(face_index, 0, 5);
    return NORMALS[face] * float(depth) + U_AXES[face] * float(x) + V_AXES[face] * float(y);
}

// Reaches 1 at TUMBLE_END, fast at first and then slowing. It grows past 1 beyond that point,
// which lets the open tumble go on turning. The max keeps pow() away from a negative base.
double DieMotion::tumble_curve(double progress) { return std::pow(std::max(0.0, progress) / TUMBLE_END, 0.88); }

bool DieMotion::settled() const
{
    return !m_running && m_progress >= 1.0 && m_lift == 0.0 && m_drift == QPointF() && m_squeeze == 1.0;
}

void DieMotion::rest()
{
    m_orientation = m_final_orientation;
    m_lift = 0.0;
    m_drift = {};
    m_squeeze = 1.0;
}

void DieMotion::pose_at(double progress)
{
    m_progress = std::clamp(progress, 0.0, 1.0);
    if (m_gentle) {
        rest();
        return;
    }
    const double p = m_progress;
    if (p < TUMBLE_END) {
        // The lift peaks at 29 halfway through the tumble and is back near 0 at TUMBLE_END, the
        // first impact.
        m_orientation = (tumble_rotation(tumble_curve(p)) * m_origin_orientation).normalized();
        m_lift = 29.0 * std::sin(PI * p / TUMBLE_END);
    } else if (p < SETTLE_END) {
        const double u = (p - TUMBLE_END) / (SETTLE_END - TUMBLE_END);
        // The slerp starts where the tumble stops, as tumble_curve(TUMBLE_END) is 1, so the two
        // phases join without a jump. The cubic easing has covered 0.875 of the way at u = 0.5.
        const QQuaternion tumble_end = (tumble_rotation(1.0) * m_origin_orientation).normalized();
        const double eased = 1.0 - std::pow(1.0 - u, 3.0);
        m_orientation = QQuaternion::slerp(tumble_end, m_final_orientation, float(eased)).normalized();
        m_lift = 8.2 * std::sin(PI * u);
    } else {
        m_orientation = m_final_orientation;
        m_lift = 2.6 * std::sin(PI * std::clamp((p - SETTLE_END) / 0.1, 0.0, 1.0));
    }
    m_drift = QPointF(8.0 * std::sin(PI * p) + 2.2 * std::sin(4.0 * PI * p), -m_lift);
    // Two short dips just after the first two impacts: the squeeze falls to about 0.9 at 0.665 and
    // about 0.945 at 0.875.
    const double first = (p - 0.665) / 0.02, second = (p - 0.875) / 0.015;
    m_squeeze = 1.0 - 0.1 * (std::exp(-first * first) + 0.55 * std::exp(-second * second));
    // Clears the rounding residue of the sines and exponentials, so that the exact comparisons in
    // settled() hold.
    if (p >= 1.0)
        rest();
}

// Points nearer the camera grow: a turned z of 24 gives 520 / 496, about 1.048. View y points up
// and screen y down, hence the minus sign.
QPointF DieMotion::project(const QVector3D& point) const
{
    const QVector3D turned = m_orientation.rotatedVector(point);
    const double perspective = CAMERA_DISTANCE / (CAMERA_DISTANCE - turned.z());
    const double zoom = 1.0 + 0.002 * m_lift;
    return QPointF(turned.x(), -turned.y() * m_squeeze) * (perspective * zoom) + m_drift;
}

DieMotion::Events DieMotion::show_value(int face)
{
    if (!is_face(face))
        return {};
    return cancel_roll(face);
}

DieMotion::Events DieMotion::cancel_roll(int face)
{
    Events events;
    events.roll_finished = m_running;
    m_landing_rate = 1.0;
    // Makes every ticket handed out earlier fail won().
    ++m_generation;
    m_running = false;
    m_awaiting_result = false;
    m_pending_wait_emitted = false;
    if (is_face(face))
        m_value = face;
    m_result = m_value;
    m_final_orientation = target_orientation(m_value);
    m_progress = 1.0;
    rest();
    m_processing = false;
    events.redraw = true;
    return events;
}

DieMotion::Events DieMotion::begin_pending_roll(bool reduced)
{
    Events events = cancel_roll();
    m_awaiting_result = true;
    m_gentle = reduced;
    m_origin_orientation = m_orientation;
    m_elapsed = 0.0;
    m_progress = 0.0;
    m_duration = reduced ? GENTLE_DURATION : FULL_DURATION;
    m_running = true;
    if (!reduced) {
        // Already turning in the first drawn frame.
        m_elapsed = FULL_START;
        // Uses m_origin_orientation, which must therefore be set before this call.
        pose_at(m_elapsed / FULL_DURATION);
    }
    // A reduced pending roll has nothing to animate, so advance() does nothing until the result
    // arrives.
    m_processing = !reduced;
    return events;
}

DieMotion::RollStart DieMotion::begin_roll(int face, bool reduced)
{
    RollStart start;
    if (!is_face(face))
        return start;
    const bool continuing = m_awaiting_result && !m_gentle && !reduced;
    // The pose and hand-off must be read before cancel_roll(), which snaps the die to rest and
    // clears m_awaiting_result.
    const QQuaternion present = m_orientation;
    const double handoff = continuing ? std::min(m_elapsed / FULL_DURATION, PENDING_HANDOFF) : 0.0;
    start.events = cancel_roll();
    start.accepted = true;
    start.ticket = m_generation;
    m_result = face;
    m_gentle = reduced;
    // The curve passes through the present pose at the hand-off, so the die never jumps.
    m_origin_orientation = continuing
        ? (tumble_rotation(tumble_curve(handoff)).inverted() * present).normalized()
        : target_orientation(m_value);
    m_final_orientation = target_orientation(face);
    m_elapsed = handoff * FULL_DURATION;
    m_duration = reduced ? GENTLE_DURATION : FULL_DURATION;
    // The stretch after the hand-off lasts 0.46 * 0.4 = 0.184 s at normal speed; squeezing it into
    // 0.08 s gives a rate of 2.3.
    m_landing_rate = continuing ? FULL_DURATION * (1.0 - PENDING_HANDOFF) / GENTLE_DURATION : 1.0;
    m_impact_index = 0;
    m_running = true;
    pose_at(handoff);
    m_processing = true;
    start.events.redraw = true;
    return start;
}

DieMotion::Events DieMotion::reduce_current_motion()
{
    if (!m_running || m_gentle)
        return {};
    Events events;
    m_landing_rate = 1.0;
    m_gentle = true;
    if (m_awaiting_result) {
        pose_at(0.0);
        m_processing = false;
    } else {
        // Leaves GENTLE_DURATION still to run: at 0.2 s elapsed the duration becomes 0.28 s.
        m_duration = m_elapsed + GENTLE_DURATION;
        pose_at(m_elapsed / m_duration);
    }
    events.redraw = true;
    return events;
}

DieMotion::Events DieMotion::advance(double delta)
{
    if (!m_processing || !m_running)
        return {};
    double remaining = std::isfinite(delta) ? std::max(delta, 0.0) : 0.0;
    if (m_landing_rate > 1.0 && !m_awaiting_result) {
        // Splits a frame that crosses the hand-off at 0.276 s. From 0.27 s, a delta of 0.016
        // spends 0.006 at normal speed and 0.010 at rate 2.3, ending at 0.299 s.
        const double at_normal_speed = std::min(remaining, std::max(0.0, PENDING_HANDOFF * m_duration - m_elapsed));
        m_elapsed += at_normal_speed;
        remaining -= at_normal_speed;
    }
    m_elapsed += remaining * m_landing_rate;
    if (m_awaiting_result)
        return advance_open_tumble();

    Events events;
    const double p = std::clamp(m_elapsed / m_duration, 0.0, 1.0);
    pose_at(p);
    if (!m_gentle) {
        // A long frame can pass several impacts, and each is still reported in order.
        while (m_impact_index < int(IMPACTS.size()) && p >= IMPACTS[m_impact_index])
            events.contacts.push_back(IMPACT_STRENGTHS[m_impact_index++]);
    }
    // A full roll lands at its last impact, 0.97, where the final bounce has come down, without
    // waiting for 1.
    if (p >= 1.0 || (!m_gentle && m_impact_index >= int(IMPACTS.size())))
        land(events);
    events.redraw = true;
    return events;
}

DieMotion::Events DieMotion::advance_open_tumble()
{
    Events events;
    if (m_gentle)
        return events;
    // Lift, drift and squeeze stay where the curve leaves them at the hand-off; only the spin goes on.
    const double tumble_progress = m_elapsed / FULL_DURATION;
    pose_at(std::min(tumble_progress, PENDING_HANDOFF));
    // Must follow pose_at(), which sets the orientation for the capped progress; this replaces it
    // with the uncapped spin.
    m_orientation = (tumble_rotation(tumble_curve(tumble_progress)) * m_origin_orientation).normalized();
    if (tumble_progress >= PENDING_HANDOFF && !m_pending_wait_emitted) {
        m_pending_wait_emitted = true;
        events.pending_wait = true;
    }
    events.redraw = true;
    return events;
}

void DieMotion::land(Events& events)
{
    m_progress = 1.0;
    m_value = m_result;
    rest();
    m_running = false;
    m_processing = false;
    if (m_gentle)
        events.contacts.push_back(GENTLE_IMPACT);
    events.roll_finished = true;
}
