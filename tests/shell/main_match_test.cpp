/*
 * Plays whole matches through Main with a scripted die and simulated frames, checking rules,
 * status texts and pawn positions together. A test sets up game state, fixes the coming faces in
 * fixed_faces, asks for a roll or a pawn, then lets simulated time pass before it looks at the
 * result. State written straight into game has to be followed by sync_pawns() or refresh_ui()
 * where the scene matters. Many checks sit between two time steps on purpose, because a notice is
 * replaced as soon as the turn moves on.
 */
#include "main_fixture.h"

#include "platform/scene/controls/button.h"
#include "platform/scene/controls/label.h"
#include "platform/scene/controls/panel.h"
#include "shell/rules/rules.h"
#include "shell/rules/snakes_rules.h"
#include "shell/effects_overlay.h"
#include "shell/sound.h"

#include <cmath>

namespace {
void run(MainFixture& f, double seconds) { f.harness->step_seconds(seconds); }
}

TEST(MainMatch, LudoFromRollToTheWinPanel)
{
    MainFixture f;
    Main* m = f.main;
    m->start_game(false);
    // Tokens count squares from each seat's own start: 56 is home and -1 is the yard. The bot's 29
    // and seat 0's 3 are therefore the same square of the board.
    m->game.tokens = { { 0, 56, 56, 53 }, { 29, -1, -1, -1 } };
    // Writing game.tokens moves nothing on screen, so the pawns and the interface are brought into
    // line by hand before play goes on.
    m->sync_pawns();
    m->refresh_ui();

    // A capture: pawn 1 from square 0 to 3 sends the bot's pawn home.
    m->fixed_faces = { 3 };
    f.harness->key(Qt::Key_Space, Qt::NoModifier, " ");
    f.harness->step();
    f.settle();
    ASSERT_EQ(m->game.stage, "move");
    EXPECT_EQ(m->turns, 1);
    EXPECT_TRUE(m->pawns[0][0]->selectable());
    // Pawn 1 already stands on 56, so no face can move it.
    EXPECT_FALSE(m->pawns[0][1]->selectable());
    f.harness->key(Qt::Key_1, Qt::NoModifier, "1");
    f.harness->step();
    EXPECT_TRUE(m->busy);
    EXPECT_EQ(m->status_label->text(), QStringLiteral("مهرهٔ ۱ در راه است…"));
    EXPECT_EQ(m->pawns[0][0]->z_index(), Main::MOVING_PAWN_DEPTH);
    // Long enough for the three squares, yet short enough to read the capture notice before
    // settle() lets the turn pass.
    run(f, 0.55);
    EXPECT_EQ(m->status_label->text(), QStringLiteral("گرفتی! مهرهٔ حریف برگشت"));
    f.settle();
    EXPECT_EQ(m->game.tokens[1][0], -1);
    EXPECT_EQ(m->pawns[1][0]->position(), Rules::point(2, -1, 0));
    // A capture made with a 3 earns no further throw; the turn goes to the bot.
    EXPECT_EQ(m->game.current, 1);

    // The bot rolls by itself 0.65 s later; a 2 has no move, so the turn comes back.
    m->fixed_faces = { 2 };
    run(f, 0.6);
    EXPECT_FALSE(m->busy);
    run(f, 0.2);
    EXPECT_TRUE(m->busy);
    // After the capture the bot has no pawn left on the track, which is why the 2 cannot be
    // played. The notice is read at landing, before the turn returns.
    f.land();
    EXPECT_EQ(m->status_label->text(), QStringLiteral("این تاس حرکتی ندارد"));
    run(f, 1.0);
    EXPECT_EQ(m->game.current, 0);
    EXPECT_EQ(m->status_label->text(), QStringLiteral("نوبت توئه؛ تاس رو بزن"));

    // Three sixes in a row burn the turn.
    for (int i = 0; i < 2; ++i) {
        // The two played sixes take pawn 0 from 3 to 9 and then to 15, and the seat keeps the turn
        // after both.
        f.roll(6);
        ASSERT_EQ(m->game.stage, "move");
        m->select_pawn(0);
        f.settle();
        EXPECT_EQ(m->game.current, 0);
        EXPECT_EQ(m->status_label->text(), QStringLiteral("شش آوردی؛ یک تاس دیگر!"));
    }
    // Pawn 0 could still walk from 15 to 21, but the third six passes the turn without a move. The
    // roll is driven step by step so that the notice can be read first.
    m->fixed_faces = { 6 };
    m->request_roll();
    f.land();
    EXPECT_EQ(m->status_label->text(), QStringLiteral("سه شش پشت‌سرهم؛ نوبت عوض شد"));
    run(f, 1.0);
    EXPECT_EQ(m->game.current, 1);
    // The count of sixes starts afresh, so the next seat does not inherit it.
    EXPECT_EQ(m->game.streak, 0);
    // Fixed before the bot's delayed roll begins; a 1 brings no pawn out of the yard, so the turn
    // comes back to seat 0.
    m->fixed_faces = { 1 };
    run(f, 2.0);
    f.settle();
    run(f, 1.2);
    ASSERT_EQ(m->game.current, 0);

    // The last pawn home wins.
    m->game.tokens[0] = { 56, 56, 56, 53 };
    m->sync_pawns();
    f.roll(3);
    m->select_pawn(3);
    f.settle(5);
    EXPECT_EQ(m->game.winner, 0);
    EXPECT_TRUE(m->modal_visible());
    EXPECT_TRUE(m->win_panel()->is_visible());
    EXPECT_FALSE(m->help_panel()->is_visible());
    EXPECT_EQ(m->win_title()->text(), QStringLiteral("آفرین، بردی!"));
    EXPECT_TRUE(m->roll_button->is_disabled());
    f.harness->step(3);
    EXPECT_TRUE(f.harness->save_picture(f.output("main_win_after_match.png")));

    // Replay starts a full match with every pawn in the yard.
    m->start_game(false, "ludo", 2);
    EXPECT_FALSE(m->modal_visible());
    EXPECT_EQ(m->game.tokens[0], QList<int>(4, -1));
}

TEST(MainMatch, SnakesBotWinsAndReplayKeepsTheSeatCount)
{
    MainFixture f;
    Main* m = f.main;
    m->start_game(true, "snakes", 2);
    EXPECT_EQ(m->status_label->text(), QStringLiteral("مار و پله؛ نخستین تاس را بریز!"));
    EXPECT_EQ(m->help_subtitle()->text(), QStringLiteral("مار و پله؛ یک مسیر تا خانهٔ صد"));
    // Snakes gives each seat a single pawn, hence the one-element lists.
    m->game.tokens = { { 2 }, { 97 } };
    m->sync_pawns();
    // Seat 0 moves 2 -> 3; then the bot rolls a 3 and lands on 100.
    m->fixed_faces = { 1, 3 };
    m->request_roll();
    f.settle();
    ASSERT_EQ(m->game.stage, "move");
    m->select_pawn(0);
    f.settle();
    // Outlasts the bot's pause of 0.65 s. No pawn is selected for the bot here: it rolls and moves
    // by itself, from 97 to 100.
    run(f, 0.7);
    f.settle();
    run(f, 0.6);
    f.settle();
    EXPECT_EQ(m->game.winner, 1);
    EXPECT_EQ(m->win_title()->text(), QStringLiteral("این دست برای آوا!"));
    EXPECT_EQ(m->win_caption()->text(), QStringLiteral("به خانهٔ صد رسیدی!"));
    // The argument is read before start_game() runs, so it is still the seat count of the finished
    // match.
    m->start_game(false, "snakes", m->game.seat_count());
    EXPECT_TRUE(m->game.is_snakes());
    EXPECT_EQ(m->game.seat_count(), 2);
}

TEST(MainMatch, SnakesLadderRidesTheRoute)
{
    MainFixture f;
    Main* m = f.main;
    m->start_game(true, "snakes", 2);
    int from = 0;
    int to = 0;
    for (const auto& [landing, target] : SnakesRules::TRANSPORTS) {
        // A target above its landing square is a ladder. Landing above 1 leaves a real square,
        // from - 1, for the pawn to start on.
        if (landing > 1 && target > landing) {
            from = landing;
            to = target;
            break;
        }
    }
    // from stays 0 when the table holds no such ladder, and the test stops here instead of
    // checking nothing.
    ASSERT_GT(from, 1);
    m->game.tokens = { { from - 1 }, { 0 } };
    m->sync_pawns();
    f.roll(1);
    f.settle();
    m->select_pawn(0);
    // The pawn has one square to walk, so the ride has begun by now and its notice is still up.
    run(f, 0.2);
    const QString ride = to > from ? QStringLiteral("بالای نردبان!") : QStringLiteral("سر خوردی روی مار!");
    EXPECT_EQ(m->status_label->text(), ride);
    f.settle();
    EXPECT_EQ(m->game.tokens[0][0], to);
    EXPECT_EQ(m->pawns[0][0]->position(), m->pawn_point(0, to, 0));
}

TEST(MainMatch, RestartDuringARollDropsIt)
{
    MainFixture f;
    Main* m = f.main;
    m->fixed_faces = { 6 };
    m->request_roll();
    f.harness->step(5);
    ASSERT_TRUE(m->die_sprite->running());
    m->start_game(true);
    // Gives the abandoned roll ample time to report its face; had it survived the restart, die,
    // stage or turns would show it.
    f.harness->step_seconds(2);
    EXPECT_FALSE(m->busy);
    EXPECT_EQ(m->game.stage, "roll");
    EXPECT_EQ(m->game.die, 0);
    EXPECT_EQ(m->game.current, 0);
    EXPECT_EQ(m->turns, 0);
    EXPECT_FALSE(m->roll_button->is_disabled());
}

// Here the match is not restarted, so the cancelled roll still belongs to it. The match must drop
// busy itself, or no later roll would be accepted.
TEST(MainMatch, ARollCancelledUnderAValidTicketFreesTheMatch)
{
    MainFixture f;
    Main* m = f.main;
    m->request_roll();
    f.harness->step(3);
    ASSERT_TRUE(m->busy);
    m->die_sprite->cancel_roll(1);
    f.harness->step(3);
    EXPECT_FALSE(m->busy);
    EXPECT_EQ(m->game.stage, "roll");
    // A turn is counted when a roll lands, so a cancelled one leaves the count alone.
    EXPECT_EQ(m->turns, 0);
    m->fixed_faces = { 6 };
    m->request_roll();
    f.settle();
    EXPECT_EQ(m->turns, 1);
}

TEST(MainMatch, BotWaitsWhileTheHelpPanelShows)
{
    MainFixture f;
    Main* m = f.main;
    m->game.current = 1;
    m->refresh_ui();
    m->show_help();
    m->schedule_bot();
    // Three times the bot's usual pause, so an open panel is the only thing holding it back.
    run(f, 2.0);
    EXPECT_EQ(m->turns, 0);
    m->close_modal();
    m->fixed_faces = { 2 };
    run(f, 0.25);
    // Within 0.25 s the roll may be under way or already counted, and either proves that the bot
    // resumed.
    EXPECT_TRUE(m->busy || m->turns == 1);
}

TEST(MainMatch, ClosingHelpKeepsTheNoticeAndBringsTheBadgeBack)
{
    const QString notice = QStringLiteral("شش آوردی؛ یک تاس دیگر!");
    // Both ways of leaving the panel, the back request and the button, must restore the same
    // state.
    for (const bool by_back : { false, true }) {
        MainFixture f;
        Main* m = f.main;
        f.roll(6);
        m->select_pawn(3);
        f.settle();
        ASSERT_EQ(m->game.current, 0);
        ASSERT_EQ(m->status_label->text(), notice);
        ASSERT_TRUE(m->seat_turn_badges[0]->is_visible());
        m->show_help();
        EXPECT_FALSE(m->seat_turn_badges[0]->is_visible());
        if (by_back)
            m->request_back();
        else
            m->close_modal();
        EXPECT_FALSE(m->modal_visible());
        EXPECT_EQ(m->status_label->text(), notice) << (by_back ? "back" : "play button");
        EXPECT_TRUE(m->seat_turn_badges[0]->is_visible());
        EXPECT_FALSE(m->roll_button->is_disabled());
    }
}

TEST(MainMatch, RequestsInTheWrongStateAreIgnored)
{
    MainFixture f;
    Main* m = f.main;
    // Three refusals follow: a pawn before any roll, a roll under an open panel, and a roll during
    // the bot's turn.
    m->select_pawn(0);
    EXPECT_FALSE(m->busy);
    m->show_help();
    m->request_roll();
    EXPECT_FALSE(m->busy);
    m->close_modal();
    m->game.current = 1;
    m->request_roll();
    EXPECT_FALSE(m->busy);
}

TEST(MainMatch, RoutePreviewAndNearestPawn)
{
    MainFixture f;
    Main* m = f.main;
    f.roll(6);
    ASSERT_EQ(m->game.stage, "move");
    // Positions are in board space while picking works in screen space; 18 units up from the
    // pawn's position is still on its figure.
    const QPointF head = m->board_screen_point(m->pawns[0][1]->position() - QPointF(0, 18));
    EXPECT_EQ(m->nearest_pawn(head), 1);
    EXPECT_EQ(m->nearest_pawn(head + QPointF(40, 0)), -1);
    m->preview_route(1);
    // The start plus six steps makes seven points, from square 12 to 18.
    ASSERT_EQ(m->route.size(), 7);
    EXPECT_EQ(m->route.last(), m->board_screen_point(m->pawn_point(0, 18, 1)));
    m->clear_route();
    EXPECT_TRUE(m->route.isEmpty());
}

TEST(MainMatch, DieContactGainStaysInTheSoundsRange)
{
    EXPECT_DOUBLE_EQ(Main::contact_gain_db(0), -9);
    EXPECT_DOUBLE_EQ(Main::contact_gain_db(1), 0);
    EXPECT_DOUBLE_EQ(Main::contact_gain_db(5), Sound::MAX_GAIN_DB);
    EXPECT_DOUBLE_EQ(Main::contact_gain_db(-3), Sound::MIN_GAIN_DB);
    // NaN compares false with both limits, so clamping alone would let it through; it is treated
    // like strength 0.
    EXPECT_DOUBLE_EQ(Main::contact_gain_db(std::nan("")), -9);
    EXPECT_NEAR(Main::contact_pitch(1), 0.94, 1e-12);
}

TEST(MainMatch, SparksBurstFallAndFade)
{
    MainFixture f;
    Main* m = f.main;
    m->emit_burst(QPointF(100, 100), Qt::red, 5);
    ASSERT_EQ(m->effects.size(), 5u);
    for (const BurstParticle& p : m->effects) {
        // The y axis points down, so a speed of zero or less means the spark starts out level or
        // rising.
        EXPECT_LE(p.velocity.y(), 0);
        EXPECT_GE(p.size, 1.5);
        EXPECT_LE(p.size, 3.5);
    }
    f.harness->step_seconds(0.8);
    EXPECT_TRUE(m->effects.empty());
    m->reduced_motion = true;
    // With reduced motion no spark is made, whatever the number asked for.
    m->emit_burst(QPointF(100, 100), Qt::red, 80);
    EXPECT_TRUE(m->effects.empty());
}

TEST(MainMatch, EffectsOverlayIsMadeOnce)
{
    MainFixture f;
    Main* m = f.main;
    m->queue_redraw();
    f.harness->step(3);
    int overlays = 0;
    for (Node* child : m->children())
        overlays += child->name() == "Effects" ? 1 : 0;
    EXPECT_EQ(overlays, 1);
    ASSERT_NE(m->effects_overlay(), nullptr);
    EXPECT_EQ(m->effects_overlay()->z_index(), Main::EFFECTS_DEPTH);
}

// The scene kills a walking pawn's tween when the pawn leaves it or the tree
// itself goes; the walk must end there rather than start its next step inside
// the tree's own loop over its tweens.
TEST(MainMatch, AWalkWhoseTweenIsKilledByTheSceneEndsThere)
{
    MainFixture f;
    Main* m = f.main;
    f.roll(6);
    ASSERT_EQ(m->game.stage, "move");
    m->select_pawn(1);
    f.harness->step(2);
    ASSERT_TRUE(m->busy);
    // The walk runs one tween at a time, and the end of one step starts the next.
    ASSERT_EQ(m->tweens.size(), 1);
    const int running = f.harness->tree().tween_count();
    f.harness->tree().kill_tweens_of(m->pawns[0][1]);
    EXPECT_FALSE(m->busy);
    // An empty list shows that the killed step did not start a successor.
    EXPECT_TRUE(m->tweens.isEmpty());
    EXPECT_LE(f.harness->tree().tween_count(), running);
}

TEST(MainMatch, TheSceneMayCloseWhileAPawnWalks)
{
    // First the fixture is destroyed in mid-walk, then the root is replaced while the tree lives
    // on. Getting through both without a crash is the test.
    for (const bool root_replaced : { false, true }) {
        MainFixture f;
        Main* m = f.main;
        f.roll(6);
        ASSERT_EQ(m->game.stage, "move");
        m->select_pawn(1);
        f.harness->step(2);
        ASSERT_TRUE(m->busy);
        if (root_replaced) {
            // Focus is dropped first so that the tree keeps no pointer to a control of the
            // outgoing root.
            f.harness->tree().set_focused_control(nullptr);
            f.harness->set_root(new Node2D);
            f.harness->step(30);
        }
    }
}
