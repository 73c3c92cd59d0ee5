/*
 * Checks when the club reuses a page's node tree and when it builds a new one, judged by node
 * pointers, page_builds and the wallet text. The tests sign in, start on home, then change tabs or
 * edit the profile held by the server. Such an edit shows in the club after a later read, so the
 * tests wait for idle before judging it.
 */
#include "club_fixture.h"

#include <QJsonArray>

namespace {

Button* card(Club* club, const QString& id)
{
    return club->content->find_child_of<Button>(QStringLiteral("Entrance_") + id);
}

// A failed ASSERT here returns from this helper alone; the calling test runs on.
void go(ClubFixture& f, const QString& page)
{
    f.club->navigate(page);
    ASSERT_TRUE(f.idle());
}

}

TEST(ClubCache, TheHomeTreeComesBackWhileItsDataStandsAndIsRebuiltWhenItChanges)
{
    ClubFixture f;
    ASSERT_TRUE(f.signed_in());
    f.dismiss_intro();
    f.harness->step_seconds(0.5);
    Node* first = f.club->content->child(0);
    const int builds = f.club->page_builds;

    go(f, "missions");
    // Called without go, so the next checks see the tree before any read has been waited for; the
    // same node must still stand after idle.
    f.club->navigate(QStringLiteral("home"));
    EXPECT_EQ(f.club->content->child(0), first);
    ASSERT_NE(card(f.club, "game_ludo"), nullptr);
    // Restored cards do not fade in again.
    EXPECT_DOUBLE_EQ(card(f.club, "game_ludo")->modulate().alphaF(), 1.0);
    ASSERT_TRUE(f.idle());
    EXPECT_EQ(f.club->content->child(0), first);
    EXPECT_EQ(f.club->page_builds, builds + 1);

    // The server's coins change: the next visit rebuilds it with the new wallet.
    f.server.service().club().profile_of(f.account_id()).insert("coins", 900);
    go(f, "missions");
    go(f, "home");
    EXPECT_NE(f.club->content->child(0), first);
    EXPECT_EQ(f.club->wallet->text(), QStringLiteral("۹۰۰ سکه"));
    EXPECT_EQ(f.club->page_builds, builds + 3);
}

TEST(ClubCache, AtMostTwelveTreesAreHeldAndTheOldestGoesFirst)
{
    ClubFixture f;
    ASSERT_TRUE(f.signed_in());
    f.dismiss_intro();
    // QPointer turns null when the node is destroyed, which tells a released tree from one merely
    // taken off screen.
    QPointer<Node> home_node = f.club->content->child(0);
    ASSERT_TRUE(home_node);
    QStringList visited;
    for (const QString page : { "account", "missions", "friends" }) {
        go(f, page);
        visited << page;
    }
    for (const QString scope : { "weekly", "all", "monthly" }) {
        f.club->rank_scope = scope;
        go(f, "ranking");
    }
    for (const QString kind : { "bundle", "board", "pawn", "dice", "theme", "avatar", "coins", "wishlist" }) {
        f.club->shop_kind = kind;
        go(f, "shop");
    }
    f.harness->step(2);
    // Fifteen pages were shown and the last, the wishlist, is still on screen, so fourteen trees
    // were stored. Twelve stay: home and account are gone, which leaves missions as the oldest.
    EXPECT_EQ(f.club->page_tree_cache.size(), Club::CACHE_LIMIT);
    EXPECT_FALSE(home_node) << "the first tree stored is released";
    EXPECT_EQ(f.club->page_tree_cache.first().first, "missions");

    // Any render without reuse, such as a write's, empties the cache.
    auto wrote = f.club->write("/api/shop/equip", QJsonObject { { "itemId", "dream" } });
    ASSERT_TRUE(f.settle([&] { return wrote.isReady(); }));
    EXPECT_TRUE(f.club->page_tree_cache.isEmpty());
}

TEST(ClubCache, ARefreshWaitsForTheFingerAndIsDroppedAfterATabChange)
{
    ClubFixture f;
    ASSERT_TRUE(f.signed_in());
    f.dismiss_intro();
    Node* first = f.club->content->child(0);

    f.harness->press(QPointF(270, 60));
    f.harness->step();
    ASSERT_TRUE(f.main->pointer_down);
    f.server.service().club().profile_of(f.account_id()).insert("coins", 640);
    f.club->refresh_page();
    // The read has finished by now; what still waits for the release is the render, so the wallet
    // keeps the old 500.
    ASSERT_TRUE(f.idle());
    EXPECT_TRUE(f.club->refresh_render_pending);
    EXPECT_EQ(f.club->content->child(0), first);
    EXPECT_EQ(f.club->wallet->text(), QStringLiteral("۵۰۰ سکه"));
    f.harness->release(QPointF(270, 60));
    f.harness->step(2);
    EXPECT_FALSE(f.club->refresh_render_pending);
    EXPECT_NE(f.club->content->child(0), first);
    EXPECT_EQ(f.club->wallet->text(), QStringLiteral("۶۴۰ سکه"));

    // Postponed on home, then the player changes tab: the home re-render is dropped.
    f.harness->press(QPointF(270, 60));
    f.harness->step();
    f.server.service().club().profile_of(f.account_id()).insert("coins", 650);
    f.club->refresh_page();
    ASSERT_TRUE(f.idle());
    ASSERT_TRUE(f.club->refresh_render_pending);
    f.club->navigate(QStringLiteral("missions"));
    // Counted after navigate, so the build of missions is not included, and before the release,
    // which could set off the postponed render.
    const int builds = f.club->page_builds;
    f.harness->release(QPointF(270, 60));
    ASSERT_TRUE(f.idle());
    f.harness->step(2);
    EXPECT_EQ(f.club->page, "missions");
    EXPECT_EQ(f.club->page_builds, builds);
}
