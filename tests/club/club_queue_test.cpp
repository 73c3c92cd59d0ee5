/*
 * Plays the wait for an online table against a test server: choosing and confirming a table,
 * polling, being seated, cancelling, and the replies that go wrong. The tests follow the club
 * through its flags queued and queue_unknown, the title on the queue card, and the requests the
 * server has recorded. Server behaviour and faults are set up before the step that should meet
 * them, and time is moved by wait_seconds, so the polling intervals decide which request gets
 * which answer. An entry ends in a room, in a cancel, or back at the tables.
 */
#include "entry_fixture.h"

#include "online/android_update.h"
#include "tools/contract_server/fault.h"

namespace {

// Confirms the table's entry from the list of the game and format.
void confirm_table(EntryFixture& f, const QString& kind, int capacity, const QString& table,
    const QString& mode = QStringLiteral("classic"))
{
    f.open_tables(kind, capacity, mode);
    Control* card = f.club->content->find_child_of<Control>(QStringLiteral("Table_") + table);
    // A failed ASSERT only leaves this helper, so a test that depends on the entry has to check
    // queued itself.
    ASSERT_TRUE(card) << table.toStdString();
    f.press(card->find_child_of<Button>("Action"));
    ASSERT_TRUE(f.club->confirmation_open());
    f.club->confirm_action();
    f.idle();
}

// Searches from the newest request backwards for an exact path. Polls go to the same path as the
// entry, so this must be called before the next poll, or it finds that one. Without a match the
// result is an empty object, whose fields read as empty strings and zeros.
QJsonObject last_request(EntryFixture& f, const QByteArray& path)
{
    for (qsizetype i = f.server.requests().size() - 1; i >= 0; --i) {
        if (f.server.requests()[i].path() == path)
            return f.server.requests()[i].json();
    }
    return {};
}

// An empty string means that no queue card is shown, which keeps that case apart from the
// searching and checking titles.
QString title_of(EntryFixture& f)
{
    Label* title = f.club->content->find_child_of<Label>("QueueTitle");
    return title ? title->text() : QString();
}

}

TEST(ClubQueue, TheQueueRequestCarriesTheChosenTableAndTerms)
{
    struct Case {
        const char* kind;
        int capacity;
        const char* mode;
        const char* table;
        int pieces;
        int entry;
        // The value -1 means that no prize is expected in the request: toInt(-1) below yields it
        // when the key is absent or not a number.
        int team_prize;
    };
    const Case cases[] = {
        { "ludo", 2, "classic", "t100", 4, 100, -1 },
        { "snakes", 4, "classic", "f200", 1, 200, -1 },
        { "ludo", 4, "teams", "f200", 4, 200, 350 },
    };
    for (const bool paid_bots : { true, false }) {
        for (const Case& c : cases) {
            // The team case runs only with paid bots on, so five of the six combinations are
            // played.
            if (!paid_bots && QLatin1String(c.mode) == QLatin1String("teams"))
                continue;
            // Each case has its own fixture, so a queue entry or a recorded request from the case
            // before cannot satisfy its checks.
            EntryFixture f;
            ASSERT_TRUE(f.ready());
            f.server.service().queue().set_paid_bots(paid_bots);
            // The setting was changed on the server after sign-in; the refresh brings it to the
            // club, whose allowBots field and QueueBots label are checked against it.
            ASSERT_TRUE(f.refreshed());
            confirm_table(f, c.kind, c.capacity, c.table, c.mode);
            const QJsonObject sent = last_request(f, "/api/queue");
            EXPECT_EQ(sent.value("tableId").toString(), c.table);
            EXPECT_EQ(sent.value("capacity").toInt(), c.capacity);
            EXPECT_EQ(sent.value("pieceCount").toInt(), c.pieces);
            EXPECT_EQ(sent.value("mode").toString(), c.mode);
            EXPECT_EQ(sent.value("gameKind").toString(), c.kind);
            EXPECT_EQ(sent.value("pace").toString(), "quick");
            EXPECT_EQ(sent.value("expectedEntry").toInt(), c.entry);
            EXPECT_EQ(sent.value("allowBots").toBool(), paid_bots);
            EXPECT_EQ(sent.value("expectedPrizePerPlayer").toInt(-1), c.team_prize);
            EXPECT_TRUE(f.club->queued) << c.table;
            EXPECT_EQ(title_of(f), QStringLiteral("در جست‌وجوی هم‌بازی…"));
            EXPECT_EQ(f.club->content->find_child_of<Label>("QueueBots") != nullptr, paid_bots);
        }
    }
}

TEST(ClubQueue, APlayerWaitsIsAdmittedAndPlaysTheRoomOnTheBoard)
{
    EntryFixture f;
    ASSERT_TRUE(f.ready());
    const int coins = f.club->profile().value("coins").toInt();
    f.server.service().queue().set_admit_after_polls(2);
    confirm_table(f, "ludo", 2, "t100");
    ASSERT_TRUE(f.club->queued);
    // The entry of 100 is taken as soon as the player queues, not when a seat is found.
    EXPECT_EQ(f.club->profile().value("coins").toInt(), coins - 100);
    EXPECT_TRUE(f.club->content->find_child_of<Label>("QueueTerms")->text().contains(QStringLiteral("۲ بازیکن · ۴ مهره")));

    // Polls every 2.5 s; the server seats the player at its second.
    const int before = f.server.requests_to("/api/queue");
    // Counted from the entry, 1.5 s is before the first poll, 1.5 + 1.2 = 2.7 s is just after it,
    // and another 2.6 s makes 5.3 s, just after the second poll at 5 s.
    f.wait_seconds(1.5);
    EXPECT_EQ(f.server.requests_to("/api/queue"), before);
    f.wait_seconds(1.2);
    EXPECT_EQ(f.server.requests_to("/api/queue"), before + 1);
    EXPECT_TRUE(f.club->queued);
    f.wait_seconds(2.6);
    ASSERT_TRUE(f.settle([&] { return !f.net()->room().is_empty(); }));
    EXPECT_FALSE(f.club->queued);
    EXPECT_FALSE(f.club->queue_unknown);
    EXPECT_FALSE(f.club->screen_visible());
    EXPECT_EQ(f.net()->room().phase(), "playing");
    // The room arrives before the connection is necessarily up, so the roll waits for both the
    // online mode and the connection.
    ASSERT_TRUE(f.settle([&] { return f.main->online->enabled && f.net()->connected(); }));
    EXPECT_FALSE(f.main->online->screen->is_visible());

    // The seat is the player's: a roll goes to the server and lands on the board.
    const qint64 revision = f.net()->room().revision();
    // The die is fixed before the roll is requested, so lastDie can be checked for exactly 6 once
    // the revision has grown.
    f.server.service().push_dice({ 6 });
    f.main->request_roll();
    ASSERT_TRUE(f.settle([&] { return f.net()->room().revision() > revision; }));
    EXPECT_EQ(f.main->game.lastDie, 6);
}

TEST(ClubQueue, ACancelThatComesAfterTheSeatEndsInTheRoomAndTheExitThenAsks)
{
    EntryFixture f;
    ASSERT_TRUE(f.ready());
    confirm_table(f, "ludo", 2, "t100");
    ASSERT_TRUE(f.club->queued);
    // Makes the server seat the player just ahead of the cancel, so the cancel meets a room
    // instead of a waiting entry.
    f.server.service().queue().set_admit_before_cancel(true);

    // Quitting from the club while queued cancels first.
    f.club->navigate("home");
    f.idle();
    f.club->back();
    ASSERT_TRUE(f.club->confirmation_open());
    f.club->confirm_action();
    // The room may appear while the confirmed action is still running, so pending has to clear as
    // well before the missing quit proves anything.
    ASSERT_TRUE(f.settle([&] { return !f.net()->room().is_empty() && !f.club->pending; }));
    EXPECT_TRUE(f.device.quits.isEmpty());
    EXPECT_FALSE(f.club->queue_blocked());
    EXPECT_EQ(f.net()->room().phase(), "playing");
    EXPECT_FALSE(f.club->screen_visible());
    EXPECT_TRUE(f.main->online->enabled);

    // Back now asks before leaving the seated room; nothing quits.
    f.main->request_back();
    f.harness->step();
    EXPECT_TRUE(f.device.quits.isEmpty());
}

TEST(ClubQueue, AFailedConfirmingPollKeepsTheStateInDoubtAndTheGateClosedUntilAPollSucceeds)
{
    EntryFixture f;
    ASSERT_TRUE(f.ready());
    confirm_table(f, "ludo", 2, "t100");
    ASSERT_TRUE(f.club->queued);
    // The three failures are used up by the poll that confirms the cancel and by the retries at
    // about 5 s and 10 s; the retry at about 15 s is the first to be answered.
    f.server.faults().add("/api/queue", Fault::with_status(503), 3);
    auto cancel = f.club->cancel_queue();
    ASSERT_TRUE(f.settle([&] { return cancel.isReady(); }));
    // The cancel itself was answered, so queued is already false, but the outcome is unconfirmed.
    // The card therefore stays up with the checking title instead of the searching one.
    EXPECT_FALSE(f.club->queued);
    EXPECT_TRUE(f.club->queue_unknown);
    EXPECT_EQ(title_of(f), QStringLiteral("در حال بررسی وضعیت صف"));

    // In doubt, nothing new starts: no practice, no quitting, no update prompt.
    f.club->choose_practice("ludo");
    EXPECT_FALSE(f.club->practice_active);
    f.club->back();
    // Whether back opens a confirmation here is left open; if it does, accepting it must not quit
    // either.
    if (f.club->confirmation_open())
        f.club->confirm_action();
    f.idle();
    EXPECT_TRUE(f.device.quits.isEmpty());
    EXPECT_TRUE(f.club->queue_unknown);

    // Polls retry every 5 s until one is answered.
    f.wait_seconds(5.1);
    EXPECT_TRUE(f.club->queue_unknown);
    f.wait_seconds(5.1);
    f.wait_seconds(5.1);
    EXPECT_FALSE(f.club->queue_blocked());
    EXPECT_TRUE(f.club->content->find_child_of<Label>("QueueTitle") == nullptr);
}

TEST(ClubQueue, ACancelThatFailsKeepsTheCardUntilTheNextPollSettlesIt)
{
    EntryFixture f;
    ASSERT_TRUE(f.ready());
    const int coins = f.club->profile().value("coins").toInt();
    confirm_table(f, "ludo", 2, "t100");
    // The cancel is dropped before the server acts on it, so the entry still exists there. The 300
    // ms deadline makes the request fail quickly.
    f.server.faults().add("/api/queue/cancel", Fault::of(Fault::Kind::drop_unserved));
    f.net()->set_request_deadline_ms(300);
    auto cancel = f.club->cancel_queue();
    ASSERT_TRUE(f.settle([&] { return cancel.isReady(); }));
    // Unlike after an answered cancel, queued stays true here: the player may still hold the
    // place, so the searching title remains while queue_unknown marks the doubt.
    EXPECT_TRUE(f.club->queued);
    EXPECT_TRUE(f.club->queue_unknown);
    EXPECT_EQ(title_of(f), QStringLiteral("در جست‌وجوی هم‌بازی…"));
    // Long enough for a poll to be answered. The server still has the entry, so only the doubt is
    // cleared.
    f.wait_seconds(15.1);
    EXPECT_TRUE(f.club->queued);
    EXPECT_FALSE(f.club->queue_unknown);
    // Restores a longer deadline so that the second cancel can be answered; it gives the entry
    // back, and the coins return to their count before queuing.
    f.net()->set_request_deadline_ms(3000);
    auto again = f.club->cancel_queue();
    ASSERT_TRUE(f.settle([&] { return again.isReady(); }));
    EXPECT_FALSE(f.club->queue_blocked());
    EXPECT_EQ(f.club->profile().value("coins").toInt(), coins);
}

TEST(ClubQueue, AClosedTableReturnsToTheTablesWithItsMessage)
{
    EntryFixture f;
    ASSERT_TRUE(f.ready());
    confirm_table(f, "ludo", 2, "t100");
    ASSERT_TRUE(f.club->queued);
    f.server.service().queue().close_table("t100");
    // Just past the 2.5 s poll, which is how the club learns that the table has closed.
    f.wait_seconds(2.6);
    ASSERT_TRUE(f.settle([&] { return !f.club->queue_blocked(); }));
    f.harness->step(2);
    EXPECT_EQ(f.club->page, "tables");
    EXPECT_EQ(f.club->notice->text(), QueueDesk::CLOSED);
    EXPECT_EQ(f.club->content->find_child_of<Control>("Table_t100")->find_child_of<Button>("Action")->text(),
        QStringLiteral("موقتاً بسته"));
}

TEST(ClubQueue, ConfirmingAfterTheClubWasSignedOutSendsNothingAndSaysSo)
{
    EntryFixture f;
    ASSERT_TRUE(f.ready());
    f.open_tables("ludo", 2);
    f.press(f.club->content->find_child_of<Control>("Table_t100")->find_child_of<Button>("Action"));
    ASSERT_TRUE(f.club->confirmation_open());
    // Counted before the sign-out, so any queue request sent by the stale confirmation would show
    // up.
    const int before = f.server.requests_to("/api/queue");
    // A 401 elsewhere signs the club out while the confirmation is open.
    f.club->signed_out();
    f.club->confirm_action();
    f.idle();
    f.harness->step(2);
    EXPECT_EQ(f.server.requests_to("/api/queue"), before);
    EXPECT_FALSE(f.club->queue_blocked());
    EXPECT_EQ(f.club->notice->text(), QStringLiteral("برای میز آنلاین اول به حساب متصل شو؛ چیزی رزرو نشد."));
    EXPECT_EQ(f.club->page, "tables");
}

TEST(ClubQueue, MalformedQueueRepliesNeitherSeatThePlayerNorDropTheCard)
{
    // Each reply breaks a type: queued as a string, a room given as a string instead of an object,
    // and queued as a number with an array for the room. Read loosely, they could pass for a place
    // in the queue, a seat, or the end of the wait.
    const QJsonObject replies[] = {
        { { "queued", "yes" } },
        { { "queued", false }, { "room", "room-1" } },
        { { "queued", 1 }, { "room", QJsonArray { 1 } } },
    };
    for (const QJsonObject& reply : replies) {
        EntryFixture f;
        ASSERT_TRUE(f.ready());
        confirm_table(f, "ludo", 2, "t100");
        ASSERT_TRUE(f.club->queued);
        f.server.faults().add("/api/queue", Fault::body(reply));
        f.wait_seconds(2.6);
        // A malformed reply counts as no answer: the gate stays closed, no room is taken over and
        // the card remains.
        EXPECT_TRUE(f.club->queue_blocked());
        EXPECT_TRUE(f.net()->room().is_empty());
        EXPECT_TRUE(f.club->content->find_child_of<Label>("QueueTitle"));
        // The next good poll settles it.
        f.wait_seconds(5.1);
        EXPECT_TRUE(f.club->queued);
        EXPECT_FALSE(f.club->queue_unknown);
    }
}

TEST(ClubQueue, AnEmptyRoomFromTheStreamShowsTheClubHome)
{
    EntryFixture f;
    ASSERT_TRUE(f.ready());
    f.club->navigate("tables");
    f.club->screen->hide();
    // Puts the club by hand into the state of a player in a room, hidden and with tables as its
    // last page. The empty snapshot then has to bring up home, not tables, and forget the room.
    f.club->active_room = "room-1";
    f.club->room_changed(RoomSnapshot(), false);
    EXPECT_TRUE(f.club->screen_visible());
    EXPECT_EQ(f.club->page, "home");
    EXPECT_TRUE(f.club->active_room.isEmpty());
}
