/*
 * Tests the shop's endpoints from the client side and checks the result in the server's own
 * records. Requests go out through Network::api and finish() turns them into an ApiReply, while
 * balance and catalogue are read straight from the service, so a charge shows even when its reply
 * is lost. A purchase carries the price the buyer saw and a request key; the tests pin down how
 * these two stop stale prices and double charges. A signed-in account has to exist before any of
 * this, which SetUp takes care of.
 */
#include "network_fixture.h"

#include "online/request_key.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {

class ShopServerTest : public NetworkFixture {
protected:
    // The base fixture is set up first, then the sign-in, then the account is read. If the ASSERT
    // fails, GoogleTest skips the test body, so no test runs without an account.
    void SetUp() override
    {
        NetworkFixture::SetUp();
        ASSERT_TRUE(sign_in(*net).ok);
        account = account_of(*net);
    }

    // A refusal comes back as a reply with its status, so tests can compare the status directly.
    ApiReply post(const QString& path, const QJsonObject& payload) { return finish(net->api(path, payload)); }

    // The price is an int here; payloads with a text or fractional price go through post()
    // instead.
    ApiReply buy(const QString& id, int price, const QString& key)
    {
        return post("/api/shop/buy", { { "itemId", id }, { "expectedPrice", price }, { "requestId", key } });
    }

    // Read afresh on each call, so compare it with a balance saved earlier.
    QJsonObject profile() { return server.service().record_of(account).value("profile").toObject(); }
    int coins() { return profile().value("coins").toInt(); }

    // An unknown id gives an empty object, whose fields then read as 0 or false.
    QJsonObject bundle(const QString& id)
    {
        for (const QJsonValue& value : server.service().record_of(account).value("bundleCatalog").toArray())
            if (value.toObject().value("id").toString() == id)
                return value.toObject();
        return {};
    }

    QByteArray account;
};

}

TEST_F(ShopServerTest, TheSameRequestIdChargesOnceAndAnswersAsTheFirstTime)
{
    const int before = coins();
    // One key serves the whole test. It is what lets the server tell a retry from a second
    // purchase.
    const QString key = RequestKey::make();
    // The next purchase is carried out, but the client sees a 503, as if the connection had failed
    // after the charge.
    server.service().shop().lose_next_reply();
    const ApiReply lost = buy("pawn_rakhsh", 200, key);
    EXPECT_FALSE(lost.ok);
    EXPECT_EQ(lost.status, 503);
    // The charge went through although its reply was lost.
    EXPECT_EQ(coins(), before - 200);

    // The retry gets the successful answer with the balance after a single charge. A third call
    // returns the very same body, and the server counts one charge and one pawn.
    const ApiReply retried = buy("pawn_rakhsh", 200, key);
    ASSERT_TRUE(retried.ok) << retried.error.toStdString();
    EXPECT_EQ(retried.body.value("profile").toObject().value("coins").toInt(), before - 200);
    EXPECT_TRUE(retried.body.value("profile").toObject().value("ownedPawns").toArray().contains("pawn_rakhsh"));
    const ApiReply again = buy("pawn_rakhsh", 200, key);
    EXPECT_EQ(again.body, retried.body);
    EXPECT_EQ(coins(), before - 200);
    EXPECT_EQ(server.service().shop().charges(account), 1);
    EXPECT_EQ(server.service().shop().owned_times(account, "pawn_rakhsh"), 1);

    // A new key for what is owned is refused, not charged; a key reused for another purpose too.
    EXPECT_EQ(buy("pawn_rakhsh", 200, RequestKey::make()).status, 409);
    EXPECT_EQ(buy("dice_oak", 90, key).status, 409);
    EXPECT_EQ(coins(), before - 200);
}

TEST_F(ShopServerTest, PurchasesThatAreRefusedChargeNothing)
{
    // The price rises to 275 while the buyer still expects 260. The refusal carries the new price,
    // so the client can show it without another request.
    server.service().shop().set_price("pawn_kaveh", 275);
    const int before = coins();
    const ApiReply repriced = buy("pawn_kaveh", 260, RequestKey::make());
    EXPECT_EQ(repriced.status, 409);
    EXPECT_EQ(repriced.body.value("price").toInt(), 275);

    // A malformed key or price gives 400, an unknown item 404, and an item this account may not
    // buy 403. Rows that get past the key check have a fresh key, so none is refused for reusing
    // one.
    const struct {
        QJsonObject payload;
        int status;
    } cases[] = {
        { { { "itemId", "pawn_kaveh" }, { "expectedPrice", 275 }, { "requestId", "not-a-key" } }, 400 },
        { { { "itemId", "pawn_kaveh" }, { "expectedPrice", "275" }, { "requestId", RequestKey::make() } }, 400 },
        { { { "itemId", "pawn_kaveh" }, { "expectedPrice", 27.5 }, { "requestId", RequestKey::make() } }, 400 },
        { { { "itemId", "pawn_none" }, { "expectedPrice", 10 }, { "requestId", RequestKey::make() } }, 404 },
        { { { "itemId", "pawn_simorgh" }, { "expectedPrice", 700 }, { "requestId", RequestKey::make() } }, 403 },
        { { { "itemId", "board_simorgh" }, { "expectedPrice", 900 }, { "requestId", RequestKey::make() } }, 403 },
    };
    for (const auto& c : cases) {
        const ApiReply reply = post("/api/shop/buy", c.payload);
        EXPECT_EQ(reply.status, c.status) << QJsonDocument(c.payload).toJson().toStdString();
    }
    // The balance is compared after the loop, which covers the repriced attempt and all the rows
    // together.
    EXPECT_EQ(coins(), before);
    // Not enough coins: 500 cannot buy the 800 pawn.
    EXPECT_EQ(buy("pawn_azhdaha", 800, RequestKey::make()).status, 400);
    // The item refused above can still be bought at its current price, so those refusals left
    // nothing blocked.
    ASSERT_TRUE(buy("pawn_kaveh", 275, RequestKey::make()).ok);
    EXPECT_EQ(coins(), before - 275);
}

TEST_F(ShopServerTest, CollectionsCompleteAtTheirDiscountAndAreWornWhole)
{
    // Owning the pawn first makes the set partly complete, so its price covers only the missing
    // pieces: 90 + 300 = 390, less 78, is 312, a fifth off.
    ASSERT_TRUE(buy("pawn_anar", 80, RequestKey::make()).ok);
    const QJsonObject anar = bundle("set_anar");
    // candy 90 and amber 300 are missing; the pawn is owned.
    EXPECT_EQ(anar.value("ownedCount").toInt(), 1);
    EXPECT_EQ(anar.value("coinOriginal").toInt(), 90 + 300);
    EXPECT_EQ(anar.value("coinPrice").toInt(), 312);
    EXPECT_EQ(anar.value("savedCoins").toInt(), 78);
    // A set can't be worn while pieces are missing.
    EXPECT_EQ(post("/api/shop/bundle/equip", { { "bundleId", "set_anar" } }).status, 409);

    const int before = coins();
    // This key is first used with the undiscounted 390 and refused. The same key then works at
    // 312, so a refused request doesn't use up its key.
    const QString key = RequestKey::make();
    EXPECT_EQ(post("/api/shop/bundle/buy", { { "bundleId", "set_anar" }, { "expectedPrice", 390 }, { "requestId", key } })
                  .status,
              409);
    // The lost reply is tried on sets too: the first call answers 503, the retry succeeds, and the
    // coins drop by 312 once.
    server.service().shop().lose_next_reply();
    const QJsonObject paid { { "bundleId", "set_anar" }, { "expectedPrice", 312 }, { "requestId", key } };
    EXPECT_EQ(post("/api/shop/bundle/buy", paid).status, 503);
    const ApiReply retried = post("/api/shop/bundle/buy", paid);
    ASSERT_TRUE(retried.ok) << retried.error.toStdString();
    EXPECT_EQ(coins(), before - 312);
    EXPECT_TRUE(bundle("set_anar").value("complete").toBool());

    // One request changes style, pawn and dice together.
    const ApiReply worn = post("/api/shop/bundle/equip", { { "bundleId", "set_anar" } });
    ASSERT_TRUE(worn.ok);
    const QJsonObject p = worn.body.value("profile").toObject();
    EXPECT_EQ(p.value("equippedStyle").toString(), "candy");
    EXPECT_EQ(p.value("equippedPawn").toString(), "pawn_anar");
    EXPECT_EQ(p.value("equippedDice").toString(), "dice_amber");
}

TEST_F(ShopServerTest, EquipAndWishlistFollowOwnershipAndTheLimit)
{
    // An item not owned and an item that doesn't exist get the same 409 here, unlike buying, where
    // an unknown item gives 404.
    EXPECT_EQ(post("/api/shop/equip", { { "itemId", "pawn_sarv" } }).status, 409);
    EXPECT_EQ(post("/api/shop/equip", { { "itemId", "pawn_none" } }).status, 409);
    ASSERT_TRUE(buy("pawn_sarv", 120, RequestKey::make()).ok);
    // Buying doesn't put the pawn on; that takes a request of its own.
    EXPECT_EQ(profile().value("equippedPawn").toString(), "pawn_classic");
    ASSERT_TRUE(post("/api/shop/equip", { { "itemId", "pawn_sarv" } }).ok);
    EXPECT_EQ(profile().value("equippedPawn").toString(), "pawn_sarv");
    // Free themes need no purchase.
    ASSERT_TRUE(post("/api/shop/equip", { { "itemId", "theme_stone" } }).ok);

    // Wishes for the whole catalogue in turn. The first 30 are accepted and each one after that is
    // refused, so the catalogue needs at least 30 items for the size check below to hold.
    const QJsonArray items = server.service().shop().items();
    int added = 0;
    for (const QJsonValue& value : items) {
        const ApiReply reply = post("/api/shop/wishlist", { { "itemId", value.toObject().value("id") }, { "wanted", true } });
        if (added < 30) {
            EXPECT_TRUE(reply.ok);
            ++added;
        } else {
            EXPECT_EQ(reply.status, 409);
        }
    }
    EXPECT_EQ(profile().value("wishlist").toArray().size(), 30);
    const QString first = items.first().toObject().value("id").toString();
    // Removing works on a full list. "wanted" has to be a JSON boolean, so the text "yes" gives
    // 400.
    ASSERT_TRUE(post("/api/shop/wishlist", { { "itemId", first }, { "wanted", false } }).ok);
    EXPECT_FALSE(profile().value("wishlist").toArray().contains(first));
    EXPECT_EQ(post("/api/shop/wishlist", { { "itemId", first }, { "wanted", "yes" } }).status, 400);
}
