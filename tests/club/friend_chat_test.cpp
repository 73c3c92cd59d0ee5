/*
 * Exercises a pair of chat objects without a page: their coroutines are run to the end one at a
 * time, and the tests then read the resulting state straight from the objects and from the
 * server's store. Both sides must be signed in and have accepted friendship before a conversation
 * is opened, which the fixture sees to. Threads bring unread counts, history brings the messages,
 * and a receipt from one side shows on the other only after that side loads again. A badge signal
 * is recorded per chat, so the tests can check what a page would be told.
 */
#include "../online/network_fixture.h"

#include "club/friend_chat.h"
#include "tools/contract_server/fault.h"

#include <QJsonArray>
#include <QSet>

// Two friends talking through the contract server: a chat object on each side.
class FriendChatTest : public NetworkFixture {
protected:
    void SetUp() override
    {
        NetworkFixture::SetUp();
        // The server reads its time from the fixture's own member, which stands still unless a
        // test changes it, so seeded messages have a known age.
        server.service().set_clock([this] { return server_ms; });
        ASSERT_TRUE(sign_in(*net).ok);
        other = &another(QStringLiteral("friend"));
        ASSERT_TRUE(sign_in(*other, QStringLiteral("friend")).ok);
        mine = TableSocial::friend_code(account_of(*net));
        theirs = TableSocial::friend_code(account_of(*other));
        // The request has to come first, as the other account accepts it by the sender's code;
        // each call is finished before the next one starts.
        ASSERT_TRUE(finish(net->api("/api/social/request", QJsonObject { { "code", theirs } })).ok);
        ASSERT_TRUE(finish(other->api("/api/social/accept", QJsonObject { { "code", mine } })).ok);
        for (auto [chat, client] : { std::pair { &chat_a, net.get() }, std::pair { &chat_b, other } }) {
            chat->network = [client] { return client; };
            QObject::connect(chat, &FriendChat::badge_changed, chat, [chat, this](const QString& text, bool visible) {
                // A hidden badge is kept as an empty string, so one isEmpty check covers both a
                // hidden badge and one that was not reported yet.
                badges[chat] = visible ? text : QString();
            });
        }
    }

    // Drives the coroutine until it is done, so the lines after a call see its final state and two
    // calls do not overlap.
    void run(QCoro::Task<void>&& task) { finish_void(std::move(task)); }

    QJsonObject friend_record(const QString& code) { return QJsonObject { { "code", code }, { "name", "رفیق" }, { "online", true } }; }

    qint64 server_ms { 1'780'000'000'000 };
    Network* other { nullptr };
    QString mine;
    QString theirs;
    FriendChat chat_a;
    FriendChat chat_b;
    QHash<FriendChat*, QString> badges;
};

TEST_F(FriendChatTest, PagesBackThroughTheWholeHistoryAndReceiptsClearTheBadge)
{
    // 119 seeded messages and the one sent below make 120. That is beyond the 99 a badge can spell
    // out, and it fills four pages of 30.
    server.service().friend_chat().seed(theirs, mine, 119, server_ms - 3'600'000);
    ASSERT_TRUE(chat_b.open_peer(friend_record(mine)));
    // The spaces around the text are there on purpose: the history further down must bring it back
    // trimmed.
    run(chat_b.send_message(QStringLiteral("  سلام، بازی؟  ")));
    EXPECT_EQ(chat_b.status, QStringLiteral("پیام ارسال شد"));
    // Only the message just sent is held, since this side has not loaded the seeded history.
    ASSERT_EQ(chat_b.messages.messages().size(), 1);

    run(chat_a.refresh_threads());
    EXPECT_EQ(chat_a.unread_for(theirs), 120);
    EXPECT_EQ(badges[&chat_a], QStringLiteral("۹۹+"));

    ASSERT_TRUE(chat_a.open_peer(friend_record(theirs)));
    run(chat_a.load_history(false));
    EXPECT_EQ(chat_a.messages.messages().size(), 30);
    EXPECT_EQ(chat_a.messages.messages().last().value("text").toString(), QStringLiteral("سلام، بازی؟"));
    int pages = 1;
    // has_more ends the loop; the limit of ten only keeps a flag that stays set from hanging the
    // test.
    while (chat_a.has_more && pages < 10) {
        run(chat_a.load_history(true));
        ++pages;
    }
    // The first load counts as page one: 30, 60, 90, then 120 messages.
    EXPECT_EQ(pages, 4);
    EXPECT_EQ(chat_a.messages.messages().size(), 120);
    EXPECT_FALSE(chat_a.has_more);
    // Older pages never move the cursor of newer messages.
    EXPECT_EQ(chat_a.history_cursor, chat_a.messages.newest_id());

    // The messages are reported as shown before they are acknowledged, because a receipt is about
    // what the player has seen and not about what was loaded.
    chat_a.shown();
    run(chat_a.ack_visible());
    EXPECT_EQ(chat_a.read_through, chat_a.messages.newest_id());
    EXPECT_EQ(chat_a.unread_for(theirs), 0);
    EXPECT_TRUE(badges[&chat_a].isEmpty());

    // The friend sees the receipt on the own message.
    run(chat_b.load_history(false));
    EXPECT_EQ(chat_b.peer_read_through, chat_a.read_through);
    // The stamp joins its parts with a dot between spaces; section 1 is the receipt, so the time
    // in front of it doesn't matter here.
    EXPECT_EQ(FriendMessageList::stamp(chat_b.messages.messages().last(), chat_b.peer_read_through).section(QStringLiteral(" · "), 1),
        QStringLiteral("خوانده شد"));

    // A newer message arrives on the next poll only.
    run(chat_b.send_message(QStringLiteral("منتظرم")));
    // Threads carry only the count, so the badge says one while the list still holds 120; the
    // history load after it brings message 121 and moves the cursor.
    run(chat_a.refresh_threads());
    EXPECT_EQ(badges[&chat_a], QStringLiteral("۱"));
    const qint64 before = chat_a.history_cursor;
    run(chat_a.load_history(false));
    EXPECT_EQ(chat_a.messages.messages().size(), 121);
    EXPECT_GT(chat_a.history_cursor, before);
}

TEST_F(FriendChatTest, AFailedSendKeepsItsRequestIdAndTheTextUntilStored)
{
    ASSERT_TRUE(chat_a.open_peer(friend_record(theirs)));
    // The server stores the message but its answer is lost. The sender cannot tell this from a
    // message that never arrived, so it has to keep the text and the id for another try.
    server.faults().add("/api/friend-chat/send", Fault::of(Fault::Kind::drop_reply));
    chat_a.field = QStringLiteral("سلام");
    run(chat_a.send_message(chat_a.field));
    const QString first = chat_a.request_id;
    ASSERT_FALSE(first.isEmpty());
    EXPECT_TRUE(chat_a.outbox.contains(theirs));
    EXPECT_FALSE(chat_a.outbox[theirs].in_flight);
    EXPECT_EQ(chat_a.field, QStringLiteral("سلام"));
    EXPECT_EQ(server.service().friend_chat().message_count(), 1);

    // Closing and reopening restores the draft and its id; sending again stores nothing twice.
    chat_a.close();
    ASSERT_TRUE(chat_a.open_peer(friend_record(theirs)));
    EXPECT_EQ(chat_a.request_id, first);
    EXPECT_EQ(chat_a.field, QStringLiteral("سلام"));
    // The same text goes out under the kept id, by which the server knows the message again: the
    // count stays at one, and the draft and its attempt are cleared.
    run(chat_a.send_message(chat_a.field));
    EXPECT_EQ(server.service().friend_chat().message_count(), 1);
    EXPECT_TRUE(chat_a.field.isEmpty());
    EXPECT_TRUE(chat_a.request_id.isEmpty());
    EXPECT_FALSE(chat_a.outbox.contains(theirs));
    ASSERT_EQ(chat_a.messages.messages().size(), 1);
    EXPECT_EQ(chat_a.messages.messages().first().value("requestId").toString(), first);

    // An edited text after a failure is a new message with a new id.
    server.faults().add("/api/friend-chat/send", Fault::with_status(500));
    run(chat_a.send_message(QStringLiteral("دوباره")));
    const QString second = chat_a.request_id;
    EXPECT_FALSE(chat_a.status.isEmpty());
    EXPECT_EQ(chat_a.outbox.value(theirs).id, second);
    // The id belongs to one exact text. Reusing it for the edited text would let the server take
    // the new message for a repeat of the old one.
    run(chat_a.send_message(QStringLiteral("دوباره!")));
    EXPECT_NE(chat_a.request_id, second);
}

TEST_F(FriendChatTest, ABlockTurnsBothSidesReadOnly)
{
    ASSERT_TRUE(chat_a.open_peer(friend_record(theirs)));
    ASSERT_TRUE(chat_b.open_peer(friend_record(mine)));
    run(chat_a.send_message(QStringLiteral("سلام")));
    // The block comes from the other account, so this chat still believes it can send until the
    // server turns the next message down.
    ASSERT_TRUE(finish(other->api("/api/social/block", QJsonObject { { "code", mine } })).ok);

    run(chat_a.send_message(QStringLiteral("هنوز هستی؟")));
    EXPECT_FALSE(chat_a.can_send);
    EXPECT_EQ(chat_a.status, QStringLiteral("این گفتگو دیگر در دسترس نیست؛ دوستی یا مسدودی را بررسی کن."));
    EXPECT_TRUE(chat_a.messages.messages().isEmpty());
    // A refused message is not kept for another try, unlike one whose sending merely failed.
    EXPECT_FALSE(chat_a.outbox.contains(theirs));

    // The blocker's side learns it from the threads, which no longer list the friend.
    run(chat_b.refresh_threads());
    EXPECT_FALSE(chat_b.can_send);
    EXPECT_TRUE(chat_b.threads.isEmpty());
    // Counted before the attempt, because the first message of this test is already stored.
    const int messages = server.service().friend_chat().message_count();
    run(chat_b.send_message(QStringLiteral("خداحافظ")));
    EXPECT_EQ(server.service().friend_chat().message_count(), messages);
}

TEST_F(FriendChatTest, ThreadsWithoutAFriendCodeAreLeftOutAndANewOwnerDropsEverything)
{
    // The first three entries have no usable code: it is missing, empty, or the peer is not an
    // object. The other four are kept, but -9 and the text "3" count as zero, so the total is 40 +
    // 70 = 110; taking them at face value would give 104.
    const QJsonObject body { { "threads", QJsonArray {
                                              QJsonObject { { "peer", QJsonObject { { "name", "بی‌کد" } } }, { "unreadCount", 5 } },
                                              QJsonObject { { "peer", QJsonObject { { "code", "" } } }, { "unreadCount", 5 } },
                                              QJsonObject { { "peer", "F-TEXT" }, { "unreadCount", 5 } },
                                              QJsonObject { { "peer", QJsonObject { { "code", "F-ONE" } } }, { "unreadCount", 40 } },
                                              QJsonObject { { "peer", QJsonObject { { "code", "F-TWO" } } }, { "unreadCount", 70 } },
                                              QJsonObject { { "peer", QJsonObject { { "code", "F-THREE" } } }, { "unreadCount", -9 } },
                                              QJsonObject { { "peer", QJsonObject { { "code", "F-FOUR" } } }, { "unreadCount", "3" } },
                                          } } };
    server.faults().add("/api/friend-chat/threads", Fault::body(body));
    run(chat_a.refresh_threads());
    EXPECT_EQ(QSet<QString>(chat_a.threads.keyBegin(), chat_a.threads.keyEnd()), (QSet<QString> { "F-ONE", "F-TWO", "F-THREE", "F-FOUR" }));
    EXPECT_EQ(chat_a.unread_total(), 110);
    EXPECT_EQ(badges[&chat_a], QStringLiteral("۹۹+"));

    // An unsent attempt is planted so that the change of owner has a draft to drop, besides the
    // threads and the open conversation.
    chat_a.outbox.insert(theirs, FriendChat::Attempt { QString(32, QLatin1Char('a')), QStringLiteral("سلام"), false });
    ASSERT_TRUE(chat_a.open_peer(friend_record(theirs)));
    // The same network object now belongs to another account. sync_owner notices this and returns
    // true, and nothing of the first player's may remain for the second.
    ASSERT_TRUE(sign_in(*net, QStringLiteral("second")).ok);
    EXPECT_TRUE(chat_a.sync_owner());
    EXPECT_FALSE(chat_a.selected());
    EXPECT_TRUE(chat_a.threads.isEmpty());
    EXPECT_TRUE(chat_a.outbox.isEmpty());
    EXPECT_TRUE(badges[&chat_a].isEmpty());
}
