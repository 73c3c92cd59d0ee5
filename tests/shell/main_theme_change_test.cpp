#include "main_fixture.h"

#include "art/match_table.h"
#include "online/online.h"
#include "platform/scene/background_work.h"
#include "platform/scene/controls/texture_rect.h"
#include "shell/ludo_board_picture.h"
#include "shell/qa/visual_qa.h"

#include <QHash>
#include <QSet>

namespace {
void collect(Node* node, QHash<CanvasItem*, quint64>& serials)
{
    if (auto* item = qobject_cast<CanvasItem*>(node))
        serials.insert(item, item->recording_serial());
    for (Node* child : node->children())
        collect(child, serials);
}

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
    f.harness->set_finish_background_work(false);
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

    for (int frame = 0; frame < 3; ++frame) {
        BackgroundWork::wait_for_all();
        f.harness->step();
    }
    EXPECT_EQ(main->board_art->texture(), LudoBoardPicture::ready("persian", main->app_theme));
    EXPECT_NE(main->board_art->texture(), dream);
    EXPECT_FALSE(main->match_frame->loading());
    EXPECT_EQ(BackgroundWork::pending(), 0);
    EXPECT_EQ(redrawn_since(before, main), (QSet<QString> { "BoardArt", "MatchTable" }));

    // Back to a skin already made: it shows on the very next frame.
    main->theme_index = 0;
    main->configure_game_board();
    EXPECT_EQ(main->board_art->texture(), dream);
}

TEST(MainThemeChange, SkinsChangedFasterThanTheirPicturesAreMadeEndOnTheLastOne)
{
    MainFixture f;
    f.harness->set_finish_background_work(false);
    Main* main = f.main;
    VisualQa::cycle_theme(main);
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

TEST(MainStartUp, TheHiddenChatMakesNoQuickMessages)
{
    MainFixture f;
    f.harness->step(3);
    ASSERT_FALSE(f.main->online->chat_layer->is_visible());
    EXPECT_TRUE(f.main->online->message_buttons.isEmpty());
}
