/*
 * Drives the entry flow from the choice of game and format to a confirmation, a practice match or
 * a refusal, and checks what the player is offered and told. Table records go in through ready,
 * later changes on the server are followed by refreshed, and open_tables then shows the page that
 * the presses act on. Results are read from the club's own state, from the controls on the page
 * and from the requests the contract server recorded. Notices and captions are compared as exact
 * text, so a change of wording in the club has to be made here too.
 */
#include "entry_fixture.h"

#include "club/room_choice.h"
#include "online/room_snapshot.h"
#include "shell/main.h"

namespace {

// Takes the ids from room_choices and keeps their order, so comparing with a list checks both
// which tables are offered and how they are sorted.
QStringList offered(Club* club)
{
    QStringList ids;
    for (const RoomChoice& choice : club->room_choices())
        ids << choice.table.value("id").toString();
    return ids;
}

}

// Each added table tries one rule of the offer. The 300 coin table and the free one appear in none
// of the expected lists, while the other two drop out for one game or one mode.
TEST(ClubEntry, TheOfferKeepsTheTiersOfTheChosenGameAndFormatInOrderOfEntry)
{
    EntryFixture f;
    QJsonArray tables = EntryFixture::tier_tables();
    tables.append(EntryFixture::coin_table("odd300", 2, 300, 500));
    tables.append(EntryFixture::coin_table("free0", 2, 0, 0));
    // Ties with t100 at 100 coins. It is appended last and expected right after t100, so equal
    // entries keep the order of the list; naming ludo alone keeps it out of the snakes offer.
    QJsonObject ludo_only = EntryFixture::coin_table("ludo-only", 2, 100, 180);
    ludo_only.insert("gameKinds", QJsonArray { "ludo" });
    tables.append(ludo_only);
    // A prize of 0 per player takes this table out of the team offer although its team mode is
    // enabled; the classic offers for four still hold it.
    QJsonObject no_team_prize = EntryFixture::coin_table("f500", 4, 500, 1800);
    no_team_prize.insert("team", QJsonObject { { "enabled", true }, { "gameKinds", QJsonArray { "ludo" } }, { "prizePerPlayer", 0 } });
    tables.append(no_team_prize);
    ASSERT_TRUE(f.ready(tables));

    struct Case {
        const char* kind;
        int capacity;
        const char* mode;
        QStringList ids;
    };
    const Case cases[] = {
        { "ludo", 2, "classic", { "t100", "ludo-only", "t200", "t500", "t1000" } },
        { "snakes", 2, "classic", { "t100", "t200", "t500", "t1000" } },
        { "ludo", 4, "classic", { "f100", "f200", "f500" } },
        { "ludo", 4, "teams", { "f100", "f200" } },
        { "snakes", 4, "classic", { "f100", "f200", "f500" } },
    };
    for (const Case& c : cases) {
        f.open_tables(c.kind, c.capacity, c.mode);
        EXPECT_EQ(offered(f.club), c.ids) << c.kind << c.capacity << c.mode;
        EXPECT_EQ(f.club->entry_step, "rooms");
        // One Action button per offered table: a card drawn for a table outside the offer, or a
        // missing card, breaks the count.
        EXPECT_EQ(f.all<Button>([](Button* b) { return b->objectName() == "Action"; }).size(), c.ids.size());
    }
    // Snakes and Ladders is played in twos and fours only, never in teams.
    f.open_tables("snakes", 4, "teams");
    EXPECT_EQ(f.club->match_mode, "classic");
}

// The four two-player tables are put into four different states: open, too expensive, closed and
// locked. With 150 coins the player can pay 100 but not 200. The tables for 500 and 1000 are out
// of reach as well, yet their captions name the closure and the lock, so those reasons come before
// missing coins.
TEST(ClubEntry, EachCardSaysWhyItCannotBeEnteredAndTheFaceStillLeadsToTheReason)
{
    EntryFixture f;
    QJsonArray tables = EntryFixture::tier_tables();
    QJsonObject locked = EntryFixture::coin_table("t1000", 2, 1000, 1800);
    locked.insert("minLevel", 5);
    locked.insert("minWins", 3);
    QJsonObject closed = EntryFixture::coin_table("t500", 2, 500, 900);
    closed.insert("enabled", false);
    // These slots are overwritten by position. The cases below still expect the cards of t100 and
    // t200, so a reordering of tier_tables must not move either of them to index 0 or 3.
    tables[0] = closed;
    tables[3] = locked;
    ASSERT_TRUE(f.ready(tables));
    f.set_coins(150);
    ASSERT_TRUE(f.refreshed());
    f.open_tables("ludo", 2);

    struct Case {
        const char* table;
        QString caption;
        bool primary;
        bool disabled;
    };
    const Case cases[] = {
        { "t100", QStringLiteral("ورود به بازی ۲ نفره"), true, false },
        { "t200", QStringLiteral("تهیهٔ سکه برای این میز"), false, false },
        { "t500", QStringLiteral("موقتاً بسته"), false, true },
        { "t1000", QStringLiteral("قفل · سطح ۵ و ۳ برد"), false, true },
    };
    for (const Case& c : cases) {
        Control* card = f.club->content->find_child_of<Control>(QStringLiteral("Table_") + c.table);
        ASSERT_TRUE(card) << c.table;
        Button* action = card->find_child_of<Button>("Action");
        ASSERT_TRUE(action) << c.table;
        EXPECT_EQ(action->text(), c.caption) << c.table;
        EXPECT_EQ(action->mark("material_primary").toBool(), c.primary) << c.table;
        EXPECT_EQ(action->is_disabled(), c.disabled) << c.table;
    }
    EXPECT_TRUE(f.shows(QStringLiteral("این میدان موقتاً بسته است")));
    EXPECT_TRUE(f.shows(QStringLiteral("تو: سطح ۱ · ۰ برد")));

    // The locked face is still pressable and names the level it needs.
    Button* locked_face = f.club->content->find_child_of<Control>("Table_t1000")->find_child_of<Button>("Entrance_room_1000");
    ASSERT_TRUE(locked_face);
    EXPECT_FALSE(locked_face->is_disabled());
    f.press(locked_face);
    EXPECT_EQ(f.club->notice->text(), QStringLiteral("برای این میز سطح ۵ و ۳ برد لازم است."));
    EXPECT_FALSE(f.club->confirmation_open());

    // Short of coins: the shop opens on its coins.
    f.press(f.club->content->find_child_of<Control>("Table_t200")->find_child_of<Button>("Action"));
    EXPECT_EQ(f.club->page, "shop");
    EXPECT_EQ(f.club->shop_kind, "coins");
}

// The same flag goes into ready and into the expectation for the bots line, so the line has to
// appear when it is true and stay away when it is false. A new fixture on each turn keeps the
// first server's settings out of the second.
TEST(ClubEntry, TheConfirmationStatesTheTermsAndTheBotsLineOnlyWhereBotsMayFill)
{
    for (const bool paid : { true, false }) {
        EntryFixture f;
        ASSERT_TRUE(f.ready(EntryFixture::tier_tables(), paid));
        f.open_tables("ludo", 2);
        f.press(f.club->content->find_child_of<Control>("Table_t200")->find_child_of<Button>("Action"));
        ASSERT_TRUE(f.club->confirmation_open());
        // current_key holds the text of the question. Its first lines are compared from the start,
        // line breaks included; the bots line is looked for anywhere in it.
        const QString asked = f.club->current_key;
        EXPECT_TRUE(asked.startsWith(QStringLiteral("بازی ۲ نفره\nورودی هر نفر: ۲۰۰ سکه\nجایزهٔ برنده: ۳۶۰ سکه\n"))) << asked.toStdString();
        EXPECT_EQ(asked.contains(QStringLiteral("میز می‌تواند با ربات تکمیل شود")), paid);
        f.club->cancel_confirmation();
    }
    EntryFixture f;
    ASSERT_TRUE(f.ready());
    f.open_tables("ludo", 4, "teams");
    f.press(f.club->content->find_child_of<Control>("Table_f200")->find_child_of<Button>("Action"));
    // For teams the last amount is the share of each winning teammate, 350 here, in place of the
    // winner's prize that the two-player question names.
    EXPECT_TRUE(f.club->current_key.startsWith(QStringLiteral("تیمی · دو به دو\nورودی هر نفر: ۲۰۰ سکه\nسهم هر هم‌تیمی برنده: ۳۵۰ سکه")));
}

// Separates records that are dropped from records that are kept with defaults. The bare number,
// the numeric id, the entry given as text and the entry of 1e300 are missing from the expected
// offer. The record odd-fields has a proper id, entry and capacity, so it stays, and its other
// fields fall back one by one.
TEST(ClubEntry, WrongTypedTablesNeitherCrashNorBlankThePage)
{
    EntryFixture f;
    QJsonArray tables = EntryFixture::tier_tables();
    tables.append(QJsonValue(7));
    tables.append(QJsonObject { { "id", 5 }, { "entry", 100 }, { "capacity", 2 } });
    tables.append(QJsonObject { { "id", "text-entry" }, { "entry", "100" }, { "prize", 180 }, { "capacity", 2 } });
    tables.append(QJsonObject { { "id", "huge" }, { "entry", 1e300 }, { "prize", 1 }, { "capacity", 2 } });
    tables.append(QJsonObject { { "id", "odd-fields" }, { "title", 12 }, { "entry", 200 }, { "prize", "lots" }, { "capacity", 2 },
        { "gameKinds", "ludo" }, { "minLevel", "high" }, { "enabled", "no" }, { "team", 3 } });
    QJsonObject long_title = EntryFixture::coin_table("long", 2, 1000, 1999999999);
    long_title.insert("title", QString(QStringLiteral("میدان بسیار بلند ")).repeated(12));
    tables.append(long_title);
    ASSERT_TRUE(f.ready(tables));
    // Two billion still fits a signed 32-bit integer, whose maximum is 2,147,483,647, and covers
    // the dearest table, so no caption changes to the one about getting coins.
    f.set_coins(2000000000);
    ASSERT_TRUE(f.refreshed());
    f.open_tables("ludo", 2);
    EXPECT_EQ(offered(f.club), (QStringList { "t100", "t200", "odd-fields", "t500", "t1000", "long" }));
    Control* odd = f.club->content->find_child_of<Control>("Table_odd-fields");
    ASSERT_TRUE(odd);
    // The plain entry caption shows that the text in enabled does not close the table and the text
    // in minLevel does not lock it. The prize given as text reads as 0 below.
    EXPECT_EQ(odd->find_child_of<Button>("Action")->text(), QStringLiteral("ورود به بازی ۲ نفره"));
    EXPECT_EQ(odd->find_child_of<Label>("Prize")->text(), QStringLiteral("۰ سکه · جایزهٔ برنده"));
    // Long names and numbers stay inside their card.
    Control* card = f.club->content->find_child_of<Control>("Table_long");
    for (const char* name : { "Entry", "Title", "Prize" }) {
        Label* label = card->find_child_of<Label>(name);
        ASSERT_TRUE(label) << name;
        // The edge of the label alone would not prove that the text fits: a long text also needs
        // the ellipsis to be cut at that edge.
        EXPECT_TRUE(label->ellipsis()) << name;
        EXPECT_LE(label->rect().right(), 458) << name;
    }
}

TEST(ClubEntry, PracticeStartsALocalMatchOfTheChosenGameUnlessTheQueueHoldsThePlayer)
{
    EntryFixture f;
    ASSERT_TRUE(f.ready());
    f.open_tables("snakes", 2);
    f.press(f.entrance("game_snakes"));
    EXPECT_TRUE(f.club->practice_active);
    EXPECT_FALSE(f.club->screen_visible());
    EXPECT_TRUE(f.main->is_snakes());
    EXPECT_EQ(f.main->game.tokens.size(), 2);

    // Returns to the club by hand while main keeps the snakes game. That makes the last check
    // meaningful: had the queued player's choice of ludo been accepted, main would no longer be on
    // snakes.
    f.club->practice_active = false;
    f.club->show_home();
    f.club->queued = true;
    f.club->choose_practice("ludo");
    EXPECT_FALSE(f.club->practice_active);
    EXPECT_TRUE(f.main->is_snakes());
}

TEST(ClubEntry, TeamPracticeAsksTheServerForARoomAndShowsItsLobby)
{
    EntryFixture f;
    ASSERT_TRUE(f.ready());
    f.open_tables("ludo", 4, "teams");
    Button* practice = f.entrance("mode_team");
    ASSERT_TRUE(practice);
    f.press(practice);
    // The room arrives some time after the press, so the test waits for a snapshot that is not
    // empty before it reads the request and the screens.
    ASSERT_TRUE(f.settle([&] { return !f.net()->room().is_empty(); }));
    // Takes the last recorded request as the one that created the room; a further request sent
    // before the room arrives would make the checks below read the wrong body.
    const QJsonObject sent = f.server.requests().last().json();
    EXPECT_EQ(sent.value("tableId").toString(), "free");
    EXPECT_EQ(sent.value("pace").toString(), "classic");
    EXPECT_TRUE(sent.value("practice").toBool());
    EXPECT_EQ(f.net()->room().mode(), "teams");
    EXPECT_FALSE(f.club->screen_visible());
    EXPECT_TRUE(f.main->online->screen->is_visible());
}

TEST(ClubEntry, TeamPracticeWithoutTheServersTeamsSaysWhatIsMissing)
{
    EntryFixture f;
    ASSERT_TRUE(f.ready());
    f.server.service().set_team_mode(false);
    // Turning teams off changes the server alone; the refresh comes before the call so that the
    // client can learn of it.
    ASSERT_TRUE(f.refreshed());
    f.club->match_mode = "teams";
    // The notice is read straight after the call with no frames in between, so the refusal has to
    // come before any waiting on the network.
    auto task = f.club->start_team_practice();
    EXPECT_EQ(f.club->notice->text(), QStringLiteral("برای تمرین تیمی ابتدا به سرور متصل شو."));
    EXPECT_EQ(f.server.requests_to("/api/create"), 0);
}

TEST(ClubEntry, AfterABotMatchTheTablesOpenOnTheSameGameAndFormat)
{
    EntryFixture f;
    ASSERT_TRUE(f.ready());
    struct Case {
        QJsonObject room;
        const char* kind;
        int capacity;
        const char* mode;
    };
    // The cases share one club, so each must also replace what the one before left: the second has
    // no mode and has to turn teams back into classic. The third has wrong types and an unknown
    // mode and falls back to ludo, 2 and classic; the text "4" is not read as a capacity of 4.
    const Case cases[] = {
        { { { "gameKind", "ludo" }, { "capacity", 4 }, { "mode", "teams" } }, "ludo", 4, "teams" },
        { { { "gameKind", "snakes" }, { "capacity", 2 } }, "snakes", 2, "classic" },
        { { { "gameKind", 3 }, { "capacity", "4" }, { "mode", "odd" } }, "ludo", 2, "classic" },
    };
    for (const Case& c : cases) {
        // Hidden first, so that the visible screen afterwards is the work of next_bot_table.
        f.club->screen->hide();
        f.club->next_bot_table(RoomSnapshot(c.room));
        EXPECT_TRUE(f.club->screen_visible());
        EXPECT_EQ(f.club->page, "tables");
        EXPECT_EQ(f.club->entry_step, "rooms");
        EXPECT_EQ(f.club->match_game_kind, c.kind);
        EXPECT_EQ(f.club->match_capacity, c.capacity);
        EXPECT_EQ(f.club->match_mode, c.mode);
        EXPECT_EQ(f.club->notice->text(), QStringLiteral("برای دست بعدی میز را انتخاب کن؛ اول بازیکن واقعی جست‌وجو می‌شود."));
    }
}

TEST(ClubEntry, SnakesSignedOutOffersPracticeAndAConnection)
{
    EntryFixture f;
    ASSERT_TRUE(f.ready());
    f.open_tables("snakes", 2);
    f.club->signed_out();
    f.club->render();
    EXPECT_EQ(f.club->match_game_kind, "snakes");
    EXPECT_EQ(f.club->entry_step, "rooms");
    bool connect = false;
    bool practice = false;
    // A std::function because the lambda calls itself by name. The two flags are joined with or,
    // so a match found early survives the rest of the walk.
    std::function<void(Node*)> walk = [&](Node* node) {
        if (auto* b = qobject_cast<Button*>(node)) {
            connect = connect || b->text() == QStringLiteral("اتصال به بازی آنلاین");
            practice = practice || (b->objectName() == "Entrance_game_snakes" && !b->is_disabled());
        }
        for (int i = 0; i < node->child_count(); ++i)
            walk(node->child(i));
    };
    walk(f.club->content);
    EXPECT_TRUE(connect);
    EXPECT_TRUE(practice);
}
