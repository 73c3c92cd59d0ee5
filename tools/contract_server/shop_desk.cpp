/*
 * Sells and equips cosmetic items and bundles, keeping for each account what it spent, owns, wears
 * and wishes for. handle sends a request to one operation, which checks it fully before changing
 * the account's state. The caller's Record function supplies the account record for the checks on
 * coins and level and for the reply, and decorate_account is what writes this desk's state into
 * such a record. Purchases carry a request id, and their successful replies are stored under it,
 * so a repeated request is answered from the store and not charged twice.
 */
#include "tools/contract_server/shop_desk.h"

#include <QRegularExpression>
#include <optional>

namespace {

// Ties an item type to the two profile fields that list what is owned and what is equipped, and to
// the standard item everyone has. An item's type must match a row here for its ownership to show
// in the profile.
struct Kind {
    const char* type;
    const char* owned;
    const char* equipped;
    const char* standard;
};

const Kind KINDS[] = {
    { "board", "ownedStyles", "equippedStyle", "dream" },
    { "pawn", "ownedPawns", "equippedPawn", "pawn_classic" },
    { "avatar", "ownedAvatars", "equippedAvatar", "avatar_traveler" },
    { "dice", "ownedDice", "equippedDice", "dice_classic" },
    { "theme", "ownedThemes", "equippedTheme", "theme_classic" },
};

const Kind* kind_named(const QString& type)
{
    // An unknown type gives null, which callers must check for.
    for (const Kind& kind : KINDS)
        if (type == QLatin1String(kind.type))
            return &kind;
    return nullptr;
}

QJsonObject entry(const char* type, const char* id, const QString& title, const char* rarity, int price,
                  int min_level = 1)
{
    QJsonObject item {
        { "id", id }, { "type", type }, { "title", title }, { "rarity", rarity }, { "price", price },
        { "description", QStringLiteral("ظاهر تازه؛ بازی همان است.") },
    };
    // The field is left out for level 1, and buy reads a missing minLevel as 1.
    if (min_level > 1)
        item.insert("minLevel", min_level);
    return item;
}

QJsonArray standard_items()
{
    // A price of 0 makes an item owned by everyone, as owns shows, so such items need no purchase
    // before they can be equipped.
    QJsonArray items {
        entry("board", "dream", QStringLiteral("میز رؤیا"), "starter", 0),
        entry("board", "persian", QStringLiteral("میز فرش"), "starter", 120),
        entry("board", "royal", QStringLiteral("میز شاهی"), "rare", 180),
        entry("board", "cosmos", QStringLiteral("میز کهکشان"), "epic", 260),
        entry("board", "candy", QStringLiteral("میز آب‌نبات"), "starter", 90),
        entry("board", "rose", QStringLiteral("میز گل سرخ"), "rare", 150),
        entry("board", "board_walnut", QStringLiteral("میز گردو"), "epic", 420),
        entry("board", "board_simorgh", QStringLiteral("میز سیمرغ"), "legendary", 900, 5),
        entry("pawn", "pawn_classic", QStringLiteral("مهرهٔ کلاسیک"), "starter", 0),
        entry("pawn", "pawn_anar", QStringLiteral("مهرهٔ انار"), "starter", 80),
        entry("pawn", "pawn_sarv", QStringLiteral("مهرهٔ سرو"), "starter", 120),
        entry("pawn", "pawn_rakhsh", QStringLiteral("مهرهٔ رخش"), "rare", 200),
        entry("pawn", "pawn_kaveh", QStringLiteral("مهرهٔ کاوه"), "rare", 260),
        entry("pawn", "pawn_gorz", QStringLiteral("مهرهٔ گرز"), "epic", 300),
        entry("pawn", "pawn_azar", QStringLiteral("مهرهٔ آذر"), "epic", 340),
        entry("pawn", "pawn_arash", QStringLiteral("مهرهٔ آرش"), "epic", 420),
        entry("pawn", "pawn_homa", QStringLiteral("مهرهٔ هما"), "legendary", 520),
        entry("pawn", "pawn_simorgh", QStringLiteral("مهرهٔ سیمرغ"), "legendary", 700, 3),
        entry("pawn", "pawn_azhdaha", QStringLiteral("مهرهٔ اژدها"), "legendary", 800),
        entry("avatar", "avatar_traveler", QStringLiteral("مسافر"), "starter", 0),
        entry("avatar", "avatar_poet", QStringLiteral("شاعر"), "rare", 60),
        entry("avatar", "avatar_archer", QStringLiteral("کماندار"), "epic", 140),
        entry("avatar", "avatar_queen", QStringLiteral("بانوی قصه"), "legendary", 240),
        entry("theme", "theme_classic", QStringLiteral("تم گردو"), "starter", 0),
        entry("theme", "theme_porcelain", QStringLiteral("تم چینی"), "starter", 0),
        entry("theme", "theme_stone", QStringLiteral("تم سنگ"), "starter", 0),
        entry("theme", "theme_glass", QStringLiteral("تم شیشه"), "rare", 150),
        entry("theme", "theme_ceramic", QStringLiteral("تم سفال"), "rare", 180),
        entry("theme", "theme_crystal", QStringLiteral("تم بلور"), "epic", 220),
        entry("theme", "theme_jade", QStringLiteral("تم یشم"), "epic", 260),
        entry("theme", "theme_rose", QStringLiteral("تم گل‌سرخ"), "legendary", 300),
    };
    // The order matters: position alone sets title number, rarity and price, so inserting a die
    // shifts all that follow.
    const char* dice[] = {
        "dice_classic", "dice_walnut", "dice_porcelain", "dice_oak", "dice_ceramic", "dice_jade", "dice_cobalt",
        "dice_copper", "dice_silver", "dice_crystal", "dice_amber", "dice_marble", "dice_onyx", "dice_rose",
        "dice_bronze", "dice_turquoise", "dice_pearl", "dice_lacquer", "dice_ruby", "dice_gold", "dice_royal",
    };
    const char* rarities[] = { "starter", "rare", "epic", "legendary" };
    // Rarity rises every six dice and price by 30 each. "dice_rose" at index 13 is number 14, epic
    // (13 / 6 = 2) and costs 390; min keeps the index within the four rarities.
    for (int i = 0; i < int(std::size(dice)); ++i)
        items.append(entry("dice", dice[i], QStringLiteral("تاس %1").arg(i + 1), rarities[std::min(3, i / 6)], i * 30));
    return items;
}

QJsonObject collection(const char* id, const QString& title, const QStringList& items)
{
    return { { "id", id }, { "title", title }, { "description", QStringLiteral("یک ست هم‌خوان برای میز تو") },
             { "itemIds", QJsonArray::fromStringList(items) } };
}

QJsonArray standard_bundles()
{
    // Each id must exist among the standard items. An unknown one would add nothing to the price
    // and stay missing, so its bundle could never be complete.
    return {
        collection("set_simorgh", QStringLiteral("ست سیمرغ"),
                   { "board_simorgh", "pawn_simorgh", "dice_gold", "theme_jade", "avatar_queen" }),
        collection("set_arash", QStringLiteral("ست آرش"), { "cosmos", "pawn_arash", "dice_cobalt", "theme_glass" }),
        collection("set_azar", QStringLiteral("ست آذر"), { "rose", "pawn_azar", "dice_ruby", "theme_rose" }),
        collection("set_anar", QStringLiteral("ست انار"), { "candy", "pawn_anar", "dice_amber" }),
        collection("set_kaveh", QStringLiteral("ست کاوه"),
                   { "royal", "pawn_kaveh", "dice_bronze", "theme_ceramic", "avatar_archer" }),
        collection("set_walnut", QStringLiteral("ست گردو"), { "board_walnut", "pawn_sarv", "dice_walnut" }),
    };
}

const QString NOT_READ = QStringLiteral("درخواست خوانده نشد.");

bool request_id_valid(const QString& id)
{
    // Exactly 32 lower-case hex digits. \z, unlike $, does not accept a trailing newline.
    static const QRegularExpression pattern(QStringLiteral("\\A[0-9a-f]{32}\\z"));
    return pattern.match(id).hasMatch();
}

// An expected price is a whole number of coins within reach of the catalogue.
std::optional<int> price_of(const QJsonValue& value)
{
    if (!value.isDouble())
        return std::nullopt;
    const double number = value.toDouble();
    // The range is tested first, so the conversion to an integer cannot overflow. The last test
    // refuses fractions: 120.5 becomes 120, which differs.
    if (number < 0 || number > 1e9 || number != double(qint64(number)))
        return std::nullopt;
    return int(number);
}

}

ShopDesk::ShopDesk()
    : m_items(standard_items())
    , m_bundles(standard_bundles())
    , m_featured(QStringLiteral("set_simorgh"))
{
}

bool ShopDesk::handles(const QByteArray& path) const
{
    return path == "/api/shop/buy" || path == "/api/shop/equip" || path == "/api/shop/bundle/buy"
        || path == "/api/shop/bundle/equip" || path == "/api/shop/wishlist";
}

ServerReply ShopDesk::handle(const QByteArray& path, const QByteArray& account, const QJsonObject& payload,
                             const Record& record)
{
    if (path == "/api/shop/buy")
        return buy(account, payload, record);
    if (path == "/api/shop/equip")
        return equip(account, payload, record);
    if (path == "/api/shop/bundle/buy")
        return buy_bundle(account, payload, record);
    if (path == "/api/shop/bundle/equip")
        return equip_bundle(account, payload, record);
    // Any path not matched above ends up here, so callers should ask handles first. A new path has
    // to be added in both methods.
    return wishlist(account, payload, record);
}

void ShopDesk::set_price(const QString& item_id, int price)
{
    for (qsizetype i = 0; i < m_items.size(); ++i) {
        // toObject gives a copy, so the changed item has to be put back into the array. Bundle
        // prices follow by themselves, as bundle_for adds them up from the items each time.
        QJsonObject found = m_items.at(i).toObject();
        if (found.value("id").toString() == item_id) {
            found.insert("price", price);
            m_items.replace(i, found);
        }
    }
}

void ShopDesk::grant(const QByteArray& account, const QString& item_id)
{
    // Looking up with [] creates the state of an account not seen before. A grant leaves spent and
    // charges alone.
    State& state = m_state[account];
    if (!state.owned.contains(item_id))
        state.owned.append(item_id);
}

int ShopDesk::owned_times(const QByteArray& account, const QString& item_id) const
{
    // Every place that adds to owned checks for the id first, so the count is 0 or 1.
    return int(m_state.value(account).owned.count(item_id));
}

QJsonObject ShopDesk::item(const QString& id) const
{
    for (const QJsonValue& value : m_items)
        if (value.toObject().value("id").toString() == id)
            return value.toObject();
    // An empty object means the id is unknown; callers test for it with isEmpty.
    return {};
}

QJsonObject ShopDesk::bundle(const QString& id) const
{
    for (const QJsonValue& value : m_bundles)
        if (value.toObject().value("id").toString() == id)
            return value.toObject();
    return {};
}

// An item without a type, including the empty object for an unknown id, counts as a board.
QString ShopDesk::kind_of(const QJsonObject& found) const { return found.value("type").toString("board"); }

bool ShopDesk::owns(const State& state, const QJsonObject& found) const
{
    const QString id = found.value("id").toString();
    // An item is owned if it was bought or granted, if it is the standard one of its type, or if
    // it is free at its current price.
    const Kind* kind = kind_named(kind_of(found));
    return state.owned.contains(id) || (kind && id == QLatin1String(kind->standard))
        || found.value("price").toInt() == 0;
}

QJsonObject ShopDesk::bundle_for(const State& state, const QJsonObject& source) const
{
    QJsonObject made = source;
    QJsonArray missing;
    int owned = 0;
    int original = 0;
    // Only missing items are charged for. In "set_anar" the items cost 90, 80 and 300; an account
    // owning just the pawn gets ownedCount 1 and coinOriginal 90 + 300 = 390.
    for (const QJsonValue& value : source.value("itemIds").toArray()) {
        const QJsonObject found = item(value.toString());
        if (!found.isEmpty() && owns(state, found)) {
            ++owned;
            continue;
        }
        missing.append(value);
        original += found.value("price").toInt();
    }
    // Integer division rounds the discounted price down to whole coins, and savedCoins takes up
    // the rest.
    const int price = original * BUNDLE_PERCENT / 100;
    made.insert("missingItemIds", missing);
    made.insert("complete", missing.isEmpty());
    made.insert("ownedCount", owned);
    made.insert("coinPrice", price);
    made.insert("coinOriginal", original);
    made.insert("savedCoins", original - price);
    return made;
}

void ShopDesk::decorate_account(const QByteArray& account, QJsonObject& record) const
{
    const State state = m_state.value(account);
    QJsonObject profile = record.value("profile").toObject();
    // The record must hold the balance before any spending here. Decorating the same record twice
    // would subtract the spent coins twice.
    profile.insert("coins", profile.value("coins").toInt() - state.spent);
    for (const Kind& kind : KINDS) {
        // The list starts with the standard item and replaces whatever the profile held in this
        // field. The contains check avoids a second entry when the standard item was also bought
        // or granted.
        QJsonArray owned { QLatin1String(kind.standard) };
        for (const QString& id : state.owned)
            if (kind_of(item(id)) == QLatin1String(kind.type) && !owned.contains(QJsonValue(id)))
                owned.append(id);
        profile.insert(QLatin1String(kind.owned), owned);
        profile.insert(QLatin1String(kind.equipped), state.equipped.value(kind.type, kind.standard));
    }
    profile.insert("wishlist", QJsonArray::fromStringList(state.wishlist));
    record.insert("profile", profile);
    record.insert("cosmeticCatalog", m_items);
    QJsonArray bundles;
    // Bundles are priced for this account, so two accounts can see different prices for the same
    // one.
    for (const QJsonValue& value : m_bundles)
        bundles.append(bundle_for(state, value.toObject()));
    record.insert("bundleCatalog", bundles);
    record.insert("featuredBundleId", m_featured);
}

QJsonObject ShopDesk::answer(const Record& record)
{
    const QJsonObject full = record();
    QJsonObject reply { { "ok", true } };
    // Only what a purchase or wish can affect is sent, not the whole account record.
    for (const char* key : { "profile", "cosmeticCatalog", "bundleCatalog", "featuredBundleId" })
        reply.insert(key, full.value(key));
    return reply;
}

std::optional<ServerReply> ShopDesk::repeated(const State& state, const QString& request_id,
                                              const QString& purpose) const
{
    // No value means the request id is new and the purchase may go on. A known id with another
    // purpose is refused; with the same purpose the stored reply is returned, even if prices or
    // ownership have changed since.
    const auto found = state.answered.constFind(request_id);
    if (found == state.answered.cend())
        return std::nullopt;
    if (found->first != purpose)
        return ServerReply::error(409, QStringLiteral("این شناسهٔ خرید برای خرید دیگری است."));
    return found->second;
}

ServerReply ShopDesk::charged(const QByteArray& account, const QString& request_id, const QString& purpose,
                              const Record& record)
{
    // Callers update the state first, so that the record fetched here can already include the
    // purchase.
    ServerReply reply = ServerReply::object(200, answer(record));
    m_state[account].answered.insert(request_id, { purpose, reply });
    // Plays a reply lost on the way, once. The purchase stands and its real reply is already
    // stored, so a retry with the same request id gets the 200 and costs nothing more.
    if (m_lose_next) {
        m_lose_next = false;
        return ServerReply::error(503, QStringLiteral("پاسخ نرسید."));
    }
    return reply;
}

ServerReply ShopDesk::buy(const QByteArray& account, const QJsonObject& payload, const Record& record)
{
    const QString id = payload.value("itemId").toString();
    const QString request_id = payload.value("requestId").toString();
    const std::optional<int> expected = price_of(payload.value("expectedPrice"));
    if (id.isEmpty() || !request_id_valid(request_id) || !expected)
        return ServerReply::error(400, NOT_READ);
    // The purpose includes the expected price, for example "item:persian:120", so a retry must
    // repeat the price as well as the item.
    const QString purpose = QStringLiteral("item:%1:%2").arg(id).arg(*expected);
    // This has to come before the price and ownership checks: after a successful purchase the item
    // is owned, and a plain retry would be refused as a duplicate.
    if (std::optional<ServerReply> again = repeated(m_state.value(account), request_id, purpose))
        return *again;
    const QJsonObject found = item(id);
    if (found.isEmpty())
        return ServerReply::error(404, QStringLiteral("این ظاهر در فروشگاه نیست."));
    const int price = found.value("price").toInt();
    // The buyer pays only the price they saw. If it has changed, the reply carries the current one
    // so that the client can ask again.
    if (price != *expected) {
        QJsonObject body { { "error", QStringLiteral("قیمت این ظاهر تغییر کرده است.") }, { "price", price },
                           { "itemId", id } };
        return ServerReply::object(409, body);
    }
    State& state = m_state[account];
    // owns is true for every free item, so the price test lets an account still claim one at 0
    // coins.
    if (owns(state, found) && price > 0)
        return ServerReply::error(409, QStringLiteral("این ظاهر را داری."));
    const QJsonObject profile = record().value("profile").toObject();
    if (profile.value("level").toInt(1) < found.value("minLevel").toInt(1))
        return ServerReply::error(403, QStringLiteral("سطحت برای این ظاهر کافی نیست."));
    if (profile.value("coins").toInt() < price)
        return ServerReply::error(400, QStringLiteral("سکهٔ کافی نداری."));
    // Nothing was changed before this point, so a refusal costs nothing. Refusals are not stored
    // either, which leaves the request id usable for another try.
    state.spent += price;
    ++state.charges;
    if (!state.owned.contains(id))
        state.owned.append(id);
    return charged(account, request_id, purpose, record);
}

ServerReply ShopDesk::buy_bundle(const QByteArray& account, const QJsonObject& payload, const Record& record)
{
    const QString id = payload.value("bundleId").toString();
    const QString request_id = payload.value("requestId").toString();
    const std::optional<int> expected = price_of(payload.value("expectedPrice"));
    if (id.isEmpty() || !request_id_valid(request_id) || !expected)
        return ServerReply::error(400, NOT_READ);
    const QString purpose = QStringLiteral("bundle:%1:%2").arg(id).arg(*expected);
    if (std::optional<ServerReply> again = repeated(m_state.value(account), request_id, purpose))
        return *again;
    const QJsonObject source = bundle(id);
    if (source.isEmpty())
        return ServerReply::error(404, QStringLiteral("این مجموعه در فروشگاه نیست."));
    State& state = m_state[account];
    // The price depends on what the account owns now, so buying one piece separately also makes an
    // earlier bundle price outdated.
    const QJsonObject priced = bundle_for(state, source);
    const int price = priced.value("coinPrice").toInt();
    // A complete bundle has nothing left to sell and is refused even when the expected price is 0.
    if (priced.value("complete").toBool() || price != *expected)
        return ServerReply::object(409, QJsonObject { { "error", QStringLiteral("قیمت یا دارایی تغییر کرده است.") },
                                                      { "coinPrice", price } });
    if (record().value("profile").toObject().value("coins").toInt() < price)
        return ServerReply::error(400, QStringLiteral("سکهٔ کافی نداری."));
    state.spent += price;
    ++state.charges;
    // Only the missing items are added, and the check keeps a repeated id from being stored twice.
    for (const QJsonValue& missing : priced.value("missingItemIds").toArray())
        if (!state.owned.contains(missing.toString()))
            state.owned.append(missing.toString());
    return charged(account, request_id, purpose, record);
}

ServerReply ShopDesk::equip(const QByteArray& account, const QJsonObject& payload, const Record& record)
{
    const QString id = payload.value("itemId").toString();
    const QJsonObject found = item(id);
    // An unknown item gets the same answer as one the account does not own.
    if (found.isEmpty())
        return ServerReply::error(409, QStringLiteral("این ظاهر را هنوز نداری."));
    State& state = m_state[account];
    // What the account was given elsewhere (a test's profile) counts as owned too.
    const Kind* kind = kind_named(kind_of(found));
    const QJsonObject profile = record().value("profile").toObject();
    const bool given = kind && profile.value(QLatin1String(kind->owned)).toArray().contains(QJsonValue(id));
    if (!owns(state, found) && !given)
        return ServerReply::error(409, QStringLiteral("این ظاهر را هنوز نداری."));
    // One item per type is worn, so this replaces the previous one. The record is fetched again
    // for the reply because the profile read above predates the change.
    state.equipped.insert(kind_of(found), id);
    // Equipping changes no catalogue: the reply carries the profile alone.
    return ServerReply::object(200, QJsonObject { { "profile", record().value("profile") }, { "equipped", id } });
}

ServerReply ShopDesk::equip_bundle(const QByteArray& account, const QJsonObject& payload, const Record& record)
{
    const QJsonObject source = bundle(payload.value("bundleId").toString());
    if (source.isEmpty())
        return ServerReply::error(404, QStringLiteral("این مجموعه در فروشگاه نیست."));
    State& state = m_state[account];
    // Completeness is checked before anything is equipped, so a refused request leaves the
    // account's look as it was.
    if (!bundle_for(state, source).value("complete").toBool())
        return ServerReply::error(409, QStringLiteral("این مجموعه هنوز کامل نیست."));
    // If two items of a bundle had the same type, the later one would stay equipped.
    for (const QJsonValue& value : source.value("itemIds").toArray()) {
        const QJsonObject found = item(value.toString());
        state.equipped.insert(kind_of(found), value.toString());
    }
    return ServerReply::object(200, answer(record));
}

ServerReply ShopDesk::wishlist(const QByteArray& account, const QJsonObject& payload, const Record& record)
{
    const QString id = payload.value("itemId").toString();
    const QJsonValue wanted = payload.value("wanted");
    // wanted must be a real JSON boolean; a missing value or a number is refused rather than read
    // as false.
    if (id.isEmpty() || !wanted.isBool())
        return ServerReply::error(400, NOT_READ);
    if (item(id).isEmpty())
        return ServerReply::error(404, QStringLiteral("این ظاهر در فروشگاه نیست."));
    State& state = m_state[account];
    if (!wanted.toBool())
        state.wishlist.removeAll(id);
    else if (!state.wishlist.contains(id)) {
        // The limit applies only to a new wish. Removing one, or asking again for an item already
        // listed, still succeeds when the list is full.
        if (state.wishlist.size() >= WISHLIST_LIMIT)
            return ServerReply::error(409, QStringLiteral("فهرست علاقه‌مندی‌ها پر است."));
        state.wishlist.append(id);
    }
    return ServerReply::object(200, answer(record));
}
