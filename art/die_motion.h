#pragma once

#include <QPointF>
#include <QQuaternion>
#include <QVector3D>

#include <array>
#include <vector>

// The die's pose and roll, without any drawing: a rounded cube turned by a
// unit quaternion (die space into view space; q * r applies r first) and seen
// from a camera on +z. A full roll tumbles, lands and bounces onto its face;
// a gentle roll snaps onto it; an open-ended tumble spins until the face is
// known and then hands off to the landing without a jump.
//
// Nothing here signals by itself: every operation returns what happened, and
// the die node passes that on once the operation is complete, so a caller
// released by a new roll never runs in the middle of setting that roll up.
class DieMotion {
public:
    static constexpr double HALF = 24.0;
    static constexpr double CAMERA_DISTANCE = 520.0;
    static constexpr double FULL_DURATION = 0.46;
    static constexpr double GENTLE_DURATION = 0.08;
    static constexpr double PENDING_HANDOFF = 0.6;
    static constexpr double TUMBLE_END = 0.66;
    static constexpr double SETTLE_END = 0.87;
    static constexpr double TUMBLE_TURNS_X = 1.55;
    static constexpr double TUMBLE_TURNS_Y = 0.83;
    static constexpr double TUMBLE_TURNS_Z = -0.55;
    static constexpr std::array<double, 3> IMPACTS = {0.66, 0.87, 0.97};
    static constexpr std::array<double, 3> IMPACT_STRENGTHS = {1.0, 0.52, 0.23};
    static constexpr double GENTLE_IMPACT = 0.38;
    static constexpr double FULL_START = 1.0 / 240.0;

    static const std::array<QVector3D, 6> NORMALS;
    static const std::array<QVector3D, 6> U_AXES;
    static const std::array<QVector3D, 6> V_AXES;

    struct Events {
        std::vector<double> contacts;
        bool pending_wait = false;
        bool roll_finished = false;
        bool redraw = false;
    };

    struct RollStart {
        bool accepted = false;
        int ticket = 0;
        Events events;
    };

    DieMotion();

    Events show_value(int face);
    Events cancel_roll(int face = 0);
    Events begin_pending_roll(bool reduced = false);
    // The motion part of play_roll: sets the roll up and gives the ticket that
    // the waiting caller compares with generation() when roll_finished arrives.
    RollStart begin_roll(int face, bool reduced = false);
    Events reduce_current_motion();
    // One frame of the per-frame update; nothing while it is off.
    Events advance(double delta);

    // Sets the pose for a point of the curve (clamped to 0..1).
    void pose_at(double progress);
    QPointF project(const QVector3D& point) const;

    static QQuaternion target_orientation(int face);
    static QQuaternion tumble_rotation(double turns);
    // A point of face index 0..5 (value - 1) at face coordinates and depth along its normal.
    static QVector3D face_point(int face_index, double x, double y, double depth = HALF);

    bool won(int ticket) const { return ticket == m_generation; }

    int value() const { return m_value; }
    int result() const { return m_result; }
    bool running() const { return m_running; }
    bool awaiting_result() const { return m_awaiting_result; }
    bool pending_wait_emitted() const { return m_pending_wait_emitted; }
    bool gentle() const { return m_gentle; }
    bool processing() const { return m_processing; }
    int generation() const { return m_generation; }
    double elapsed() const { return m_elapsed; }
    double duration() const { return m_duration; }
    double landing_rate() const { return m_landing_rate; }
    double progress() const { return m_progress; }
    int impact_index() const { return m_impact_index; }
    const QQuaternion& orientation() const { return m_orientation; }
    const QQuaternion& origin_orientation() const { return m_origin_orientation; }
    const QQuaternion& final_orientation() const { return m_final_orientation; }
    double lift() const { return m_lift; }
    QPointF drift() const { return m_drift; }
    double squeeze() const { return m_squeeze; }
    // At rest on a face with no offset: the one pose a settled mesh may be shared for.
    bool settled() const;

private:
    static double tumble_curve(double progress);
    static bool is_face(int face) { return face >= 1 && face <= 6; }
    void rest();
    void land(Events& events);
    Events advance_open_tumble();

    int m_value = 1;
    int m_result = 1;
    bool m_running = false;
    bool m_awaiting_result = false;
    bool m_pending_wait_emitted = false;
    bool m_gentle = false;
    bool m_processing = false;
    int m_generation = 0;
    double m_elapsed = 0.0;
    double m_duration = FULL_DURATION;
    double m_landing_rate = 1.0;
    double m_progress = 1.0;
    int m_impact_index = 0;
    QQuaternion m_orientation;
    QQuaternion m_origin_orientation;
    QQuaternion m_final_orientation;
    double m_lift = 0.0;
    QPointF m_drift;
    double m_squeeze = 1.0;
};
