/*
 * Checks how shop pages fill in after they open: cards start with empty holders, and previews and
 * pictures arrive later, frame by frame. A waiting holder has an entry in deferred_previews, which
 * leaves the list once it is filled or given up. The tests step the harness frame by frame and
 * compare the count of live previews with the holders near the view. They also follow entries
 * whose page is cached, or freed while a background load is still running.
 */
#include "club_fixture.h"

#include "platform/scene/background_work.h"
#include "platform/scene/controls/scroll_container.h"

namespace {

void open_kind(ClubFixture& f, const QString& kind)
{
    // The kind is set before the page opens, so the shop is built on this kind from the start and
    // no previews of another kind are counted.
    f.club->shop_kind = kind;
    f.club->navigate(QStringLiteral("shop"));
    EXPECT_TRUE(f.idle());
}

// Holders of the page body whose rectangle meets the body's view grown by the near margin.
int near_holders(ClubFixture& f)
{
    // Holder and body are compared in the body's own coordinates: a holder's rectangle goes out to
    // global space and back through the inverse of the body's transform. A holder that only partly
    // reaches into the grown rectangle counts too.
    const QTransform to_body = f.club->scroll->global_transform().inverted();
    const QRectF near = f.club->scroll->local_rect().adjusted(-Club::SHOP_NEAR_VIEW, -Club::SHOP_NEAR_VIEW,
        Club::SHOP_NEAR_VIEW, Club::SHOP_NEAR_VIEW);
    int count = 0;
    for (Control* holder : f.club->content->findChildren<Control*>(QStringLiteral("ShopPreviewHolder")))
        if (to_body.mapRect(holder->global_transform().mapRect(holder->local_rect())).intersects(near))
            ++count;
    return count;
}

int textured_pictures(ClubFixture& f)
{
    int count = 0;
    // A picture counts only when it sits in a rounded frame and already has its texture, which
    // leaves out other images on the page and pictures still loading.
    for (TextureRect* picture : f.club->content->findChildren<TextureRect*>())
        if (picture->parent_node() && picture->parent_node()->name() == QLatin1String("RoundedImageFrame")
            && !picture->texture().is_null())
            ++count;
    return count;
}

}

TEST(ClubShopLoading, OnlyHoldersNearTheViewFillAndScrollingFillsTheRestOneAFrame)
{
    ClubFixture f;
    ASSERT_TRUE(f.signed_in());
    f.dismiss_intro();
    open_kind(f, QStringLiteral("dice"));
    f.harness->step(40);
    // The dice kind has 21 holders. The ones near the view must be filled and the others still
    // deferred, so the two numbers add up to 21, as do the loading labels and the filled holders.
    const int near = near_holders(f);
    EXPECT_GT(near, 0);
    EXPECT_LT(near, 21);
    EXPECT_EQ(f.club->live_shop_previews(), near);
    EXPECT_EQ(int(f.club->deferred_previews.size()), 21 - near);
    // A filled holder lost its loading label; the others keep theirs.
    EXPECT_EQ(f.club->content->findChildren<Label*>(QStringLiteral("ShopLoading")).size(), 21 - near);

    // Nothing is placed while the finger is down, nor in the settle time after a scroll.
    f.harness->press(QPointF(270, 500));
    const double middle = f.club->scroll->max_scroll() / 2;
    f.club->scroll->set_scroll_vertical(middle);
    f.harness->step(40);
    EXPECT_EQ(f.club->live_shop_previews(), near);
    f.harness->release(QPointF(270, 500));
    // Moving the list again after the release starts the settle time afresh, so the wait below is
    // measured from this scroll.
    f.club->scroll->set_scroll_vertical(middle + 120);
    f.harness->step();
    // Turns the settle time into frames at 60 a second and stops two short, so the check after the
    // loop still falls inside the wait.
    const int frames_to_settle = int(Club::SCROLL_SETTLE_MSEC * 60 / 1000) - 2;
    for (int i = 0; i < frames_to_settle; ++i)
        f.harness->step();
    EXPECT_EQ(f.club->live_shop_previews(), near);
    int live = near;
    int placed_frames = 0;
    for (int i = 0; i < 60; ++i) {
        f.harness->step();
        const int now = f.club->live_shop_previews();
        // Filling is spread out to one holder a frame, so the live count may stand still or rise
        // by one between two steps, but not by more.
        EXPECT_LE(now - live, 1) << "frame " << i;
        placed_frames += now > live ? 1 : 0;
        live = now;
    }
    EXPECT_GE(placed_frames, 1);
    // Holders filled at the top stay filled when scrolled away, and the two areas share no holder,
    // so the total is the first count plus those near the view now.
    EXPECT_EQ(live, near + near_holders(f));
    EXPECT_LT(live, 21) << "the rest of the list stays unfilled";
}

TEST(ClubShopLoading, PicturesLoadInTheBackgroundAndALoadOutlivingItsPageIsDropped)
{
    ClubFixture f;
    ASSERT_TRUE(f.signed_in());
    f.dismiss_intro();
    // With this off, stepping the harness does not finish background work by itself, so a load can
    // be caught half way. The test must then call wait_for_all itself and step again for the
    // results to be placed.
    f.harness->set_finish_background_work(false);
    open_kind(f, QStringLiteral("board"));
    BackgroundWork::wait_for_all();
    f.harness->step(30);
    BackgroundWork::wait_for_all();
    f.harness->step(30);
    const int shown = textured_pictures(f);
    EXPECT_GT(shown, 0);
    EXPECT_LT(shown, 8);
    for (TextureRect* picture : f.club->content->findChildren<TextureRect*>())
        if (!picture->texture().is_null() && picture->parent_node()->name() == QLatin1String("RoundedImageFrame")) {
            EXPECT_FALSE(picture->has_mark("shop_loading_label"));
        }

    // A load asked for and then left behind with its page.
    f.club->set_shop_kind(QStringLiteral("coins"));
    f.harness->step(2);
    TextureRect* left = f.club->shop_picture(QStringLiteral("assets/icon-crown.svg"), 60, nullptr);
    bool asked = false;
    // Entries are taken up over several frames, so this steps until the one for this picture is
    // marked as requested, and gives up after 30 frames.
    for (int i = 0; i < 30 && !asked; ++i) {
        f.harness->step();
        for (const Club::DeferredPreview& entry : f.club->deferred_previews)
            asked = asked || (entry.requested && entry.holder == left);
    }
    ASSERT_TRUE(asked);
    // Away from the shop with every shop tree freed, the load still running.
    f.club->navigate(QStringLiteral("home"));
    f.club->render();
    f.harness->step(2);
    bool orphan = false;
    // The holder is gone with its tree, but the entry has to outlive it while its load runs; the
    // result would otherwise come back to nothing that could receive it.
    for (const Club::DeferredPreview& entry : f.club->deferred_previews)
        orphan = orphan || (!entry.holder && entry.requested);
    EXPECT_TRUE(orphan) << "a load in flight keeps its entry";
    BackgroundWork::wait_for_all();
    f.harness->step(2);
    f.club->shop_kind = QStringLiteral("board");
    f.club->navigate(QStringLiteral("shop"));
    ASSERT_TRUE(f.idle());
    // Placing pictures and reading them take turns: the frames ask for loads, the wait finishes
    // them, and the next round's frames put them in place and ask for more.
    for (int i = 0; i < 4; ++i) {
        f.harness->step(30);
        BackgroundWork::wait_for_all();
    }
    f.harness->step(2);
    for (const Club::DeferredPreview& entry : f.club->deferred_previews)
        EXPECT_TRUE(entry.holder) << "a finished load without its page is dropped";
    EXPECT_GT(textured_pictures(f), 0);
}

TEST(ClubShopLoading, ACachedKindResumesFillingItsHolders)
{
    ClubFixture f;
    ASSERT_TRUE(f.signed_in());
    f.dismiss_intro();
    open_kind(f, QStringLiteral("pawn"));
    f.harness->step(40);
    const int first = f.club->live_shop_previews();
    ASSERT_GT(first, 0);
    // The kind is switched before another frame runs, so the holders at the end of the list get no
    // chance to fill.
    f.club->scroll->set_scroll_vertical(f.club->scroll->max_scroll());
    // Switched away at once: the pawn tree waits in the cache with its holders unfilled.
    f.club->set_shop_kind(QStringLiteral("theme"));
    f.harness->step(40);
    EXPECT_GT(f.club->live_shop_previews(), 0);
    Node* theme_tree = f.club->content->child(0);
    f.club->set_shop_kind(QStringLiteral("pawn"));
    // Three frames are less than the settle time, so the count is still that of the cached tree,
    // before filling resumes.
    f.harness->step(3);
    EXPECT_EQ(f.club->live_shop_previews(), first) << "the cached pawn tree comes back as it was";
    f.club->scroll->set_scroll_vertical(f.club->scroll->max_scroll());
    f.harness->step_seconds(1.0);
    EXPECT_GT(f.club->live_shop_previews(), first);
    EXPECT_NE(f.club->content->child(0), theme_tree);
}

TEST(ClubShopLoading, PicturesComeOnlyFromThePackage)
{
    ClubFixture f;
    ASSERT_TRUE(f.signed_in());
    f.dismiss_intro();
    open_kind(f, QStringLiteral("coins"));
    f.harness->step(3);
    const QString paths[] = {
        QStringLiteral("https://example.invalid/board.png"),
        QStringLiteral("/etc/hostname"),
        QStringLiteral("assets/../../etc/hostname"),
        QStringLiteral("file:assets/board-dream.svg"),
        QStringLiteral("assets/no-such-picture.png"),
        QString(),
    };
    QList<TextureRect*> made;
    for (const QString& path : paths)
        made.append(f.club->shop_picture(path, 30, nullptr));
    // Asking for a picture adds an entry whatever its path is; the path is judged later, when the
    // entry's turn comes.
    EXPECT_EQ(int(f.club->deferred_previews.size()), int(std::size(paths)));
    const int pending_work = BackgroundWork::pending();
    // One frame for each of the six paths, plus four to spare. Afterwards the entries must be gone
    // without the amount of background work having changed.
    f.harness->step(int(std::size(paths)) + 4);
    EXPECT_EQ(BackgroundWork::pending(), pending_work) << "nothing was read for them";
    EXPECT_TRUE(f.club->deferred_previews.empty());
    for (TextureRect* picture : made) {
        EXPECT_TRUE(picture->texture().is_null());
        // A picture that cannot load keeps its loading label.
        EXPECT_TRUE(picture->has_mark("shop_loading_label"));
    }
}
