/*
 * Steps one die by hand through full, gentle, pending, cancelled and replaced rolls, checking its
 * timing, contacts, shown value and answer to the caller. A waiting caller is a coroutine that
 * stores the answer in an optional: empty means still waiting, true means landed, false means
 * refused, replaced or freed. Time moves only through the die's process calls, and the fixture's
 * clock adds up the same steps to stamp each contact. The answer of a roll that had started
 * arrives on the harness's deferred step, so flush has to come before the outcome is read.
 */
#include "art/die.h"
#include "platform/scene/scene_harness.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {
// The pointer is written when the roll answers, which may be long after this call returns to the
// test, so the optional has to outlive the wait.
QCoro::Task<> await_roll(Die* die, int face, bool reduced, std::optional<bool>* outcome)
{
    *outcome = co_await die->play_roll(face, reduced);
}

// Gives the turn between two orientations in radians. A quarter turn has a dot product of cos 45
// degrees, 0.7071, and comes out as 2 * 0.7854 = 1.5708.
double angle_between(const QQuaternion& a, const QQuaternion& b)
{
    // A quaternion and its negative are the same rotation, so the sign of the dot product is
    // dropped.
    const double dot = std::abs(QQuaternion::dotProduct(a.normalized(), b.normalized()));
    // Rounding can push the dot product of equal orientations just above 1, where acos would
    // return NaN.
    return 2.0 * std::acos(std::min(1.0, dot));
}

// A die outside any tree, stepped by hand; the harness only runs the deferred
// calls that resume a waiting roll.
class DieRoll : public ::testing::Test {
protected:
    SceneHarness harness {QSize(64, 64)};
    std::unique_ptr<Die> die = std::make_unique<Die>();
    std::vector<std::pair<double, double>> contacts; // (time, strength)
    double clock = 0.0;
    int waits = 0;
    int finished = 0;

    void SetUp() override
    {
        QObject::connect(die.get(), &Die::contact, [this](double strength) { contacts.emplace_back(clock, strength); });
        QObject::connect(die.get(), &Die::pending_wait, [this]() { ++waits; });
        QObject::connect(die.get(), &Die::roll_finished, [this]() { ++finished; });
    }

    // Steps until the given time has passed. The length is rounded up to whole steps, so a step
    // longer than what remains overshoots the end.
    void run(double seconds, double step)
    {
        const double end = clock + seconds;
        // Repeated adding of 1/60 leaves small rounding errors; the margin keeps them from causing
        // one extra step.
        while (clock < end - 1e-12) {
            // The clock moves before the die does, so a contact fired inside process is stamped
            // with the end of its step.
            clock += step;
            die->process(step);
        }
    }
    void flush() { harness.step(); }
};
}

TEST_F(DieRoll, FullRollHitsTheTableThreeTimesAndLandsOnTheThird)
{
    std::optional<bool> outcome;
    auto task = await_roll(die.get(), 5, false, &outcome);
    EXPECT_TRUE(die->running());
    EXPECT_TRUE(die->is_updating());
    // Steps of 0.1 ms keep the stamping error under the 0.15 ms allowed for each contact below.
    run(0.5, 0.0001);
    flush();
    // Stops here on a wrong count, since the loop below indexes three entries.
    ASSERT_EQ(contacts.size(), 3u);
    const double times[3] = {0.3036, 0.4002, 0.4462};
    const double strengths[3] = {1.0, 0.52, 0.23};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(contacts[size_t(i)].first, times[i], 0.00015) << i;
        EXPECT_DOUBLE_EQ(contacts[size_t(i)].second, strengths[i]);
    }
    EXPECT_FALSE(die->running());
    EXPECT_FALSE(die->is_updating());
    EXPECT_EQ(die->value(), 5);
    EXPECT_LT(angle_between(die->orientation(), Die::target_orientation(5)), 2e-3);
    ASSERT_TRUE(outcome.has_value());
    EXPECT_TRUE(*outcome);
}

TEST_F(DieRoll, OneLongFrameFiresEveryImpactInOrderAndLands)
{
    std::optional<bool> outcome;
    auto task = await_roll(die.get(), 2, false, &outcome);
    // A single step reaches past the last contact at 0.4462, so all three fire within one process
    // call and carry the same time. Their order is therefore checked by falling strength.
    run(0.45, 0.45);
    flush();
    ASSERT_EQ(contacts.size(), 3u);
    EXPECT_GT(contacts[0].second, contacts[1].second);
    EXPECT_GT(contacts[1].second, contacts[2].second);
    EXPECT_EQ(die->value(), 2);
    EXPECT_EQ(outcome, std::optional<bool>(true));
}

TEST_F(DieRoll, InvalidFaceChangesNothingAndTheTumbleSpinsOn)
{
    die->begin_pending_roll();
    run(0.1, 1.0 / 60);
    const int generation = die->generation();
    // 0 and 7 are the nearest values outside the valid range of 1 to 6.
    for (int face : {0, 7, -3}) {
        std::optional<bool> outcome;
        auto task = await_roll(die.get(), face, false, &outcome);
        // A refusal is answered at once, with no flush in between.
        EXPECT_EQ(outcome, std::optional<bool>(false)) << face;
    }
    // The refused calls must not count as a new roll, or the tumble still waiting for its face
    // would be dropped.
    EXPECT_EQ(die->generation(), generation);
    EXPECT_TRUE(die->awaiting_result());
    const QQuaternion before = die->orientation();
    run(0.05, 1.0 / 60);
    EXPECT_GT(angle_between(before, die->orientation()), 0.05);
}

TEST_F(DieRoll, SecondRollReleasesTheFirstAfterItIsSetUpAndStartsFromRest)
{
    die->show_value(3);
    std::optional<bool> first;
    auto one = await_roll(die.get(), 6, false, &first);
    run(0.2, 1.0 / 60);
    // Makes sure the first roll is in mid-air when the second one replaces it.
    ASSERT_GT(die->lift(), 1.0);

    bool seen_new_roll_on_resume = false;
    std::optional<bool> second;
    auto two = await_roll(die.get(), 4, false, &second);
    // The first caller is resumed from the frame's deferred step, not inside the call.
    EXPECT_FALSE(first.has_value());
    EXPECT_EQ(die->result(), 4);
    EXPECT_NEAR(die->progress(), 0.0, 1e-9);
    // The new roll starts from the 3 that last lay settled, not from the pose in the air and not
    // from the 6 that never landed.
    EXPECT_LT(angle_between(die->orientation(), Die::target_orientation(3)), 2e-3);
    flush();
    // Releasing the first caller must leave the second roll's state alone.
    seen_new_roll_on_resume = die->running() && die->result() == 4;
    EXPECT_EQ(first, std::optional<bool>(false));
    EXPECT_TRUE(seen_new_roll_on_resume);

    run(0.5, 1.0 / 60);
    flush();
    EXPECT_EQ(second, std::optional<bool>(true));
    EXPECT_EQ(die->value(), 4);
}

TEST_F(DieRoll, LongTumbleContinuesIntoTheLandingWithoutAJump)
{
    die->begin_pending_roll();
    EXPECT_TRUE(die->is_updating());
    run(1.0, 1.0 / 60);
    EXPECT_EQ(waits, 1);
    EXPECT_NEAR(die->lift(), 8.17, 0.05);
    const QQuaternion before = die->orientation();
    const QPointF drift = die->drift();

    std::optional<bool> outcome;
    const double called = clock;
    auto task = await_roll(die.get(), 4, false, &outcome);
    // The landing takes over the tumble's own pose, so the call itself must not move the die
    // visibly.
    EXPECT_LT(angle_between(die->orientation(), before), 1e-3);
    EXPECT_NEAR(die->drift().x(), drift.x(), 1e-6);
    // The landing is the rest of the full roll played 2.3 times faster. First to last contact
    // normally takes 0.4462 - 0.3036 = 0.1426 s and here 0.062 s, the gap between the 0.012 and
    // 0.074 expected below.
    EXPECT_DOUBLE_EQ(die->landing_rate(), 2.3);

    double landed_at = -1;
    // The one-second limit ends the loop if the die never lands; landed_at then stays at -1 and
    // the timing check fails.
    while (die->running() && clock < called + 1.0) {
        clock += 0.0005;
        die->process(0.0005);
        if (!die->running())
            landed_at = clock;
    }
    flush();
    EXPECT_NEAR(landed_at - called, 0.074, 0.002);
    ASSERT_EQ(contacts.size(), 3u);
    EXPECT_NEAR(contacts[0].first - called, 0.012, 0.002);
    EXPECT_EQ(outcome, std::optional<bool>(true));
    EXPECT_EQ(die->value(), 4);
}

TEST_F(DieRoll, PendingWaitFiresOnceAtTheHandOffAndNeverForAGentleWaitOrAnEarlyFace)
{
    die->begin_pending_roll();
    double fired_at = -1;
    // Runs far past the hand-off, so a signal repeated while the tumble goes on would be counted
    // too.
    while (clock < 2.0) {
        clock += 0.001;
        die->process(0.001);
        if (waits == 1 && fired_at < 0)
            fired_at = clock;
    }
    EXPECT_EQ(waits, 1);
    EXPECT_NEAR(fired_at, 0.272, 0.0015);
    EXPECT_TRUE(die->pending_wait_emitted());

    // A gentle wait has nothing to animate, so the die asks for no updates while it waits.
    die->begin_pending_roll(true);
    EXPECT_FALSE(die->is_updating());
    run(1.0, 1.0 / 60);
    EXPECT_EQ(waits, 1);

    die->begin_pending_roll();
    run(0.1, 1.0 / 60);
    std::optional<bool> outcome;
    // The face arrives at 0.1 s, before the hand-off near 0.272, so the roll goes straight on to
    // its landing and never has to wait.
    auto task = await_roll(die.get(), 1, false, &outcome);
    run(1.0, 1.0 / 60);
    EXPECT_EQ(waits, 1);
}

TEST_F(DieRoll, GentleWaitThenFullRollStartsAFreshRollFromTheShownFace)
{
    die->show_value(2);
    die->begin_pending_roll(true);
    EXPECT_TRUE(die->running());
    EXPECT_TRUE(die->awaiting_result());
    std::optional<bool> outcome;
    auto task = await_roll(die.get(), 3, false, &outcome);
    // A gentle wait leaves no tumble to continue, so the roll plays whole and at normal speed.
    EXPECT_DOUBLE_EQ(die->landing_rate(), 1.0);
    EXPECT_DOUBLE_EQ(die->duration(), Die::FULL_DURATION);
    EXPECT_NEAR(die->progress(), 0.0, 1e-9);
    // 0.44 lies just before the last contact at 0.4462 and 0.45 just after it, which pins the
    // landing between them.
    run(0.44, 0.001);
    EXPECT_TRUE(die->running());
    run(0.01, 0.001);
    flush();
    EXPECT_EQ(outcome, std::optional<bool>(true));
}

TEST_F(DieRoll, ReducingMidRollSnapsToTheFaceAndLandsWithOneSoftContact)
{
    // With nothing rolling the call has no effect, and the roll started next is still a full one.
    die->reduce_current_motion();
    EXPECT_FALSE(die->running());

    std::optional<bool> outcome;
    auto task = await_roll(die.get(), 6, false, &outcome);
    // At 0.1 s the die has not yet reached the table, so the only contact counted later is the
    // soft one.
    run(0.1, 0.001);
    ASSERT_TRUE(contacts.empty());
    die->reduce_current_motion();
    EXPECT_TRUE(die->gentle());
    EXPECT_LT(angle_between(die->orientation(), Die::target_orientation(6)), 2e-3);
    // Brackets the gentle beat: still running after 79 ms and landed by 81 ms, counted from the
    // moment motion was reduced.
    run(0.079, 0.001);
    EXPECT_TRUE(die->running());
    run(0.002, 0.001);
    flush();
    EXPECT_FALSE(die->running());
    ASSERT_EQ(contacts.size(), 1u);
    EXPECT_DOUBLE_EQ(contacts[0].second, Die::GENTLE_IMPACT);
    EXPECT_EQ(outcome, std::optional<bool>(true));
}

TEST_F(DieRoll, ReducedFaceAfterAFullTumbleSnapsAndLandsAfterAGentleBeat)
{
    die->begin_pending_roll();
    // Half a second is past the hand-off, so the die is in its waiting tumble when the reduced
    // face arrives.
    run(0.5, 1.0 / 60);
    std::optional<bool> outcome;
    auto task = await_roll(die.get(), 5, true, &outcome);
    EXPECT_LT(angle_between(die->orientation(), Die::target_orientation(5)), 2e-3);
    EXPECT_DOUBLE_EQ(die->duration(), Die::GENTLE_DURATION);
    run(0.081, 0.001);
    flush();
    EXPECT_EQ(outcome, std::optional<bool>(true));
    ASSERT_EQ(contacts.size(), 1u);
    EXPECT_DOUBLE_EQ(contacts[0].second, Die::GENTLE_IMPACT);
}

TEST_F(DieRoll, CancelKeepsOrSetsTheShownValue)
{
    // The face handed to the cancel and the value shown afterwards. Faces outside 1 to 6 keep the
    // 3 already showing; a valid 5 replaces it.
    struct Case {
        int face;
        int expected;
    };
    for (const Case c : {Case {0, 3}, Case {-1, 3}, Case {9, 3}, Case {5, 5}}) {
        die->show_value(3);
        die->begin_pending_roll();
        finished = 0;
        die->cancel_roll(c.face);
        EXPECT_EQ(die->value(), c.expected) << c.face;
        EXPECT_EQ(finished, 1);
        EXPECT_FALSE(die->running());
        EXPECT_FALSE(die->is_updating());
    }
    finished = 0;
    // With no roll to end there is no finished signal, yet the valid face is still taken. The 8
    // that follows is ignored, which leaves the 2 showing.
    die->cancel_roll(2);
    EXPECT_EQ(finished, 0);
    die->show_value(8);
    EXPECT_EQ(die->value(), 2);
}

TEST_F(DieRoll, AFreedDieReleasesItsCallerWithFalse)
{
    std::optional<bool> outcome;
    auto task = await_roll(die.get(), 2, false, &outcome);
    // Freeing the die does not resume the caller on the spot. The answer waits for the next
    // deferred step, which runs after the die is gone.
    die.reset();
    EXPECT_FALSE(outcome.has_value());
    flush();
    EXPECT_EQ(outcome, std::optional<bool>(false));
}
