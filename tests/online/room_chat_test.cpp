/*
 * Drives the chat panel of an online room end to end: typed text and taps go through the app to a
 * contract server run by the test, and the checks read both the app's controls and the server's
 * own counts. The shared setup starts a two-player coin match and opens the message panel, so
 * tests about the table itself first close it again. Replies arrive asynchronously, hence the
 * repeated pattern of acting, settling on a condition and only then checking. Time-based holds are
 * crossed by stepping the scene clock.
 */
#include "room_screen_fixture.h"

#include "online/request_key.h"
#include "platform/scene/controls/button.h"
#include "platform/scene/controls/label.h"
#include "platform/scene/controls/line_edit.h"
#include "club/club.h"
#include "platform/scene/controls/box_container.h"
#include "platform/scene/controls/scroll_container.h"
#include "tools/contract_server/fault.h"

#include <QJsonArray>

class RoomChat : public RoomScreenFixture {
protected:
    // A fatal assertion inside a helper only returns from that helper, so the room and match steps
    // are wrapped to stop the setup too; otherwise it would go on without a room.
    void SetUp() override
    {
        RoomScreenFixture::SetUp();
        open_app(QSize(540, 960), { QStringLiteral("--profile=ava") });
        ASSERT_NO_FATAL_FAILURE(create_coin_room());
        ASSERT_NO_FATAL_FAILURE(start_match_with_friend());
        online->close_screen();
        frame();
        online->toggle_messages();
        // The call before this is a toggle, so the check pins down that it opened the panel rather
        // than closed it.
        ASSERT_TRUE(online->chat_layer->is_visible());
    }

    // Clears the field first because a refused or lost send leaves its text there. Focus has to
    // come before typing, since the keys go to the focused control. It returns right after the
    // tap, so callers settle on chat_sending themselves.
    void type_and_send(const QString& text)
    {
        online->chat_input->clear();
        online->chat_input->grab_focus();
        harness->type_text(text);
        frame();
        tap(online->send_button);
    }

    // Counts what the server posted, which tells a repeated request from a second line. It needs
    // the client to hold a room, as the room id is taken from there.
    int server_lines() { return server.service().talk().lines_posted(online->net->room().room_id()); }
};

TEST_F(RoomChat, ALostReplyIsRetriedWithItsRequestIdAndANewTextGetsANewOne)
{
    // The server posts the line; its reply comes after the client gave up.
    online->net->set_request_deadline_ms(600);
    server.faults().add("/api/action", Fault::delayed(1500));
    type_and_send(QStringLiteral("اولین پیام"));
    ASSERT_TRUE(settle([&] { return !online->chat_sending; }));
    // The 600 ms deadline was shorter than the 1500 ms delay on purpose; it is raised again so the
    // retry has time to hear its answer.
    online->net->set_request_deadline_ms(4000);
    EXPECT_NE(online->chat_tip->text(), QStringLiteral("ارسال شد · ۱ سکه"));
    // The draft survives and stays editable, so a second tap sends the same text. The server
    // already has the line, and only the request id keeps the retry from posting it twice.
    EXPECT_EQ(online->chat_input->text(), QStringLiteral("اولین پیام"));
    EXPECT_TRUE(online->chat_input->is_editable());
    EXPECT_EQ(server_lines(), 1);
    ASSERT_TRUE(settle([&] { return online->net->connected(); }, 8000, 0.1));

    tap(online->send_button);
    ASSERT_TRUE(settle([&] { return online->chat_tip->text() == QStringLiteral("ارسال شد · ۱ سکه"); }));
    // The count is still one although the app now reports success: the repeated id was answered
    // without a second post.
    EXPECT_EQ(server_lines(), 1);
    EXPECT_TRUE(online->chat_input->text().isEmpty());

    // 2.1 seconds passes the spacing between messages, so the new text is not held back.
    harness->step_seconds(2.1);
    type_and_send(QStringLiteral("دومین پیام"));
    ASSERT_TRUE(settle([&] { return server_lines() == 2 && !online->chat_sending; }));
    // Two posted lines took three requests: the lost one, its retry and the new text. The ids
    // therefore read a, a, b.
    const QStringList ids = chat_request_ids();
    ASSERT_EQ(ids.size(), 3);
    EXPECT_EQ(ids[0], ids[1]);
    EXPECT_NE(ids[1], ids[2]);
    for (const QString& id : ids)
        EXPECT_TRUE(RequestKey::valid(id)) << id.toStdString();
    ASSERT_TRUE(settle([&] { return online->net->room().chat().size() == 2; }));
}

TEST_F(RoomChat, TooManyRequestsHoldsTheSendButtonForTheSpacing)
{
    server.faults().add("/api/action", Fault::with_status(429, QJsonObject { { "error", QStringLiteral("کمی صبر کن.") } }));
    type_and_send(QStringLiteral("سلام"));
    ASSERT_TRUE(settle([&] { return !online->chat_sending; }));
    EXPECT_EQ(online->chat_tip->text(), QStringLiteral("کمی صبر کن."));
    EXPECT_EQ(online->chat_input->text(), QStringLiteral("سلام"));
    // The time is in scene-clock milliseconds. The 50 ms allowance covers what passes between the
    // reply and this reading.
    const qint64 held_until = online->chat_ready_at;
    EXPECT_GE(held_until - SceneClock::current().msec(), Online::CHAT_SPACING_MS - 50);
    // The two steps bracket the hold: at 1.9 seconds the button is still disabled, and at 1.9 +
    // 0.2 = 2.1 seconds it is free.
    harness->step_seconds(1.9);
    frame();
    EXPECT_TRUE(online->send_button->is_disabled());
    // Calling the send directly goes round the disabled button and shows that the send itself also
    // respects the hold.
    online->send_chat();
    EXPECT_FALSE(online->chat_sending);
    harness->step_seconds(0.2);
    frame();
    EXPECT_FALSE(online->send_button->is_disabled());
}

TEST_F(RoomChat, AMutedAccountCannotSendAndSeesWhy)
{
    server.service().talk().set_moderation(account_of(*online->net),
        QJsonObject { { "mute", QJsonObject { { "active", true }, { "until", QJsonValue::Null }, { "reason", "spam" } } } });
    type_and_send(QStringLiteral("سلام"));
    ASSERT_TRUE(settle([&] { return !online->chat_sending; }));
    frame();
    // Zero lines on the server shows the message was kept out there, whatever the controls
    // display.
    EXPECT_EQ(server_lines(), 0);
    EXPECT_TRUE(online->send_button->is_disabled());
    EXPECT_FALSE(online->chat_input->is_editable());
    EXPECT_EQ(online->cost_label->text(), QStringLiteral("ارسال پیام محدود شده؛ جزئیات در حساب و پشتیبانی"));
    EXPECT_EQ(online->chat_tip->text(), QStringLiteral("برای پیگیری محدودیت از پشتیبانی همین حساب پیام بفرست."));
    for (Button* quick : std::as_const(online->message_buttons))
        EXPECT_TRUE(quick->is_disabled());
}

// The tip names the real price; a price of one coin read the same before.
TEST_F(RoomChat, TheTipsNameTheMessageCost)
{
    // One price and balance with the expected outcome: 2 coins against a price of 3 blocks the
    // send, 499 coins allow it.
    struct Case {
        int cost;
        int coins;
        bool sends;
        QString tip;
    };
    const QList<Case> cases {
        { 3, 2, false, QStringLiteral("برای ارسال پیام، دست‌کم ۳ سکه لازم است.") },
        { 3, 499, true, QStringLiteral("ارسال شد · ۳ سکه") },
    };
    for (const Case& c : cases) {
        // The price is changed on both sides: the server has its own setting, while the app reads
        // the one in the room's chatAccount. Changing one alone would let the two disagree.
        server.service().talk().set_message_cost(c.cost);
        QJsonObject chat_account = online->net->room().chat_account();
        QJsonObject room = online->net->room().json();
        chat_account.insert("messageCost", c.cost);
        chat_account.insert("coins", c.coins);
        room.insert("chatAccount", chat_account);
        // Raised by one so the edited room counts as newer than the one already held.
        room.insert("revision", room.value("revision").toInteger() + 1);
        online->net->accept_room(room);
        online->chat_input->clear();
        online->chat_input->grab_focus();
        harness->type_text(QStringLiteral("پیام"));
        frame();
        EXPECT_EQ(online->send_button->is_disabled(), !c.sends) << c.coins;
        // Return is pressed even when the button is disabled, because in the 2-coin case it is the
        // key that brings up the tip about the price.
        harness->key(Qt::Key_Return);
        ASSERT_TRUE(settle([&] { return !online->chat_sending && online->chat_tip->text() == c.tip; }, 4000))
            << online->chat_tip->text().toStdString();
        harness->step_seconds(2.1);
    }
}

TEST_F(RoomChat, TheCoachLightsThePawnItSuggestsOnlyOnTheOwnMove)
{
    online->close_messages();
    online->ask_coach();
    frame();
    // Nothing has been rolled yet, so there is no move to advise on and the question never leaves
    // the app.
    EXPECT_EQ(server.requests_to("/api/coach"), 0);

    // Queuing the die makes the roll a known six instead of leaving the move stage to chance.
    server.service().push_dice({ 6 });
    online->act("roll");
    ASSERT_TRUE(settle([&] {
        // The server's stage alone is not enough: the roll must have finished animating and the
        // displayed room must have caught up with the received revision before the coach is asked.
        return online->net->room().stage() == QLatin1String("move") && !online->animating && !online->sending
            && online->displayed.revision() == online->net->room().revision();
    }));
    online->ask_coach();
    // The busy flag is set within the call, before any reply, so it can be checked without
    // settling.
    EXPECT_TRUE(online->coach_busy);
    online->refresh_social_controls();
    EXPECT_TRUE(online->coach_button->is_disabled());
    EXPECT_EQ(online->coach_button->tooltip(), QStringLiteral("در حال بررسی…"));
    ASSERT_TRUE(settle([&] { return !online->coach_busy; }));
    EXPECT_EQ(server.requests_to("/api/coach"), 1);
    EXPECT_EQ(main->status_label->text(), QStringLiteral("پیشنهاد: مهرهٔ ۱؛ مسیر روی صفحه روشن شد."));
    EXPECT_FALSE(main->route.isEmpty());
}

TEST_F(RoomChat, AFriendRequestFromTheResultsIsSentOncePerCode)
{
    online->close_messages();
    // The opponent's leaving ends the match, which brings the room to its results.
    ASSERT_TRUE(finish(other->action("leave")).ok);
    ASSERT_TRUE(settle([&] { return online->net->room().phase() == QLatin1String("results"); }));
    frame();
    ASSERT_TRUE(online->room_screen_visible());
    Button* befriend = online->friend_buttons[1];
    ASSERT_TRUE(befriend->is_visible());
    EXPECT_FALSE(online->friend_buttons[0]->is_visible());
    tap(befriend);
    EXPECT_TRUE(befriend->is_disabled());
    ASSERT_TRUE(settle([&] { return !online->friend_busy; }));
    frame();
    EXPECT_EQ(befriend->text(), QStringLiteral("ارسال شد"));
    EXPECT_TRUE(befriend->is_disabled());
    EXPECT_EQ(main->club->social.value("outgoing").toArray().size(), 1);
    EXPECT_EQ(online->lobby_status->text(), QStringLiteral("درخواست دوستی فرستاده شد؛ پس از قبول، در بخش رفیق‌ها می‌بینی‌اش."));
    // A direct call bypasses the disabled button. The server's count stays at one, so the repeat
    // is stopped by more than the button's state.
    online->request_friend(1);
    frame();
    EXPECT_EQ(server.service().table_social().requests_made(), 1);
}

TEST_F(RoomChat, ALogTouchedOrJustScrolledTakesNewLinesOnceLeftAlone)
{
    // The pointer stays down on the log while the other player's line arrives; it is released only
    // further below.
    harness->press(online->chat_scroll->to_global(online->chat_scroll->local_rect().center()));
    frame();
    ASSERT_TRUE(main->pointer_down);
    ASSERT_TRUE(finish(other->action("chat", QJsonObject { { "text", "تازه" }, { "requestId", QString(32, 'b') } })).ok);
    ASSERT_TRUE(settle([&] { return online->net->room().chat().size() == 1; }));
    frame();
    // The new room is parked instead of redrawing the log under the finger. After the release it
    // is applied within the 3 seconds allowed, and the parked copy is emptied.
    EXPECT_FALSE(online->chat_pending_room.is_empty());
    harness->release(online->chat_scroll->to_global(online->chat_scroll->local_rect().center()));
    ASSERT_TRUE(settle([&] { return online->chat_pending_room.is_empty(); }, 3000));
    EXPECT_EQ(online->chat_log->children().size(), 1u);
}

TEST_F(RoomChat, APracticeTableExplainsThatChatBelongsToOnlineRooms)
{
    online->close_messages();
    ASSERT_TRUE(finish(online->net->action("leave")).ok);
    ASSERT_TRUE(settle([&] { return !online->enabled; }));
    online->close_screen();
    // A practice match started from the club puts the club's screen away.
    main->club->practice_active = true;
    main->club->screen->hide();
    online->refresh_social_controls();
    EXPECT_TRUE(online->toolbar->is_visible());
    online->toggle_messages();
    ASSERT_TRUE(online->chat_visible());
    EXPECT_TRUE(online->practice_notice->is_visible());
    EXPECT_FALSE(online->chat_input->is_visible());
    EXPECT_FALSE(online->send_button->is_visible());
    EXPECT_FALSE(online->quick_toggle->is_visible());
    EXPECT_EQ(online->chat_tip->text(), QStringLiteral("تمرین با ربات؛ بدون ارسال پیام یا هزینهٔ چت"));
    EXPECT_EQ(online->chat_button->tooltip(), QStringLiteral("گفت‌وگو در بازی آنلاین"));
    // Called directly, since the practice panel gives no way to tap it; no emote may start sending
    // without an online room.
    online->send_emote(QStringLiteral("hello"));
    EXPECT_FALSE(online->emote_sending);
}
