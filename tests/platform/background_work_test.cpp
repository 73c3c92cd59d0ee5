/*
 * Tests work done off the main thread and the moment its result reaches the scene. The harness
 * steps frames by hand while wait_for_all() finishes the jobs, so a test can look at the state
 * between the end of a job and the frame that takes up its result.
 */
#include "platform/draw/painter.h"
#include "platform/scene/background_work.h"
#include "platform/scene/node2d.h"
#include "platform/scene/scene_harness.h"

#include <gtest/gtest.h>

namespace {
// Setting the colour alone repaints nothing; queue_redraw() has to follow.
class Swatch : public Node2D {
public:
    QColor colour { Qt::red };
    void draw(Painter& p) override { p.draw_rect(QRectF(0, 0, 100, 100), colour); }
};

// Notes what the value was at the time of its own processing, which shows whether a result arrived
// before or after that point in the frame. The pointer is borrowed, so the int must outlive the
// node.
class Reader : public Node2D {
public:
    explicit Reader(const int* value) : value_(value) { set_process(true); }
    void process(double) override { seen = *value_; }
    int seen = -1;

private:
    const int* value_;
};
}

TEST(BackgroundWork, AnItemCachedOffThreadKeepsItsImageUntilTheNewOneIsTakenUp)
{
    SceneHarness harness;
    // Turned off so that a step can end with work still under way.
    harness.set_finish_background_work(false);
    auto* root = harness.set_root(new Node2D);
    auto* swatch = root->add_new<Swatch>();
    swatch->set_position(20, 20);
    swatch->set_cache_off_thread(true);
    harness.step();
    // The square covers 20 to 120 on both axes, so (70, 70) is its centre.
    EXPECT_EQ(harness.pixel(QPointF(70, 70)), QColor(Qt::red)) << "a first image is made at once";

    swatch->colour = Qt::blue;
    swatch->queue_redraw();
    harness.step();
    // The old image stays up while the new one is made, so there is no blank frame and nothing to
    // repaint yet.
    EXPECT_EQ(harness.pixel(QPointF(70, 70)), QColor(Qt::red));
    EXPECT_TRUE(harness.window().last_damage().isEmpty()) << "starting the work repaints nothing";
    EXPECT_TRUE(swatch->cache_in_progress());

    // Finishes the job only. The next step is what brings the new image to the screen.
    BackgroundWork::wait_for_all();
    harness.step();
    EXPECT_EQ(harness.pixel(QPointF(70, 70)), QColor(Qt::blue));
    EXPECT_FALSE(harness.window().last_damage().isEmpty());
    EXPECT_FALSE(swatch->cache_in_progress());

    // A new scale cannot show the old image: the new one is made at once.
    swatch->colour = Qt::green;
    swatch->queue_redraw();
    swatch->set_scale(1.5);
    harness.step();
    EXPECT_EQ(harness.pixel(QPointF(120, 120)), QColor(Qt::green));
}

TEST(BackgroundWork, ResultsArriveAtTheStartOfAFrameAndAreDroppedWithTheirContext)
{
    SceneHarness harness;
    harness.set_finish_background_work(false);
    int value = 0;
    auto* reader = harness.set_root(new Reader(&value));
    // Serves as the context of the second job. It is deleted after the work is done but before a
    // frame delivers it, so its callback must not run and dropped stays 0.
    auto* gone = new QObject;
    int dropped = 0;
    BackgroundWork::run<int>(reader, [] { return 7; }, [&value](int v) { value = v; });
    BackgroundWork::run<int>(gone, [] { return 9; }, [&dropped](int v) { dropped = v; });
    // Still two after both have been started, since a job counts as pending until a frame has
    // dealt with its result.
    EXPECT_EQ(BackgroundWork::pending(), 2);
    BackgroundWork::wait_for_all();
    EXPECT_EQ(value, 0) << "finished work waits for a frame";
    delete gone;
    harness.step();
    // The callback and the processing happen in the same step, and 7 shows that the callback came
    // first.
    EXPECT_EQ(reader->seen, 7) << "taken up before the frame's processing";
    EXPECT_EQ(dropped, 0);
    EXPECT_EQ(BackgroundWork::pending(), 0);
}
