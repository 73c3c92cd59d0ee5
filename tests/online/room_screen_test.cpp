/*
 * Plays one coin room from its creation to the table's chat. The app is driven mostly by taps and
 * typed keys, the friend by direct calls, and settle() runs frames until each effect has arrived.
 * The steps lean on each other: the room exists only after the coin confirmation, ready needs both
 * players seated, and the chat at the table comes after the match has started. The last step reads
 * the settings file that entering the room left behind.
 */
#include "room_screen_fixture.h"

#include "online/seat_bubble.h"
#include "platform/scene/controls/box_container.h"
#include "platform/scene/controls/button.h"
#include "platform/scene/controls/label.h"
#include "platform/scene/controls/line_edit.h"
#include "platform/scene/controls/option_button.h"
#include "platform/scene/controls/scroll_container.h"
#include "platform/system/key_file.h"

#include <QFile>
#include <QJsonArray>

class RoomScreen : public RoomScreenFixture { };

// From a fresh user folder the club signs in as a guest at start; the create
// enters with that account, and the quote reads its tables.
TEST_F(RoomScreen, FreshFolderCreatesACoinRoomThatAFriendJoinsAndTalksIn)
{
    // The profile name is also the section of the settings file that is read at the end.
    open_app(QSize(540, 960), { QStringLiteral("--profile=ava") });
    online->show_menu();
    frame();
    ASSERT_FALSE(online->net->cookie().isEmpty()) << "the club signed in as a guest at start";
    online->name_field->set_text(QStringLiteral("آوا"));
    tap(find<Button>("CreateButton"));
    ASSERT_TRUE(settle([&] { return online->coin_confirmation->is_visible(); }));
    EXPECT_EQ(online->coin_caption->text().section('\n', 0, 0), QStringLiteral("ورودی هر نفر: ۵۰ سکه"));
    EXPECT_EQ(online->coin_caption->text().section('\n', 1, 1), QStringLiteral("جایزهٔ برنده: ۹۰ سکه"));
    // Opening the confirmation must not create anything yet; the request belongs to the tap on
    // CoinConfirm.
    EXPECT_EQ(server.requests_to("/api/create"), 0);
    tap(find<Button>("CoinConfirm"));
    ASSERT_TRUE(settle([&] { return !online->net->room().is_empty() && online->net->connected(); }));
    EXPECT_FALSE(online->coin_confirmation->is_visible());
    EXPECT_TRUE(online->lobby->is_visible());
    EXPECT_FALSE(online->form->is_visible());
    const QString code = online->net->room().code();
    EXPECT_EQ(online->code_label->text(), code);
    EXPECT_EQ(online->lobby_title->text(), QStringLiteral("منچ · میز برنزی"));
    // The result of this wait is dropped because the check below fails with the actual text if the
    // label has not changed within two seconds.
    settle([&] { return online->seats[1]->text() == QStringLiteral("منتظر رفیق…"); }, 2000);
    EXPECT_EQ(online->seats[1]->text(), QStringLiteral("منتظر رفیق…"));
    EXPECT_TRUE(online->seats[0]->text().startsWith(QStringLiteral("آوا · تو · سطح ۱")));

    Network& mani = second_player();
    // The code goes out in lower case, so the quote has to find the room whatever the case. The
    // table it returns is handed back in the join.
    const ApiReply quote = finish(mani.api("/api/private/quote", QJsonObject { { "code", code.toLower() } }));
    ASSERT_TRUE(quote.ok) << quote.error.toStdString();
    ASSERT_TRUE(finish(mani.enter("join", "مانی", code, 2, 4, "classic", "ludo", quote.body.value("table").toObject())).ok);
    // Two things arrive separately: the app seeing the friend's seat, and the friend's own
    // connection.
    ASSERT_TRUE(settle([&] { return online->seats[1]->text().startsWith(QStringLiteral("مانی")) && mani.connected(); }));

    // Ready once both are seated, connected and the app holds the latest room.
    ASSERT_TRUE(settle([&] { return !online->ready_button->is_disabled() && level(*online->net); }));
    tap(online->ready_button);
    // The tap alone does not start the match: the button locks and waits until the friend is ready
    // too.
    ASSERT_TRUE(settle([&] { return online->ready_button->text() == QStringLiteral("منتظر آمادگی رفیقت…"); }));
    EXPECT_TRUE(online->ready_button->is_disabled());
    ASSERT_TRUE(ready(mani));
    ASSERT_TRUE(settle([&] { return online->net->room().phase() == QLatin1String("playing"); }));
    frame();
    EXPECT_FALSE(online->room_screen_visible());
    ASSERT_TRUE(settle([&] { return online->toolbar->is_visible(); }));

    // One typed line from the table's chat panel.
    tap(online->chat_button);
    ASSERT_TRUE(online->chat_layer->is_visible());
    // Typed keys go to the focused control, so the input needs the focus before type_text().
    online->chat_input->grab_focus();
    harness->type_text(QStringLiteral("سلام رفیق"));
    frame();
    EXPECT_FALSE(online->send_button->is_disabled());
    harness->key(Qt::Key_Return);
    ASSERT_TRUE(settle([&] { return online->chat_tip->text() == QStringLiteral("ارسال شد · ۱ سکه"); }));
    EXPECT_TRUE(online->chat_input->text().isEmpty());
    // Looks at the friend's copy of the room, which proves that the line went through the server
    // and was not just shown locally.
    ASSERT_TRUE(settle([&] { return mani.room().chat().size() == 1; }));
    EXPECT_EQ(mani.room().chat()[0].toObject().value("text").toString(), QStringLiteral("سلام رفیق"));

    // The friend talks back: a line and a quick message; both show at the table.
    ASSERT_TRUE(finish(mani.action("chat", QJsonObject { { "text", "بزن بریم" }, { "requestId", QString(32, 'a') } })).ok);
    ASSERT_TRUE(finish(mani.action("emote", QJsonObject { { "kind", "gg" } })).ok);
    // The quick message was sent after the chat line had been accepted, so it is the last of the
    // two to wait for.
    ASSERT_TRUE(settle([&] { return online->net->room().emotes().size() == 1; }));
    tap(online->chat_close_button);
    ASSERT_TRUE(settle([&] { return online->toolbar->is_visible(); }));
    frame();
    SeatBubble* theirs = online->seat_bubbles[1];
    EXPECT_TRUE(theirs->is_visible());
    // The friend sent two things, and the seat's bubble shows the later one, the quick message, in
    // place of the chat line.
    EXPECT_EQ(theirs->text(), QStringLiteral("بازی خوبی بود 🤝"));
    EXPECT_TRUE(harness->save_picture(output("room_table_bubbles_540.png")));

    // Our quick message from the toolbar's chat panel.
    tap(online->chat_button);
    ASSERT_TRUE(online->chat_layer->is_visible());
    // One line from each player; the friend's quick message adds no entry to the log.
    EXPECT_EQ(online->chat_log->children().size(), 2u);
    tap(online->quick_toggle);
    // The first button is read by index below, so the list must be filled before going on.
    ASSERT_TRUE(settle([&] { return online->quick_grid->is_visible() && !online->message_buttons.isEmpty(); }));
    EXPECT_EQ(online->quick_toggle->text(), QStringLiteral("پیام آمادهٔ رایگان · ۱۲ ▴"));
    EXPECT_TRUE(harness->save_picture(output("room_chat_quick_540.png")));
    tap(online->message_buttons[0]);
    // The panel closes within the tap itself, with no wait for the server's answer.
    EXPECT_FALSE(online->chat_layer->is_visible());
    ASSERT_TRUE(settle([&] { return mani.room().emotes().size() == 2; }));
    // Index 0 is the friend's earlier message, so ours is the second, from seat 0.
    EXPECT_EQ(mani.room().emotes()[1].toObject().value("kind").toString(), QStringLiteral("hello"));
    EXPECT_EQ(mani.room().emotes()[1].toObject().value("seat").toInt(), 0);
    ASSERT_TRUE(settle([&] { return online->seat_bubbles[0]->is_visible(); }));
    EXPECT_EQ(online->seat_bubbles[0]->text(), QStringLiteral("سلام 👋"));

    // The entry saved this profile's choices.
    KeyFile saved;
    // Read while the app is still open, because close_app() resets the user folder that UserFiles
    // works from.
    ASSERT_EQ(saved.load(UserFiles::path(Online::SETTINGS_FILE)), KeyFile::Status::Ok);
    EXPECT_EQ(saved.string_value("ava", "name"), QStringLiteral("آوا"));
    // No step here touches the pieces choice, so 1 is what the form saves when left alone.
    EXPECT_EQ(saved.int_value("ava", "piecesIndex", 0), 1);
}
