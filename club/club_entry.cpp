/*
 * Leads the player from picking a game to confirming a seat at a coin table. The page follows
 * entry_step through "games", "modes" and "rooms"; each selector stores its choice in the match_
 * members, clears selected_room_key and redraws. The room cards are built from the account's
 * tables, filtered by those members. Pressing a card goes through enter_room_choice, which looks
 * the table up again, to choose_table, which checks the requirements and asks before join_queue is
 * called. Fields missing from the server's JSON read as defaults, so a sparse table can still be
 * shown.
 */
#include "club/club.h"

#include "club/room_choice.h"
#include "online/android_update.h"
#include "online/network.h"
#include "online/online.h"
#include "online/server_number.h"
#include "platform/scene/controls/panel_container.h"
#include "platform/scene/controls/scroll_container.h"
#include "platform/scene/controls/margin_container.h"
#include "platform/draw/style_box_flat.h"
#include "shell/main.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>
#include <limits>


namespace {

// The game kinds are compared with the gameKinds lists in the server's tables, so their spelling
// has to match what the server sends.
const QString LUDO = QStringLiteral("ludo");
const QString SNAKES = QStringLiteral("snakes");
const QString TEAMS = QStringLiteral("teams");
const QString CLASSIC = QStringLiteral("classic");

// Coins, levels and seats from the server: a wrong type or a number out of
// range reads as the default.
int number_of(const QJsonObject& record, const QString& key, int fallback)
{
    // Limiting the value to the range of int first is what makes the narrowing cast lossless.
    return int(ServerNumber::whole_or(record.value(key), std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), fallback));
}

// The fallback stands in for a missing or non-array field only. An empty array stays empty and so
// matches no game, and an entry that isn't a string becomes an empty string, which matches no kind
// either.
QStringList kinds_of(const QJsonObject& table, const QString& key, const QStringList& fallback)
{
    const QJsonValue value = table.value(key);
    if (!value.isArray())
        return fallback;
    QStringList kinds;
    for (const QJsonValue& kind : value.toArray())
        kinds.append(kind.toString());
    return kinds;
}

// Only an explicit boolean false closes a table. A missing field, or one of another type such as 0
// or "false", leaves it open.
bool table_open(const QJsonObject& table)
{
    const QJsonValue value = table.value(QStringLiteral("enabled"));
    return !value.isBool() || value.toBool();
}

}

// Every kind other than snakes gets the Ludo name, including an unknown or empty one.
QString Club::game_name(const QString& kind) { return kind == SNAKES ? QStringLiteral("مار و پله") : QStringLiteral("منچ"); }

// Stops new entries while a queue blocks them or the online side is enabled. It reads host->online
// directly, so both must be set before the page is drawn or a selector runs.
bool Club::entry_blocked() const { return queue_blocked() || host->online->enabled; }

// Draws one step of the entry flow into content. The first step ends early; the two later ones
// share the back button, the heading and the practice shortcuts below their own part.
void Club::render_entry_flow()
{
    const bool blocked = entry_blocked();
    if (entry_step == QLatin1String("games")) {
        text(QStringLiteral("کدام بازی؟"), content, 26, Main::INK);
        const QString caption = QStringLiteral("انتخاب سبک بازی و سپس میز سکه‌ای");
        entrance_shortcut(QStringLiteral("game_ludo"), game_name(LUDO), caption, [this] { select_home_game(LUDO); }, content,
            254, blocked);
        entrance_shortcut(QStringLiteral("game_snakes"), game_name(SNAKES), caption, [this] { select_home_game(SNAKES); },
            content, 254, blocked);
        return;
    }
    // Any step that is neither "games" nor "modes" is drawn as the rooms step.
    const bool modes = entry_step == QLatin1String("modes");
    button(modes ? QStringLiteral("‹ برگشت به انتخاب بازی") : QStringLiteral("‹ برگشت به تعداد بازیکن"),
        [this] { entry_back(); }, content, false, blocked);
    text(game_name(match_game_kind) + QStringLiteral(" · ") + (modes ? QStringLiteral("سبک بازی") : QStringLiteral("انتخاب ورودی")),
        content, 25, Main::INK);
    // The modes come before the account check, so a player who isn't connected can still choose a
    // format; only the room list needs account_ready.
    if (modes) {
        render_match_choices();
    } else if (!account_ready) {
        text(QStringLiteral("برای میز آنلاین به حساب متصل شو؛ تمرین با ربات همین حالا در دسترس است."), content, 17, Main::MUTED);
        button(QStringLiteral("اتصال به بازی آنلاین"), [this] { connect_account(); }, content, true);
    } else {
        text(QStringLiteral("موجودی: %1 سکه · انتخاب کارت سکه کم نمی‌کند.").arg(Main::fa(number_of(profile(), QStringLiteral("coins"), 0))),
            content, 16, Main::MUTED);
        render_room_choices();
    }
    // The handler captures this copy, so the practice button starts the game it was drawn for even
    // if match_game_kind changes before the press.
    const QString kind = match_game_kind;
    entrance_shortcut(QStringLiteral("game_") + kind, QStringLiteral("تمرین با ربات"), QStringLiteral("بدون انتظار · بدون ورودی و جایزه"),
        [this, kind] { choose_practice(kind); }, content, 154, blocked);
    // match_mode survives entry_back, so this shortcut can also appear on the modes step after a
    // team choice, until select_home_game resets the mode.
    if (match_mode == TEAMS && account_ready)
        entrance_shortcut(QStringLiteral("mode_team"), QStringLiteral("تمرین تیمی با ربات"),
            QStringLiteral("دو به دو · تمرین بدون ورودی و جایزه"), [this] { start_team_practice(); }, content, 154, blocked);
}

// Offers the formats as a seat count plus a mode. Both four-seat cards pass 4 and differ only in
// CLASSIC or TEAMS.
void Club::render_match_choices()
{
    const bool blocked = queue_blocked();
    const QString caption = QStringLiteral("یک دست رقابتی با مهره‌های کامل");
    entrance_shortcut(QStringLiteral("mode_duel"), QStringLiteral("دو نفره"), caption,
        [this] { select_match_format(2, CLASSIC); }, content, 154, blocked);
    entrance_shortcut(QStringLiteral("mode_four"), QStringLiteral("چهار نفره"), caption,
        [this] { select_match_format(4, CLASSIC); }, content, 154, blocked);
    if (match_game_kind == LUDO) {
        // Without this server capability the team card is still drawn but disabled, so the format
        // stays visible. For snakes it isn't drawn at all.
        const bool paid_teams = net->account().capabilities().paid_teams();
        entrance_shortcut(QStringLiteral("mode_team"), QStringLiteral("تیمی · دو به دو"),
            QStringLiteral("دو هم‌تیمی؛ دو رقیب؛ یک پیروزی مشترک"), [this] { select_match_format(4, TEAMS); }, content, 154,
            blocked || !paid_teams);
    }
}

// Collects the account's tables that fit the chosen game, capacity and mode, cheapest first. It
// reads the account afresh on each call, which is why enter_room_choice can use it to check that a
// card still stands.
QList<RoomChoice> Club::room_choices() const
{
    QList<RoomChoice> choices;
    const QJsonValue tables = net->account().json().value(QStringLiteral("tables"));
    if (!tables.isArray())
        return choices;
    for (const QJsonValue& value : tables.toArray()) {
        if (!value.isObject())
            continue;
        const QJsonObject table = value.toObject();
        // The id names the card's node and is what join_queue receives, so a table without one
        // can't be offered.
        if (!table.value(QStringLiteral("id")).isString() || table.value(QStringLiteral("id")).toString().isEmpty())
            continue;
        // A table that doesn't list its games counts as Ludo only, so it never shows up under
        // snakes.
        if (!kinds_of(table, QStringLiteral("gameKinds"), { LUDO }).contains(match_game_kind))
            continue;
        if (!ENTRY_TIERS.contains(number_of(table, QStringLiteral("entry"), 0)))
            continue;
        // A table without a capacity counts as a two-seat table: it passes when match_capacity is
        // 2 and is dropped when it is 4.
        if (number_of(table, QStringLiteral("capacity"), 2) != match_capacity)
            continue;
        if (match_mode == TEAMS && !paid_team_table(table))
            continue;
        RoomChoice choice;
        choice.table = table;
        choice.capacity = match_capacity;
        choice.mode = match_mode;
        choice.pace = match_pace;
        choices.append(choice);
    }
    // The stable sort keeps the server's order among tables with equal entry. Entries of 500, 100
    // and 100 become the two 100s in their original order, then 500.
    std::stable_sort(choices.begin(), choices.end(), [](const RoomChoice& a, const RoomChoice& b) {
        return number_of(a.table, QStringLiteral("entry"), 0) < number_of(b.table, QStringLiteral("entry"), 0);
    });
    return choices;
}

// Draws one card per choice, after making sure that selected_room_key names one of them.
void Club::render_room_choices()
{
    const QList<RoomChoice> choices = room_choices();
    // The list is empty when the account holds no tables and also when the filters have dropped
    // them all; both cases offer to connect again.
    if (choices.isEmpty()) {
        text(QStringLiteral("برای دیدن میدان‌ها، ابتدا به حساب متصل شو."), content, 18, Main::MUTED);
        button(QStringLiteral("اتصال دوباره"), [this] { connect_account(); }, content, true);
        return;
    }
    bool found = false;
    for (const RoomChoice& choice : choices)
        found = found || choice.key() == selected_room_key;
    // Each step change clears the key, and a refresh may remove the selected table. Either way the
    // mark falls to the first card, which is the cheapest after sorting.
    if (!found)
        selected_room_key = choices.first().key();
    for (const RoomChoice& choice : choices)
        room_entrance_card(choice);
    text(QStringLiteral("چهار ورودی: ۱۰۰، ۲۰۰، ۵۰۰ و ۱۰۰۰ سکه. میدان‌های بالاتر با سطح و برد باز می‌شوند. پس از شروع، انصراف باخت محسوب می‌شود."),
        content, 15, Main::MUTED);
}

// Builds one table card: a picture button with the terms written over it, then an optional notice
// and the action button. Both buttons lead to enter_room_choice. The card is added to content
// here, so the caller must not add the returned control again.
Control* Club::room_entrance_card(const RoomChoice& choice)
{
    const QJsonObject& table = choice.table;
    const QJsonObject held = profile();
    const bool selected = choice.key() == selected_room_key;
    const bool teams = choice.mode == TEAMS;
    // These defaults agree with each other: a profile without level or wins reads as level 1 with
    // 0 wins, which just meets a table that states no requirement.
    const int level = number_of(held, QStringLiteral("level"), 1);
    const int wins = number_of(held.value(QStringLiteral("stats")).toObject(), QStringLiteral("wins"), 0);
    const int min_level = number_of(table, QStringLiteral("minLevel"), 1);
    const int min_wins = number_of(table, QStringLiteral("minWins"), 0);
    const int entry = number_of(table, QStringLiteral("entry"), 0);
    const int prize = number_of(table, QStringLiteral("prize"), 0);
    const int team_prize = number_of(table.value(QStringLiteral("team")).toObject(), QStringLiteral("prizePerPlayer"), 0);
    // Level and wins must both be reached. With a minimum of level 5 and 10 wins, a player at
    // level 7 with 9 wins is still locked out.
    const bool locked = level < min_level || wins < min_wins;
    const bool enough = number_of(held, QStringLiteral("coins"), 0) >= entry;
    const bool closed = !table_open(table);
    // The lock is left out on purpose of this flag: the picture of a locked card can still be
    // pressed, and choose_table then says which level and wins are needed.
    const bool unavailable = pending || entry_blocked() || !account_ready || closed;
    const QString title_text = table.value(QStringLiteral("title")).toString();

    auto* outer = new PanelContainer;
    outer->set_name(QStringLiteral("Table_") + table.value(QStringLiteral("id")).toString());
    auto skin = host->style(SURFACE, selected ? GOLD : EDGE, 24, true);
    skin->set_border_width_all(selected ? 3 : 1);
    // With no margin on three sides the picture reaches the card's edges. The text below gets its
    // side margins from the inset container instead.
    for (const auto side : { StyleBoxFlat::Side::Left, StyleBoxFlat::Side::Right, StyleBoxFlat::Side::Top })
        skin->set_content_margin(side, 0);
    skin->set_content_margin(StyleBoxFlat::Side::Bottom, 12);
    outer->set_style_override("panel", skin);
    outer->set_h_size_flags(Control::SIZE_FILL);
    outer->set_pointer_mode(Control::PointerMode::Pass);
    content->add_child(outer);
    auto* column = new BoxContainer(BoxContainer::Orientation::Vertical);
    column->set_separation(8);
    column->set_pointer_mode(Control::PointerMode::Pass);
    outer->add_child(column);

    // The picture is picked by the entry fee, so a table with an entry of 500 uses "room_500".
    Button* face = entrance_shortcut(QStringLiteral("room_%1").arg(entry), title_text, {},
        [this, choice] { enter_room_choice(choice); }, column, 279, unavailable);
    face->set_tooltip(QStringLiteral("ورودی %1 سکه؛ انتخاب کارت ابتدا تأیید ورود را باز می‌کند.").arg(Main::fa(entry)));
    // The shortcut's own heading and caption would lie under the labels placed below. They are
    // detached first because queue_free deletes them later, and until then they would still belong
    // to the button.
    for (const QString name : { "Heading", "Caption" }) {
        if (Node* old = face->find_child(name, false)) {
            face->remove_child(old);
            old->queue_free();
        }
    }
    // Puts a label at a fixed place on the picture. It ignores the pointer so that a press on the
    // text still reaches the button beneath.
    const auto place = [this, face](const QString& value, const QRectF& rect, int size, const QColor& colour) {
        Label* label = host->label_at(value, rect, size, colour, false, TextSpec::Align::Right, face);
        label->set_ellipsis(true);
        label->set_rect(rect);
        label->set_pointer_mode(Control::PointerMode::Ignore);
        return label;
    };
    // The entry line spans x 18 to 458. The row below shares that width: the title ends at 18 +
    // 250 = 268 and the prize runs from 270 to 270 + 188 = 458.
    place(QStringLiteral("%1 سکه · ورودی هر نفر").arg(Main::fa(entry)), QRectF(18, 207, 440, 30), 26, QColor(0xff, 0xf1, 0xd0))
        ->set_name(QStringLiteral("Entry"));
    place(title_text + (teams ? QStringLiteral(" · دو به دو") : QStringLiteral(" · %1 نفره").arg(Main::fa(choice.capacity))),
        QRectF(18, 244, 250, 25), 16, QColor(0xef, 0xd0, 0x8c))
        ->set_name(QStringLiteral("Title"));
    // A team table pays each winner prizePerPlayer from its "team" object; other tables pay a
    // single prize.
    place(teams ? QStringLiteral("%1 سکه · سهم هر برنده").arg(Main::fa(team_prize))
                : QStringLiteral("%1 سکه · جایزهٔ برنده").arg(Main::fa(prize)),
        QRectF(270, 244, 188, 25), 16, QColor(0xe3, 0xd6, 0xb8))
        ->set_name(QStringLiteral("Prize"));

    auto* inset = new MarginContainer;
    inset->set_margins(14, 0, 14, 0);
    inset->set_pointer_mode(Control::PointerMode::Pass);
    column->add_child(inset);
    auto* details = new BoxContainer(BoxContainer::Orientation::Vertical);
    details->set_separation(7);
    details->set_pointer_mode(Control::PointerMode::Pass);
    inset->add_child(details);
    if (closed)
        text(QStringLiteral("این میدان موقتاً بسته است؛ به‌زودی دوباره باز می‌شود."), details, 15, Main::MUTED);
    else if (locked)
        text(QStringLiteral("تو: سطح %1 · %2 برد؛ این میدان هنوز باز نشده.").arg(Main::fa(level), Main::fa(wins)), details, 15,
            Main::MUTED);

    // The order of the cases matters: closed hides the lock, and the lock hides a lack of coins,
    // so the button names the first obstacle the player meets.
    QString caption;
    if (closed)
        caption = QStringLiteral("موقتاً بسته");
    else if (locked)
        caption = QStringLiteral("قفل · سطح %1 و %2 برد").arg(Main::fa(min_level), Main::fa(min_wins));
    else if (!enough)
        caption = QStringLiteral("تهیهٔ سکه برای این میز");
    else if (teams)
        caption = QStringLiteral("ورود به بازی دو به دو");
    else
        caption = QStringLiteral("ورود به بازی %1 نفره").arg(Main::fa(choice.capacity));
    // Too few coins don't disable this button, because choose_table then takes the player to the
    // coin shop. A lock does disable it.
    Button* action = button(caption, [this, choice] { enter_room_choice(choice); }, details, !locked && enough,
        locked || unavailable);
    action->set_name(QStringLiteral("Action"));
    action->set_tooltip(QStringLiteral("پس از تأیید، %1 سکه رزرو می‌شود.").arg(Main::fa(entry)));
    return outer;
}

// Frames the entry flow with the way home and two shortcuts. The shop needs only a ready account,
// while a private room also needs entry to be unblocked.
void Club::render_tables()
{
    button(QStringLiteral("برگشت به باشگاه"), [this] { navigate(QStringLiteral("home")); }, content);
    render_entry_flow();
    BoxContainer* shortcuts = row();
    shortcuts->set_name(QStringLiteral("Shortcuts"));
    entrance_shortcut(QStringLiteral("mode_four"), QStringLiteral("اتاق خصوصی"), QStringLiteral("ورودی سکه‌ای · دعوت با کد"),
        [this] { open_room(); }, shortcuts, 154, !account_ready || entry_blocked());
    entrance_shortcut(QStringLiteral("legend"), QStringLiteral("فروشگاه و سکه"), QStringLiteral("ظاهر دلخواهت را پیدا کن"),
        [this] { navigate(QStringLiteral("shop")); }, shortcuts, 154, !account_ready);
}

// Starts the flow over for one game. Unknown kinds are ignored.
void Club::select_home_game(const QString& kind)
{
    if (pending || entry_blocked())
        return;
    if (kind != LUDO && kind != SNAKES)
        return;
    // The capability is checked only once the account is ready, so a player who isn't connected
    // can still go on and practise snakes.
    if (kind == SNAKES && account_ready && !net->account().capabilities().snakes()) {
        say(QStringLiteral("این سرور مار و پله را پشتیبانی نمی‌کند؛ دوباره متصل شو."), true);
        return;
    }
    match_game_kind = kind;
    // Teams exist for Ludo only, so a mode left from an earlier choice must not carry over to
    // snakes.
    match_mode = CLASSIC;
    entry_step = QStringLiteral("modes");
    selected_room_key.clear();
    scroll->set_scroll_vertical(0);
    render();
}

// Accepts 2 or 4 seats and the two known modes; anything else is dropped without a message. Teams
// need Ludo and the server's paid_teams capability, checked again here because the button was
// drawn earlier.
void Club::select_match_format(int capacity, const QString& mode)
{
    if (pending || entry_blocked())
        return;
    if (capacity != 2 && capacity != 4)
        return;
    if (mode != CLASSIC && mode != TEAMS)
        return;
    if (mode == TEAMS && (match_game_kind != LUDO || !net->account().capabilities().paid_teams()))
        return;
    // Two against two always takes four seats, so a call with 2 and TEAMS still stores 4.
    match_capacity = mode == TEAMS ? 4 : capacity;
    match_mode = mode;
    entry_step = QStringLiteral("rooms");
    match_pace = QStringLiteral("quick");
    selected_room_key.clear();
    scroll->set_scroll_vertical(0);
    render();
}

// Goes from "rooms" to "modes", and from any other step to "games". The chosen game, capacity and
// mode are kept.
void Club::entry_back()
{
    // A refresh running in the background doesn't hold the player on this step, but any other
    // pending request does.
    if ((pending && !refresh_in_flight) || entry_blocked())
        return;
    entry_step = entry_step == QLatin1String("rooms") ? QStringLiteral("modes") : QStringLiteral("games");
    selected_room_key.clear();
    scroll->set_scroll_vertical(0);
    render();
}

// The choice was captured when the card was drawn and may be outdated by now. Its key is looked up
// among the current choices and the current table is used; if the table is gone, nothing happens.
void Club::enter_room_choice(const RoomChoice& choice)
{
    if (pending || entry_blocked())
        return;
    const QString key = choice.key();
    for (const RoomChoice& current : room_choices()) {
        if (current.key() != key)
            continue;
        selected_room_key = key;
        match_capacity = current.capacity;
        match_mode = current.mode;
        choose_table(current.table);
        return;
    }
}

// Checks the table against the player's profile and then asks for confirmation. Each failed check
// tells the reason and stops, and no coins are committed here: join_queue runs only from the
// confirmed dialog.
void Club::choose_table(const QJsonObject& table)
{
    if (pending)
        return;
    const bool teams = match_mode == TEAMS;
    const int min_level = number_of(table, QStringLiteral("minLevel"), 1);
    const int min_wins = number_of(table, QStringLiteral("minWins"), 0);
    const QJsonObject held = profile();
    const int entry = number_of(table, QStringLiteral("entry"), 0);
    // The same reading of defaults as in room_choices, so a table that is listed there isn't
    // refused here for a missing gameKinds.
    if (!table_open(table) || !kinds_of(table, QStringLiteral("gameKinds"), { LUDO }).contains(match_game_kind)) {
        say(QStringLiteral("این میدان هنوز فعال نشده است."), true);
        return;
    }
    if (number_of(held, QStringLiteral("level"), 1) < min_level
        || number_of(held.value(QStringLiteral("stats")).toObject(), QStringLiteral("wins"), 0) < min_wins) {
        say(QStringLiteral("برای این میز سطح %1 و %2 برد لازم است.").arg(Main::fa(min_level), Main::fa(min_wins)), true);
        return;
    }
    if (teams && !paid_team_table(table)) {
        say(QStringLiteral("میز دو به دو فعال پیدا نشد؛ دوباره متصل شو."), true);
        return;
    }
    if (number_of(held, QStringLiteral("coins"), 0) < entry) {
        // The kind is set before navigating so that the shop opens on coins.
        shop_kind = QStringLiteral("coins");
        navigate(QStringLiteral("shop"));
        say(QStringLiteral("سکه‌ات برای ورودی %1 سکه کافی نیست؛ از اینجا سکه تهیه کن.").arg(Main::fa(entry)), true);
        return;
    }
    // Read once and captured below, so that join_queue gets the same answer about bots that the
    // dialog's text was built on.
    const bool paid_bots = net->account().capabilities().paid_bots();
    QStringList lines;
    lines << (teams ? QStringLiteral("تیمی · دو به دو") : QStringLiteral("بازی %1 نفره").arg(Main::fa(match_capacity)));
    lines << QStringLiteral("ورودی هر نفر: %1 سکه").arg(Main::fa(entry));
    lines << (teams ? QStringLiteral("سهم هر هم‌تیمی برنده: %1 سکه")
                           .arg(Main::fa(number_of(table.value(QStringLiteral("team")).toObject(), QStringLiteral("prizePerPlayer"), 0)))
                    : QStringLiteral("جایزهٔ برنده: %1 سکه").arg(Main::fa(number_of(table, QStringLiteral("prize"), 0))));
    lines << QStringLiteral("با ورود به صف، سکه رزرو می‌شود؛ پیش از شروع می‌توانی انصراف بدهی. خروج از بازی شروع‌شده باخت محسوب می‌شود.");
    if (paid_bots)
        lines << QStringLiteral("اولویت با بازیکن واقعی است؛ اگر هم‌بازی نباشد، میز می‌تواند با ربات تکمیل شود. ورودی، جایزه و کمیسیون همان میز است.");
    // A deep copy: later merges of the account leave the confirmed terms alone.
    const QJsonObject quote = QJsonDocument::fromJson(QJsonDocument(table).toJson(QJsonDocument::Compact)).object();
    const QString id = table.value(QStringLiteral("id")).toString();
    // The handler carries the id and the terms as the dialog showed them, not the table as it may
    // look when the player confirms.
    ask(lines.join(QLatin1Char('\n')), [this, id, quote, paid_bots] { join_queue(id, quote, paid_bots); });
}

// Brings the player from a previous room back to the rooms step with the same kind of game
// preselected. It does nothing while a room is still held or the online side is enabled.
void Club::next_bot_table(const RoomSnapshot& previous)
{
    if (!net->room().is_empty() || host->online->enabled)
        return;
    // Values outside the known set fall back to Ludo, two seats and classic, so a capacity of 3
    // becomes 2.
    match_game_kind = previous.game_kind() == SNAKES ? SNAKES : LUDO;
    match_capacity = previous.capacity() == 4 ? 4 : 2;
    match_mode = previous.mode() == TEAMS ? TEAMS : CLASSIC;
    match_pace = QStringLiteral("quick");
    entry_step = QStringLiteral("rooms");
    selected_room_key.clear();
    // The dialog and the online screen are hidden before the club is shown, or they could stay on
    // top of the page.
    host->modal->hide();
    host->online->screen->hide();
    screen->show();
    navigate(QStringLiteral("tables"));
    say(QStringLiteral("برای دست بعدی میز را انتخاب کن؛ اول بازیکن واقعی جست‌وجو می‌شود."));
}

// Tells whether a table can be played two against two for coins. Unlike table_open it is strict: a
// missing or mistyped field means no.
bool Club::paid_team_table(const QJsonObject& table) const
{
    if (match_game_kind != LUDO || !host || !host->online)
        return false;
    // The default is 0 here, not 2 as in room_choices, but either way the table has to state four
    // seats itself.
    if (number_of(table, QStringLiteral("capacity"), 0) != 4)
        return false;
    const ServerCapabilities capabilities = host->online->net->account().capabilities();
    if (!capabilities.team_mode() || !capabilities.paid_teams())
        return false;
    const QJsonObject team = table.value(QStringLiteral("team")).toObject();
    // Comparing with QJsonValue(true) rejects a missing field as well as 1 or "true". The empty
    // fallback makes a team object without gameKinds fail too.
    return team.value(QStringLiteral("enabled")) == QJsonValue(true)
        && kinds_of(team, QStringLiteral("gameKinds"), {}).contains(LUDO)
        && number_of(team, QStringLiteral("prizePerPlayer"), 0) > 0;
}
