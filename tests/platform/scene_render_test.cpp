/*
 * Renders small scenes through a SceneHarness and checks the picture by sampling pixels, and the
 * economy of the renderer by counting. Box counts its draw() calls, which tells apart an item that
 * was drawn anew from one whose recording was replayed. The harness adds frame and damage figures
 * for the window. Each change to the scene takes effect in the picture with the next step(), so
 * pixels are read only after one.
 */
#include "platform/scene/canvas_layer.h"
#include "platform/scene/controls/control.h"
#include "platform/scene/node2d.h"
#include "platform/draw/painter.h"
#include "platform/scene/scene_harness.h"

#include <gtest/gtest.h>

namespace {
class Box : public Node2D {
public:
    Box(QRectF rect, QColor colour) : rect_(rect), colour_(colour) { }
    void draw(Painter& p) override
    {
        ++draws;
        p.draw_rect(rect_, colour_);
    }
    // The item's recording still holds the old colour, so without the redraw request the picture
    // would not change.
    void set_colour(QColor c)
    {
        colour_ = c;
        queue_redraw();
    }
    int draws = 0;

private:
    QRectF rect_;
    QColor colour_;
};

// Paints its whole rectangle in one opaque colour.
class Cover : public Control {
public:
    explicit Cover(QColor colour) : colour_(colour) { }
    void draw(Painter& p) override { p.draw_rect(local_rect(), colour_); }
    // Promises the renderer that nothing shows through this area, which lets it skip what lies
    // beneath. That holds only for a colour with full alpha, so the tests pass Qt::blue.
    QRectF opaque_area() const override { return local_rect(); }

private:
    QColor colour_;
};

// Compares each channel on its own to absorb rounding in blending, and leaves alpha out.
bool near(QColor a, QColor b, int tolerance = 3)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
        && std::abs(a.blue() - b.blue()) <= tolerance;
}
}

TEST(SceneRender, DepthAndLayersDecideWhatIsOnTop)
{
    SceneHarness h(QSize(540, 960));
    auto* root = h.set_root(new Node2D);
    auto* high_layer = root->add_new<CanvasLayer>(5);
    // Added first but on a higher layer: stays above everything of layer 0.
    auto* layered = high_layer->add_new<Box>(QRectF(0, 0, 100, 100), Qt::blue);
    auto* deep = root->add_new<Box>(QRectF(0, 0, 200, 200), Qt::red);
    // Lifts red above green where they overlap, from 150 to 200, but not above blue, which is on a
    // higher layer.
    deep->set_z_index(4000);
    auto* later = root->add_new<Box>(QRectF(150, 150, 100, 100), Qt::green);
    h.step();
    EXPECT_TRUE(near(h.pixel({50, 50}), Qt::blue));
    EXPECT_TRUE(near(h.pixel({175, 175}), Qt::red)) << "higher z beats later tree order";
    EXPECT_TRUE(near(h.pixel({225, 225}), Qt::green));

    // A child's depth adds to its parent's unless it is absolute.
    auto* child = later->add_new<Box>(QRectF(160, 160, 10, 10), Qt::white);
    // Relative to a parent at depth 0 this makes 1, still far below red's 4000.
    child->set_z_index(1);
    h.step();
    EXPECT_TRUE(near(h.pixel({165, 165}), Qt::red));
    // The child is now at 4000 + 1 and passes red. Its parent ties with red at 4000 and wins by
    // coming later in the tree.
    later->set_z_index(4000);
    h.step();
    EXPECT_TRUE(near(h.pixel({165, 165}), Qt::white));
    // Taken as absolute, the child's depth is 1 again, so it drops behind its own parent and green
    // shows.
    child->set_z_as_relative(false);
    h.step();
    EXPECT_TRUE(near(h.pixel({165, 165}), Qt::green));
    (void)layered;
}

TEST(SceneRender, ScaleFollowsTheShorterAxisAndTheOtherGrows)
{
    SceneHarness h(QSize(1080, 2400));
    auto* root = h.set_root(new Node2D);
    root->add_new<Box>(QRectF(0, 0, 540, 10), Qt::red);
    h.step();
    // The width allows 1080 / 540 = 2, and the smaller factor wins. The height then shows 2400 / 2
    // = 1200 units instead of being stretched.
    EXPECT_DOUBLE_EQ(h.window().design_scale(), 2.0);
    EXPECT_DOUBLE_EQ(h.window().visible_size().width(), 540.0);
    EXPECT_DOUBLE_EQ(h.window().visible_size().height(), 1200.0);
    EXPECT_EQ(h.picture().size(), QSize(1080, 2400));
    // The picture is measured in window pixels: x = 1070 is 535 in scene units, just inside the
    // 540-wide box.
    EXPECT_TRUE(near(h.picture().pixelColor(1070, 5), Qt::red));
}

TEST(SceneRender, UnchangedFramesDoNotRepaintAndMovesRepaintOnlyTheirDamage)
{
    SceneHarness h(QSize(540, 960));
    auto* root = h.set_root(new Node2D);
    auto* still = root->add_new<Box>(QRectF(400, 800, 50, 50), Qt::red);
    auto* mover = root->add_new<Box>(QRectF(0, 0, 20, 20), Qt::green);
    h.step();
    const quint64 rendered = h.window().frames_rendered();
    h.step(3);
    // Steps without a change render nothing at all, so the counter stands still.
    EXPECT_EQ(h.window().frames_rendered(), rendered);
    EXPECT_EQ(still->draws, 1);

    mover->set_position(QPointF(30, 0));
    h.step();
    EXPECT_EQ(h.window().frames_rendered(), rendered + 1);
    const QRect damage = h.window().last_damage().boundingRect();
    // The damage covers the place left, 0 to 20, and the place reached, 30 to 50. The limits below
    // leave room for a margin but not for the still box at (400, 800).
    EXPECT_TRUE(damage.contains(QRect(0, 0, 50, 20)));
    EXPECT_LT(damage.width(), 80);
    EXPECT_LT(damage.height(), 40);
    EXPECT_EQ(mover->draws, 1) << "a move replays the recording";
    // The vacated place must be cleared to the background, or the box would leave a copy behind.
    EXPECT_TRUE(near(h.pixel({5, 5}), Qt::black));
    EXPECT_TRUE(near(h.pixel({35, 5}), Qt::green));

    still->set_colour(Qt::blue);
    h.step();
    EXPECT_EQ(still->draws, 2);
    EXPECT_TRUE(near(h.pixel({420, 820}), Qt::blue));
}

TEST(SceneRender, HiddenFreedAndClippedItemsLeaveThePicture)
{
    SceneHarness h(QSize(540, 960));
    auto* root = h.set_root(new Node2D);
    auto* a = root->add_new<Box>(QRectF(0, 0, 50, 50), Qt::red);
    auto* b = root->add_new<Box>(QRectF(100, 0, 50, 50), Qt::red);
    auto* frame = root->add_new<Control>();
    frame->set_rect(QRectF(200, 0, 50, 50));
    frame->set_clip_children(true);
    frame->add_new<Box>(QRectF(0, 0, 100, 100), Qt::green);
    h.step();
    EXPECT_TRUE(near(h.pixel({240, 40}), Qt::green));
    // Inside the 100-wide box but past the 50-wide clip of its parent.
    EXPECT_TRUE(near(h.pixel({260, 40}), Qt::black));
    a->hide();
    b->queue_free();
    h.step();
    EXPECT_TRUE(near(h.pixel({25, 25}), Qt::black));
    EXPECT_TRUE(near(h.pixel({125, 25}), Qt::black));
    a->show();
    h.step();
    EXPECT_TRUE(near(h.pixel({25, 25}), Qt::red));
}

TEST(SceneRender, ModulateMultipliesDescendantsAndSelfModulateOnlyItself)
{
    SceneHarness h(QSize(540, 960));
    auto* root = h.set_root(new Node2D);
    auto* parent = root->add_new<Box>(QRectF(0, 0, 50, 50), Qt::white);
    auto* child = parent->add_new<Box>(QRectF(100, 0, 50, 50), Qt::white);
    // Multiplies the parent and everything below it, so the white child turns red as well.
    parent->set_modulate(QColor::fromRgbF(1, 0, 0, 1));
    h.step();
    EXPECT_TRUE(near(h.pixel({25, 25}), Qt::red));
    EXPECT_TRUE(near(h.pixel({125, 25}), Qt::red));
    // Back to white, the neutral factor, so that the self modulate below is seen alone.
    parent->set_modulate(Qt::white);
    parent->set_self_modulate(QColor::fromRgbF(0, 0, 1, 1));
    child->set_modulate(QColor::fromRgbF(1, 1, 1, 0.5));
    h.step();
    EXPECT_TRUE(near(h.pixel({25, 25}), Qt::blue));
    // The child keeps its white, as self modulate stops at the parent. Half of 255 over black
    // gives about 128.
    EXPECT_TRUE(near(h.pixel({125, 25}), QColor(128, 128, 128), 4));
}

TEST(SceneRender, WhatAnOpaqueWindowCoverHidesIsDrawnAfterTheFirstFrameAndShowsWhenItGoes)
{
    SceneHarness h(QSize(540, 960));
    auto* root = h.set_root(new Node2D);
    auto* under = root->add_new<Box>(QRectF(0, 0, 100, 100), Qt::red);
    auto* cached = root->add_new<Box>(QRectF(200, 0, 100, 100), Qt::green);
    // Gives the check a second path: an item kept as an image must be skipped and prepared under
    // the cover just like a recorded one.
    cached->set_cache_as_image(true);
    auto* layer = root->add_new<CanvasLayer>(10);
    auto* cover = layer->add_new<Cover>(Qt::blue);
    cover->set_rect(QRectF(0, 0, 540, 960));
    h.step();
    EXPECT_EQ(under->draws, 0) << "the first frame draws only what shows";
    EXPECT_EQ(cached->draws, 0);
    EXPECT_TRUE(near(h.pixel({50, 50}), Qt::blue));

    // Nothing changed in the scene, yet this frame records what the first one put off, so that
    // removing the cover later costs no drawing.
    h.step();
    EXPECT_EQ(under->draws, 1) << "made ready under the cover";
    EXPECT_EQ(cached->draws, 1);
    EXPECT_TRUE(near(h.pixel({50, 50}), Qt::blue));

    // Fading, the cover no longer hides: what it covered shows through, drawn once.
    cover->set_modulate(QColor::fromRgbF(1, 1, 1, 0.5));
    h.step();
    EXPECT_EQ(under->draws, 1);
    EXPECT_EQ(cached->draws, 1);
    // Half of red and half of the blue cover above it. The count is still 1, so the recording made
    // under the cover was used.
    EXPECT_TRUE(near(h.pixel({50, 50}), QColor(128, 0, 127), 4));
    EXPECT_TRUE(near(h.pixel({250, 50}), QColor(0, 128, 127), 4));

    cover->hide();
    h.step();
    EXPECT_TRUE(near(h.pixel({50, 50}), Qt::red));
    EXPECT_TRUE(near(h.pixel({250, 50}), Qt::green));

    // Back again: a change under it waits for a frame after it and still shows when it goes.
    cover->show();
    // Full alpha is needed again before the cover counts as opaque.
    cover->set_modulate(Qt::white);
    h.step();
    // The redraw falls due while the box is hidden from view, so the change must not be lost when
    // its drawing is put off.
    under->set_colour(Qt::yellow);
    h.step();
    EXPECT_TRUE(near(h.pixel({50, 50}), Qt::blue));
    cover->hide();
    h.step();
    EXPECT_TRUE(near(h.pixel({50, 50}), Qt::yellow));
}

TEST(SceneRender, ACoverThatLeavesAnyOfTheWindowOpenHidesNothing)
{
    struct Case {
        const char* what;
        QRectF rect;
        QColor modulate;
        double rotation;
    };
    // Each case breaks one condition: a single open row at the bottom, an alpha just under 1, and
    // a slight turn. The turned cover is big enough to fill the window anyway, so the rotation
    // alone must rule it out.
    const Case cases[] = {
        { "short of the bottom edge", QRectF(0, 0, 540, 959), Qt::white, 0.0 },
        { "translucent", QRectF(0, 0, 540, 960), QColor::fromRgbF(1, 1, 1, 0.99), 0.0 },
        { "turned", QRectF(-400, -400, 1400, 1800), Qt::white, 0.01 },
    };
    for (const Case& c : cases) {
        SceneHarness h(QSize(540, 960));
        auto* root = h.set_root(new Node2D);
        auto* under = root->add_new<Box>(QRectF(0, 0, 100, 100), Qt::red);
        auto* cover = root->add_new<Cover>(Qt::blue);
        cover->set_rect(c.rect);
        cover->set_modulate(c.modulate);
        cover->set_rotation(c.rotation);
        h.step();
        // Drawn in the very first frame, where an effective cover would have left the count at 0.
        EXPECT_EQ(under->draws, 1) << c.what;
    }
}

namespace {
// A soft-edged disc, so its tinted picture has partly covered pixels to get wrong.
class Disc : public Node2D {
public:
    explicit Disc(QColor colour) : colour_(colour) { }
    void draw(Painter& p) override { p.draw_circle(QPointF(30, 30), 23.5, colour_); }
    void set_colour(QColor c)
    {
        // Setting the same colour must not ask for a redraw. The test below sets it at each step,
        // and redrawing each time would hide mistakes in a reused picture.
        if (c == colour_)
            return;
        colour_ = c;
        queue_redraw();
    }

private:
    QColor colour_;
};
}

TEST(SceneRender, ATintedItemShowsWhatAFreshDrawingShowsAfterMovesAndChanges)
{
    struct Step {
        QPointF position;
        QColor tint;
        QColor colour;
    };
    // Each step reuses more or less of the last: two moves by whole pixels, one by a fraction,
    // which shifts the soft edge between pixels, then a new translucent tint, and finally a move
    // and a new colour together.
    const Step steps[] = {
        { QPointF(40, 40), QColor::fromRgbF(0.7, 0.7, 0.7), Qt::white },
        { QPointF(50, 45), QColor::fromRgbF(0.7, 0.7, 0.7), Qt::white },
        { QPointF(50, 75), QColor::fromRgbF(0.7, 0.7, 0.7), Qt::white },
        { QPointF(50.5, 75.25), QColor::fromRgbF(0.7, 0.7, 0.7), Qt::white },
        { QPointF(50.5, 75.25), QColor::fromRgbF(0.2, 0.9, 0.4, 0.6), Qt::white },
        { QPointF(20, 10), QColor::fromRgbF(0.2, 0.9, 0.4, 0.6), QColor(250, 180, 40) },
    };
    SceneHarness moving(QSize(270, 480));
    auto* root = moving.set_root(new Node2D);
    auto* disc = root->add_new<Disc>(Qt::white);
    for (const Step& step : steps) {
        disc->set_position(step.position);
        disc->set_modulate(step.tint);
        disc->set_colour(step.colour);
        moving.step();

        // Built anew for each step, so it has no earlier frame or tinted picture to draw on and
        // serves as the reference.
        SceneHarness fresh(QSize(270, 480));
        auto* other = fresh.set_root(new Node2D)->add_new<Disc>(step.colour);
        other->set_position(step.position);
        other->set_modulate(step.tint);
        fresh.step();
        // The whole pictures must match exactly, with no tolerance, so a trail at an old position
        // or a rounding difference at the edge fails.
        EXPECT_EQ(moving.picture(), fresh.picture()) << step.position.x() << "," << step.position.y();
    }
}
