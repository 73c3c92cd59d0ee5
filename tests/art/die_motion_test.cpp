/*
 * Steps DieMotion through chosen frame times and checks the pose it holds and the events it
 * returns. A roll starts either with its face known, through begin_roll, or as a pending tumble
 * that a later begin_roll gives a face to. The normal curve lasts 0.46 s, with the hand-off at
 * 0.276 s and contacts at 0.3036, 0.4002 and 0.4462 s; the last contact is also the landing.
 * Reduced motion replaces this with a snap to the face and one soft contact.
 */
#include "art/die_motion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace {
// An event is stamped with the end of the frame that crosses it, so it can read up to one step
// late. The checks allow two steps.
constexpr double STEP = 0.0001;

double angle_between(const QQuaternion& a, const QQuaternion& b)
{
    // A quaternion and its negative are the same rotation, hence the absolute value. Rounding can
    // lift the product just above 1, where acos would give NaN, hence the limit in the next line.
    const double dot = std::abs(QQuaternion::dotProduct(a.normalized(), b.normalized()));
    return 2.0 * std::acos(std::min(1.0, dot));
}

struct Timeline {
    std::vector<std::pair<double, double>> contacts;  // time, strength
    std::optional<double> pending_wait;
    std::optional<double> finished;
    int finishes = 0;
};

// Steps in small frames until the motion lands or the time runs out.
Timeline run(DieMotion& die, double seconds, double step = STEP)
{
    Timeline line;
    // The small slack keeps the last frame when the summed steps come out a hair above the limit.
    for (double t = step; t <= seconds + 1e-12; t += step) {
        const DieMotion::Events events = die.advance(step);
        for (double strength : events.contacts)
            line.contacts.emplace_back(t, strength);
        // Keeps the first time only; a repeated event would not show here.
        if (events.pending_wait && !line.pending_wait)
            line.pending_wait = t;
        if (events.roll_finished) {
            ++line.finishes;
            line.finished = t;
            // Stops in the landing frame, so the checks that follow see the die as it has just
            // landed.
            break;
        }
    }
    return line;
}
}

TEST(DieMotion, RestPosesTurnEachFaceTowardTheViewer)
{
    for (int face = 1; face <= 6; ++face) {
        const QVector3D normal = DieMotion::target_orientation(face).rotatedVector(DieMotion::NORMALS[face - 1]);
        EXPECT_NEAR(normal.z(), 1.0, 1e-6) << face;
        // Faces 1 to 5 read upright at rest; the half turn that brings up face 6 leaves it upside down.
        const QVector3D up = DieMotion::target_orientation(face).rotatedVector(DieMotion::V_AXES[face - 1]);
        EXPECT_NEAR(up.y(), face == 6 ? -1.0 : 1.0, 1e-6) << face;
        // For face 2 the indices are 1 and 4, which are faces 2 and 5.
        EXPECT_EQ(DieMotion::NORMALS[face - 1], -DieMotion::NORMALS[6 - face]) << "opposite faces add up to 7";
    }
    // Here a face out of range is clamped to 1 or 6, whereas begin_roll and show_value refuse it.
    EXPECT_EQ(DieMotion::target_orientation(0), DieMotion::target_orientation(1));
    EXPECT_EQ(DieMotion::target_orientation(9), DieMotion::target_orientation(6));
}

TEST(DieMotion, FullRollMeetsItsThreeContactsAndLands)
{
    DieMotion die;
    const DieMotion::RollStart start = die.begin_roll(5);
    ASSERT_TRUE(start.accepted);
    // The start carries the events of whatever it replaced, so a fresh die has no finish to
    // report.
    EXPECT_FALSE(start.events.roll_finished) << "nothing was running";
    EXPECT_TRUE(die.processing());
    const Timeline line = run(die, 1.0);
    ASSERT_EQ(line.contacts.size(), 3u);
    // These are 0.66, 0.87 and 0.97 of the 0.46 s curve.
    const double times[] = {0.3036, 0.4002, 0.4462}, strengths[] = {1.0, 0.52, 0.23};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(line.contacts[i].first, times[i], 2 * STEP) << i;
        EXPECT_DOUBLE_EQ(line.contacts[i].second, strengths[i]);
    }
    ASSERT_TRUE(line.finished);
    EXPECT_NEAR(*line.finished, 0.4462, 2 * STEP) << "lands in the frame of the third contact";
    EXPECT_TRUE(die.won(start.ticket));
    EXPECT_EQ(die.value(), 5);
    EXPECT_FALSE(die.running());
    EXPECT_FALSE(die.processing());
    EXPECT_TRUE(die.settled());
    // Compared exactly: the landing leaves the rest pose itself, not a value close to it.
    EXPECT_EQ(die.orientation(), DieMotion::target_orientation(5));
    EXPECT_TRUE(die.advance(0.1).contacts.empty()) << "at rest the update does nothing";
}

TEST(DieMotion, OneLongFrameFiresEveryContactInOrder)
{
    DieMotion die;
    die.begin_roll(2);
    // Half a second passes all three contact times in one call, and none of them may be dropped or
    // merged.
    const DieMotion::Events events = die.advance(0.5);
    EXPECT_EQ(events.contacts, (std::vector<double> {1.0, 0.52, 0.23}));
    EXPECT_TRUE(events.roll_finished);
    EXPECT_EQ(die.value(), 2);
}

TEST(DieMotion, ThePoseRunsSmoothlyAcrossItsPhases)
{
    DieMotion die;
    die.show_value(3);
    die.begin_roll(6);
    QQuaternion previous = die.orientation();
    double previous_lift = die.lift();
    double largest_turn = 0, largest_rise = 0;
    for (double p = 0.0005; p <= 1.0; p += 0.0005) {
        // Takes progress from 0 to 1, not seconds, so a step of 0.0005 is 0.23 ms of the normal
        // curve. The largest turn is in radians.
        die.pose_at(p);
        largest_turn = std::max(largest_turn, angle_between(previous, die.orientation()));
        largest_rise = std::max(largest_rise, std::abs(die.lift() - previous_lift));
        previous = die.orientation();
        previous_lift = die.lift();
    }
    EXPECT_LT(largest_turn, 0.05) << "no jump between tumble, settle and bounce";
    EXPECT_LT(largest_rise, 0.5);
    // 0.6 is the hand-off point, 0.276 / 0.46, where a waiting die hangs.
    die.pose_at(0.6);
    EXPECT_NEAR(die.lift(), 8.17, 0.01);
    EXPECT_DOUBLE_EQ(die.drift().y(), -die.lift());
    // Just past the first contact at 0.66, when the die is pressed to nine tenths of its height.
    die.pose_at(0.665);
    EXPECT_NEAR(die.squeeze(), 0.9, 0.001);
}

TEST(DieMotion, InvalidFacesChangeNothing)
{
    DieMotion die;
    // A pending roll is started first, so that a refused face which still ended or restarted it
    // would show in the checks below.
    die.begin_pending_roll();
    const int generation = die.generation();
    for (int face : {0, 7, -1}) {
        EXPECT_FALSE(die.begin_roll(face).accepted);
        EXPECT_TRUE(die.show_value(face).contacts.empty());
    }
    EXPECT_EQ(die.generation(), generation);
    EXPECT_TRUE(die.running());
    EXPECT_TRUE(die.awaiting_result());
    EXPECT_TRUE(die.processing());

    // The cancel itself still works with a bad face: the roll ends and only the face is ignored. 1
    // is what a new die shows.
    die.cancel_roll(9);
    EXPECT_EQ(die.value(), 1) << "a cancel with a bad face keeps the shown value";
    die.show_value(4);
    EXPECT_EQ(die.value(), 4);
    EXPECT_TRUE(die.settled());
}

TEST(DieMotion, ASecondRollReleasesTheFirstAndStartsFromRest)
{
    DieMotion die;
    die.show_value(3);
    const DieMotion::RollStart first = die.begin_roll(6);
    die.advance(0.15);
    const DieMotion::RollStart second = die.begin_roll(2);
    EXPECT_TRUE(second.events.roll_finished) << "the first caller is released";
    // A ticket holds only until its roll is replaced or cancelled. The second one already counts
    // as won here, before it lands, so won alone does not tell that the die is at rest.
    EXPECT_FALSE(die.won(first.ticket));
    EXPECT_TRUE(die.won(second.ticket));
    // The shown value changes only on landing, so the die still rests on 3 for this purpose.
    EXPECT_EQ(die.origin_orientation(), DieMotion::target_orientation(3)) << "from the rest pose, not mid-air";
    EXPECT_DOUBLE_EQ(die.elapsed(), 0.0);
    const Timeline line = run(die, 1.0);
    EXPECT_EQ(line.contacts.size(), 3u);
    EXPECT_EQ(die.value(), 2);
}

TEST(DieMotion, AWaitingTumbleHandsOffWithoutAJump)
{
    DieMotion die;
    die.show_value(2);
    die.begin_pending_roll();
    // Far past the hand-off at 0.276 s, but without a face there can be no contact and no landing.
    const Timeline waited = run(die, 1.0);
    EXPECT_FALSE(waited.finished);
    EXPECT_TRUE(waited.contacts.empty());
    EXPECT_TRUE(die.running());
    const QQuaternion before = die.orientation();
    const double lift = die.lift();
    const QPointF drift = die.drift();

    const DieMotion::RollStart start = die.begin_roll(4);
    // The spin that has built up while waiting must be carried into the landing, so the pose may
    // not change at the moment the face arrives.
    EXPECT_LT(angle_between(die.orientation(), before), 1e-3);
    EXPECT_NEAR(die.lift(), lift, 1e-9);
    EXPECT_NEAR(die.drift().x(), drift.x(), 1e-9);
    EXPECT_DOUBLE_EQ(die.landing_rate(), 2.3);

    const Timeline landing = run(die, 1.0);
    ASSERT_EQ(landing.contacts.size(), 3u);
    // The curve goes on from 0.276 s at 2.3 times the speed: (0.3036 - 0.276) / 2.3 = 0.012, and
    // the landing comes at (0.4462 - 0.276) / 2.3 = 0.074.
    EXPECT_NEAR(landing.contacts[0].first, 0.012, 2 * STEP);
    ASSERT_TRUE(landing.finished);
    EXPECT_NEAR(*landing.finished, 0.074, 2 * STEP);
    EXPECT_TRUE(die.won(start.ticket));
    EXPECT_EQ(die.value(), 4);
}

TEST(DieMotion, AnEarlyFaceRunsAtNormalSpeedToTheHandOff)
{
    DieMotion die;
    die.begin_pending_roll();
    run(die, 0.1);
    const double elapsed = die.elapsed();
    die.begin_roll(6);
    EXPECT_NEAR(die.elapsed(), elapsed, 1e-12);
    // 0.276 s of curve at normal speed, then the rest 2.3 times faster.
    const Timeline line = run(die, 1.0);
    ASSERT_TRUE(line.finished);
    // With 0.1 s elapsed that is 0.176 + 0.074 = 0.25 s.
    EXPECT_NEAR(*line.finished, (0.276 - elapsed) + (0.4462 - 0.276) / 2.3, 2 * STEP);
    EXPECT_FALSE(line.pending_wait) << "the face came before the wait";
}

TEST(DieMotion, PendingWaitComesOnceAtTheHandOffPoint)
{
    DieMotion die;
    die.begin_pending_roll();
    const Timeline line = run(die, 2.0);
    ASSERT_TRUE(line.pending_wait);
    // The event comes 1/240 s ahead of the hand-off, at about 0.2718 s.
    EXPECT_NEAR(*line.pending_wait, 0.276 - 1.0 / 240.0, 2 * STEP);
    EXPECT_TRUE(die.pending_wait_emitted());
    int again = 0;
    // Five more seconds of waiting; each further event would add one to the count.
    for (int i = 0; i < 100; ++i)
        again += die.advance(0.05).pending_wait;
    EXPECT_EQ(again, 0);
    // The spin goes on while lift stays frozen.
    const QQuaternion spun = die.orientation();
    const double lift = die.lift();
    die.advance(0.05);
    EXPECT_GT(angle_between(spun, die.orientation()), 0.01);
    EXPECT_DOUBLE_EQ(die.lift(), lift);

    DieMotion calm;
    // A gentle wait is running but needs no frames, so processing and running have to be read
    // separately. It gives no pending_wait event either.
    calm.begin_pending_roll(true);
    EXPECT_FALSE(calm.processing()) << "a gentle wait does no per-frame work";
    EXPECT_FALSE(calm.advance(1.0).pending_wait);
    EXPECT_TRUE(calm.running());
}

TEST(DieMotion, AGentleWaitThenAFullRollStartsAfresh)
{
    DieMotion die;
    die.show_value(5);
    die.begin_pending_roll(true);
    die.begin_roll(3, false);
    // The gentle wait had no tumble to hand off from, so the roll takes the whole curve from zero
    // at normal speed.
    EXPECT_DOUBLE_EQ(die.elapsed(), 0.0);
    EXPECT_DOUBLE_EQ(die.duration(), 0.46);
    EXPECT_DOUBLE_EQ(die.landing_rate(), 1.0);
    EXPECT_EQ(die.origin_orientation(), DieMotion::target_orientation(5));
    const Timeline line = run(die, 1.0);
    EXPECT_NEAR(*line.finished, 0.4462, 2 * STEP);
}

TEST(DieMotion, ReducingMotionSnapsAndLandsGently)
{
    DieMotion die;
    EXPECT_FALSE(die.reduce_current_motion().redraw) << "at rest nothing happens";

    die.begin_roll(6);
    run(die, 0.2);
    die.reduce_current_motion();
    EXPECT_TRUE(die.gentle());
    // The face is already known, so the die snaps to it at once, though its value and finish still
    // wait for the landing 0.08 s later.
    EXPECT_EQ(die.orientation(), DieMotion::target_orientation(6));
    EXPECT_DOUBLE_EQ(die.lift(), 0.0);
    const Timeline line = run(die, 1.0);
    ASSERT_EQ(line.contacts.size(), 1u);
    EXPECT_DOUBLE_EQ(line.contacts[0].second, 0.38);
    EXPECT_NEAR(*line.finished, 0.08, 2 * STEP);
    EXPECT_EQ(die.value(), 6);

    // During a tumble: back to the shown face, still waiting, and no per-frame work.
    die.begin_pending_roll();
    run(die, 0.5);
    die.reduce_current_motion();
    // No face is known yet in a tumble, so the die returns to 6, the value it landed on above.
    EXPECT_EQ(die.orientation(), DieMotion::target_orientation(6));
    EXPECT_TRUE(die.awaiting_result());
    EXPECT_FALSE(die.processing());
    die.begin_roll(1);
    EXPECT_DOUBLE_EQ(die.elapsed(), 0.0) << "the later roll starts afresh";
}

TEST(DieMotion, AReducedFaceAfterAFullTumbleSnapsAndLandsIn80Ms)
{
    DieMotion die;
    die.begin_pending_roll();
    run(die, 0.6);
    die.begin_roll(3, true);
    EXPECT_EQ(die.orientation(), DieMotion::target_orientation(3)) << "the face shows from the first frame";
    const Timeline line = run(die, 1.0);
    ASSERT_EQ(line.contacts.size(), 1u);
    EXPECT_DOUBLE_EQ(line.contacts[0].second, 0.38);
    EXPECT_NEAR(*line.finished, 0.08, 2 * STEP);
}

TEST(DieMotion, CancellingReleasesOnlyWhatRuns)
{
    DieMotion die;
    // With nothing running there is no caller to release, so no finish is reported.
    EXPECT_FALSE(die.cancel_roll().roll_finished);
    const DieMotion::RollStart start = die.begin_roll(4);
    die.advance(0.1);
    const DieMotion::Events events = die.cancel_roll(2);
    EXPECT_TRUE(events.roll_finished);
    // The cancel shows 2 and reports a finish, just as a landing does; the ticket is what tells
    // the two apart.
    EXPECT_FALSE(die.won(start.ticket));
    EXPECT_EQ(die.value(), 2);
    EXPECT_TRUE(die.settled());
    EXPECT_FALSE(die.processing());
}

TEST(DieMotion, ProjectionAddsPerspectiveSquashAndDrift)
{
    DieMotion die;
    EXPECT_EQ(die.project(DieMotion::face_point(0, 0, 0)), QPointF(0, 0));
    const QPointF corner = die.project(QVector3D(24, 24, 24));
    // The viewer stands 520 units away, so a corner 24 units nearer is enlarged by 520 / 496, from
    // 24 to about 25.16.
    EXPECT_NEAR(corner.x(), 24 * 520.0 / 496.0, 1e-4);
    EXPECT_NEAR(corner.y(), -24 * 520.0 / 496.0, 1e-4) << "drawing y points down";
    // The index counts from zero, so 2 is face 3, on the plane x = 24. Its first coordinate runs
    // along -z and its second along +y.
    EXPECT_EQ(DieMotion::face_point(2, 3, 5), QVector3D(24, 5, -3));
    EXPECT_EQ(DieMotion::face_point(9, 0, 0), QVector3D(0, 0, -24)) << "face indices are clamped";

    die.begin_roll(2);
    die.pose_at(0.665);
    const QVector3D point(0, 10, 0);
    const QVector3D turned = die.orientation().rotatedVector(point);
    // Perspective comes first, then 0.2 percent of growth for each unit of lift. The squeeze acts
    // on y alone, and drift is added last, unscaled.
    const double k = 520.0 / (520.0 - turned.z()) * (1 + 0.002 * die.lift());
    const QPointF drawn = die.project(point);
    EXPECT_NEAR(drawn.x(), turned.x() * k + die.drift().x(), 1e-4);
    EXPECT_NEAR(drawn.y(), -turned.y() * die.squeeze() * k + die.drift().y(), 1e-4);
}

TEST(DieMotion, BadFrameTimesDoNotMoveTheDie)
{
    DieMotion die;
    die.begin_roll(3);
    const double elapsed = die.elapsed();
    // A frame time that is not a finite positive number is ignored whole: infinity must not land
    // the die, and NaN must not get into the elapsed time.
    die.advance(std::nan(""));
    die.advance(-1.0);
    die.advance(INFINITY);
    EXPECT_DOUBLE_EQ(die.elapsed(), elapsed);
    EXPECT_TRUE(die.running());
}
