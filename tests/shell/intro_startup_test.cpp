/*
 * Plays the startup intro over a plain board probe in an offscreen scene and checks its life
 * cycle, input shielding, timing, layout and brand mark. The fixture's start adds and configures
 * the intro, harness steps then move its clock by the chosen delta, and a QPointer turns null once
 * the intro has freed itself. Visual results are read back as pixels and compared with known
 * colours. The timeline and layout values are also tested alone, without a scene.
 */
#include "platform/system/assets.h"
#include "platform/scene/input_event.h"
#include "platform/scene/controls/label.h"
#include "platform/scene/node2d.h"
#include "platform/draw/painter.h"
#include "platform/scene/scene_harness.h"
#include "platform/scene/controls/texture_rect.h"
#include "shell/intro_canvas.h"
#include "shell/intro_layout.h"
#include "shell/intro_timeline.h"
#include "shell/startup_intro.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPointer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>

namespace {

// Stands in for the board under the intro: a plain colour, and a log of the
// pointer and key events that reach it.
class BoardProbe : public Node2D {
public:
    // The rectangle reaches far past every window size used here, so wherever the intro is clear
    // or gone a pixel reads as this blue.
    void draw(Painter& painter) override { painter.draw_rect(QRectF(-2000, -2000, 5000, 5000), QColor(40, 90, 200)); }
    void unhandled_input(InputEvent& event) override
    {
        // Moves are not counted, so one tap that gets through adds exactly 2: its press and its
        // release.
        if (event.is_pointer_press() || event.is_pointer_release() || event.is_key_press())
            ++events;
    }
    int events = 0;
};

class IntroTest : public ::testing::Test {
protected:
    explicit IntroTest(QSize pixels = QSize(540, 960))
        : harness(pixels)
    {
        board = harness.set_root(new BoardProbe);
        harness.step();
    }

    // The intro frees itself when it ends, so after stepping, tests should ask the intro member
    // whether it is null and not hold on to the returned raw pointer.
    StartupIntro* start(IntroSettings settings = {})
    {
        intro = board->add_new<StartupIntro>();
        intro->setup(settings);
        return intro;
    }

    static QString output(const QString& name)
    {
        // Pictures go to the folder named by the variable, or to the system's temporary folder
        // when it is not set.
        const QString folder = qEnvironmentVariable("DORVAK_TEST_OUTPUT", QDir::tempPath());
        return QDir(folder).filePath(name);
    }

    SceneHarness harness;
    BoardProbe* board = nullptr;
    QPointer<StartupIntro> intro;
};

// Compares red, green and blue only, each within the tolerance, so small differences from blending
// don't fail a test. Alpha is ignored.
bool near_colour(const QColor& a, const QColor& b, int tolerance = 6)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
        && std::abs(a.blue() - b.blue()) <= tolerance;
}

}

TEST_F(IntroTest, ReducedMotionShowsNothingAndIsGoneAfterTheFirstFrame)
{
    start({ .reduced_motion = true });
    // Setup dismisses the intro at once and makes no shield, but the node itself stays until the
    // next step, which is why it can still be queried here.
    EXPECT_TRUE(intro->is_configured());
    EXPECT_TRUE(intro->is_dismissed());
    EXPECT_FALSE(intro->active());
    EXPECT_EQ(intro->shield(), nullptr);
    harness.step();
    EXPECT_TRUE(intro.isNull());
    EXPECT_TRUE(near_colour(harness.pixel(QPointF(270, 380)), QColor(40, 90, 200)));
    harness.tap(QPointF(270, 480));
    EXPECT_EQ(board->events, 2);
}

TEST_F(IntroTest, PlaysOnItsLayerAboveTheBoardAndShieldsIt)
{
    start();
    EXPECT_TRUE(intro->active());
    EXPECT_EQ(intro->layer(), StartupIntro::LAYER);
    ASSERT_NE(intro->shield(), nullptr);
    EXPECT_EQ(intro->shield()->name(), "StartupInputShield");
    EXPECT_EQ(intro->shield()->size(), QSizeF(540, 960));
    EXPECT_EQ(intro->shield()->focus_mode(), Control::FocusMode::None);
    EXPECT_NE(intro->shield()->find_child("DorvakTitle"), nullptr);
    EXPECT_NE(intro->shield()->find_child("DorvakSubtitle"), nullptr);
    EXPECT_EQ(intro->title_label()->text(), "دورواک");
    EXPECT_EQ(intro->subtitle_label()->text(), "منچ و مار و پله");
    EXPECT_EQ(intro->title_label()->pointer_mode(), Control::PointerMode::Ignore);
    harness.step();
    // The corner lies clear of the mark and both labels, so only the wood background is sampled.
    EXPECT_TRUE(near_colour(harness.pixel(QPointF(4, 4)), IntroCanvas::WOOD, 10));
}

TEST_F(IntroTest, APressAloneKeepsItAndTheReleaseEndsItWithoutReachingTheBoard)
{
    start();
    harness.press(QPointF(270, 600));
    // Holding the press for ten frames shows that only the release ends the intro. If the press
    // ended it, the release that follows would land on the board.
    harness.step(10);
    EXPECT_TRUE(intro->active());
    harness.move(QPointF(300, 650), Qt::LeftButton);
    harness.step();
    EXPECT_TRUE(intro->active());

    harness.release(QPointF(300, 650));
    harness.step();
    // After one step the intro may be freed or merely inactive; both are accepted here, and the
    // next step must have removed it.
    EXPECT_TRUE(intro.isNull() || !intro->active());
    harness.step();
    EXPECT_TRUE(intro.isNull());
    EXPECT_EQ(board->events, 0);

    harness.tap(QPointF(270, 600));
    EXPECT_EQ(board->events, 2) << "once it is gone the board takes taps again";
}

TEST_F(IntroTest, EscapeEndsItAndOtherKeysAreSwallowed)
{
    start();
    harness.key(Qt::Key_Space);
    harness.key(Qt::Key_1);
    harness.step(3);
    EXPECT_TRUE(intro->active());
    harness.key(Qt::Key_Escape);
    harness.step(2);
    EXPECT_TRUE(intro.isNull());
    EXPECT_EQ(board->events, 0);
}

TEST_F(IntroTest, DismissAndSetupActOnlyOnce)
{
    start();
    // Dismissing hides the shield and makes it ignore the pointer right away, while the node lives
    // on until the next step. That gap lets the second dismiss and the second setup be tried on
    // the same object.
    intro->dismiss();
    EXPECT_FALSE(intro->active());
    EXPECT_FALSE(intro->shield()->is_visible());
    EXPECT_EQ(intro->shield()->pointer_mode(), Control::PointerMode::Ignore);
    intro->dismiss();
    intro->setup();
    EXPECT_FALSE(intro->active()) << "a dismissed intro never plays again";
    harness.step();
    EXPECT_TRUE(intro.isNull());
}

TEST_F(IntroTest, RunsItsTimelineAndIsTransparentWhenItEnds)
{
    start();
    // A negative delta must not turn the clock back below zero.
    intro->process(-5.0);
    EXPECT_EQ(intro->elapsed(), 0.0);
    // A quarter second is exact in binary, so four steps add up to exactly 1.0 and elapsed can be
    // compared without a tolerance.
    harness.set_delta(0.25);
    harness.step(4);
    EXPECT_EQ(intro->elapsed(), 1.0);
    EXPECT_NEAR(intro->progress(), 1.0 / 2.1, 1e-12);
    EXPECT_TRUE(intro->active());
    // The timeline lasts 2.1 seconds. Eight steps reach 2.0, so the intro is still active, and the
    // ninth reaches 2.25 and ends it.
    harness.step(4);
    ASSERT_FALSE(intro.isNull());
    EXPECT_TRUE(intro->active());
    harness.step();
    EXPECT_TRUE(intro.isNull());
    // Opacity is already zero at the end of the timeline, so removing the intro makes no visible
    // jump.
    EXPECT_EQ(IntroTimeline::at(1.0).opacity, 0.0);
    EXPECT_TRUE(near_colour(harness.pixel(QPointF(270, 380)), QColor(40, 90, 200)));
}

TEST(IntroTimelineValues, EachElementMovesInItsOwnWindow)
{
    const IntroTimeline start = IntroTimeline::at(0.0);
    EXPECT_EQ(start.mark_reveal, 0.0);
    EXPECT_EQ(start.title_reveal, 0.0);
    EXPECT_EQ(start.opacity, 1.0);
    EXPECT_EQ(start.sketch_alpha, 0.0);
    EXPECT_EQ(start.pieces_alpha, 0.0);

    // 0.235 lies midway between 0.12 and 0.35, so the eased value is one half.
    EXPECT_NEAR(IntroTimeline::ease(0.235, 0.12, 0.35), 0.5, 1e-12);
    // The sketch's full alpha is 0.12, and at progress 0.13 it has faded in half way.
    EXPECT_NEAR(IntroTimeline::at(0.13).sketch_alpha, 0.12 * 0.5, 1e-12);
    const IntroTimeline middle = IntroTimeline::at(0.6);
    EXPECT_EQ(middle.mark_reveal, 1.0);
    EXPECT_EQ(middle.title_reveal, 1.0);
    EXPECT_EQ(middle.subtitle_reveal, 1.0);
    EXPECT_EQ(middle.pieces_alpha, 0.0) << "the pieces are gone once the mark stands";
    EXPECT_EQ(middle.closing, 1.0);
    EXPECT_NEAR(middle.sketch_alpha, 0.12, 1e-12);
    EXPECT_EQ(IntroTimeline::at(0.95).sketch_alpha, 0.0);
    // Progress past the end is held at 1.
    EXPECT_EQ(IntroTimeline::at(7.0).progress, 1.0);
}

TEST(IntroLayoutSizes, ScaleAndFontSizesFollowTheViewport)
{
    struct Case {
        QSizeF size;
        double scale;
        int title;
        int subtitle;
    };
    // The scale is the smaller of width / 540 and height / 960, so extra height alone changes
    // nothing. Font sizes are 84 and 23 times the scale, but not below 24 and 14: at 0.25 the
    // title would be 21 and becomes 24, and at 0.5 the subtitle would be 11.5 and becomes 14.
    const Case cases[] = {
        { QSizeF(540, 960), 1.0, 84, 23 },
        { QSizeF(270, 960), 0.5, 42, 14 },
        { QSizeF(1080, 1920), 2.0, 168, 46 },
        { QSizeF(540, 1400), 1.0, 84, 23 },
        { QSizeF(135, 240), 0.25, 24, 14 },
    };
    for (const Case& c : cases) {
        const IntroLayout l = IntroLayout::of(c.size);
        EXPECT_DOUBLE_EQ(l.scale, c.scale) << c.size.width() << "x" << c.size.height();
        EXPECT_EQ(l.title_font_size(), c.title) << c.size.width() << "x" << c.size.height();
        EXPECT_EQ(l.subtitle_font_size(), c.subtitle) << c.size.width() << "x" << c.size.height();
    }
    const IntroLayout half = IntroLayout::of(QSizeF(270, 960));
    EXPECT_EQ(half.center, QPointF(135, 480));
    // Offsets from the centre shrink with the scale too. The mark is 296 units square at full
    // scale, so here it is 148 wide and starts 74 to the left of the centre.
    EXPECT_EQ(half.hero, QRectF(135 - 74, 480 - 118, 148, 148));
    EXPECT_EQ(half.title, QRectF(135 - 110, 480 + 39, 220, 46));
    EXPECT_EQ(half.subtitle, QRectF(135 - 110, 480 + 105.5, 220, 20));
    EXPECT_EQ(half.hero_center(), QPointF(135, 436));
    EXPECT_EQ(half.line_width(), 1.0);
}

TEST_F(IntroTest, TheLabelsTakeTheirFontSizesFromTheShieldsSize)
{
    start();
    // Only the shield is resized, not the window, and the fonts must follow at once, before any
    // step.
    intro->shield()->set_size(QSizeF(270, 960));
    EXPECT_EQ(intro->title_label()->font().pixelSize(), 42);
    EXPECT_EQ(intro->subtitle_label()->font().pixelSize(), 14);
    const IntroLayout half = IntroLayout::of(QSizeF(270, 960));
    harness.set_delta(0.25);
    harness.step(5);
    // A label may be wider than its layout rectangle, so the centres are compared and not the
    // edges.
    EXPECT_EQ(intro->title_label()->rect().center(), half.title.center());
    EXPECT_EQ(intro->subtitle_label()->rect().center(), half.subtitle.center());
    EXPECT_GE(intro->title_label()->size().width(), half.title.width());
    EXPECT_EQ(intro->layout_snapshot().scale, 0.5);
    EXPECT_EQ(intro->title_label()->font().family(), AppFonts::bold().family());
    EXPECT_EQ(intro->subtitle_label()->font().family(), AppFonts::regular().family());
}

TEST_F(IntroTest, AResizeMidwayLaysEverythingOutAgainAndKeepsItsTime)
{
    start();
    harness.set_delta(0.1);
    harness.step(12);
    const double elapsed = intro->elapsed();
    const double first_line = intro->shield()->wood_lines().front().front().y();
    // The first of the nine lines runs at half a ninth of the height, 53.3 for 960. Its first
    // point has a sine of zero, so the wave adds nothing there.
    EXPECT_NEAR(first_line, 960 * 0.5 / 9 + 13 * std::sin(0.0), 1e-9);

    harness.resize(QSize(540, 1200));
    harness.step();
    ASSERT_FALSE(intro.isNull());
    EXPECT_EQ(intro->shield()->size(), QSizeF(540, 1200));
    EXPECT_NEAR(intro->elapsed(), elapsed + 0.1, 1e-9) << "the timeline goes on where it was";
    EXPECT_NEAR(intro->shield()->wood_lines().front().front().y(), 1200 * 0.5 / 9, 1e-9);
    EXPECT_EQ(intro->shield()->wood_lines().size(), 9u);
    EXPECT_EQ(intro->shield()->wood_lines().front().size(), 7);
    // The scale is still 1 at 540 by 1200, so the title's centre is the screen's middle at 600,
    // plus its offset of 78 and half its height of 92.
    EXPECT_EQ(intro->title_label()->rect().center(), QPointF(270, 600 + 78 + 46)) << "the title had fully risen";
}

TEST_F(IntroTest, WithoutAPackagedMarkItDrawsThePawnAndDieAsTheMarkWouldFade)
{
    start({ .brand_mark = QStringLiteral("no-such-brand-mark.png") });
    EXPECT_TRUE(intro->shield()->draws_fallback_mark());
    EXPECT_EQ(intro->brand_mark(), nullptr);
    // At this window size the scale is 1, so the die's offset from the mark's centre can be given
    // in plain pixels.
    const QPointF die = intro->layout_snapshot().hero_center() + QPointF(58, 40);
    harness.step();
    EXPECT_FALSE(near_colour(harness.pixel(die), IntroCanvas::IVORY, 12)) << "nothing of the die yet";
    harness.set_delta(0.1);
    harness.step(8);
    // The die's exact centre is covered by a pip, so its ivory face is sampled 10 pixels to the
    // side.
    EXPECT_TRUE(near_colour(harness.pixel(die + QPointF(10, 0)), IntroCanvas::IVORY, 12));
    EXPECT_TRUE(near_colour(harness.pixel(die), IntroCanvas::WOOD, 12)) << "the centre pip";
}

TEST_F(IntroTest, APackagedMarkTakesThePlaceOfTheDrawnOne)
{
    QTemporaryDir folder;
    QImage mark(64, 64, QImage::Format_ARGB32);
    mark.fill(QColor(200, 30, 160));
    ASSERT_TRUE(mark.save(QDir(folder.path()).filePath("test-brand-mark.png")));
    Assets::set_override_root(folder.path());
    start({ .brand_mark = QStringLiteral("test-brand-mark.png") });
    // The override outlives the test unless it is cleared. The mark has been loaded during setup,
    // so it can be dropped straight away.
    Assets::set_override_root({});
    ASSERT_NE(intro->brand_mark(), nullptr);
    EXPECT_EQ(intro->brand_mark()->name(), "DorvakBrandMark");
    EXPECT_FALSE(intro->shield()->draws_fallback_mark());
    // Before the first step the mark waits in its starting pose, slightly small and fully
    // transparent; eight steps later it has reached full size.
    EXPECT_EQ(intro->brand_mark()->scale(), QPointF(0.88, 0.88));
    EXPECT_EQ(intro->brand_mark()->modulate().alphaF(), 0.0f);

    harness.set_delta(0.1);
    harness.step(8);
    EXPECT_EQ(intro->brand_mark()->scale(), QPointF(1, 1));
    EXPECT_EQ(intro->brand_mark()->position(), intro->layout_snapshot().hero.topLeft());
    EXPECT_TRUE(near_colour(harness.pixel(intro->layout_snapshot().hero_center()), QColor(200, 30, 160), 10));
}

TEST_F(IntroTest, ThePackagedMarkIsShown)
{
    start();
    ASSERT_NE(intro->brand_mark(), nullptr);
    EXPECT_FALSE(intro->shield()->draws_fallback_mark());
    // 296 is the mark's side at scale 1, so a texture at least this wide is not stretched at the
    // design size.
    EXPECT_GE(intro->brand_mark()->texture().width(), 296);
}

// The parameter is the brand mark's file name, which the test hands to the intro's settings.
class IntroPictures : public IntroTest, public ::testing::WithParamInterface<const char*> { };

TEST_P(IntroPictures, AtFourMoments)
{
    const QString mark = QString::fromLatin1(GetParam());
    start({ .brand_mark = mark });
    harness.set_delta(0.05);
    double shown = 0.0;
    for (double moment : { 0.2, 0.8, 1.4, 2.0 }) {
        // Each pass steps only the time since the last picture, so from 0.2 to 0.8 it takes 12
        // steps. Rounding matters because the division can fall just under a whole number, and a
        // plain cast would then lose a step. The last moment, 2.0, still lies before the end at
        // 2.1.
        harness.step(int(std::lround((moment - shown) / 0.05)));
        shown = moment;
        ASSERT_FALSE(intro.isNull());
        const QString name = QStringLiteral("intro-%1%2.png").arg(mark.isEmpty() ? "drawn-" : "").arg(int(moment * 10));
        EXPECT_TRUE(harness.save_picture(output(name)));
    }
}

INSTANTIATE_TEST_SUITE_P(PackagedAndDrawn, IntroPictures, ::testing::Values("brand-mark.png", ""));

TEST_F(IntroTest, AnUnreadableMarkFallsBackToTheDrawnOne)
{
    QTemporaryDir folder;
    QFile broken(QDir(folder.path()).filePath("broken-mark.png"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a picture");
    // Closing flushes the text to disk, so the intro finds a file that exists but can't be decoded
    // as an image.
    broken.close();
    Assets::set_override_root(folder.path());
    start({ .brand_mark = QStringLiteral("broken-mark.png") });
    Assets::set_override_root({});
    EXPECT_EQ(intro->brand_mark(), nullptr);
    EXPECT_TRUE(intro->shield()->draws_fallback_mark());
}

TEST_F(IntroTest, SetUpBeforeEnteringTheSceneItFillsTheWindowOnceItEnters)
{
    // The window is given a height other than the fixture's 960, so a size taken before the intro
    // entered the scene would show up.
    harness.resize(QSize(540, 1200));
    harness.step();
    intro = new StartupIntro;
    // Setup runs while the node has no parent, so the shield can only get the window's size later,
    // on entering the tree.
    intro->setup();
    board->add_child(intro);
    harness.step();
    EXPECT_TRUE(intro->active());
    EXPECT_EQ(intro->shield()->size(), QSizeF(540, 1200));
    EXPECT_EQ(intro->layout_snapshot().center, QPointF(270, 600));
}
