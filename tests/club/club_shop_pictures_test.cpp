/*
 * Walks through the shop at three window sizes and saves pictures of it for a person to look at.
 * The run first prepares an account on the server, then shows the eight kinds at the top and
 * further down, a worn collection and an open purchase question. A run saves 18 pictures for its
 * size. They are not compared with stored ones: the checks cover the steps, the saving and the
 * size of the top pictures.
 */
#include "club_fixture.h"

#include "platform/scene/controls/scroll_container.h"

#include <QImage>
#include <QJsonArray>

namespace {

// Gives "540x960" for 540 by 960. It serves file names and test names alike, and a googletest name
// may hold only letters, digits and underscores, so the separator is a letter.
QString size_name(QSize pixels) { return QStringLiteral("%1x%2").arg(pixels.width()).arg(pixels.height()); }

// Every holder in view filled, its pictures read.
void fill_view(ClubFixture& f)
{
    // The time passed first lets a scroll settle, since holders are not filled before that; the 30
    // frames then fill them one by one.
    f.harness->step_seconds(0.6);
    f.harness->step(30);
}

}

class ClubShopPictures : public ::testing::TestWithParam<QSize> {};

TEST_P(ClubShopPictures, EachKindACollectionAndAConfirmation)
{
    const QSize pixels = GetParam();
    ClubFixture f(pixels);
    ASSERT_TRUE(f.signed_in());
    f.dismiss_intro();
    const QByteArray account = f.account_id();
    // Something owned, worn and wanted, so that every state shows.
    f.server.service().shop().grant(account, "pawn_anar");
    f.server.service().shop().grant(account, "candy");
    f.server.service().shop().grant(account, "dice_amber");
    f.server.service().club().profile_of(account).insert("wishlist",
        QJsonArray { "royal", "pawn_homa", "dice_gold", "theme_jade", "avatar_queen" });
    f.club->navigate(QStringLiteral("shop"));
    ASSERT_TRUE(f.idle());
    // The grants and the wishlist were written straight into the server, so the client's copy of
    // the profile has to be read again before the cards can show them.
    f.club->refresh_page();
    ASSERT_TRUE(f.idle());
    for (const QString kind : { "bundle", "board", "pawn", "avatar", "dice", "theme", "wishlist", "coins" }) {
        f.club->set_shop_kind(kind);
        fill_view(f);
        const QString stem = QStringLiteral("shop-%1-%2").arg(kind, size_name(pixels));
        const QImage top = f.harness->picture();
        EXPECT_EQ(top.size(), pixels);
        EXPECT_TRUE(top.save(f.output(stem + ".png")));
        // Further down the list, where the cards' buttons stand.
        f.club->scroll->set_scroll_vertical(std::min(f.club->scroll->max_scroll(), 620.0));
        fill_view(f);
        EXPECT_TRUE(f.harness->save_picture(f.output(stem + "-down.png")));
    }
    // A complete collection, worn.
    f.club->set_shop_kind(QStringLiteral("bundle"));
    f.harness->step(2);
    // The price passed is the one the client holds for the set, as the server checks it against
    // its own.
    auto done = f.club->buy_bundle(QStringLiteral("set_anar"), f.club->bundle_item("set_anar").value("coinPrice").toInt());
    ASSERT_TRUE(f.settle([&] { return done.isReady(); }));
    auto worn = f.club->equip_bundle(QStringLiteral("set_anar"));
    ASSERT_TRUE(f.settle([&] { return worn.isReady(); }));
    ASSERT_TRUE(f.idle());
    auto* card = f.club->content->findChild<Control*>(QStringLiteral("ShopBundle_set_anar"));
    ASSERT_NE(card, nullptr);
    f.harness->step(3);
    // The card's place inside the body is used as the scroll offset, which brings the card to the
    // top of the view.
    f.club->scroll->set_scroll_vertical(card->position().y());
    fill_view(f);
    EXPECT_TRUE(f.harness->save_picture(f.output(QStringLiteral("shop-collection-worn-%1.png").arg(size_name(pixels)))));

    // The confirmation of a purchase.
    f.club->set_shop_kind(QStringLiteral("pawn"));
    f.harness->step(2);
    auto* rakhsh = f.club->content->findChild<Control*>(QStringLiteral("ShopItem_pawn_rakhsh"));
    ASSERT_NE(rakhsh, nullptr);
    // The signal is emitted directly, so the card need not be scrolled into view as it would for a
    // tap.
    emit rakhsh->findChild<Button*>(QStringLiteral("ShopMain"))->pressed();
    f.harness->step_seconds(0.4);
    ASSERT_TRUE(f.club->confirmation_open());
    EXPECT_TRUE(f.harness->save_picture(f.output(QStringLiteral("shop-confirm-%1.png").arg(size_name(pixels)))));
}

INSTANTIATE_TEST_SUITE_P(Sizes, ClubShopPictures, ::testing::Values(QSize(360, 640), QSize(540, 960), QSize(1080, 1920)),
    [](const ::testing::TestParamInfo<QSize>& info) { return size_name(info.param).toStdString(); });
