#include "club/club.h"
#include "main_fixture.h"

#include "platform/scene/controls/button.h"
#include "platform/scene/controls/label.h"
#include "platform/scene/controls/panel.h"
#include "platform/scene/scene_clock.h"
#include "shell/sound.h"
#include "shell/startup_intro.h"

namespace {
QPointF centre_of(Control* control) { return control->global_position() + QPointF(control->size().width(), control->size().height()) / 2; }

Button* button_with_text(Node* under, const QString& text)
{
    for (Node* child : under->children()) {
        if (auto* b = qobject_cast<Button*>(child); b && b->text() == text)
            return b;
        if (Button* found = button_with_text(child, text))
            return found;
    }
    return nullptr;
}
}

TEST(MainInput, TapOnADiePawnAndTheirKeys)
{
    MainFixture f;
    Main* m = f.main;
    m->fixed_faces = { 6 };
    f.harness->tap(m->match_die_center());
    f.settle();
    ASSERT_EQ(m->game.stage, "move");
    EXPECT_FALSE(m->roll_button->is_visible());
    const QPointF head = m->board_screen_point(m->pawns[0][1]->position() - QPointF(0, 18));
    f.harness->tap(head);
    EXPECT_TRUE(m->busy);
}

TEST(MainInput, ADragIsNeverATapAndBlocksTheButtonUnderIt)
{
    MainFixture f;
    Main* m = f.main;
    f.roll(6);
    const QPointF head = m->board_screen_point(m->pawns[0][1]->position() - QPointF(0, 18));
    f.harness->press(head);
    f.harness->step();
    f.harness->drag_to(head + QPointF(13, 0));
    f.harness->step();
    f.harness->release(head + QPointF(13, 0));
    f.harness->step();
    EXPECT_FALSE(m->busy);
    EXPECT_TRUE(m->pointer_block_until > 0);

    // A press that wanders off the play button and back is a drag: its release presses nothing.
    m->show_help();
    f.harness->step();
    Button* play = button_with_text(m->help_panel(), QStringLiteral("بریم بازی!"));
    ASSERT_NE(play, nullptr);
    const QPointF at = centre_of(play);
    f.harness->press(at);
    f.harness->step();
    f.harness->drag_to(at + QPointF(0, 40));
    f.harness->step();
    f.harness->drag_to(at);
    f.harness->step();
    f.harness->release(at);
    f.harness->step();
    EXPECT_TRUE(m->modal_visible());
    EXPECT_GE(m->pointer_block_until, SceneClock::current().msec());
    // Within the 90 ms the kit refuses every action; after them a plain tap works.
    bool ran = false;
    m->activate_control([&ran] { ran = true; });
    EXPECT_FALSE(ran);
    f.harness->step_seconds(0.1);
    f.harness->tap(at);
    EXPECT_FALSE(m->modal_visible());
}

TEST(MainInput, KeysUnderTheModalDoNothing)
{
    MainFixture f;
    Main* m = f.main;
    m->show_help();
    f.harness->key(Qt::Key_Space, Qt::NoModifier, " ");
    f.harness->step();
    EXPECT_FALSE(m->busy);
    EXPECT_FALSE(m->die_sprite->running());
    f.harness->key(Qt::Key_Escape);
    f.harness->step();
    EXPECT_FALSE(m->modal_visible());
    f.harness->key(Qt::Key_F11);
    f.harness->step();
    EXPECT_TRUE(f.device.full_screen);
    f.harness->key(Qt::Key_Space, Qt::NoModifier, " ", true);
    f.harness->step();
    EXPECT_FALSE(m->busy);
}

TEST(MainInput, BackChainClosesHelpThenTheWinPanel)
{
    MainFixture f;
    Main* m = f.main;
    m->show_help();
    f.harness->notify(Node::NOTIFICATION_GO_BACK_REQUEST);
    f.harness->step();
    EXPECT_FALSE(m->modal_visible());
    m->show_win(QStringLiteral("آفرین، بردی!"));
    f.harness->notify(Node::NOTIFICATION_CLOSE_REQUEST);
    f.harness->step();
    EXPECT_FALSE(m->modal_visible());
    EXPECT_TRUE(f.device.quits.isEmpty());
    // On the bare board the back step goes to the club home and never quits.
    m->request_back();
    EXPECT_TRUE(f.device.quits.isEmpty());
    // Closing the window goes through the club: its home, then its exit
    // confirmation, and only a confirmed exit ends the app.
    EXPECT_TRUE(m->club->screen_visible());
    f.harness->notify(Node::NOTIFICATION_CLOSE_REQUEST);
    f.harness->step();
    EXPECT_TRUE(f.device.quits.isEmpty());
    EXPECT_TRUE(m->club->confirmation_open());
    m->club->confirm_action();
    f.harness->step();
    EXPECT_EQ(f.device.quits, QList<int>{ 0 });
}

TEST(MainInput, PauseStopsTheMusicAndResumeLetsTheGateDecide)
{
    MainFixture f;
    f.harness->notify(Node::NOTIFICATION_PAUSED);
    f.harness->step();
    EXPECT_TRUE(f.main->sound->app_paused());
    f.harness->notify(Node::NOTIFICATION_RESUMED);
    f.harness->step();
    EXPECT_FALSE(f.main->sound->app_paused());
}

TEST(MainInput, TheIntroPlaysOnceOutsideQaAndBackDismissesIt)
{
    // An address nothing answers on, so the club's sign-in fails at once and offline.
    MainFixture f(QSize(540, 960), { "--server=https://127.0.0.1:1" });
    Main* m = f.main;
    ASSERT_NE(m->startup_intro, nullptr);
    EXPECT_TRUE(m->startup_intro->active());
    EXPECT_FALSE(m->board_input_open());
    StartupIntro* first = m->startup_intro;
    m->play_startup_intro();
    EXPECT_EQ(m->startup_intro, first);
    f.harness->key(Qt::Key_Escape);
    f.harness->step(3);
    EXPECT_TRUE(!m->startup_intro || !m->startup_intro->active());
    f.harness->step_seconds(1);
    // The app opens on the club home, which covers the board until a match is resumed.
    EXPECT_TRUE(m->club->screen_visible());
    EXPECT_FALSE(m->board_input_open());
    m->club->resume_game();
    EXPECT_TRUE(m->board_input_open());
    m->play_startup_intro();
    EXPECT_TRUE(!m->startup_intro || !m->startup_intro->active());

    MainFixture qa;
    EXPECT_EQ(qa.main->startup_intro, nullptr);
}
