/*
 * Checks that costly pictures and panels are made late or on workers without the player seeing a
 * half-made state. The theme tests turn off the harness's finishing of background work, so they
 * can look at the frame in which the old picture still stands, then wait for the workers and step
 * once more to have the result taken up. The start-up tests check that hidden parts are not built
 * or drawn early, and that panels built late match those built at once. Recording serials tell
 * which items were drawn again.
 */
#include "main_fixture.h"

#include "art/match_table.h"
#include "club/club.h"
#include "online/online.h"
#include "platform/draw/style_box_flat.h"
#include "platform/scene/background_work.h"
#include "platform/scene/controls/button.h"
#include "platform/scene/controls/label.h"
#include "platform/scene/controls/panel.h"
#include "platform/scene/controls/texture_rect.h"
#include "platform/system/assets.h"
#include "shell/ludo_board_picture.h"
#include "shell/material_board.h"
#include "shell/qa/visual_qa.h"

#include <QHash>
#include <QSet>

namespace {
// Nodes that are not canvas items get no entry, but their children are still visited.
void collect(Node* node, QHash<CanvasItem*, quint64>& serials)
{
    if (auto* item = qobject_cast<CanvasItem*>(node))
        serials.insert(item, item->recording_serial());
    for (Node* child : node->children())
        collect(child, serials);
}

// Compares the serials of the items present now with the earlier snapshot. An item missing from
// the snapshot counts as 0 there, so a new one is reported once it has been drawn. Unnamed items
// appear under their class name.
QSet<QString> redrawn_since(const QHash<CanvasItem*, quint64>& before, Node* root)
{
    QHash<CanvasItem*, quint64> after;
    collect(root, after);
    QSet<QString> names;
    for (auto it = after.cbegin(); it != after.cend(); ++it)
        if (before.value(it.key(), 0) != it.value())
            names.insert(it.key()->name().isEmpty() ? QString::fromLatin1(it.key()->metaObject()->className())
                                                    : it.key()->name());
    return names;
}
}

TEST(MainThemeChange, ANewSkinShowsThePreviousBoardUntilItsPicturesAreMadeAndRedrawsOnlyBoardAndTable)
{
    MainFixture f;
    // Lets a step end with work still in progress, which the checks after the theme change depend
    // on.
    f.harness->set_finish_background_work(false);
    // Start-up work is finished and taken up first, so its redraws do not end up in the
    // comparison.
    BackgroundWork::wait_for_all();
    f.harness->step(3);
    Main* main = f.main;
    const Texture dream = main->board_art->texture();
    ASSERT_FALSE(dream.is_null());
    QHash<CanvasItem*, quint64> before;
    collect(main, before);

    VisualQa::cycle_theme(main);
    ASSERT_EQ(main->board_skin(), "persian");
    f.harness->step();
    EXPECT_EQ(main->board_art->texture(), dream) << "the previous picture stays meanwhile";
    EXPECT_TRUE(main->match_frame->loading());
    EXPECT_TRUE(LudoBoardPicture::in_progress("persian", main->app_theme));

    // Waiting only finishes the workers; the step after it takes up their results. The rounds are
    // repeated so that work started by such a step is completed too.
    for (int frame = 0; frame < 3; ++frame) {
        BackgroundWork::wait_for_all();
        f.harness->step();
    }
    EXPECT_EQ(main->board_art->texture(), LudoBoardPicture::ready("persian", main->app_theme));
    EXPECT_NE(main->board_art->texture(), dream);
    EXPECT_FALSE(main->match_frame->loading());
    EXPECT_EQ(BackgroundWork::pending(), 0);
    // The snapshot dates from before the change, so this covers the whole switch: any other item
    // redrawn on the way would add its name.
    EXPECT_EQ(redrawn_since(before, main), (QSet<QString> { "BoardArt", "MatchTable" }));

    // Back to a skin already made: it shows on the very next frame.
    main->theme_index = 0;
    main->configure_game_board();
    // No step comes in between: configure_game_board() sets a finished picture itself.
    EXPECT_EQ(main->board_art->texture(), dream);
}

TEST(MainThemeChange, SkinsChangedFasterThanTheirPicturesAreMadeEndOnTheLastOne)
{
    MainFixture f;
    f.harness->set_finish_background_work(false);
    Main* main = f.main;
    VisualQa::cycle_theme(main);
    // The second change comes before the first skin's picture is taken up, so the persian result
    // must not replace royal when it arrives.
    VisualQa::cycle_theme(main);
    ASSERT_EQ(main->board_skin(), "royal");
    for (int frame = 0; frame < 4; ++frame) {
        BackgroundWork::wait_for_all();
        f.harness->step();
    }
    EXPECT_EQ(main->board_art->texture(), LudoBoardPicture::ready("royal", main->app_theme));
    EXPECT_EQ(main->match_frame->board_skin(), "royal");
    EXPECT_FALSE(main->match_frame->loading());
}

// The club's board picture takes the app theme's finish on a worker; until it
// is taken up the picture keeps its previous look, and one made for a board
// the picture has left meanwhile is dropped.
TEST(MainThemeChange, TheClubsBoardPictureTakesTheNewFinishOffTheUiThread)
{
    MainFixture f;
    f.harness->set_finish_background_work(false);
    BackgroundWork::wait_for_all();
    f.harness->step(3);
    ASSERT_NE(f.main->club, nullptr);
    TextureRect* hero = f.main->club->hero;
    ASSERT_NE(hero, nullptr);
    const QString path = hero->mark("texture_path").toString();
    // Makes sure the club is showing a board picture, the kind that takes a finish.
    ASSERT_TRUE(path.startsWith("assets/board-")) << path.toStdString();
    const Texture before = hero->texture();

    f.main->apply_app_theme("theme_jade");
    EXPECT_EQ(hero->texture(), before) << "the previous picture stays meanwhile";
    BackgroundWork::wait_for_all();
    f.harness->step();
    // The expected picture is made here directly from the same source, and the images are compared
    // pixel by pixel.
    const QImage finished = MaterialBoard::apply(Assets::load_image(path), "theme_jade");
    ASSERT_FALSE(hero->texture().is_null());
    EXPECT_EQ(hero->texture().image(), finished);

    const Texture jade = hero->texture();
    f.main->apply_app_theme("theme_stone");
    // The mark tells which picture the control is meant to show. Changing it after the stone
    // finish was requested, but before it is taken up, makes that result outdated.
    hero->set_mark("texture_path", QStringLiteral("assets/board-elsewhere.svg"));
    BackgroundWork::wait_for_all();
    f.harness->step();
    EXPECT_EQ(hero->texture(), jade) << "a picture made for the board it left is dropped";
}

TEST(MainThemeChange, TheGallerysNextBoardShowsOnlyWithItsFinish)
{
    MainFixture f;
    f.harness->set_finish_background_work(false);
    BackgroundWork::wait_for_all();
    f.harness->step(3);
    ASSERT_NE(f.main->club, nullptr);
    TextureRect* hero = f.main->club->hero;
    ASSERT_NE(hero, nullptr);
    f.main->apply_app_theme("theme_jade");
    BackgroundWork::wait_for_all();
    f.harness->step();
    const QString first = hero->mark("texture_path").toString();
    // Steps until the next board of the gallery is one the theme finishes.
    QString path;
    // The empty path forces at least one step, and the size of THEMES bounds the search. If the
    // first board after the start takes no finish and the second does, the loop ends after two
    // steps.
    for (int step = 0; step < int(Main::THEMES.size()) && (path.isEmpty() || path == first || !f.main->finishes_board_picture(path)); ++step) {
        const Texture before = hero->texture();
        f.main->club->step_preview(1);
        path = hero->mark("texture_path").toString();
        // Only boards that take a finish must wait with the old picture; the others are not held
        // to that.
        if (f.main->finishes_board_picture(path)) {
            EXPECT_EQ(hero->texture(), before) << "the bare board showed before its finish: " << path.toStdString();
        }
        BackgroundWork::wait_for_all();
        f.harness->step();
    }
    // The loop may also end because its bound was reached, so the board found is checked again.
    ASSERT_TRUE(f.main->finishes_board_picture(path)) << path.toStdString();
    EXPECT_EQ(hero->texture().image(), MaterialBoard::apply(Assets::load_image(path), "theme_jade"));
}

TEST(MainStartUp, TheHiddenChatMakesNoQuickMessages)
{
    MainFixture f;
    f.harness->step(3);
    ASSERT_FALSE(f.main->online->chat_layer->is_visible());
    EXPECT_TRUE(f.main->online->message_buttons.isEmpty());
}

namespace {
// What a player sees of every control under a panel, in tree order.
QStringList looks_of(Node* node)
{
    QStringList out;
    if (auto* control = qobject_cast<Control*>(node)) {
        // Class, place and size come first, so a panel that is laid out differently fails even
        // when its texts agree.
        QString line = QStringLiteral("%1 %2,%3 %4x%5").arg(QString::fromLatin1(control->metaObject()->className()))
                           .arg(control->global_position().x()).arg(control->global_position().y())
                           .arg(control->size().width()).arg(control->size().height());
        if (auto* label = qobject_cast<Label*>(control))
            line += QStringLiteral(" '%1' %2").arg(label->text(), label->font_color().name(QColor::HexArgb));
        if (auto* button = qobject_cast<Button*>(control))
            line += QStringLiteral(" '%1' %2").arg(button->text(),
                button->color_override(QStringLiteral("font_color")).name(QColor::HexArgb));
        for (const QString slot : { "panel", "normal", "hover", "pressed", "disabled", "focus" }) {
            // Only overrides that are set are written, with alpha in the colours, so a missing
            // style differs from a transparent one.
            if (const auto box = control->style_override(slot))
                line += QStringLiteral(" %1:%2/%3").arg(slot, box->bg_color().name(QColor::HexArgb),
                    box->border_color().name(QColor::HexArgb));
        }
        out << line;
    }
    // Parents come before their children, so the comparison covers the order of the controls as
    // well.
    for (Node* child : node->children())
        out << looks_of(child);
    return out;
}
}

TEST(MainStartUp, TheHelpAndWinPanelsAreMadeWhenFirstAskedForAndLookAsIfMadeAtStart)
{
    // At 600 by 1000 the window is wider in proportion than 540 by 960, 0.6 against 0.5625, which
    // leaves spare width.
    MainFixture early(QSize(600, 1000)), late(QSize(600, 1000));
    EXPECT_EQ(late.main->modal->children().size(), 1u) << "only the veil before the panels are asked for";
    // One help panel is made before the game and theme change and has to follow them; the other
    // fixture is asked for its panels only afterwards and has to start from the current state.
    early.main->help_panel();
    for (MainFixture* f : { &early, &late }) {
        f->main->start_game(true, QStringLiteral("snakes"), 2);
        f->main->apply_app_theme(QStringLiteral("theme_porcelain"));
        f->harness->step();
    }
    late.main->show_win(QStringLiteral("آفرین، بردی!"));
    early.main->show_win(QStringLiteral("آفرین، بردی!"));
    EXPECT_EQ(looks_of(late.main->help_panel()), looks_of(early.main->help_panel()));
    EXPECT_EQ(looks_of(late.main->win_panel()), looks_of(early.main->win_panel()));
    EXPECT_EQ(late.main->help_subtitle()->text(), QStringLiteral("مار و پله؛ یک مسیر تا خانهٔ صد"));
    // Without spare width the next check would say nothing about centring, where half of the extra
    // is added to the panel's base position.
    ASSERT_GT(late.main->match_extra().x(), 0);
    EXPECT_EQ(late.main->win_panel()->global_position(), QPointF(45, 242) + late.main->match_extra() / 2);
}

TEST(MainStartUp, TheIntroCoversTheFirstFrameSoTheMatchUnderItIsDrawnAfterIt)
{
    RecordingDevice device;
    device.arguments = { "--visual-fixture" };
    Device::set_current(&device);
    QTemporaryDir folder;
    UserFiles::set_folder(folder.path());
    {
        SceneHarness harness(QSize(540, 960));
        Main* main = harness.set_root(new Main);
        // Started before the first step, so that the very first frame already has the intro on
        // top.
        main->play_startup_intro();
        harness.step();
        // A serial of 0 means that the item has not been recorded yet.
        EXPECT_EQ(main->board_art->recording_serial(), 0u) << "nothing under the intro is drawn in the first frame";
        EXPECT_EQ(main->status_label->recording_serial(), 0u);
        harness.step_seconds(1.0);
        EXPECT_GT(main->board_art->recording_serial(), 0u) << "made ready while the intro plays";
        EXPECT_GT(main->status_label->recording_serial(), 0u);
        harness.tree().set_focused_control(nullptr);
    }
    // The inner block has already destroyed the harness and its scene, so they are gone before the
    // folder and the device are taken away.
    UserFiles::set_folder({});
    Device::set_current(nullptr);
}
