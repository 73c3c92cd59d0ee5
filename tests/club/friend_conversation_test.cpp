/*
 * Drives the whole conversation as a player meets it: buttons are pressed, text is typed, and the
 * drawn nodes are compared with what the server has stored. The player's side runs through the
 * club and its chat object, while the friend is a bare client calling the server. Two clocks
 * matter throughout: scene time has to be stepped for timers and delayed redraws, and replies have
 * to be waited for separately. A test therefore befriends, opens, acts, and then polls or settles
 * before it looks. The last tests save pictures of the same pages at several window sizes.
 */
#include "friends_fixture.h"

#include "club/friend_chat.h"
#include "platform/scene/controls/grid_container.h"
#include "platform/scene/controls/line_edit.h"
#include "platform/scene/controls/margin_container.h"
#include "platform/scene/controls/panel.h"
#include "platform/scene/controls/scroll_container.h"
#include "platform/scene/scene_clock.h"
#include "tools/contract_server/fault.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {

// The club signed in with one friend who may write to it, on the friends page
// of a window that has the focus.
struct Conversation {
    // The order matters. The account must exist before its friend code can be worked out, and the
    // friend's request must be on the server before the page is loaded. The focus is announced by
    // hand because the chat polls only in a focused window.
    explicit Conversation(QSize pixels = QSize(540, 960))
        : f(pixels)
    {
        EXPECT_TRUE(f.signed_in());
        f.dismiss_intro();
        other.emplace(f);
        mine = TableSocial::friend_code(f.account_id());
        EXPECT_TRUE(other->call(f, "/api/social/request", QJsonObject { { "code", mine } }).ok);
        chat = f.club->friend_chat;
        f.harness->notify(Node::NOTIFICATION_WINDOW_FOCUS_IN);
        f.harness->step(2);
    }

    // Accepts the friend's request from the page, which then lists the friend.
    bool befriend()
    {
        // The request was sent after sign-in, so the page is opened and left to finish loading
        // before its accept button is looked for.
        f.club->navigate(QStringLiteral("friends"));
        if (!f.idle())
            return false;
        Button* accept = visible_button(f.club->content, QStringLiteral("قبول"));
        if (!accept) {
            ADD_FAILURE() << visible_texts(f.club->content).join("|").toStdString();
            return false;
        }
        emit accept->pressed();
        f.harness->step();
        // Accepting is a request of its own, and its reply must be in before scene time is moved
        // on to the poll.
        if (!f.idle())
            return false;
        // The threads come with the next poll.
        f.harness->step_seconds(FriendChat::POLL_SECONDS + 0.05);
        const bool ok = f.settle([this] { return chat->threads.contains(other->code); });
        // Each value printed here is something the threads may be waiting for, so a timeout tells
        // which condition was missing.
        if (!ok)
            ADD_FAILURE() << "threads " << chat->threads.size() << " available " << chat->available() << " supported " << chat->supported()
                          << " focused " << chat->window_focused << " timer " << bool(chat->poll_timer) << " social "
                          << QJsonDocument(f.club->social).toJson().toStdString();
        return ok;
    }

    // Presses the talk button on the friend's card, so the friends page must be showing and the
    // friendship accepted. A missing or disabled button gives false instead of a failure here,
    // leaving the caller to assert.
    bool open()
    {
        f.harness->step_seconds(0.2);
        Button* talk = visible_button(f.club->content, QStringLiteral("گفت‌وگو"));
        if (!talk || talk->is_disabled())
            return false;
        emit talk->pressed();
        f.harness->step();
        return settled() && chat->selected();
    }

    // Until no history load or redraw is under way.
    bool settled()
    {
        const auto quiet = [this] {
            // All five flags have to be down at the same moment: a finished load can still leave a
            // redraw waiting, and a drawn page can still be sending its receipt.
            return !chat->loading && !chat->pending_render && !chat->render_busy && !chat->read_busy && !chat->thread_busy;
        };
        // A redraw put off by a scroll waits for scene time.
        for (int round = 0; round < 12; ++round) {
            // Waiting for replies and stepping the scene take turns, up to twelve times, since a
            // redraw may start only after a step and then lead to more work.
            if (f.settle(quiet, 400))
                return true;
            f.harness->step_seconds(FriendChat::REDRAW_RETRY_SECONDS);
        }
        return quiet();
    }

    // The texts of the bubbles, oldest first.
    QStringList bubbles() const
    {
        QStringList out;
        // Without a drawn list there is nothing to read, and an empty result is returned.
        if (!chat->list)
            return out;
        // Only margin containers are message lines; other children, such as the greeting of an
        // empty conversation, are passed over. The first text in a line is the message itself and
        // the stamp comes after it.
        for (Node* line : chat->list->children())
            if (auto* inset = qobject_cast<MarginContainer*>(line))
                out << visible_texts(inset).value(0);
        return out;
    }

    // One message written on the server, by the player or by the friend.
    bool write(bool mine_side, const QString& text)
    {
        // Shared by all conversations of the run, so each call gets a new request id: 1 becomes 31
        // zeros and a 1. With a repeated id the server would store nothing.
        static int serial = 0;
        // The code names the receiver: the friend's for a message from the player, the player's
        // for one from the friend.
        const QJsonObject payload { { "friendCode", mine_side ? other->code : mine }, { "text", text },
            { "requestId", QStringLiteral("%1").arg(++serial, 32, 10, QLatin1Char('0')) } };
        if (!mine_side)
            return other->call(f, "/api/friend-chat/send", payload).ok;
        // The player's message goes past the chat object too, so it leaves no draft and no sending
        // state behind; the conversation finds it like any other stored message.
        auto task = f.net()->api(QStringLiteral("/api/friend-chat/send"), payload);
        return f.settle([&] { return task.isReady(); }) && QCoro::waitFor(task).ok;
    }

    // Scene time for the poll timer, then the replies it brings.
    void poll()
    {
        // Slightly more than one interval, so that the timer is surely due and rounding cannot
        // leave it just short.
        f.harness->step_seconds(FriendChat::POLL_SECONDS + 0.05);
        settled();
    }

    // Declared first and so destroyed last: the friend is built from this fixture, and the chat
    // pointer below leads to an object the club owns.
    ClubFixture f;
    std::optional<Friend> other;
    QString mine;
    FriendChat* chat = nullptr;
};

}

// Follows one conversation from the unread badge through paging, sending, receipt and answer to
// closing. The steps build on each other's counts: 119 seeded, 120 after the player's message and
// 121 after the friend's.
TEST(FriendConversation, PagesTypesAndReadsBothWaysFromTheFriendsPage)
{
    Conversation c;
    ASSERT_TRUE(c.befriend());
    const qint64 hour_ago = c.f.server.service().now() - 3'600'000;
    // Put straight into the server's store, so the chat learns of them only when it asks for its
    // threads.
    c.f.server.service().friend_chat().seed(c.other->code, c.mine, 119, hour_ago);
    c.f.harness->step_seconds(3.1);
    c.f.club->render(true);
    ASSERT_TRUE(c.f.settle([&] { return c.chat->unread_for(c.other->code) == 119; }));

    // The badge on the friends tab and the friend's card tell of the unread messages.
    ASSERT_TRUE(c.chat->badge);
    EXPECT_TRUE(c.chat->badge->is_visible());
    // The badge stops counting at 99, while the card has room for the exact number and shows 119.
    EXPECT_EQ(c.chat->badge_label->text(), QStringLiteral("۹۹+"));
    c.f.harness->step(2);
    EXPECT_TRUE(visible_texts(c.f.club->content).contains(QStringLiteral("۱۱۹ پیام خوانده‌نشده")));

    ASSERT_TRUE(c.open());
    ASSERT_TRUE(c.chat->panel);
    EXPECT_FALSE(c.f.club->scroll->is_visible());
    // The conversation takes the very place of the page's scroll area, which is hidden meanwhile
    // and not removed, so that going back can show it again.
    EXPECT_EQ(c.chat->panel->rect(), c.f.club->scroll->rect());
    EXPECT_EQ(c.bubbles().size(), 30);
    // The newest is in view and read: the receipt clears the badge.
    EXPECT_LE(c.chat->history->max_scroll() - c.chat->history->scroll_vertical(), FriendChat::END_SLACK);
    // The receipt has to reach the server and come back before the badge goes, hence the wait.
    ASSERT_TRUE(c.f.settle([&] { return !c.chat->badge->is_visible(); }));
    EXPECT_EQ(c.chat->unread_for(c.other->code), 0);

    // Older pages come in above and keep the same messages in view.
    int pages = 1;
    while (c.chat->older_button && pages < 8) {
        // The distance from the end is what must stay the same. If a page adds 900 of height
        // above, the offset from the top has to grow by 900 too, or the messages being read would
        // jump.
        const double from_end = c.chat->history->max_scroll() - c.chat->history->scroll_vertical();
        emit c.chat->older_button->pressed();
        c.f.harness->step();
        ASSERT_TRUE(c.settled());
        ++pages;
        EXPECT_NEAR(c.chat->history->max_scroll() - c.chat->history->scroll_vertical(), from_end, 1.0) << pages;
    }
    // 30, 60, 90 and then 119 messages: the fourth page holds only 29, and the button for older
    // ones is gone after it.
    EXPECT_EQ(pages, 4);
    EXPECT_EQ(c.bubbles().size(), 119);

    // Enter sends; the field empties and the message stands last.
    c.chat->input->grab_focus();
    c.f.harness->type_text(QStringLiteral("سلام، یک دست؟"));
    c.f.harness->step();
    EXPECT_FALSE(c.chat->send_button->is_disabled());
    c.f.harness->key(Qt::Key_Return);
    c.f.harness->step();
    // Both ends are waited for: the server has stored the message and the chat no longer counts it
    // as being sent. Either alone could still be ahead of the other.
    ASSERT_TRUE(c.f.settle([&] { return !c.chat->sending && c.f.server.service().friend_chat().message_count() == 120; }));
    ASSERT_TRUE(c.settled());
    EXPECT_TRUE(c.chat->input->text().isEmpty());
    EXPECT_EQ(c.bubbles().last(), QStringLiteral("سلام، یک دست؟"));
    // The stamp begins with the time, so only its end is compared.
    EXPECT_TRUE(visible_texts(c.chat->list).last().endsWith(QStringLiteral("ارسال شد")));

    // The friend reads it and answers; the next poll shows both, the newest in view.
    const QString path = QStringLiteral("/api/friend-chat/history?friendCode=%1&limit=30").arg(c.mine);
    const ApiReply seen = c.other->call(c.f, path);
    ASSERT_TRUE(seen.ok);
    // Messages are ordered oldest first, so the last one is the player's. Its id makes the receipt
    // cover everything up to and including it.
    const QString newest = seen.body["messages"].toArray().last()["id"].toString();
    ASSERT_TRUE(c.other->call(c.f, "/api/friend-chat/read", QJsonObject { { "friendCode", c.mine }, { "throughId", newest } }).ok);
    ASSERT_TRUE(c.other->call(c.f, "/api/friend-chat/send",
        QJsonObject { { "friendCode", c.mine }, { "text", "Let's play!" }, { "requestId", QString(32, QLatin1Char('b')) } }).ok);
    // The pointer turns null by itself if the node is destroyed. Comparing it after the poll thus
    // shows that the line was kept, and not replaced by an equal one. The map is keyed by the
    // numeric id, while the message carries it as text.
    const QPointer<MarginContainer> oldest = c.chat->bubbles.value(c.chat->messages.messages().first()["id"].toString().toLongLong()).node;
    ASSERT_TRUE(oldest);
    c.poll();
    EXPECT_EQ(c.bubbles().size(), 121);
    // The lines already drawn stay; only the new one is built.
    EXPECT_EQ(c.chat->bubbles.value(c.chat->messages.messages().first()["id"].toString().toLongLong()).node, oldest);
    EXPECT_EQ(c.bubbles().last(), QStringLiteral("Let's play!"));
    EXPECT_TRUE(visible_texts(c.chat->list).contains(QStringLiteral("سلام، یک دست؟")));
    const QStringList texts = visible_texts(c.chat->list);
    // Within a line the stamp directly follows its text, so the next entry belongs to this very
    // message.
    EXPECT_TRUE(texts.at(texts.indexOf(QStringLiteral("سلام، یک دست؟")) + 1).endsWith(QStringLiteral("خوانده شد")));
    EXPECT_LE(c.chat->history->max_scroll() - c.chat->history->scroll_vertical(), FriendChat::END_SLACK);

    // Back closes the conversation and brings the page again.
    c.f.main->request_back();
    c.f.harness->step(2);
    EXPECT_FALSE(c.chat->selected());
    // The panel is gone, not merely hidden, so nothing in it can keep the focus or take input.
    EXPECT_FALSE(c.chat->panel);
    EXPECT_TRUE(c.f.club->scroll->is_visible());
    EXPECT_EQ(c.f.club->page, QStringLiteral("friends"));
}

// Polling needs both conditions at once, so each is taken away separately and the focus is given
// back in between to show that polling resumes.
TEST(FriendConversation, PollsOnlyOnTheFriendsPageWhileTheWindowHasTheFocus)
{
    Conversation c;
    ASSERT_TRUE(c.befriend());
    ASSERT_TRUE(c.open());
    const QByteArray history = "/api/friend-chat/history";
    const QByteArray threads = "/api/friend-chat/threads";
    struct Step {
        const char* what;
        std::function<void()> act;
        bool polls;
    };
    // The steps run in this order on the same conversation and each starts from the state the last
    // one left; "focused again" would prove nothing without the step before it.
    const Step steps[] = {
        { "open", [] { }, true },
        { "unfocused", [&] { c.f.harness->notify(Node::NOTIFICATION_WINDOW_FOCUS_OUT); }, false },
        { "focused again", [&] { c.f.harness->notify(Node::NOTIFICATION_WINDOW_FOCUS_IN); }, true },
        { "missions", [&] { c.f.club->navigate(QStringLiteral("missions")); }, false },
    };
    for (const Step& step : steps) {
        step.act();
        c.f.harness->step(2);
        c.settled();
        // Counted only after the step has settled, so requests the change itself caused are not
        // taken for polls. The two paths are added up because either one shows that the chat is
        // still asking.
        const int before = c.f.server.requests_to(threads) + c.f.server.requests_to(history);
        c.poll();
        c.poll();
        const int made = c.f.server.requests_to(threads) + c.f.server.requests_to(history) - before;
        EXPECT_EQ(made > 0, step.polls) << step.what << " made " << made;
    }
    // Leaving the page closed the conversation without drawing it again.
    EXPECT_FALSE(c.chat->selected());
    EXPECT_FALSE(c.chat->poll_timer);
}

// A refresh of the page while the player types could disturb the field, so the focus alone must
// hold the club's own poll back.
TEST(FriendConversation, TheClubsPollWaitsWhileTheConversationsFieldHasTheFocus)
{
    Conversation c;
    ASSERT_TRUE(c.befriend());
    ASSERT_TRUE(c.open());
    const QByteArray profile = "/api/profile";
    c.chat->input->grab_focus();
    c.f.harness->step(2);
    int before = c.f.server.requests_to(profile);
    // The constant is in milliseconds and the harness steps in seconds; the extra second puts the
    // poll clearly past due.
    c.f.harness->step_seconds(Club::POLL_MSEC / 1000.0 + 1);
    c.settled();
    EXPECT_EQ(c.f.server.requests_to(profile), before) << "the page polled while the player typed";
    // The same wait is repeated without the focus. If no request came now either, the first half
    // would have passed for the wrong reason.
    c.chat->input->release_focus();
    c.f.harness->step(2);
    c.f.harness->step_seconds(Club::POLL_MSEC / 1000.0 + 1);
    c.settled();
    EXPECT_GT(c.f.server.requests_to(profile), before);
}

// Loading and drawing are separate: new messages are taken in at once, but the list is rebuilt
// only when that cannot pull it away under a finger or a moving scroll.
TEST(FriendConversation, ARedrawWaitsForTheFingerAndTheScrollToSettle)
{
    Conversation c;
    ASSERT_TRUE(c.befriend());
    ASSERT_TRUE(c.open());
    const int drawn = c.chat->redraws;
    c.f.main->pointer_down = true;
    ASSERT_TRUE(c.other->call(c.f, "/api/friend-chat/send",
        QJsonObject { { "friendCode", c.mine }, { "text", "اول" }, { "requestId", QString(32, QLatin1Char('c')) } }).ok);
    // Started without waiting for the task, as the page would do it; the loading flag tells when
    // the reply has been taken in.
    c.chat->load_history(false);
    ASSERT_TRUE(c.f.settle([&] { return !c.chat->loading; }));
    EXPECT_TRUE(c.chat->pending_render);
    // Three retries come due while the finger is down, and each must put the redraw off again
    // without losing it.
    c.f.harness->step_seconds(FriendChat::REDRAW_RETRY_SECONDS * 3);
    EXPECT_EQ(c.chat->redraws, drawn);
    EXPECT_TRUE(c.chat->pending_render);

    // Let go: the retry draws it; a scroll of the history puts it off once more.
    c.f.main->pointer_down = false;
    // Set by hand in place of a real scroll. It uses the scene's clock, so stepping the scene also
    // lets the motion run out.
    c.chat->history_motion_until = SceneClock::current().msec() + FriendChat::HISTORY_MOTION_MSEC;
    c.f.harness->step_seconds(FriendChat::REDRAW_RETRY_SECONDS / 2);
    EXPECT_EQ(c.chat->redraws, drawn);
    c.f.harness->step_seconds(FriendChat::REDRAW_RETRY_SECONDS * 2);
    // Exactly one more: the retries that were put off add up to a single redraw, not to one for
    // each attempt.
    EXPECT_EQ(c.chat->redraws, drawn + 1);
    ASSERT_TRUE(c.settled());
    EXPECT_EQ(c.bubbles(), QStringList { QStringLiteral("اول") });
    // The two cursors part when messages are loaded but not yet drawn; being equal again means
    // that the screen has caught up.
    EXPECT_EQ(c.chat->displayed_cursor, c.chat->history_cursor);
}

// Screen height is short with the keyboard up, so the layout gives up the emoji and the status
// line and lowers the field, leaving the rest to the history.
TEST(FriendConversation, TheKeyboardMakesTheLayoutCompactAndHidesTheEmoji)
{
    Conversation c;
    ASSERT_TRUE(c.befriend());
    ASSERT_TRUE(c.open());
    // Nothing written yet: the greeting, and the next load is a first load again.
    EXPECT_EQ(visible_texts(c.chat->list), QStringList { QStringLiteral("هنوز پیامی در این گفتگو نیست. با یک سلام شروع کن.") });
    // Zero means that no message has been loaded, so an empty conversation must not move the
    // cursor.
    EXPECT_EQ(c.chat->history_cursor, 0);

    // Without the keyboard the emoji grid opens and types at the caret.
    Button* toggle = c.chat->emoji_button;
    emit toggle->pressed();
    c.f.harness->step();
    ASSERT_TRUE(c.chat->emoji_grid->is_visible());
    Button* heart = nullptr;
    // The keys are found by their accessible name, which also checks that each emoji can be
    // announced by a screen reader.
    for (Node* key : c.chat->emoji_grid->children())
        if (auto* b = qobject_cast<Button*>(key); b && b->accessible_name() == QStringLiteral("شکلک ") + FriendChat::EMOJI.at(2))
            heart = b;
    ASSERT_TRUE(heart);
    emit heart->pressed();
    c.f.harness->step();
    // The heart is made of two code points, the second asking for its emoji form; both must reach
    // the field from one press.
    EXPECT_EQ(c.chat->input->text(), QStringLiteral(u"\u2764\uFE0F"));
    EXPECT_FALSE(c.chat->send_button->is_disabled());
    // Measured while the grid is open, so the later comparison shows the history smaller than even
    // the grid had left it.
    const double roomy = c.chat->history->size().height();

    c.f.device.android = true;
    c.f.device.keyboard = 420;
    // The layout follows the device's keyboard height from frame to frame; nothing else tells it
    // of the change.
    c.f.harness->step(2);
    EXPECT_FALSE(c.chat->emoji_grid->is_visible());
    EXPECT_FALSE(c.chat->status_line->is_visible());
    EXPECT_EQ(c.chat->input->size().height(), 56);
    EXPECT_EQ(c.chat->panel->rect(), c.f.club->scroll->rect());
    // However much the keyboard takes, a strip of the messages must stay visible.
    EXPECT_GE(c.chat->history->size().height(), 48);
    EXPECT_LT(c.chat->history->size().height(), roomy);
    // Asking for the grid again puts the keyboard away; when the field brings
    // it back, the grid gives way although it is still asked for.
    emit toggle->pressed();
    // Two presses, because the grid is still asked for from before: the first withdraws that and
    // the second asks anew.
    emit toggle->pressed();
    c.f.harness->step(2);
    EXPECT_EQ(c.f.device.keyboard, 0);
    EXPECT_TRUE(c.chat->emoji_grid->is_visible());
    c.f.device.keyboard = 420;
    c.f.harness->step(2);
    // The wish and what is visible are kept apart, so the keyboard hides the grid without
    // forgetting that the player wanted it.
    EXPECT_TRUE(c.chat->emoji_wanted);
    EXPECT_FALSE(c.chat->emoji_grid->is_visible());

    c.f.device.keyboard = 0;
    c.f.harness->step(2);
    EXPECT_TRUE(c.chat->status_line->is_visible());
    // The field is 64 high again instead of 56, which shows that the compact layout is undone and
    // not only its hidden parts.
    EXPECT_EQ(c.chat->input->size().height(), 64);
}

TEST(FriendConversation, ABlockLeavesTheConversationReadOnlyUntilClosed)
{
    Conversation c;
    ASSERT_TRUE(c.befriend());
    ASSERT_TRUE(c.open());
    // With text in the field, the send button would normally be enabled, so finding it disabled
    // below is due to the block and not to an empty field.
    c.chat->input->set_text(QStringLiteral("هنوز هستی؟"));
    ASSERT_TRUE(c.other->call(c.f, "/api/social/block", QJsonObject { { "code", c.mine } }).ok);
    // The player does nothing here: the poll alone has to find out that the friendship has ended.
    c.poll();
    EXPECT_FALSE(c.chat->can_send);
    EXPECT_EQ(c.chat->status_line->text(), QStringLiteral("این گفتگو دیگر در دسترس نیست؛ دوستی یا مسدودی را بررسی کن."));
    EXPECT_EQ(visible_texts(c.chat->list), QStringList { QStringLiteral("پیام‌ها نمایش داده نمی‌شوند.") });
    EXPECT_TRUE(c.chat->send_button->is_disabled());
    EXPECT_TRUE(c.chat->emoji_button->is_disabled());
    EXPECT_FALSE(c.chat->input->is_editable());
    // The way out must stay open when everything else is disabled, or the player would be stuck in
    // the conversation.
    EXPECT_FALSE(c.chat->back_button->is_disabled());
    const int stored = c.f.server.service().friend_chat().message_count();
    // Called directly, past the disabled button, to show that the chat itself refuses and doesn't
    // rely on the page.
    c.chat->send_message(QStringLiteral("خداحافظ"));
    c.f.harness->step(2);
    EXPECT_EQ(c.f.server.service().friend_chat().message_count(), stored);

    emit c.chat->back_button->pressed();
    c.f.harness->step(2);
    EXPECT_FALSE(c.chat->selected());
    EXPECT_TRUE(c.f.club->scroll->is_visible());
}

TEST(FriendConversation, ABadHistoryPageShowsEachMessageOnceAndNoTimeItLacks)
{
    Conversation c;
    ASSERT_TRUE(c.befriend());
    // Seven entries leave two messages. The one without an id, the one with id 0 and the plain
    // string are dropped; the second "7" is a repeat, and so is "08", since ids are compared as
    // numbers and it equals 8.
    const QJsonObject page { { "messages", QJsonArray {
                                                QJsonObject { { "id", "7" }, { "text", "هفت" }, { "fromMe", false } },
                                                QJsonObject { { "text", "بی‌شناسه" }, { "fromMe", false }, { "createdAt", 1.7e12 } },
                                                QJsonObject { { "id", "7" }, { "text", "هفت" }, { "fromMe", false } },
                                                QJsonObject { { "id", "8" }, { "text", "<b>هشت</b>" }, { "fromMe", true }, { "createdAt", 0 } },
                                                QJsonObject { { "id", "0" }, { "text", "صفر" }, { "fromMe", false } },
                                                QJsonObject { { "id", "08" }, { "text", "<b>هشت</b>" }, { "fromMe", true }, { "createdAt", 0 } },
                                                "not a message",
                                            } },
        { "hasMore", true } };
    // Added before the conversation is opened, because opening it makes the history request that
    // has to receive this page.
    c.f.server.faults().add("/api/friend-chat/history", Fault::body(page));
    ASSERT_TRUE(c.open());
    // The tags appear as written: a message is plain text, and markup sent by a friend must not be
    // interpreted.
    EXPECT_EQ(c.bubbles(), (QStringList { QStringLiteral("هفت"), QStringLiteral("<b>هشت</b>") }));
    // No time: the friend's message has no line under it, the own one its receipt only.
    EXPECT_EQ(visible_texts(c.chat->list), (QStringList { QStringLiteral("هفت"), QStringLiteral("<b>هشت</b>"), QStringLiteral("ارسال شد") }));
    // hasMore without a cursor offers no older page.
    EXPECT_FALSE(c.chat->older_button);
}

// The parameter is the window size, given to the conversation and written into the picture's name.
class FriendConversationPictures : public ::testing::TestWithParam<QSize> {
protected:
    QString stem(const char* name) const
    {
        // For example "friends-card-360x640.png"; without the size, each run would overwrite the
        // picture of the one before.
        return QStringLiteral("%1-%2x%3.png").arg(QLatin1String(name)).arg(GetParam().width()).arg(GetParam().height());
    }
};

TEST_P(FriendConversationPictures, TheFriendsPageScrolledToTheRequests)
{
    Conversation c(GetParam());
    ASSERT_TRUE(c.befriend());
    ASSERT_TRUE(c.write(false, QStringLiteral("فردا شب یک دست منچ؟ این بار تاس با من است!")));
    ASSERT_TRUE(c.write(false, QStringLiteral("راستی، کد اتاق را هم بفرست")));
    Friend third(c.f, QStringLiteral("third"));
    ASSERT_TRUE(third.call(c.f, "/api/social/request", QJsonObject { { "code", c.mine } }).ok);
    // This is a copy, so the changes show only once it is assigned back to the club. The lists are
    // filled by hand to have an invitation, a very long name and an outgoing request on the page
    // together.
    QJsonObject social = c.f.club->social;
    social.insert("invitations", QJsonArray { QJsonObject { { "id", "inv-1" }, { "from", QJsonObject { { "name", "آرش از تبریز" } } },
        { "table", QJsonObject { { "id", "courtyard" }, { "entry", 20 }, { "prize", 36 } } } } });
    social.insert("incoming", QJsonArray { QJsonObject { { "code", third.code }, { "name", "کاوه" } },
                                  QJsonObject { { "code", "F-LONG01" }, { "name", "نیلوفرِ همیشه در راهِ شمال و جنوب و شرق و غرب" } } });
    social.insert("outgoing", QJsonArray { QJsonObject { { "name", "مهسا" } } });
    c.f.club->social = social;
    c.chat->threads_at = 0;
    c.f.harness->step_seconds(FriendChat::POLL_SECONDS + 0.05);
    // The two messages written at the start are what the badge and the card must count.
    ASSERT_TRUE(c.f.settle([&] { return c.chat->unread_for(c.other->code) == 2; }));
    // The page does not notice that its data was replaced, so it has to be drawn again before the
    // labels are searched.
    c.f.club->render();
    c.f.harness->step_seconds(0.6);
    Label* first_request = nullptr;
    QList<Control*> controls;
    collect_visible(c.f.club->content, controls);
    for (Control* each : controls)
        if (auto* label = qobject_cast<Label*>(each); label && label->text().startsWith(QStringLiteral("دعوت به بازی از ")))
            first_request = label;
    ASSERT_TRUE(first_request);
    c.f.club->scroll->ensure_visible(first_request);
    // Bringing the label into view may leave it at the lower edge. Scrolling on by half the height
    // less 60, or 240 in an area of 600, moves it up so that the rows below it are in the picture
    // too.
    c.f.club->scroll->set_scroll_vertical(c.f.club->scroll->scroll_vertical() + c.f.club->scroll->size().height() / 2 - 60);
    c.f.harness->step(3);
    EXPECT_TRUE(c.chat->badge->is_visible());
    EXPECT_TRUE(visible_texts(c.f.club->content).contains(QStringLiteral("۲ پیام خوانده‌نشده")));
    // Two buttons in a row share it instead of shrinking to an ellipsis.
    for (const char* caption : { "رد دعوت", "قبول دعوت", "رد", "قبول" }) {
        Button* side = visible_button(c.f.club->content, QString::fromUtf8(caption));
        ASSERT_TRUE(side) << caption;
        // In a row of two, equal shares are just under half the width each; a third leaves room
        // for margins but still catches a button shrunk to its smallest size.
        EXPECT_GT(side->size().width(), c.f.club->scroll->size().width() / 3) << caption;
    }
    EXPECT_TRUE(c.f.harness->save_picture(c.f.output(stem("friends-requests"))));

    // Further down, the friend's card with the way into the conversation.
    Button* talk = visible_button(c.f.club->content, QStringLiteral("گفت‌وگو"));
    ASSERT_TRUE(talk);
    c.f.club->scroll->ensure_visible(talk);
    c.f.club->scroll->set_scroll_vertical(c.f.club->scroll->scroll_vertical() + 200);
    c.f.harness->step(3);
    EXPECT_TRUE(c.f.harness->save_picture(c.f.output(stem("friends-card"))));
}

TEST_P(FriendConversationPictures, ALongConversationWithTheKeyboardUp)
{
    Conversation c(GetParam());
    ASSERT_TRUE(c.befriend());
    // Thirty messages are written in one go below, which the server's limit on quick sending would
    // otherwise cut short.
    c.f.server.service().friend_chat().set_burst_limit(false);
    const QList<QPair<bool, QString>> lines {
        { false, QStringLiteral("سلام! دیشب چه بازی‌ای بود 😂") },
        { true, QStringLiteral("سلام رفیق. آن مار آخر همه‌چیز را عوض کرد.") },
        { false, QStringLiteral("از خانهٔ ۹۸ برگشتم به ۷۸، باورت می‌شود؟") },
        { true, QStringLiteral("👍") },
        { false, QStringLiteral("Rematch tonight? I'll bring the lucky dice.") },
        { true, QStringLiteral("حتماً. ساعت نه در حیاط؟ ورودی بیست سکه است و جایزه سی‌وشش.") },
        { false, QStringLiteral("قبول 🎉 فقط این بار مهره‌های قرمز مال من!") },
        { true, QStringLiteral("باشد، ولی اگر باختی دیگر بهانه نیاور که تاس کج بود و باد آمد و صفحه لیز خورد و گربه رد شد.") },
        { false, QStringLiteral("🔥🔥🔥") },
        { true, QStringLiteral("پس تا ساعت نه 👋") },
    };
    // Three rounds of ten lines make 30 messages, as many as one page of history brings.
    for (int round = 0; round < 3; ++round)
        for (const auto& [mine_side, text] : lines)
            ASSERT_TRUE(c.write(mine_side, text));
    ASSERT_TRUE(c.open());
    // The receipt stops one short of the newest message, which is the player's own. The picture
    // thus shows both kinds of stamp: read on the earlier ones, only sent on the last.
    ASSERT_TRUE(c.other->call(c.f, "/api/friend-chat/read", QJsonObject { { "friendCode", c.mine }, { "throughId", QString::number(c.chat->history_cursor - 1) } }).ok);
    c.poll();
    c.chat->input->grab_focus();
    // The text is left unsent, so the pictures show a draft in the field and the send button
    // enabled.
    c.f.harness->type_text(QStringLiteral("من هم آماده‌ام"));
    c.f.harness->step(3);
    EXPECT_TRUE(c.f.harness->save_picture(c.f.output(stem("friend-conversation"))));

    c.f.device.android = true;
    // A share of the height and not a fixed number, so the keyboard looks alike at each size:
    // about 243 of 640, or about 730 of 1920.
    c.f.device.keyboard = GetParam().height() * 0.38;
    c.f.harness->step(3);
    ASSERT_TRUE(c.settled());
    // The history has become shorter, so it is moved to its new end to have the newest messages in
    // the picture.
    c.chat->history->set_scroll_vertical(c.chat->history->max_scroll());
    c.f.harness->step(3);
    EXPECT_FALSE(c.chat->status_line->is_visible());
    EXPECT_TRUE(c.f.harness->save_picture(c.f.output(stem("friend-conversation-keyboard"))));

    // In the light look, opened afresh.
    c.f.device.keyboard = 0;
    // The look is changed before closing and opening, so that the whole conversation is built with
    // the new colours.
    c.f.main->apply_app_theme(QStringLiteral("theme_porcelain"));
    c.chat->close();
    c.f.harness->step(2);
    ASSERT_TRUE(c.open());
    c.f.harness->step(3);
    EXPECT_TRUE(c.f.harness->save_picture(c.f.output(stem("friend-conversation-porcelain"))));
}

// The three sizes have the same shape, nine to sixteen, so the pictures compare one layout at
// different scales.
INSTANTIATE_TEST_SUITE_P(Sizes, FriendConversationPictures, ::testing::Values(QSize(360, 640), QSize(540, 960), QSize(1080, 1920)));
