/*
 * Checks where the match screen puts its column, board, die, seat cards, header buttons and pawns,
 * using the whole app in an offscreen window. Tests pick a window size or force a visible size, or
 * write straight into Main's game state, and then step the harness or call sync_pawns or
 * configure_seats so that the layout catches up. Positions are in layout units based on a 540 by
 * 960 design, not in window pixels. The last two tests cover deleting an unused root and the
 * helpers that place labels and buttons.
 */
#include "main_fixture.h"

#include "club/club.h"
#include "platform/scene/controls/button.h"
#include "platform/scene/controls/label.h"
#include "platform/scene/controls/panel.h"
#include "platform/scene/scene_tree.h"
#include "online/network.h"
#include "online/online.h"
#include "shell/rules/rules.h"

TEST(MainLayout, ExtraAreaCentresTheColumnAndPanels)
{
    MainFixture f;
    f.main->forced_visible_size = QSizeF(600, 1000);
    f.harness->step(2);
    Main* m = f.main;
    // The extra is what exceeds the design size: 600 - 540 and 1000 - 960. Half of the width moves
    // the column 30 to the right, while the column itself gets no vertical shift.
    EXPECT_EQ(m->match_extra(), QPointF(60, 40));
    EXPECT_EQ(m->ui->position(), QPointF(30, 0));
    EXPECT_EQ(m->viewport_layout, QSizeF(600, 1000));
    m->show_help();
    EXPECT_EQ(m->help_panel()->global_position(), QPointF(65, 225));
    EXPECT_EQ(m->win_panel()->global_position(), QPointF(75, 262));
    const QPointF die = m->match_die_center();
    EXPECT_DOUBLE_EQ(die.x(), 262);
    EXPECT_GE(die.y(), 883);
    EXPECT_LE(die.y(), 895);
    // The roll button sits centred on the die, in the HUD's shifted units.
    EXPECT_EQ(m->roll_button->global_position() + QPointF(50, 50), die);
}

TEST(MainLayout, SmallWindowHasNoExtraAndShrinksTheBoard)
{
    MainFixture f(QSize(360, 640));
    // This window has the design's 9:16 shape, so the layout sees no extra room and the board
    // keeps the scale it has at 540 by 960.
    EXPECT_EQ(f.main->match_extra(), QPointF(0, 0));
    EXPECT_NEAR(f.main->board->scale().x(), 536.0 / 768, 1e-9);
}

TEST(MainLayout, BoardFitAtDesignSize)
{
    MainFixture f;
    Main* m = f.main;
    EXPECT_NEAR(m->board->scale().x(), 536.0 / 768, 1e-6);
    EXPECT_NEAR(m->board->position().y(), 196, 1);

    m->start_game(true, "snakes", 2);
    // "dream" has no collection art: the furniture would start above 202, so the board shrinks.
    EXPECT_NEAR(m->board->scale().x(), 0.719, 0.002);
    EXPECT_NEAR(m->board->position().y(), 182, 1.5);
    // Shrinking must not lift the board's lower edge. It stays where a board at scale 536 / 730
    // centred in the window would have it, at about 789.9, so the space is freed at the top.
    const double bottom = m->board->position().y() + 846 * m->board->scale().x();
    EXPECT_NEAR(bottom, (960 - 848 * 536.0 / 730) / 2 + 846 * 536.0 / 730, 1e-6);

    // Writing the index alone changes nothing on screen; sync_pawns is what fits the board to the
    // new theme.
    m->theme_index = int(Main::THEMES.indexOf("persian"));
    m->sync_pawns();
    EXPECT_NEAR(m->board->scale().x(), 536.0 / 784, 1e-6);
}

TEST(MainLayout, TallWindowMovesTheBoardDown)
{
    MainFixture f;
    f.main->forced_visible_size = QSizeF(540, 1200);
    f.harness->step(2);
    EXPECT_NEAR(f.main->board->scale().x(), 536.0 / 768, 1e-6);
    // The window is 240 taller than the design, and half of that is added to the usual 196.
    EXPECT_NEAR(f.main->board->position().y(), 316, 1);
}

TEST(MainLayout, EveryWindowSizeKeepsCardsDieAndStatusOnScreen)
{
    for (const QSize size : { QSize(360, 640), QSize(540, 960), QSize(600, 1000), QSize(1080, 1920), QSize(800, 900) }) {
        MainFixture f(size);
        // Limits are taken from the visible size in layout units, because the window's pixel size
        // can differ from it.
        const QSizeF v = f.main->visible_size();
        for (const bool snakes : { false, true }) {
            f.main->start_game(true, snakes ? "snakes" : "ludo", 2);
            f.harness->step();
            const QPointF die = f.main->match_die_center();
            EXPECT_LE(die.y(), v.height() - 105) << size.width() << "x" << size.height();
            const QRectF status = QRectF(f.main->status_label->global_position(), f.main->status_label->size());
            EXPECT_LE(status.bottom(), v.height() + 1);
            for (int k = 0; k < 2; ++k) {
                const QRectF card(f.main->seat_panels[k]->global_position(), f.main->seat_panels[k]->size());
                EXPECT_GE(card.top(), 0);
                EXPECT_LE(card.bottom(), status.top());
            }
        }
    }
}

// The frame-rate line of a QA run and the table's header buttons share the top
// of the match; none of them may hide another, nor an upper seat card.
TEST(MainLayout, HeaderButtonsClearTheFrameRateLineAndTheSeatCards)
{
    const auto area = [](const Control* c) { return QRectF(c->global_position(), c->size()); };
    for (const QSize size : { QSize(360, 640), QSize(540, 960), QSize(1080, 1920) }) {
        SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()));
        MainFixture f(size);
        f.main->start_game(true, "snakes", 4);
        f.main->club->practice_active = true;
        f.harness->step(40);
        Online* online = f.main->online;
        // Both must be on screen first, since the overlap checks below would prove nothing about
        // hidden controls.
        ASSERT_TRUE(f.main->fps_label->is_visible());
        ASSERT_TRUE(online->toolbar->is_visible());
        const QRectF line = area(f.main->fps_label);
        const QRectF window(QPointF(), f.main->visible_size());
        for (const Button* button : { online->tools_button, online->exit_button }) {
            const QRectF place = area(button);
            EXPECT_FALSE(place.intersects(line)) << button->accessible_name().toStdString();
            EXPECT_TRUE(window.contains(place));
            // All the seat panels are looped over, and hidden ones are skipped because they may
            // keep an old rectangle.
            for (const Panel* card : f.main->seat_panels)
                EXPECT_FALSE(card->is_visible() && place.intersects(area(card))) << button->accessible_name().toStdString();
        }
        EXPECT_FALSE(area(online->tools_button).intersects(area(online->exit_button)));
        EXPECT_TRUE(f.harness->save_picture(
            f.output(QStringLiteral("main_match_header_%1x%2.png").arg(size.width()).arg(size.height()))));
    }
}

TEST(MainLayout, SeatCardsKeepOneHeightAsTheTurnPasses)
{
    // A badge this large makes 5 + name + badge + 2 pass 51, so the badge decides the height.
    for (const bool snakes : { false, true }) {
        MainFixture f;
        Main* m = f.main;
        m->start_game(true, snakes ? "snakes" : "ludo", 2);
        for (Label* badge : m->seat_turn_badges)
            badge->set_font_size_override("font_size", 30);
        // Changing game.current does not touch the cards by itself, so the seats are configured
        // again before measuring.
        const auto heights = [m] {
            m->configure_seats();
            return QList<double> { m->seat_panels[0]->size().height(), m->seat_panels[1]->size().height() };
        };
        // This only reads positions, so it has to come after a heights() call for the same turn.
        const auto tops = [m] { return QList<double> { m->seat_panels[0]->position().y(), m->subtitle_labels[0]->position().y() }; };
        m->game.current = 0;
        const QList<double> mine = heights();
        const QList<double> mine_tops = tops();
        m->game.current = 1;
        const QList<double> theirs = heights();
        EXPECT_GT(mine[0], 100) << "the fixture must make the badge count";
        EXPECT_EQ(mine, theirs) << (snakes ? "snakes" : "ludo");
        EXPECT_EQ(tops(), mine_tops) << "the lower card stays where it was";
    }
}

TEST(MainLayout, PawnsSharingACellFanOut)
{
    MainFixture f;
    Main* m = f.main;
    // Seat 0 (colour 0) at progress 3 and seat 1 (colour 2) at progress 29 share track square 3.
    m->game.tokens = { { 3, -1, -1, -1 }, { 29, -1, -1, -1 } };
    m->sync_pawns();
    const QPointF square = Rules::point(0, 3, 0);
    // The two pawns move by equal and opposite offsets, so the pair stays centred on its square.
    EXPECT_EQ(m->pawns[0][0]->position(), square + QPointF(-6, -3));
    EXPECT_EQ(m->pawns[1][0]->position(), square + QPointF(6, 3));
    EXPECT_DOUBLE_EQ(m->pawns[0][0]->scale().x(), 0.86);
    EXPECT_DOUBLE_EQ(m->pawns[1][0]->scale().x(), 0.86);
    // A pawn that shares no cell keeps its full size.
    EXPECT_DOUBLE_EQ(m->pawns[0][1]->scale().x(), 1.0);

    m->start_game(true, "snakes", 2);
    // Crowding on square 0 shrinks pawns to 0.8, more than the 0.86 used on an ordinary square
    // such as 40.
    m->game.tokens = { { 0 }, { 0 } };
    m->sync_pawns();
    EXPECT_DOUBLE_EQ(m->pawns[0][0]->scale().x(), 0.8);
    m->game.tokens = { { 40 }, { 40 } };
    m->sync_pawns();
    EXPECT_DOUBLE_EQ(m->pawns[0][0]->scale().x(), 0.86);
    // The pawn on 100 is drawn at 0.56 even though no other pawn stands there.
    m->game.tokens = { { 100 }, { 7 } };
    m->sync_pawns();
    EXPECT_DOUBLE_EQ(m->pawns[0][0]->scale().x(), 0.56);
}

TEST(MainLayout, RecordIndicesFromOutsideAreBoundsChecked)
{
    MainFixture f;
    Main* m = f.main;
    m->game.colors = { 9, -4 };
    // The record holds five seats, six tokens in the first one and a current seat of 7, more than
    // the board has pawns for. Drawing it must not index past the pawns, and pawn_at answers null
    // for a seat or token outside 0..3.
    m->game.tokens = { { 3, -1, -1, -1, 7, 8 }, { 29 }, { 1 }, { 2 }, { 5 } };
    m->game.current = 7;
    m->sync_pawns();
    m->refresh_ui();
    m->configure_seats();
    f.harness->step(2);
    EXPECT_EQ(m->pawn_at(4, 0), nullptr);
    EXPECT_EQ(m->pawn_at(0, 4), nullptr);
    EXPECT_EQ(m->pawn_at(-1, 0), nullptr);
    EXPECT_TRUE(m->seat_tint(0).isValid());
}

TEST(MainLayout, ResizeDuringAMoveWaitsForIdle)
{
    MainFixture f;
    Main* m = f.main;
    f.roll(6);
    ASSERT_EQ(m->game.stage, "move");
    // Selecting a pawn starts an animated move, so the resize below arrives while the match is
    // busy and the old layout has to stay until the move is done.
    m->select_pawn(0);
    ASSERT_TRUE(m->busy);
    const QSizeF before = m->viewport_layout;
    f.harness->resize(QSize(600, 1000));
    f.harness->step();
    EXPECT_EQ(m->viewport_layout, before);
    f.settle();
    // Settling can end on the very frame the move finishes, so one more step lets the postponed
    // layout run.
    f.harness->step();
    EXPECT_EQ(m->viewport_layout, m->visible_size());
    EXPECT_NE(m->viewport_layout, before);
}

TEST(MainLayout, ARootThatNeverEnteredTheSceneCleansUp)
{
    // This root is never given to a harness, so the constructor alone must have built the online
    // node and its network child, and deleting it must work without the scene ever having been
    // entered.
    auto* root = new Main;
    EXPECT_EQ(root->online->net->parent_node(), root->online);
    EXPECT_FALSE(root->online->enabled);
    delete root;
}

TEST(MainKit, LabelsAndButtonsKeepTheRectanglesTheyAreGivenWhenTheirTextFits)
{
    MainFixture f;
    Main* m = f.main;
    const QRectF label_rect(10, 10, 64, 26);
    Label* label = m->label_at(QStringLiteral("ورود به اتاق"), label_rect, 11, Main::INK);
    const QRectF button_rect(10, 40, 112, 52);
    Button* button = m->button_at(QStringLiteral("ورود به اتاق"), button_rect, [] { }, false);
    // The step gives any minimum size that comes from the text a chance to apply; text too large
    // for its rectangle would make the control grow past it.
    f.harness->step();
    EXPECT_EQ(label->rect(), label_rect);
    EXPECT_EQ(button->rect(), button_rect);
}
