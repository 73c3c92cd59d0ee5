/*
 * Checks the shop from the card to the server and back: buying, wearing, wishing, switching kinds
 * and reading an odd catalogue. A purchase goes from a card's button to a confirmation, then a
 * request key is stored in a file, and only then is the request sent with that key and the
 * expected price. Tests change the fake server's state directly and must refresh the page before
 * the cards can show it, unless a stale client is the point. Results are read from three sides:
 * the cards, the logged requests and the server's own charges.
 */
#include "club_fixture.h"

#include "art/pawn.h"
#include "club/purchase_keys.h"
#include "online/request_key.h"
#include "platform/scene/controls/scroll_container.h"
#include "platform/system/key_file.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>

namespace {

Control* item_card(ClubFixture& f, const QString& id)
{
    // Finds a card by its object name. Null means that the kind on show has no such card, which
    // several tests use as their expected result.
    return f.club->content->findChild<Control*>(QStringLiteral("ShopItem_") + id);
}

Button* item_button(ClubFixture& f, const QString& id, const char* name = "ShopMain")
{
    Control* card = item_card(f, id);
    // Null stands both for a missing card and for a card without that button, so a test that cares
    // about the difference has to check the card itself.
    return card ? card->findChild<Button*>(QString::fromLatin1(name)) : nullptr;
}

Button* bundle_button(ClubFixture& f, const QString& id, const char* name)
{
    auto* card = f.club->content->findChild<Control*>(QStringLiteral("ShopBundle_") + id);
    return card ? card->findChild<Button*>(QString::fromLatin1(name)) : nullptr;
}

void open_shop(ClubFixture& f, const QString& kind)
{
    f.club->navigate(QStringLiteral("shop"));
    EXPECT_TRUE(f.idle());
    // The kind is chosen only after the page is idle, because set_shop_kind changes nothing while
    // a request is pending.
    f.club->set_shop_kind(kind);
    f.harness->step(2);
}

// Presses a card's main button and confirms the card that asks; true once the write has ended.
bool press_and_confirm(ClubFixture& f, Button* button)
{
    // Emitting the signal by hand would reach the handler even on a disabled button, so the state
    // a real press depends on is checked first.
    if (!button || button->is_disabled())
        return false;
    emit button->pressed();
    f.harness->step();
    if (!f.club->confirmation_open())
        return false;
    f.club->confirm_action();
    // True tells only that the club came to rest. A purchase that was refused, or never sent, also
    // ends here with true, so callers check the outcome themselves.
    return f.idle();
}

// Reads the client's copy of the balance, not the server's, so it also shows whether the client
// took in the result of a write.
int coins(ClubFixture& f) { return f.club->profile().value("coins").toInt(); }

QJsonObject last_body(ClubFixture& f, const QByteArray& path)
{
    const QList<ServerRequest>& log = f.server.requests();
    // Searches from the newest request backwards, so a retry hides the attempt before it. With no
    // such request the result is an empty object, whose values read as an empty string or 0.
    for (qsizetype i = log.size() - 1; i >= 0; --i)
        if (log.at(i).path() == path)
            return QJsonDocument::fromJson(log.at(i).body).object();
    return {};
}

QByteArray bytes_of(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool label_shows(Node* root, const QString& text)
{
    // Looks at labels at any depth below the root and needs the whole text to match, so a label
    // that merely contains the text does not count.
    for (Label* label : root->findChildren<Label*>())
        if (label->text() == text)
            return true;
    return false;
}

}

TEST(ClubShop, ALostReplyRetriedChargesOnceInTheSameRunAndAfterARestart)
{
    // Both rounds must end the same way: two requests, one charge, and 500 coins down to 300. They
    // differ in whether the second request comes from the same club object or from one built anew.
    for (const bool restart : { false, true }) {
        SCOPED_TRACE(restart ? "after a restart" : "in the same run");
        ClubFixture f;
        ASSERT_TRUE(f.signed_in());
        f.dismiss_intro();
        open_shop(f, QStringLiteral("pawn"));
        const int before = coins(f);
        // The server carries out the purchase and only its answer is lost. That is why one charge
        // is counted below while the client still reports that no reply came.
        f.server.service().shop().lose_next_reply();
        ASSERT_TRUE(press_and_confirm(f, item_button(f, "pawn_rakhsh")));
        const QByteArray account = f.account_id();
        EXPECT_EQ(f.server.service().shop().charges(account), 1);
        EXPECT_EQ(f.club->notice->text(), QStringLiteral("پاسخ نرسید."));
        // Nothing the server did not confirm shows as owned.
        EXPECT_EQ(item_button(f, "pawn_rakhsh")->text(), QStringLiteral("باز کردن با ۲۰۰ سکه"));
        // Kept to compare with the retry: the server can only recognise the second request as the
        // same purchase if it carries the same key.
        const QString first_key = last_body(f, "/api/shop/buy").value("requestId").toString();
        EXPECT_TRUE(RequestKey::valid(first_key));

        if (restart) {
            // The old scene is destroyed before the new one is built; a plain assignment would
            // construct the new one while the old one still lived. The fixture's server and folder
            // stay, so the charge and the key file survive the restart.
            f.harness.reset();
            f.harness = std::make_unique<SceneHarness>(QSize(540, 960));
            // The old root went with its harness, so both pointers have to be set again before
            // anything uses them.
            f.main = f.harness->set_root(new Main);
            f.club = f.main->club;
            f.harness->step(2);
            ASSERT_TRUE(f.signed_in());
            f.dismiss_intro();
            ASSERT_EQ(f.account_id(), account);
            open_shop(f, QStringLiteral("pawn"));
            // The new run has read the charge already; a retry of the same
            // intent still carries the key the first attempt stored.
            EXPECT_EQ(item_button(f, "pawn_rakhsh")->text(), QStringLiteral("استفاده از این ظاهر"));
            ApiReply answered;
            bool done = false;
            // The card now offers wearing instead of buying, so there is no button to press and
            // buy is called directly. The lambda is kept in a variable because its coroutine reads
            // the captures through the lambda object after it has been suspended.
            auto retry = [&]() -> QCoro::Task<> {
                answered = co_await f.club->buy(QStringLiteral("pawn_rakhsh"), 200);
                done = true;
            };
            auto running = retry();
            // The flag is set as the coroutine's last step, so once it is true the reply has been
            // copied out and can be read.
            ASSERT_TRUE(f.settle([&] { return done; }));
            EXPECT_TRUE(answered.ok) << answered.error.toStdString();
            f.harness->step(2);
        } else {
            ASSERT_TRUE(press_and_confirm(f, item_button(f, "pawn_rakhsh")));
        }
        // The retry repeats the key as well as the price. The server therefore answers it as the
        // purchase it already made, and the charge count stays at one although two requests
        // arrived.
        EXPECT_EQ(last_body(f, "/api/shop/buy").value("requestId").toString(), first_key);
        EXPECT_EQ(last_body(f, "/api/shop/buy").value("expectedPrice").toInt(), 200);
        EXPECT_EQ(f.server.requests_to("/api/shop/buy"), 2);
        EXPECT_EQ(f.server.service().shop().charges(account), 1);
        EXPECT_EQ(f.server.service().shop().owned_times(account, "pawn_rakhsh"), 1);
        EXPECT_EQ(coins(f), before - 200);
        EXPECT_EQ(f.club->notice->text(), QStringLiteral("ظاهر باز شد؛ برای استفاده، انتخابش کن."));
        // Bought, not worn.
        EXPECT_EQ(item_button(f, "pawn_rakhsh")->text(), QStringLiteral("استفاده از این ظاهر"));
        KeyFile stored;
        ASSERT_EQ(stored.load(f.folder.filePath(PurchaseKeys::FILE_NAME)), KeyFile::Status::Ok);
        // The key is filed under the account's id, with a name made of the item and its price. It
        // is still there after the purchase succeeded.
        EXPECT_EQ(stored.string_value(f.club->profile().value("id").toVariant().toString(), "item:pawn_rakhsh:200"),
            first_key);
    }
}

TEST(ClubShop, AnUnreadableKeyFileOrAKeyNotSavedSendsNoPurchase)
{
    ClubFixture f;
    ASSERT_TRUE(f.signed_in());
    f.dismiss_intro();
    open_shop(f, QStringLiteral("dice"));
    // The damaged file is put in place after the shop has opened, so the purchase has to notice it
    // at the time of the press.
    const QString path = f.folder.filePath(PurchaseKeys::FILE_NAME);
    const QByteArray broken("[acc]\nitem:dice_oak:90=\"0123456789abcdef0123456789abcdef\"\nno key line\n\xff\xfe", 80);
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(broken);
    }
    const int before = coins(f);
    ASSERT_TRUE(press_and_confirm(f, item_button(f, "dice_oak")));
    // The key file comes before the network: if it cannot be read, an earlier attempt's key might
    // be in it, and a request with a fresh key could charge a second time.
    EXPECT_EQ(f.server.requests_to("/api/shop/buy"), 0);
    EXPECT_TRUE(f.club->notice->text().startsWith(QStringLiteral("فایل خریدهای این گوشی خوانده نشد")));
    // The file is left byte for byte as it was, so nothing that could still be recovered from it
    // is overwritten.
    EXPECT_EQ(bytes_of(path), broken);
    EXPECT_EQ(coins(f), before);

    // A key file whose folder is a plain file takes no new key.
    QFile::remove(path);
    {
        QFile blocker(f.folder.filePath("blocked"));
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
    // The parent of this path is a plain file, so no folder or key file can be created there.
    // There is nothing to read this time, and the failure comes when the key is saved.
    f.club->purchase_keys = std::make_shared<PurchaseKeys>(f.folder.filePath("blocked/purchases.cfg"));
    ASSERT_TRUE(press_and_confirm(f, item_button(f, "dice_oak")));
    // A key that was not saved could not be repeated after a lost reply and a restart, so the
    // request must not go out without it.
    EXPECT_EQ(f.server.requests_to("/api/shop/buy"), 0);
    EXPECT_TRUE(f.club->notice->text().startsWith(QStringLiteral("شناسهٔ این خرید روی گوشی ذخیره نشد")));
    EXPECT_EQ(item_button(f, "dice_oak")->text(), QStringLiteral("باز کردن با ۹۰ سکه"));
}

TEST(ClubShop, OddAccountAndItemIdsKeepTheirNamesInTheKeyFile)
{
    // Both names contain characters that have a meaning in a key file: brackets, an equals sign,
    // quotes and a line break. Written as they are, they could end a section or a key early.
    const QString account = QStringLiteral("acc]=\n\"x\"");
    const QString item = QStringLiteral("dice_[q]=\"\nz");
    ClubFixture f;
    ASSERT_TRUE(f.signed_in());
    f.dismiss_intro();
    QJsonArray items = f.server.service().shop().items();
    items.append(QJsonObject { { "id", item }, { "type", "dice" }, { "title", QStringLiteral("تاس عجیب") },
        { "rarity", "rare" }, { "price", 45 } });
    f.server.service().shop().set_items(items);
    // Only the id inside the profile changes. The server still finds the account by the fixture's
    // id, which is why account_id() is used again for the last check.
    f.server.service().club().profile_of(f.account_id()).insert("id", account);
    open_shop(f, QStringLiteral("dice"));
    f.club->refresh_page();
    ASSERT_TRUE(f.idle());
    f.harness->step(2);
    // Makes sure that the odd id has reached the client; otherwise the rest would pass with an
    // ordinary name and prove nothing.
    ASSERT_EQ(f.club->profile().value("id").toString(), account);
    ASSERT_TRUE(press_and_confirm(f, item_button(f, item)));
    const QString sent = last_body(f, "/api/shop/buy").value("requestId").toString();
    ASSERT_TRUE(RequestKey::valid(sent));
    EXPECT_EQ(last_body(f, "/api/shop/buy").value("itemId").toString(), item);
    KeyFile stored;
    ASSERT_EQ(stored.load(f.folder.filePath(PurchaseKeys::FILE_NAME)), KeyFile::Status::Ok);
    // Comparing the whole lists shows that the names come back unchanged, and also that no line
    // break inside them has produced an extra section or key.
    EXPECT_EQ(stored.sections(), QStringList { account });
    EXPECT_EQ(stored.keys(account), QStringList { QStringLiteral("item:") + item + QStringLiteral(":45") });
    EXPECT_EQ(stored.string_value(account, QStringLiteral("item:") + item + QStringLiteral(":45")), sent);
    EXPECT_EQ(f.server.service().shop().owned_times(f.account_id(), item), 1);
}

TEST(ClubShop, APriceChangeShowsTheNewPriceAndAsksAgain)
{
    ClubFixture f;
    ASSERT_TRUE(f.signed_in());
    f.dismiss_intro();
    open_shop(f, QStringLiteral("avatar"));
    const int before = coins(f);
    // The price rises after the shop was drawn, so the card and the first confirmation still work
    // with 140.
    f.server.service().shop().set_price("avatar_archer", 170);
    const int profile_reads = f.server.requests_to("/api/profile");
    ASSERT_TRUE(press_and_confirm(f, item_button(f, "avatar_archer")));
    EXPECT_EQ(last_body(f, "/api/shop/buy").value("expectedPrice").toInt(), 140);
    // The refusal makes the client read the profile once more, which is where the new price of 170
    // comes from.
    EXPECT_EQ(f.server.requests_to("/api/profile"), profile_reads + 1);
    ASSERT_TRUE(f.club->confirmation_open());
    // The question now names both prices and the balance that would be left: 500 - 170 = 330.
    // Nothing has been charged so far.
    EXPECT_TRUE(f.club->current_key.contains(QStringLiteral("از ۱۴۰ به ۱۷۰ سکه")));
    EXPECT_TRUE(f.club->current_key.contains(QStringLiteral("موجودی پس از خرید: ۳۳۰ سکه")));
    EXPECT_EQ(f.server.service().shop().charges(f.account_id()), 0);
    const QString old_key = last_body(f, "/api/shop/buy").value("requestId").toString();

    // Agreeing to 140 does not count as agreeing to 170, so a second confirmation is needed before
    // the purchase goes through.
    f.club->confirm_action();
    ASSERT_TRUE(f.idle());
    EXPECT_EQ(last_body(f, "/api/shop/buy").value("expectedPrice").toInt(), 170);
    // The price is part of the name a key is stored under, so 170 counts as a new intent with a
    // key of its own. Reusing the old key would tie the new purchase to the refused one.
    EXPECT_NE(last_body(f, "/api/shop/buy").value("requestId").toString(), old_key);
    EXPECT_EQ(f.server.service().shop().charges(f.account_id()), 1);
    EXPECT_EQ(coins(f), before - 170);
    f.harness->step(2);
    EXPECT_EQ(item_button(f, "avatar_archer")->text(), QStringLiteral("استفاده از این ظاهر"));
}

TEST(ClubShop, EquippingAPawnRestylesTheMatchAndRereadsTheProfile)
{
    ClubFixture f;
    ASSERT_TRUE(f.signed_in());
    f.dismiss_intro();
    f.server.service().shop().grant(f.account_id(), "pawn_homa");
    open_shop(f, QStringLiteral("pawn"));
    f.club->refresh_page();
    ASSERT_TRUE(f.idle());
    f.harness->step(2);
    // The starting skin is checked first, so that the change seen later on the board's pawn is
    // known to come from this equip.
    ASSERT_EQ(f.main->pawns.at(0).at(0)->skin_id(), "pawn_classic");
    EXPECT_EQ(item_button(f, "pawn_classic")->text(), QStringLiteral("انتخاب شده"));
    EXPECT_TRUE(item_button(f, "pawn_classic")->is_disabled());
    Button* use = item_button(f, "pawn_homa");
    ASSERT_NE(use, nullptr);
    EXPECT_EQ(use->text(), QStringLiteral("استفاده از این ظاهر"));
    // Signing in and refreshing have read the profile before, so the reads are counted from here
    // and not from zero.
    const int reads = f.server.requests_to("/api/profile");
    emit use->pressed();
    // Wearing asks no confirmation. Waiting for the request to arrive first keeps the idle check
    // below from passing before the write has begun.
    ASSERT_TRUE(f.settle([&] { return f.server.requests_to("/api/shop/equip") == 1; }));
    ASSERT_TRUE(f.idle());
    f.harness->step(2);
    // The equip reply carries no catalogue: the profile is read again.
    EXPECT_EQ(f.server.requests_to("/api/profile"), reads + 1);
    EXPECT_EQ(f.main->pawns.at(0).at(0)->skin_id(), "pawn_homa");
    // The buttons are looked up again by name, because the pointer taken earlier may belong to a
    // page that has been redrawn since.
    EXPECT_EQ(item_button(f, "pawn_homa")->text(), QStringLiteral("انتخاب شده"));
    EXPECT_EQ(item_button(f, "pawn_classic")->text(), QStringLiteral("استفاده از این ظاهر"));
}

TEST(ClubShop, ACollectionIsCompletedThenWorn)
{
    ClubFixture f;
    ASSERT_TRUE(f.signed_in());
    f.dismiss_intro();
    // Half of the set is owned already, so only the rest is paid for.
    f.server.service().shop().grant(f.account_id(), "pawn_anar");
    open_shop(f, QStringLiteral("bundle"));
    f.club->refresh_page();
    ASSERT_TRUE(f.idle());
    f.harness->step(2);
    const int before = coins(f);
    const QJsonObject set = f.club->bundle_item("set_anar");
    // The two items still missing cost 90 and 300, and the set takes a fifth off: 390 * 80 / 100 =
    // 312. The pawn already owned adds nothing to the price.
    ASSERT_EQ(set.value("coinPrice").toInt(), (90 + 300) * 80 / 100);
    const QString candy = f.club->cosmetic_item("candy").value("title").toString();
    const QString amber = f.club->cosmetic_item("dice_amber").value("title").toString();
    EXPECT_TRUE(label_shows(f.club->content, QStringLiteral("✓ مهرهٔ انار")));
    EXPECT_TRUE(label_shows(f.club->content, QStringLiteral("○ ") + candy));
    EXPECT_TRUE(label_shows(f.club->content, QStringLiteral("۱ از ۳ جزء در گنجینهٔ تو")));

    Button* buy = bundle_button(f, "set_anar", "BundleBuy");
    ASSERT_NE(buy, nullptr);
    EXPECT_EQ(buy->text(), QStringLiteral("خرید اقلام نداشته"));
    emit buy->pressed();
    f.harness->step();
    ASSERT_TRUE(f.club->confirmation_open());
    // The question is one text with line breaks. Its second line names the missing items and its
    // fifth gives the payment, 500 - 312 = 188 being what is left. A missing line would read as an
    // empty string and fail the comparison.
    EXPECT_EQ(f.club->current_key.split('\n').value(1), QStringLiteral("اقلام نداشته: ") + candy + QStringLiteral("، ") + amber);
    EXPECT_EQ(f.club->current_key.split('\n').value(4), QStringLiteral("پرداخت: ۳۱۲ سکه · موجودی پس از خرید: ۱۸۸"));
    f.club->confirm_action();
    ASSERT_TRUE(f.idle());
    f.harness->step(2);
    EXPECT_EQ(f.club->notice->text(), QStringLiteral("مجموعه کامل شد؛ برای پوشیدن، «پوشیدن ست کامل» را انتخاب کن."));
    EXPECT_EQ(coins(f), before - 312);
    // The price sent is the one for the missing items, the same 312 that was shown in the
    // question.
    EXPECT_EQ(last_body(f, "/api/shop/bundle/buy").value("expectedPrice").toInt(), 312);
    Button* wear = bundle_button(f, "set_anar", "BundleEquip");
    ASSERT_NE(wear, nullptr);
    EXPECT_EQ(wear->text(), QStringLiteral("پوشیدن ست کامل"));
    emit wear->pressed();
    // Buying and wearing are two separate writes, so this second request has to be seen before the
    // worn state is checked.
    ASSERT_TRUE(f.settle([&] { return f.server.requests_to("/api/shop/bundle/equip") == 1; }));
    ASSERT_TRUE(f.idle());
    f.harness->step(2);
    const QJsonObject held = f.club->profile();
    // One equip request changes three fields of the profile, one for each part of the set, and the
    // pawn on the board follows.
    EXPECT_EQ(held.value("equippedStyle").toString(), "candy");
    EXPECT_EQ(held.value("equippedPawn").toString(), "pawn_anar");
    EXPECT_EQ(held.value("equippedDice").toString(), "dice_amber");
    EXPECT_EQ(f.main->pawns.at(0).at(0)->skin_id(), "pawn_anar");
    wear = bundle_button(f, "set_anar", "BundleEquip");
    EXPECT_EQ(wear->text(), QStringLiteral("ست پوشیده شده"));
    EXPECT_TRUE(wear->is_disabled());
}

TEST(ClubShop, ACollectionPriceChangeIsReadAgainBeforeAnotherAsk)
{
    ClubFixture f;
    ASSERT_TRUE(f.signed_in());
    f.dismiss_intro();
    open_shop(f, QStringLiteral("bundle"));
    emit bundle_button(f, "set_walnut", "BundleBuy")->pressed();
    f.harness->step();
    ASSERT_TRUE(f.club->confirmation_open());
    // The set changes under the open confirmation.
    f.server.service().shop().grant(f.account_id(), "dice_walnut");
    f.club->confirm_action();
    ASSERT_TRUE(f.idle());
    f.harness->step(2);
    EXPECT_EQ(f.club->notice->text(), QStringLiteral("قیمت یا دارایی تغییر کرده؛ قیمت تازه را ببین و دوباره تأیید کن."));
    // The server refuses the stale price instead of charging the lower one, so the user does not
    // pay an amount that was never shown.
    EXPECT_EQ(f.server.service().shop().charges(f.account_id()), 0);
    // Without the dice, the remaining items cost (420 + 120) * 80 / 100 = 432. The card must show
    // this figure, which proves that the catalogue was read again.
    const QString shown = QStringLiteral("تکمیل با %1 سکه").arg(Main::fa((420 + 120) * 80 / 100));
    auto* card = f.club->content->findChild<Control*>(QStringLiteral("ShopBundle_set_walnut"));
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->findChild<Label*>("BundlePrice")->text(), shown);
}

TEST(ClubShop, ACollectionItemTheCatalogueLacksIsListedByItsIdAsABoard)
{
    ClubFixture f;
    ASSERT_TRUE(f.signed_in());
    f.dismiss_intro();
    f.server.service().shop().set_bundles(QJsonArray {
        QJsonObject { { "id", "set_odd" }, { "title", QStringLiteral("ست ناقص") },
            { "itemIds", QJsonArray { "board_gone", "pawn_kaveh", "dice_gone" } } },
    });
    f.server.service().shop().set_featured(QStringLiteral("set_odd"));
    // This list holds owned boards. Putting dice_gone in it shows which list is searched for an
    // item the catalogue does not know, whatever its id looks like.
    f.server.service().club().profile_of(f.account_id()).insert("ownedStyles", QJsonArray { "dream", "dice_gone" });
    open_shop(f, QStringLiteral("bundle"));
    f.club->refresh_page();
    ASSERT_TRUE(f.idle());
    f.harness->step(40);
    auto* card = f.club->content->findChild<Control*>(QStringLiteral("ShopBundle_set_odd"));
    ASSERT_NE(card, nullptr);
    // The item is neither in the catalogue nor owned, so its id stands in for the title after the
    // open circle.
    EXPECT_EQ(card->findChild<Label*>("BundleItem_board_gone")->text(), QStringLiteral("○ board_gone"));
    // Owned as a board, since the catalogue cannot say what it is.
    EXPECT_EQ(card->findChild<Label*>("BundleItem_dice_gone")->text(), QStringLiteral("✓ dice_gone"));
    EXPECT_TRUE(label_shows(card, QStringLiteral("پیشنهاد این هفته · همیشه موجود")));
    // The miniature table still shows the rest of the set.
    EXPECT_EQ(f.club->live_shop_previews(), 1);
}

TEST(ClubShop, TheWishlistTogglesAndStopsAddingAtThirty)
{
    ClubFixture f;
    ASSERT_TRUE(f.signed_in());
    f.dismiss_intro();
    open_shop(f, QStringLiteral("board"));
    // The wishlist button is found under its own name on the card, apart from the main button that
    // buys or equips.
    Button* wish = item_button(f, "royal", "ShopWish");
    ASSERT_NE(wish, nullptr);
    EXPECT_EQ(wish->text(), QStringLiteral("♡ افزودن به علاقه‌مندی"));
    EXPECT_EQ(item_button(f, "dream", "ShopWish"), nullptr) << "a free item has no wishlist button";
    emit wish->pressed();
    ASSERT_TRUE(f.settle([&] { return f.server.requests_to("/api/shop/wishlist") == 1; }));
    ASSERT_TRUE(f.idle());
    f.harness->step(2);
    // The request states the wanted end state, not a toggle, so sending it twice would ask for the
    // same thing.
    EXPECT_EQ(last_body(f, "/api/shop/wishlist"), (QJsonObject { { "itemId", "royal" }, { "wanted", true } }));
    EXPECT_EQ(item_button(f, "royal", "ShopWish")->text(), QStringLiteral("♥ در علاقه‌مندی‌ها · حذف"));

    // The wishlist kind lists every type, each with its own states.
    f.server.service().shop().grant(f.account_id(), "pawn_gorz");
    for (const char* id : { "pawn_gorz", "dice_gold", "theme_rose" }) {
        // Each write is waited for before the next one starts. With the first press this makes
        // four wishlist requests, which the later check for five relies on.
        auto put = f.club->toggle_wishlist(QString::fromLatin1(id), true);
        ASSERT_TRUE(f.settle([&] { return put.isReady(); }));
    }
    f.club->set_shop_kind(QStringLiteral("wishlist"));
    f.harness->step(2);
    for (const char* id : { "royal", "pawn_gorz", "dice_gold", "theme_rose" })
        EXPECT_NE(item_card(f, id), nullptr) << id;
    EXPECT_EQ(item_button(f, "pawn_gorz")->text(), QStringLiteral("استفاده از این ظاهر"));
    // Gold dice cost 570 and the account has 500, so the card names the price and says that the
    // coins do not reach.
    EXPECT_EQ(item_button(f, "dice_gold")->text(), QStringLiteral("%1 سکه · موجودی کافی نیست").arg(Main::fa(570)));
    EXPECT_EQ(f.club->content->findChild<Label*>("ShopCount")->text(), QStringLiteral("۴ مدل · از کمترین قیمت"));

    emit item_button(f, "royal", "ShopWish")->pressed();
    ASSERT_TRUE(f.settle([&] { return f.server.requests_to("/api/shop/wishlist") == 5; }));
    ASSERT_TRUE(f.idle());
    f.harness->step(2);
    // Removing the wish takes the card out of the wishlist page that is open, without the kind
    // being chosen again.
    EXPECT_EQ(item_card(f, "royal"), nullptr);

    // Thirty wanted: adding stops, removing stays possible.
    QJsonArray full;
    // Fills the list to the limit with made-up ids, then adds one real item and drops the first
    // made-up one. That leaves exactly thirty, with dice_gold among them.
    for (int i = 0; i < Club::WISHLIST_LIMIT; ++i)
        full.append(QStringLiteral("wanted_%1").arg(i));
    full.append(QStringLiteral("dice_gold"));
    full.removeAt(0);
    f.server.service().club().profile_of(f.account_id()).insert("wishlist", full);
    f.club->set_shop_kind(QStringLiteral("dice"));
    f.club->refresh_page();
    ASSERT_TRUE(f.idle());
    f.harness->step(2);
    int adds = 0;
    for (Button* button : f.club->content->findChildren<Button*>("ShopWish")) {
        const bool wanted = button->text() == QStringLiteral("♥ در علاقه‌مندی‌ها · حذف");
        // At the limit a button that would add is disabled, while the one that removes stays
        // usable; otherwise a full list could never be made shorter.
        EXPECT_EQ(button->is_disabled(), !wanted) << button->text().toStdString();
        adds += wanted ? 0 : 1;
    }
    // Counting the disabled add buttons guards against a loop that found no buttons and so checked
    // nothing.
    EXPECT_EQ(adds, 19);
}

TEST(ClubShop, CardsReadTheCatalogueDefensively)
{
    ClubFixture f;
    ASSERT_TRUE(f.signed_in());
    f.dismiss_intro();
    QJsonArray items = f.server.service().shop().items();
    const QString long_title = QStringLiteral("تمی با نامی بسیار بلند که هرگز نباید از کارت بیرون بزند و همچنان ادامه دارد");
    // Its 40 coins are affordable, so the level of 9 is what must lock this item. The rarity is a
    // word outside the usual ones, and the title is too long for one line.
    items.append(QJsonObject { { "id", "theme_odd" }, { "type", "theme" }, { "title", long_title },
        { "rarity", "mythic" }, { "price", 40 }, { "minLevel", 9 } });
    items.append(QJsonObject { { "id", "theme_dear" }, { "type", "theme" }, { "title", "x" }, { "price", 900000 } });
    // This price is a number but not a whole one, and the next item's price is a text. Rounding or
    // converting them would offer something at a price the catalogue did not state.
    items.append(QJsonObject { { "id", "theme_half" }, { "type", "theme" }, { "title", "h" }, { "price", 12.5 } });
    items.append(QJsonObject { { "id", "theme_text" }, { "type", "theme" }, { "title", "t" }, { "price", "40" } });
    // An entry that is no object at all must be passed over without disturbing the items around
    // it.
    items.append(QStringLiteral("not an item"));
    f.server.service().shop().set_items(items);
    open_shop(f, QStringLiteral("theme"));
    f.club->refresh_page();
    ASSERT_TRUE(f.idle());
    f.harness->step(2);

    struct Case {
        const char* id;
        QString caption;
        bool disabled;
        // Tells whether the card should have a wishlist button at all, not whether that button can
        // be pressed.
        bool wish;
    };
    const Case cases[] = {
        { "theme_classic", QStringLiteral("انتخاب شده"), true, false },
        // A free theme that is not in the owned list counts as owned.
        { "theme_stone", QStringLiteral("انتخاب رایگان این تم"), false, false },
        { "theme_odd", QStringLiteral("از سطح ۹"), true, true },
        { "theme_dear", QStringLiteral("%1 سکه · موجودی کافی نیست").arg(Main::fa(900000)), true, true },
        { "theme_glass", QStringLiteral("باز کردن با ۱۵۰ سکه"), false, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Button* main = item_button(f, c.id);
        ASSERT_NE(main, nullptr);
        EXPECT_EQ(main->text(), c.caption);
        EXPECT_EQ(main->is_disabled(), c.disabled);
        EXPECT_EQ(item_button(f, c.id, "ShopWish") != nullptr, c.wish);
    }
    // Prices that are no whole number of coins are not offered at all.
    EXPECT_EQ(item_card(f, "theme_half"), nullptr);
    EXPECT_EQ(item_card(f, "theme_text"), nullptr);
    EXPECT_EQ(item_card(f, "theme_odd")->findChild<Label*>("ShopLine")->text(),
        QStringLiteral(" · "));
    EXPECT_EQ(f.club->content->findChild<Label*>("ShopCount")->text(), QStringLiteral("۱۰ تم رایگان · ظاهر دلخواهت را انتخاب کن"));
    // Sorted by price, lowest first; the long title wraps inside its card.
    const QList<Control*> cards = f.club->content->findChildren<Control*>(QRegularExpression("^ShopItem_"));
    // Starts below zero so that free items, with a price of 0, pass the first comparison.
    qint64 last = -1;
    for (Control* card : cards) {
        // The name's first nine characters are "ShopItem_", so what follows is the item's id, and
        // the price comes from the catalogue instead of the card's text.
        const qint64 price = f.club->cosmetic_item(card->name().mid(9)).value("price").toInteger();
        EXPECT_GE(price, last) << card->name().toStdString();
        last = price;
    }
    Label* title = item_card(f, "theme_odd")->findChild<Label*>("ShopTitle");
    // A label that did not wrap would grow as wide as its text and stick out of the card.
    EXPECT_LE(title->size().width(), item_card(f, "theme_odd")->size().width());

    // Pressing the free theme equips it.
    emit item_button(f, "theme_stone")->pressed();
    ASSERT_TRUE(f.settle([&] { return f.server.requests_to("/api/shop/equip") == 1; }));
    ASSERT_TRUE(f.idle());
    // Checks the app's own theme, so the equip has reached the main scene and not just the shop
    // card.
    EXPECT_EQ(f.main->app_theme, "theme_stone");
}

TEST(ClubShop, KindsSwitchOnlyToKnownKindsAndNeverWhilePending)
{
    ClubFixture f;
    ASSERT_TRUE(f.signed_in());
    f.dismiss_intro();
    open_shop(f, QStringLiteral("dice"));
    f.club->set_shop_kind(QStringLiteral("furniture"));
    // An unknown kind is ignored and the current one stays, so no empty page is built for it.
    EXPECT_EQ(f.club->shop_kind, "dice");
    // The delayed reply keeps the wishlist write open long enough for the pending state to be seen
    // and tried against.
    f.server.faults().add("/api/shop/wishlist", Fault::delayed(300));
    auto slow = f.club->toggle_wishlist(QStringLiteral("dice_gold"), true);
    f.harness->step();
    ASSERT_TRUE(f.club->pending);
    f.club->set_shop_kind(QStringLiteral("pawn"));
    EXPECT_EQ(f.club->shop_kind, "dice");
    // While a write is pending the whole page is locked, the buttons for the kinds included, so a
    // second write cannot start from here.
    for (Button* button : f.club->content->findChildren<Button*>())
        EXPECT_TRUE(button->is_disabled()) << button->text().toStdString();
    ASSERT_TRUE(f.settle([&] { return slow.isReady(); }));
    f.harness->step(2);
    // Moves away from the top first; otherwise the offset of 0 after the switch would prove
    // nothing.
    f.club->scroll->set_scroll_vertical(400);
    f.harness->step(3);
    emit f.club->content->findChild<Button*>("Kind_pawn")->pressed();
    f.harness->step(3);
    EXPECT_EQ(f.club->shop_kind, "pawn");
    EXPECT_DOUBLE_EQ(f.club->scroll->scroll_vertical(), 0) << "a new kind opens at its top";
    EXPECT_TRUE(f.club->content->findChild<Button*>("Kind_pawn")->mark("material_primary").toBool());
    EXPECT_NE(item_card(f, "pawn_kaveh"), nullptr);
    emit f.club->content->findChild<Button*>("ShopCoins")->pressed();
    f.harness->step();
    EXPECT_EQ(f.club->shop_kind, "coins");

    // Signed out: no card can be pressed and the collections ask for a connection.
    f.club->account_ready = false;
    // The sign-in flag and the stored collection list are changed by hand, so the page is drawn
    // from this state without any reply from the server.
    f.net()->account().json().remove("bundleCatalog");
    f.club->set_shop_kind(QStringLiteral("bundle"));
    f.harness->step();
    EXPECT_NE(f.club->content->findChild<Label*>("BundleConnect"), nullptr);
    f.club->set_shop_kind(QStringLiteral("avatar"));
    f.harness->step();
    // The avatar cards are still drawn from the catalogue the client holds, so only their buttons
    // show that buying, wearing and wishing need a signed-in account.
    for (const char* name : { "ShopMain", "ShopWish" })
        for (Button* button : f.club->content->findChildren<Button*>(name))
            EXPECT_TRUE(button->is_disabled()) << button->text().toStdString();
}
