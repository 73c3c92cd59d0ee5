/*
 * Draws the shop and carries out its purchases. render_shop() turns the catalogue and profile in
 * the account JSON into cards, with bundles handed to render_bundles(). Buying goes from a card to
 * ask(), then to buy() or buy_bundle(), and on to send_purchase(), which obtains a stored request
 * key before it posts. The price the player confirmed travels along the whole way, so a status of
 * 409 can be answered with the new price or a notice. Equipping and the wishlist post directly,
 * without a confirmation.
 */
#include "club/club.h"

#include "club/purchase_keys.h"
#include "online/network.h"
#include "platform/scene/controls/scroll_container.h"
#include "shell/catalog/cosmetics.h"
#include "shell/main.h"
#include "shell/rules/whole_number.h"

#include <QJsonArray>
#include <algorithm>

// Paired by position with KIND_CAPTIONS: "board" at index 3 gets the caption at index 3. A kind
// added or moved here needs the same change there.
const QStringList Club::SHOP_KINDS { "bundle", "coins", "wishlist", "board", "pawn", "avatar", "dice", "theme" };

namespace {

const QString KIND_CAPTIONS[] = {
    QStringLiteral("ست‌های اساطیری"), QStringLiteral("بسته‌های سکه"), QStringLiteral("علاقه‌مندی‌ها"),
    QStringLiteral("میزها"), QStringLiteral("مهره‌ها"), QStringLiteral("چهره‌ها"),
    QStringLiteral("تاس‌ها"), QStringLiteral("تم برنامه"),
};
const QString COIN_PACKS = QStringLiteral("دیدن بسته‌های سکه");
const QString ITEM_FOREVER = QStringLiteral("این خرید دائمی است و قدرت بازی را تغییر نمی‌دهد.");
const QString ITEM_BOUGHT = QStringLiteral("ظاهر باز شد؛ برای استفاده، انتخابش کن.");
const QString BUNDLE_BOUGHT = QStringLiteral("مجموعه کامل شد؛ برای پوشیدن، «پوشیدن ست کامل» را انتخاب کن.");
const QString BUNDLE_CHANGED = QStringLiteral("قیمت یا دارایی تغییر کرده؛ قیمت تازه را ببین و دوباره تأیید کن.");
const QString NOT_NOW = QStringLiteral("این خرید اکنون انجام نمی‌شود.");
// Upper bound for prices read by whole(). It lies well below 2^53, so a double holds every whole
// number up to it exactly.
constexpr qint64 MOST_COINS = 1'000'000'000'000LL;
constexpr qint64 MOST_LEVEL = 1'000'000;

QString rarity_label(const QString& rarity)
{
    static const QHash<QString, QString> labels {
        { "starter", QStringLiteral("آغاز سفر") }, { "rare", QStringLiteral("کمیاب") },
        { "epic", QStringLiteral("حماسی") }, { "legendary", QStringLiteral("افسانه‌ای") },
    };
    // An unknown rarity gives an empty label.
    return labels.value(rarity);
}

// A whole number from the server within its range, else the fallback: a price
// of 12.5 or 1e300 coins is no price at all.
qint64 whole(const QJsonValue& value, qint64 fallback, qint64 lowest = 0, qint64 highest = MOST_COINS)
{
    // Numbers sent as strings are not accepted here, though text_of() takes both forms for ids.
    if (!value.isDouble())
        return fallback;
    const double number = value.toDouble();
    // Written as a negated range so that NaN, which fails every comparison, is refused too. The
    // range is tested before the cast, because casting a double that doesn't fit into qint64 is
    // undefined. 12.5 passes the range, but its cast gives 12, which differs, so the fallback is
    // returned.
    if (!(number >= double(lowest) && number <= double(highest)) || number != double(qint64(number)))
        return fallback;
    return qint64(number);
}

// Lets an id arrive as text or as a number: 7 and "7" both become "7" and compare equal. A
// fraction, a bool or null gives the fallback; an empty string is still a string and is returned
// as it is.
QString text_of(const QJsonValue& value, const QString& fallback = {})
{
    if (value.isString())
        return value.toString();
    if (value.isDouble() && value.toDouble() == double(qint64(value.toDouble())))
        return QString::number(qint64(value.toDouble()));
    return fallback;
}

// Keeps the order and any duplicates, and skips entries that aren't usable as ids. A value that is
// no array gives an empty list.
QStringList ids_of(const QJsonValue& value)
{
    QStringList made;
    for (const QJsonValue& entry : value.toArray())
        if (const QString id = text_of(entry); !id.isEmpty())
            made.append(id);
    return made;
}

// A reply made here without contacting the server, so callers can treat a local refusal like any
// other result.
ApiReply refused(const QString& error)
{
    ApiReply made;
    made.error = error;
    return made;
}

// The coins as the header's wallet shows them.
qint64 coins_of(const QJsonObject& held) { return std::max(0, WholeNumber::of(held.value(QStringLiteral("coins")), 0)); }

}

// Switches the shop tab. It is ignored while a request is pending or when the kind isn't in
// SHOP_KINDS.
void Club::set_shop_kind(const QString& kind)
{
    if (pending || !SHOP_KINDS.contains(kind))
        return;
    // Set before render(), which looks for the new kind in the page cache; the tree on screen is
    // still filed under the kind it was drawn for.
    shop_kind = kind;
    // The render keeps the offset it finds, so the top is set first.
    if (scroll)
        scroll->set_scroll_vertical(0);
    render(true);
}

// The presence of cosmeticCatalog decides, not its content: an empty one gives an empty shop, and
// "catalog" is read only when that key is absent.
QJsonArray Club::shop_catalogue() const
{
    const QJsonObject& account = net->account().json();
    if (account.contains(QStringLiteral("cosmeticCatalog")))
        return account.value(QStringLiteral("cosmeticCatalog")).toArray();
    return account.value(QStringLiteral("catalog")).toArray();
}

// Returns the first entry with this id, or an empty object. Callers then either test isEmpty() or
// get their fallbacks from the missing fields.
QJsonObject Club::cosmetic_item(const QString& id) const
{
    for (const QJsonValue& value : shop_catalogue())
        if (value.isObject() && text_of(value.toObject().value(QStringLiteral("id"))) == id)
            return value.toObject();
    return {};
}

// Looks an id up as cosmetic_item() does, but among the bundles.
QJsonObject Club::bundle_item(const QString& id) const
{
    for (const QJsonValue& value : net->account().json().value(QStringLiteral("bundleCatalog")).toArray())
        if (value.isObject() && text_of(value.toObject().value(QStringLiteral("id"))) == id)
            return value.toObject();
    return {};
}

void Club::render_shop()
{
    text(QStringLiteral("گنجینهٔ دورواک"), nullptr, 27, GOLD)->set_name(QStringLiteral("ShopHeading"));
    text(QStringLiteral("ظاهر دلخواهت را انتخاب کن؛ قدرت و شانس همه یکسان است."), nullptr, 17, Main::MUTED);
    // Rows of three. The last row starts at 6 and std::min stops it at 8, so it holds the two
    // remaining kinds.
    for (int first : { 0, 3, 6 }) {
        BoxContainer* kinds = row();
        for (int i = first; i < std::min(first + 3, int(SHOP_KINDS.size())); ++i) {
            const QString kind = SHOP_KINDS[i];
            Button* made = button(KIND_CAPTIONS[i], [this, kind] { set_shop_kind(kind); }, kinds, kind == shop_kind);
            made->set_name(QStringLiteral("Kind_") + kind);
            made->set_h_size_flags(Control::SIZE_EXPAND_FILL);
            made->set_custom_minimum_size(QSizeF(0, 56));
            made->set_font_size_override("font_size", 15);
        }
    }
    // Bundles and coins have layouts of their own and return before the item list is made.
    if (shop_kind == QLatin1String("bundle")) {
        render_bundles();
        return;
    }
    const QJsonObject held = profile();
    if (shop_kind == QLatin1String("coins")) {
        BoxContainer* box = card();
        text(QStringLiteral("موجودی تو: %1 سکه").arg(Main::fa(coins_of(held))), box, 22, GOLD);
        text(QStringLiteral("سکه را با بازی در میزهای سکه‌ای، مأموریت‌ها و جایزه‌های دعوت به دست بیاور."), box, 17);
        return;
    }
    const QStringList wishlist = ids_of(held.value(QStringLiteral("wishlist")));
    QList<QJsonObject> entries;
    for (const QJsonValue& value : shop_catalogue()) {
        const QJsonObject item = value.toObject();
        const QString id = text_of(item.value(QStringLiteral("id")));
        // An entry without an id or a whole price cannot be bought or shown truthfully.
        if (id.isEmpty() || whole(item.value(QStringLiteral("price")), -1) < 0)
            continue;
        // An entry without a type counts as a board, here and wherever a type is read below. The
        // wishlist tab ignores the type and gathers wanted items of every kind.
        const QString type = text_of(item.value(QStringLiteral("type")), QStringLiteral("board"));
        if (shop_kind == QLatin1String("wishlist") ? wishlist.contains(id) : type == shop_kind)
            entries.append(item);
    }
    // Stable, so items of equal price stay in catalogue order: prices 300, 0, 300 become 0 and
    // then the two 300s as they came.
    std::stable_sort(entries.begin(), entries.end(), [](const QJsonObject& a, const QJsonObject& b) {
        return whole(a.value(QStringLiteral("price")), 0) < whole(b.value(QStringLiteral("price")), 0);
    });
    text((shop_kind == QLatin1String("theme") ? QStringLiteral("%1 تم رایگان · ظاهر دلخواهت را انتخاب کن")
                                               : QStringLiteral("%1 مدل · از کمترین قیمت"))
             .arg(Main::fa(int(entries.size()))),
        nullptr, 16, Main::MUTED)
        ->set_name(QStringLiteral("ShopCount"));
    if (shop_kind == QLatin1String("wishlist") && entries.isEmpty())
        text(QStringLiteral("ظاهرهای دلخواهت را با «افزودن به علاقه‌مندی» نگه دار؛ این فهرست روی حسابت ذخیره می‌شود."),
            nullptr, 17);
    const qint64 coins = coins_of(held);
    // A missing or unusable level counts as 1, and so does a missing minLevel, so an item that
    // names no level is open to a new player.
    const qint64 level = whole(held.value(QStringLiteral("level")), 1, 0, MOST_LEVEL);
    for (const QJsonObject& item : entries) {
        const QString id = text_of(item.value(QStringLiteral("id")));
        const QString kind = text_of(item.value(QStringLiteral("type")), QStringLiteral("board"));
        const QString title = text_of(item.value(QStringLiteral("title")), id);
        const qint64 price = whole(item.value(QStringLiteral("price")), 0);
        const qint64 min_level = whole(item.value(QStringLiteral("minLevel")), 1, 0, MOST_LEVEL);

        BoxContainer* box = card();
        box->parent_node()->set_name(QStringLiteral("ShopItem_") + id);
        // These three kinds are drawn by the host's preview and handed to defer_shop_preview();
        // the others use a picture from their asset.
        if (kind == QLatin1String("dice") || kind == QLatin1String("theme") || kind == QLatin1String("pawn"))
            defer_shop_preview(host->cosmetic_preview(kind, id), box, 156);
        else
            picture(Cosmetics::asset(kind, id), kind == QLatin1String("avatar") ? 150 : 205, box);
        Label* heading = text(title, box, 23, GOLD);
        heading->set_name(QStringLiteral("ShopTitle"));
        text(rarity_label(text_of(item.value(QStringLiteral("rarity")), QStringLiteral("starter"))) + QStringLiteral(" · ")
                + text_of(item.value(QStringLiteral("description"))),
            box, 16, Main::MUTED)
            ->set_name(QStringLiteral("ShopLine"));

        // A theme that costs nothing counts as owned even when the profile doesn't list it, so it
        // can be equipped without a purchase.
        const bool free_theme = kind == QLatin1String("theme") && price == 0;
        const bool owned = free_theme || Cosmetics::owned(held, kind, id);
        const bool equipped = Cosmetics::equipped(held, kind) == id;
        const bool locked = level < min_level;
        const bool affordable = coins >= price;
        QString caption;
        std::function<void()> press = [] { };
        // The order of the cases matters. Ownership is tested before level and coins, so an item
        // the player has stays usable even if its minimum level is higher than theirs or their
        // coins have run out. The locked and unaffordable cases keep the empty press.
        if (equipped) {
            caption = QStringLiteral("انتخاب شده");
        } else if (free_theme) {
            caption = QStringLiteral("انتخاب رایگان این تم");
            press = [this, id] { equip(id); };
        } else if (owned) {
            caption = QStringLiteral("استفاده از این ظاهر");
            press = [this, id] { equip(id); };
        } else if (locked) {
            caption = QStringLiteral("از سطح %1").arg(Main::fa(min_level));
        } else if (!affordable) {
            caption = QStringLiteral("%1 سکه · موجودی کافی نیست").arg(Main::fa(price));
        } else {
            caption = QStringLiteral("باز کردن با %1 سکه").arg(Main::fa(price));
            // The handler keeps the price and coins as they were drawn, so the question and buy()
            // use the very number on the button. With 500 coins and a price of 300 it announces
            // 200 left.
            press = [this, id, title, price, coins] {
                ask(QStringList {
                        QStringLiteral("«%1» با %2 سکهٔ حسابت باز شود؟").arg(title, Main::fa(price)),
                        QStringLiteral("موجودی پس از خرید: %1 سکه").arg(Main::fa(coins - price)),
                        ITEM_FOREVER,
                    }.join(QLatin1Char('\n')),
                    [this, id, price] { buy(id, price); });
            };
        }
        // Level and coins block only items not owned; an owned one is disabled just when it is
        // already worn or the account isn't ready.
        const bool disabled = equipped || !account_ready || (!owned && (locked || !affordable));
        button(caption, press, box, !equipped, disabled)->set_name(QStringLiteral("ShopMain"));

        // Items with a price of 0 get no wishlist button. At WISHLIST_LIMIT adding is disabled,
        // but removing stays possible, otherwise a full list could not be thinned out.
        if (price > 0) {
            const bool wanted = wishlist.contains(id);
            Button* wish = button(wanted ? QStringLiteral("♥ در علاقه‌مندی‌ها · حذف")
                                         : QStringLiteral("♡ افزودن به علاقه‌مندی"),
                [this, id, wanted] { toggle_wishlist(id, !wanted); }, box, false,
                !account_ready || (!wanted && wishlist.size() >= WISHLIST_LIMIT));
            wish->set_name(QStringLiteral("ShopWish"));
            wish->set_custom_minimum_size(QSizeF(0, 48));
            wish->set_font_size_override("font_size", 16);
        }
    }
    button(COIN_PACKS, [this] { set_shop_kind(QStringLiteral("coins")); })->set_name(QStringLiteral("ShopCoins"));
}

// Draws one card for each bundle that has an id. Ownership ticks and the worn state are worked out
// from the profile, while completeness, prices and the owned count are taken from the server's
// bundle entry.
void Club::render_bundles()
{
    text(QStringLiteral("۶ مجموعهٔ دائمی؛ تکمیل اقلام نداشته با ۲۰٪ تخفیف"), nullptr, 17, Main::MUTED);
    const QJsonObject& account = net->account().json();
    const QString featured = text_of(account.value(QStringLiteral("featuredBundleId")));
    QList<QJsonObject> bundles;
    for (const QJsonValue& value : account.value(QStringLiteral("bundleCatalog")).toArray()) {
        const QJsonObject bundle = value.toObject();
        const QString id = text_of(bundle.value(QStringLiteral("id")));
        if (id.isEmpty())
            continue;
        // The featured bundle moves to the front; the others keep the server's order.
        if (!featured.isEmpty() && id == featured)
            bundles.prepend(bundle);
        else
            bundles.append(bundle);
    }
    if (bundles.isEmpty())
        text(QStringLiteral("برای دیدن قیمت تکمیل مجموعه‌ها، به حسابت متصل شو."), nullptr, 17)
            ->set_name(QStringLiteral("BundleConnect"));
    const QJsonObject held = profile();
    const qint64 coins = coins_of(held);
    for (const QJsonObject& bundle : bundles) {
        const QString id = text_of(bundle.value(QStringLiteral("id")));
        const QStringList item_ids = ids_of(bundle.value(QStringLiteral("itemIds")));
        BoxContainer* box = card();
        box->parent_node()->set_name(QStringLiteral("ShopBundle_") + id);
        QList<QJsonObject> items;
        for (const QString& item_id : item_ids) {
            const QJsonObject item = cosmetic_item(item_id);
            // An item the catalogue lacks still takes its place, as a board.
            items.append(item.isEmpty() ? QJsonObject { { "id", item_id } } : item);
        }
        defer_shop_preview(host->bundle_preview(items), box, 236);
        // Bundles without an id were dropped above, so an absent featuredBundleId, read as empty
        // text, matches none of them.
        if (id == featured)
            text(QStringLiteral("پیشنهاد این هفته · همیشه موجود"), box, 16, SOFT_GOLD);
        text(text_of(bundle.value(QStringLiteral("title")), id), box, 23, GOLD)->set_name(QStringLiteral("ShopTitle"));
        if (const QString line = text_of(bundle.value(QStringLiteral("description"))); !line.isEmpty())
            text(line, box, 16, Main::MUTED);
        // True only while every item is the one equipped for its kind, so one miss settles it.
        // Starting from the list not being empty keeps a bundle without items from counting as
        // worn.
        bool worn = !item_ids.isEmpty();
        auto* lines = new BoxContainer(BoxContainer::Orientation::Vertical);
        lines->set_separation(4);
        lines->set_h_size_flags(Control::SIZE_FILL);
        lines->set_pointer_mode(Control::PointerMode::Ignore);
        box->add_child(lines);
        for (const QString& item_id : item_ids) {
            const QJsonObject item = cosmetic_item(item_id);
            const QString kind = text_of(item.value(QStringLiteral("type")), QStringLiteral("board"));
            const bool has = Cosmetics::owned(held, kind, item_id);
            worn = worn && Cosmetics::equipped(held, kind) == item_id;
            text((has ? QStringLiteral("✓ ") : QStringLiteral("○ ")) + text_of(item.value(QStringLiteral("title")), item_id),
                lines, 17, has ? TEXT : Main::MUTED)
                ->set_name(QStringLiteral("BundleItem_") + item_id);
        }
        text(QStringLiteral("%1 از %2 جزء در گنجینهٔ تو")
                 .arg(Main::fa(whole(bundle.value(QStringLiteral("ownedCount")), 0, 0, 1'000'000)),
                     Main::fa(int(item_ids.size()))),
            box, 16, SOFT_GOLD);
        // A complete bundle can only be put on, so its card ends here without a price or buy
        // button.
        if (bundle.value(QStringLiteral("complete")).toBool(false)) {
            text(QStringLiteral("مجموعه کامل · نشان مجموعه در حساب تو"), box, 16, SOFT_GOLD);
            button(worn ? QStringLiteral("ست پوشیده شده") : QStringLiteral("پوشیدن ست کامل"),
                [this, id] { equip_bundle(id); }, box, true, worn || !account_ready)
                ->set_name(QStringLiteral("BundleEquip"));
            continue;
        }
        const qint64 price = whole(bundle.value(QStringLiteral("coinPrice")), 0);
        text(QStringLiteral("تکمیل با %1 سکه").arg(Main::fa(price)), box, 21, GOLD)->set_name(QStringLiteral("BundlePrice"));
        text(QStringLiteral("قیمت جداگانهٔ اقلام نداشته: %1 · صرفه‌جویی %2 سکه (۲۰٪)")
                 .arg(Main::fa(whole(bundle.value(QStringLiteral("coinOriginal")), 0)),
                     Main::fa(whole(bundle.value(QStringLiteral("savedCoins")), 0))),
            box, 15, Main::MUTED);
        // A price equal to the balance is affordable and leaves 0 coins.
        const bool affordable = coins >= price;
        button(affordable ? QStringLiteral("خرید اقلام نداشته") : QStringLiteral("موجودی سکه کافی نیست"),
            [this, id] { ask_bundle(id); }, box, true, !affordable || !account_ready)
            ->set_name(QStringLiteral("BundleBuy"));
        if (!affordable)
            button(COIN_PACKS, [this] { set_shop_kind(QStringLiteral("coins")); }, box);
        text(QStringLiteral("بخشی از ست را داری؛ تکمیل با سکه از خرید دوبارهٔ اقلام قبلی جلوگیری می‌کند."), box, 15,
            Main::MUTED);
    }
    text(QStringLiteral("نشان مجموعه یادگار گنجینهٔ توست؛ تکمیل یا پوشیدن ست، سکه و تجربهٔ اضافه ندارد."), nullptr, 16,
        Main::MUTED);
}

// Asks for confirmation before a bundle purchase. The bundle is looked up again at the press
// instead of being captured when drawn, so the question shows the values held now.
void Club::ask_bundle(const QString& id)
{
    const QJsonObject bundle = bundle_item(id);
    if (bundle.isEmpty() || bundle.value(QStringLiteral("complete")).toBool(false) || !account_ready || pending)
        return;
    // The fallback -1 can't be a real price, since whole() accepts nothing below 0 here. It marks
    // a missing or malformed price, and no question is asked then.
    const qint64 price = whole(bundle.value(QStringLiteral("coinPrice")), -1);
    const qint64 coins = coins_of(profile());
    if (price < 0 || coins < price)
        return;
    // Names what would be bought, using the bare id when the catalogue has no title for it.
    QStringList missing;
    for (const QString& item_id : ids_of(bundle.value(QStringLiteral("missingItemIds"))))
        missing.append(text_of(cosmetic_item(item_id).value(QStringLiteral("title")), item_id));
    // The confirmed price goes on to buy_bundle() with the id. With 900 coins and a price of 720
    // the text shows 180 left.
    ask(QStringList {
            QStringLiteral("«%1» تکمیل شود؟").arg(text_of(bundle.value(QStringLiteral("title")), id)),
            QStringLiteral("اقلام نداشته: %1").arg(missing.join(QStringLiteral("، "))),
            QStringLiteral("قیمت جداگانه: %1 سکه").arg(Main::fa(whole(bundle.value(QStringLiteral("coinOriginal")), 0))),
            QStringLiteral("صرفه‌جویی ۲۰٪: %1 سکه").arg(Main::fa(whole(bundle.value(QStringLiteral("savedCoins")), 0))),
            QStringLiteral("پرداخت: %1 سکه · موجودی پس از خرید: %2").arg(Main::fa(price), Main::fa(coins - price)),
            QStringLiteral("خرید دائمی است؛ پوشیدن ست جداست. سکه یا تجربهٔ اضافه دریافت نمی‌کنی."),
        }.join(QLatin1Char('\n')),
        [this, id, price] { buy_bundle(id, price); });
}

// Gets the request key for the named purchase by the current profile. An empty result means that
// no key could be had and the purchase must not be sent; the reason is then in error, which may be
// null if the caller doesn't want it.
QString Club::purchase_key(const QString& name, QString* error)
{
    // Created at the first purchase and kept for later ones.
    if (!purchase_keys)
        purchase_keys = std::make_shared<PurchaseKeys>();
    // Passed on at every call, so a change of the session's persist setting counts from the next
    // purchase.
    purchase_keys->set_persist(net->persist_session());
    const PurchaseKeys::Result made = purchase_keys->key(text_of(profile().value(QStringLiteral("id"))), name);
    if (error)
        *error = made.error;
    return made.key;
}

namespace {

// After a 409 the write path has read the profile again: the purchase is asked
// once more at the price the shop holds now, when it still can be made.
void ask_new_price(Club* club, const QString& id, qint64 asked)
{
    const QJsonObject item = club->cosmetic_item(id);
    const QJsonObject held = club->profile();
    const qint64 now = whole(item.value(QStringLiteral("price")), -1);
    const QString kind = text_of(item.value(QStringLiteral("type")), QStringLiteral("board"));
    const qint64 coins = coins_of(held);
    const bool locked = whole(held.value(QStringLiteral("level")), 1, 0, MOST_LEVEL)
        < whole(item.value(QStringLiteral("minLevel")), 1, 0, MOST_LEVEL);
    // No question if the price is unusable or unchanged, or if the item is owned, locked or too
    // dear. An unchanged price means the 409 had another cause, and asking again would only repeat
    // it. With 300 asked, 350 now and 340 coins it stops as well.
    if (now < 0 || now == asked || Cosmetics::owned(held, kind, id) || coins < now || locked)
        return;
    const QString title = text_of(item.value(QStringLiteral("title")), id);
    // Confirming calls buy() with the new price, so another change in the meantime leads to
    // another 409 and a new question, not to a silent charge.
    club->ask(QStringList {
                  QStringLiteral("قیمت «%1» از %2 به %3 سکه تغییر کرد.").arg(title, Main::fa(asked), Main::fa(now)),
                  QStringLiteral("«%1» با %2 سکهٔ حسابت باز شود؟").arg(title, Main::fa(now)),
                  QStringLiteral("موجودی پس از خرید: %1 سکه").arg(Main::fa(coins - now)),
                  ITEM_FOREVER,
              }.join(QLatin1Char('\n')),
        [club, id, now] { club->buy(id, now); });
}

}

// Shared by item and bundle purchases, which differ in path, id field and key name. The strings
// are taken by value because they must last until the reply arrives.
QCoro::Task<ApiReply> Club::send_purchase(QString path, QString id_field, QString id, qint64 price, QString key_name)
{
    QString error;
    // Saved before it is sent: a retry after a lost reply or a restart must carry this very key.
    const QString key = purchase_key(key_name, &error);
    // Without a key nothing is sent.
    if (key.isEmpty()) {
        // The confirmation that led here is gone: the page comes back with the reason.
        if (screen_visible())
            render();
        // Said after the redraw, since render() may call say() itself and would replace the
        // reason.
        say(error, true);
        co_return refused(error);
    }
    QJsonObject payload;
    payload.insert(id_field, id);
    // Sends the price the player agreed to, so the server can compare it with its own; the callers
    // treat 409 as the answer to a mismatch.
    payload.insert(QStringLiteral("expectedPrice"), QJsonValue(price));
    payload.insert(QStringLiteral("requestId"), key);
    co_return co_await write(path, payload);
}

// Buys one item. A negative expected_price means "at the price in the catalogue": -1 for an item
// listed at 250 buys at 250, while an unknown item stays at -1 and is refused below.
QCoro::Task<ApiReply> Club::buy(QString id, qint64 expected_price)
{
    const qint64 price =
        expected_price >= 0 ? expected_price : whole(cosmetic_item(id).value(QStringLiteral("price")), -1);
    // Checked again although the buttons are disabled, because time passes between the question
    // and its answer.
    if (pending || !account_ready || price < 0)
        co_return refused(NOT_NOW);
    QPointer<Club> self(this);
    // The price is part of what names the key, so a purchase confirmed at a new price asks for its
    // key with different arguments.
    const ApiReply reply = co_await send_purchase(QStringLiteral("/api/shop/buy"), QStringLiteral("itemId"), id, price,
        PurchaseKeys::item_name(id, price));
    // The club went away during the wait. The reply is still handed back, but no member may be
    // touched.
    if (!self)
        co_return reply;
    // Only success and 409 are handled here; other failures go back to the caller in the reply.
    if (reply.ok) {
        say(ITEM_BOUGHT);
    } else if (reply.status == 409) {
        ask_new_price(this, id, price);
    }
    co_return reply;
}

// Sends the item id and leaves the reply unused. It makes no checks of its own and relies on the
// shop card offering it only for owned items or free themes on a ready account.
QCoro::Task<> Club::equip(QString item_id)
{
    QJsonObject payload;
    payload.insert(QStringLiteral("itemId"), item_id);
    co_await write(QStringLiteral("/api/shop/equip"), payload);
}

// Unlike buy(), it has no fallback to the catalogue: a negative price is refused, so the caller
// must pass the one that was confirmed.
QCoro::Task<ApiReply> Club::buy_bundle(QString id, qint64 expected_price)
{
    if (pending || !account_ready || expected_price < 0)
        co_return refused(NOT_NOW);
    QPointer<Club> self(this);
    const ApiReply reply = co_await send_purchase(QStringLiteral("/api/shop/bundle/buy"), QStringLiteral("bundleId"), id,
        expected_price, PurchaseKeys::bundle_name(id, expected_price));
    if (!self)
        co_return reply;
    // On 409 the player only gets a notice and has to press the bundle's button again, which makes
    // ask_bundle() read the fresh price.
    if (reply.ok)
        say(BUNDLE_BOUGHT);
    else if (reply.status == 409)
        say(BUNDLE_CHANGED, true);
    co_return reply;
}

// Sends just the bundle id, not the list of items to put on.
QCoro::Task<ApiReply> Club::equip_bundle(QString id)
{
    QJsonObject payload;
    payload.insert(QStringLiteral("bundleId"), id);
    co_return co_await write(QStringLiteral("/api/shop/bundle/equip"), payload);
}

// wanted is the state to reach, not a request to flip it, so a repeated call asks for the same
// result. The card passes the opposite of what it showed when it was drawn.
QCoro::Task<ApiReply> Club::toggle_wishlist(QString id, bool wanted)
{
    QJsonObject payload;
    payload.insert(QStringLiteral("itemId"), id);
    payload.insert(QStringLiteral("wanted"), wanted);
    co_return co_await write(QStringLiteral("/api/shop/wishlist"), payload);
}
