/*
 * Plays the intro over the real app root from MainFixture, where its fonts and the reduced-motion
 * choice come from Main. Each test adds the intro by hand and follows it through a QPointer, which
 * turns null once the intro has freed itself.
 */
#include "platform/scene/controls/label.h"
#include "shell/catalog/app_fonts.h"
#include "shell/intro_canvas.h"
#include "shell/main_fixture.h"
#include "shell/startup_intro.h"

#include <QPointer>
#include <gtest/gtest.h>

TEST(IntroOverMain, TakesItsFontsAndMotionFromTheRootAndKeepsTheBoardUntouched)
{
    MainFixture app;
    // This first press proves that the point reaches the bare board, so the same press failing
    // later is the shield's doing.
    app.harness->press(QPointF(270, 500));
    app.harness->step();
    ASSERT_TRUE(app.main->board_pressed) << "the bare board takes presses";
    app.harness->release(QPointF(270, 500));
    app.harness->step();

    QPointer<StartupIntro> intro = app.main->add_new<StartupIntro>();
    intro->setup(*app.main);
    ASSERT_TRUE(intro->active());
    EXPECT_EQ(intro->title_label()->font().family(), app.main->bold.family());
    EXPECT_EQ(intro->subtitle_label()->font().family(), app.main->font.family());
    EXPECT_EQ(intro->shield()->size(), app.harness->tree().visible_size());

    app.harness->press(QPointF(270, 500));
    app.harness->step();
    EXPECT_FALSE(app.main->board_pressed) << "the press stops at the shield";
    EXPECT_TRUE(intro->active());
    app.harness->release(QPointF(270, 500));
    app.harness->step(2);
    EXPECT_TRUE(intro.isNull());
    EXPECT_FALSE(app.main->board_pressed);
}

TEST(IntroOverMain, ReducedMotionOnTheRootSkipsIt)
{
    MainFixture app;
    // The flag has to be set before setup, which then makes no shield at all.
    app.main->reduced_motion = true;
    QPointer<StartupIntro> intro = app.main->add_new<StartupIntro>();
    intro->setup(*app.main);
    EXPECT_FALSE(intro->active());
    EXPECT_EQ(intro->shield(), nullptr);
    app.harness->step();
    EXPECT_TRUE(intro.isNull());
}
