/*
 * Builds small node trees in a SceneHarness, advances them with step() and checks what ran, in
 * which order and with which values. Much of the evidence is a QStringList shared by nodes,
 * callbacks and coroutines, which turns ordering into a plain list comparison. Nodes still write
 * to that list while the harness is torn down, so the log is declared before the harness. Tests
 * that work out values by hand fix the frame length through the harness's second argument.
 * Coroutine helpers are started by a plain call and resumed by later steps or by a killed tween.
 */
#include "platform/scene/input_event.h"
#include "platform/scene/node2d.h"
#include "platform/scene/scene_harness.h"
#include "platform/scene/scene_timer.h"
#include "platform/scene/ticket.h"
#include "platform/scene/tween.h"
#include "platform/scene/wait.h"

#include <QCoro/QCoroTask>
#include <gtest/gtest.h>

// GoogleTest finds this by argument-dependent lookup, so it must stay in QString's global
// namespace; inside the unnamed namespace below it would be ignored.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {
// Turns each lifecycle hook into one "tag word" entry. The log is borrowed and even the destructor
// writes to it, so it must outlive the node.
class Logger : public Node2D {
public:
    // The parameter has been moved from by the time the body runs, so the name is taken from the
    // member. find_child() in the first test looks nodes up by this name.
    Logger(QString tag, QStringList* log) : tag_(std::move(tag)), log_(log) { set_name(tag_); }
    void ready() override { log_->append(tag_ + " ready"); }
    void exit_tree() override { log_->append(tag_ + " exit"); }
    // Overriding this is not enough to be called: a node logs it only after set_process(true).
    void process(double) override { log_->append(tag_ + " process"); }
    void notification(int what) override { log_->append(tag_ + " note " + QString::number(what)); }
    ~Logger() override { log_->append(tag_ + " deleted"); }

private:
    QString tag_;
    QStringList* log_;
};
}

TEST(SceneFrame, ReadyRunsOnceChildrenFirstAndProcessFollowsTreeOrder)
{
    QStringList log;
    SceneHarness h;
    auto* root = new Logger("root", &log);
    // The subtree is complete before set_root(), so one call readies all three nodes and shows the
    // order from the deepest up.
    auto* a = root->add_new<Logger>("a", &log);
    auto* a1 = a->add_new<Logger>("a1", &log);
    h.set_root(root);
    EXPECT_EQ(log, QStringList({ "a1 ready", "a ready", "root ready" }));
    log.clear();
    // Switched on child first, yet root is expected to process first: tree order counts, not the
    // order of these calls. "a" is not switched on and stays silent between them.
    a1->set_process(true);
    root->set_process(true);
    h.step();
    EXPECT_EQ(log, QStringList({ "root process", "a1 process" }));
    log.clear();
    // Leaving and re-entering the tree does not run ready again.
    root->remove_child(a);
    root->add_child(a);
    EXPECT_EQ(log, QStringList({ "a1 exit", "a exit" }));
    EXPECT_EQ(root->find_child("a1"), a1);
    // The false limits the search to direct children, and a1 is a grandchild of root.
    EXPECT_EQ(root->find_child("a1", false), nullptr);
}

namespace {
// Leaves a few nodes behind with its parent as it goes.
class LeavesSiblings : public Node2D {
public:
    // Changes the parent's child list while that parent is being torn down. Sixteen additions are
    // meant to outgrow spare room in the list, so a walk that kept an iterator or reference across
    // this call would break.
    void exit_tree() override
    {
        if (Node* parent = parent_node())
            for (int i = 0; i < 16; ++i)
                parent->add_new<Node2D>();
    }
};
}

TEST(SceneFrame, AChildLeavingWithItsDeletedParentMayTouchItsSiblings)
{
    // Declared outside the block because the harness's destructor is the action under test: the
    // nodes write their last entries at the closing brace, and the checks come after it.
    QStringList log;
    {
        SceneHarness h;
        auto* root = h.set_root(new Logger("root", &log));
        root->add_new<LeavesSiblings>();
        root->add_new<Logger>("last", &log);
    }
    EXPECT_TRUE(log.contains("last exit"));
    EXPECT_TRUE(log.contains("last deleted"));
}

TEST(SceneFrame, DeferredCallsRunAfterProcessingAndFreesComeLast)
{
    QStringList log;
    SceneHarness h;
    auto* root = h.set_root(new Logger("root", &log));
    auto* doomed = root->add_new<Logger>("doomed", &log);
    auto* worker = root->add_new<Logger>("worker", &log);
    h.step();
    log.clear();
    worker->set_process(true);
    // Set to process like worker, so the missing "doomed process" entry can only come from the
    // queue_free() below.
    doomed->set_process(true);
    // One call is deferred before queue_free() and one after. Both still run, in the order they
    // were made, because the node lives until the frees at the end of the frame.
    doomed->call_deferred([&] { log.append("deferred"); });
    doomed->queue_free();
    doomed->call_deferred([&] { log.append("second deferred"); });
    h.step();
    EXPECT_EQ(log, QStringList({ "worker process", "deferred", "second deferred", "doomed exit", "doomed deleted" }))
        << "a node queued for freeing no longer processes";
    EXPECT_EQ(root->child_count(), 1);

    // A deferred call of a node freed before it runs is dropped.
    log.clear();
    auto* gone = root->add_new<Logger>("gone", &log);
    gone->call_deferred([&] { log.append("never"); });
    // Deleted directly instead of queued, so the node is gone before the next frame gets to its
    // deferred call.
    delete gone;
    h.step();
    EXPECT_FALSE(log.contains("never"));
}

TEST(SceneFrame, NotificationsReachTheRoot)
{
    QStringList log;
    SceneHarness h;
    h.set_root(new Logger("root", &log));
    log.clear();
    h.notify(Node::NOTIFICATION_CLOSE_REQUEST);
    h.notify(Node::NOTIFICATION_PAUSED);
    h.step();
    // The numbers are formatted from the enum, so the test survives a renumbering of the
    // constants.
    EXPECT_EQ(log, QStringList({ QString("root note %1").arg(int(Node::NOTIFICATION_CLOSE_REQUEST)),
                       QString("root note %1").arg(int(Node::NOTIFICATION_PAUSED)) }));
    log.clear();
    h.resize(QSize(600, 960));
    h.step();
    EXPECT_EQ(log, QStringList({ QString("root note %1").arg(int(Node::NOTIFICATION_RESIZED)) }));
    // Only the width grew, so the scale stays 1 and 600 pixels show 600 units. Scaling by 600/540
    // would have kept the width at 540.
    EXPECT_NEAR(h.tree().visible_size().width(), 600.0, 1e-9);
}

TEST(SceneFrame, EasesFollowTheClassicCurves)
{
    using T = Ease::Transition;
    using E = Ease::Type;
    struct Case {
        T transition;
        E type;
        double t;
        double expected;
    };
    // InOut and OutIn run each half at double speed and half height: Cubic InOut at 0.25 is 0.5^3
    // / 2 = 0.0625, and Quad OutIn at 0.25 is Out(0.5) / 2 = 0.75 / 2 = 0.375. Back dips below
    // zero on its way in. Expo Out is checked at 1.0 because the bare formula 1 - 2^-10 gives
    // about 0.99902, while a tween has to land exactly on its end.
    const Case cases[] = {
        { T::Linear, E::In, 0.3, 0.3 },
        { T::Quad, E::In, 0.5, 0.25 },
        { T::Quad, E::Out, 0.5, 0.75 },
        { T::Cubic, E::InOut, 0.25, 0.0625 },
        { T::Sine, E::Out, 0.5, std::sin(M_PI / 4) },
        { T::Expo, E::In, 0.5, std::pow(2.0, -5.0) },
        { T::Expo, E::Out, 1.0, 1.0 },
        { T::Circ, E::In, 0.6, 0.2 },
        { T::Back, E::In, 0.5, 0.125 * (2.70158) - 0.25 * 1.70158 },
        { T::Bounce, E::Out, 0.5, 0.765625 },
        { T::Elastic, E::Out, 0.25, std::pow(2.0, -2.5) * std::sin((0.25 - 0.075) * 2 * M_PI / 0.3) + 1 },
        { T::Quad, E::OutIn, 0.25, 0.375 },
        { T::Back, E::InOut, 1.0, 1.0 },
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Ease::apply(c.transition, c.type, c.t), c.expected, 1e-9)
            << int(c.transition) << " " << int(c.type) << " at " << c.t;
}

TEST(SceneFrame, TweensStepInSequenceAndInParallelWithFrameTime)
{
    // A quarter second is exact in binary, so summed frames meet the step boundaries below without
    // rounding.
    SceneHarness h(QSize(540, 960), 0.25);
    auto* root = h.set_root(new Node2D);
    auto* item = root->add_new<Node2D>();
    QStringList log;
    auto tween = item->create_tween();
    tween->tween_property(item, "position", QPointF(100, 0), 1.0);
    // parallel() puts the rotation in the same step as the position, and the step lasts as long as
    // its longest part, 1.0 s. The easing applies to the rotation alone: after 0.25 s it is at
    // half its time, so 0.5^2 = 0.25, while the position is linear at 25.
    tween->parallel().tween_property(item, "rotation", 1.0, 0.5).set_trans(Ease::Transition::Quad).set_ease(
        Ease::Type::In);
    tween->tween_callback([&] { log.append("halfway"); });
    tween->tween_interval(0.5);
    tween->tween_method(item, [&](const QVariant& v) { log.append(QString::number(v.toDouble())); }, 0.0, 10.0,
        0.5);
    h.step();
    EXPECT_NEAR(item->position().x(), 25.0, 1e-9);
    EXPECT_NEAR(item->rotation(), 0.25, 1e-9);
    // Four frames make 1.0 s. The step ends on this frame's edge and the callback, which takes no
    // time, runs in the same frame.
    h.step(3);
    EXPECT_NEAR(item->position().x(), 100.0, 1e-9);
    EXPECT_NEAR(item->rotation(), 1.0, 1e-9);
    EXPECT_EQ(log, QStringList({ "halfway" }));
    // The interval ends at 1.5 s, again on an edge. The method step starts there with no time left
    // over and reports its start value, 0.
    h.step(2);
    EXPECT_EQ(log, QStringList({ "halfway", "0" })) << "a step that starts on a frame's edge shows its start";
    EXPECT_TRUE(tween->is_valid());
    // Two more frames cover the 0.5 s of the method step, giving 5 and 10. With nothing left to
    // run the tween turns invalid.
    h.step(2);
    EXPECT_EQ(log, QStringList({ "halfway", "0", "5", "10" }));
    EXPECT_FALSE(tween->is_valid());
    EXPECT_TRUE(tween->is_finished());
}

TEST(SceneFrame, ACallbackMayGoOnWithItsOwnTween)
{
    SceneHarness h(QSize(540, 960), 0.25);
    auto* root = h.set_root(new Node2D);
    auto* item = root->add_new<Node2D>();
    auto tween = item->create_tween();
    // The tween stores the callback, so capturing the shared pointer itself would make the tween
    // own itself and never be released.
    std::weak_ptr<Tween> weak = tween;
    tween->tween_callback([weak, item] {
        if (auto self = weak.lock()) {
            // Steps are appended while the tween is running one of its own, so its list may grow
            // in the middle of the callback.
            for (int i = 1; i <= 20; ++i)
                self->tween_property(item, "position", QPointF(10 * i, 0), 0.25);
        }
    });
    // Twenty steps of one frame each, plus a frame for the callback. The last target is 10 * 20 =
    // 200.
    h.step(21);
    EXPECT_NEAR(item->position().x(), 200.0, 1e-9);
    EXPECT_TRUE(tween->is_finished());
}

TEST(SceneFrame, TweensDieWithTheirNodeOrByHand)
{
    SceneHarness h;
    auto* root = h.set_root(new Node2D);
    auto* item = root->add_new<Node2D>();
    auto bound = item->create_tween();
    bound->tween_property(item, "position", QPointF(100, 0), 1.0);
    auto other = root->create_tween();
    other->tween_property(root, "position", QPointF(0, 100), 1.0);
    h.step();
    // Only the tween made by item ends with it; the one made by root keeps running.
    item->queue_free();
    h.step();
    EXPECT_FALSE(bound->is_valid());
    EXPECT_TRUE(other->is_valid());
    other->kill();
    // Taken after the kill, in mid-course. Exact equality holds only if a killed tween neither
    // jumps to its end nor writes once more.
    const QPointF at = root->position();
    h.step();
    EXPECT_EQ(root->position(), at);
    EXPECT_EQ(h.tree().tween_count(), 0);
}

namespace {
// The caller drops the returned task; the coroutine starts at once and goes on regardless. The log
// must therefore outlive the last wait.
QCoro::Task<> wait_and_log(QStringList* log)
{
    co_await Wait::next_frame();
    log->append("next frame");
    co_await Wait::seconds(1.0);
    log->append("one second");
    co_await Wait::frame_drawn();
    log->append("drawn");
}

// Touches the node only while the ticket and the pointer both still hold.
QCoro::Task<> move_later(QPointer<Node2D> node, Ticket ticket, int* touched)
{
    // The arguments are taken by value and so live in the coroutine's own frame across this wait;
    // only touched points back into the test.
    co_await Wait::seconds(0.5);
    if (!ticket || !node)
        co_return;
    node->set_position(QPointF(5, 5));
    ++*touched;
}

// Leaves result at 0 while waiting, then writes 1 if the tween ran to its end or 2 if it was
// killed.
QCoro::Task<> await_tween(std::shared_ptr<Tween> tween, int* result)
{
    const bool finished = co_await Wait::tween(tween);
    *result = finished ? 1 : 2;
}
}

TEST(SceneFrame, CoroutinesWaitForFramesAndSceneSeconds)
{
    QStringList log;
    SceneHarness h(QSize(540, 960), 0.25);
    h.set_root(new Node2D);
    wait_and_log(&log);
    EXPECT_TRUE(log.isEmpty());
    h.step();
    EXPECT_EQ(log, QStringList({ "next frame" }));
    // The one-second wait begins in the first frame, which does not count towards it: these three
    // frames make 0.75 s and the next one completes it. That frame is then drawn, so "drawn"
    // follows without another step.
    h.step(3);
    EXPECT_EQ(log.size(), 1) << "0.75 s is not a second";
    h.step();
    EXPECT_EQ(log, QStringList({ "next frame", "one second", "drawn" }));
}

TEST(SceneFrame, ACoroutineWhoseNodeWasFreedLeavesItAlone)
{
    SceneHarness h;
    auto* root = h.set_root(new Node2D);
    Generation generation;
    int touched = 0;

    auto* doomed = root->add_new<Node2D>();
    // The ticket is tied to root, which stays, so in this case the null QPointer alone has to stop
    // the work.
    move_later(doomed, Ticket(root, generation), &touched);
    doomed->queue_free();
    h.step_seconds(1.0);
    EXPECT_EQ(touched, 0);

    auto* kept = root->add_new<Node2D>();
    move_later(kept, Ticket(root, generation), &touched);
    // Here the node survives and only the generation moves on, which isolates the ticket check.
    generation.bump();
    h.step_seconds(1.0);
    EXPECT_EQ(touched, 0) << "a stale ticket stops the work";
    EXPECT_EQ(kept->position(), QPointF());

    // The counterpart to the two cases above: a ticket made after the bump is valid and the same
    // call gets through.
    move_later(kept, Ticket(root, generation), &touched);
    h.step_seconds(1.0);
    EXPECT_EQ(touched, 1);
}

TEST(SceneFrame, AwaitingATweenEndsWhenItFinishesOrIsKilled)
{
    SceneHarness h;
    auto* root = h.set_root(new Node2D);
    int finished = 0, killed = 0;
    auto a = root->create_tween();
    a->tween_interval(0.1);
    await_tween(a, &finished);
    auto b = root->create_tween();
    b->tween_interval(5.0);
    await_tween(b, &killed);
    h.step_seconds(0.2);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(killed, 0);
    b->kill();
    // Checked without a step in between: kill() resumes the waiting coroutine before it returns.
    EXPECT_EQ(killed, 2);
}

namespace {
// Goes on with fresh tweens however the awaited one ended.
QCoro::Task<> tween_on_after(std::shared_ptr<Tween> tween, QPointer<Node2D> next, int* started)
{
    co_await Wait::tween(tween);
    if (!next)
        co_return;
    // Adds tweens from inside the kill that woke this coroutine, enough to make a list being
    // walked at that moment grow.
    for (int i = 0; i < 16; ++i)
        next->create_tween()->tween_interval(1.0);
    ++*started;
}
}

TEST(SceneFrame, CodeWokenByAKilledTweenMayStartOthers)
{
    // Outlives the harness because the second coroutine increments it during teardown.
    int started = 0;
    {
        SceneHarness h;
        auto* root = h.set_root(new Node2D);
        auto* leaving = root->add_new<Node2D>();
        auto* staying = root->add_new<Node2D>();
        auto first = leaving->create_tween();
        first->tween_interval(5.0);
        tween_on_after(first, staying, &started);
        auto second = staying->create_tween();
        second->tween_interval(5.0);
        tween_on_after(second, staying, &started);
        h.step();
        leaving->queue_free();
        h.step();
        EXPECT_EQ(started, 1);
    }
    // The count reaches 2 only if the tweens are killed while staying still exists; with a null
    // pointer the coroutine returns before its increment.
    EXPECT_EQ(started, 2) << "the scene's own teardown kills the second";
}

TEST(SceneFrame, SceneTimersCountSceneTimeAndStopWithTheirContext)
{
    SceneHarness h(QSize(540, 960), 0.1);
    auto* root = h.set_root(new Node2D);
    auto* owner = root->add_new<Node2D>();
    int fired = 0, orphan = 0;
    auto timer = h.tree().create_timer(0.3, root, [&] { ++fired; });
    // Due at the same moment as the first timer, but its context is deleted 0.1 s earlier, so it
    // must not fire.
    h.tree().create_timer(0.3, owner, [&] { ++orphan; });
    h.step(2);
    EXPECT_EQ(fired, 0);
    EXPECT_NEAR(timer->time_left(), 0.1, 1e-9);
    delete owner;
    h.step();
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(orphan, 0);
    EXPECT_FALSE(timer->is_active());
}

namespace {
// Costs a fixed CPU time in each phase of the frame, on the harness's clock.
class CostlyItem : public Node2D {
public:
    explicit CostlyItem(ManualClock& clock) : clock_(clock) { set_process(true); }
    void input(InputEvent&) override { clock_.advance_cpu_usec(1000); }
    void process(double) override
    {
        clock_.advance_cpu_usec(3000);
        // Asks for a redraw each frame, since an unchanged item is not drawn again and the render
        // phase would then cost nothing.
        queue_redraw();
    }
    void draw(Painter&) override { clock_.advance_cpu_usec(2000); }

private:
    ManualClock& clock_;
};
}

TEST(SceneFrame, FrameCostCountsInputProcessingAndRenderButNotWhatWaitsForTheDrawnFrame)
{
    SceneHarness harness;
    harness.set_root(new CostlyItem(harness.clock()));
    harness.step();
    // This work hangs on the drawn frame. If it were counted, the total would be 46000 instead of
    // 1000 + 3000 + 2000.
    harness.tree().on_frame_drawn(nullptr, [&] { harness.clock().advance_cpu_usec(40'000); });
    harness.press(QPointF(10, 10));
    const qint64 before = harness.clock().usec();
    harness.step();

    const FrameCost cost = harness.window().last_frame_cost();
    EXPECT_EQ(cost.input_usec, 1000);
    EXPECT_EQ(cost.process_usec, 3000);
    EXPECT_EQ(cost.render_usec, 2000);
    EXPECT_EQ(cost.total_usec(), 6000);
    // The frame starts one sixtieth of a second after the previous clock reading, before any of
    // its own costs are added.
    EXPECT_EQ(harness.window().last_frame_start_usec(), before + 16'667);
}
