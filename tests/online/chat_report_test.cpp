/*
 * Follows one report from end to end: a second client sends a chat line, a tap on its button opens
 * the support screen, and the sent form leaves a single report on the contract server. That report
 * is then compared with ids read from the client's own room. Each tap is followed by a wait for
 * its effect, because the screen and the network move on over later frames.
 */
#include "room_screen_fixture.h"

#include "club/support.h"
#include "platform/scene/controls/box_container.h"
#include "platform/scene/controls/button.h"
#include "platform/scene/controls/text_edit.h"

#include <QJsonArray>

namespace {

// Searches depth first, so the first match in child order wins. A button already queued for
// deletion is passed over, and null means no match, which the caller's wait treats as not there
// yet.
Button* button_in(Node* node, const QString& text)
{
    if (auto* button = qobject_cast<Button*>(node); button && button->text() == text && !node->is_queued_for_deletion())
        return button;
    for (Node* child : node->children())
        if (Button* found = button_in(child, text))
            return found;
    return nullptr;
}

}

// A co-player's chat line is reported from its button in the table's chat
// log: the support screen opens on that line's report and the server gets
// the line's id.
class ChatReport : public RoomScreenFixture { };

TEST_F(ChatReport, ALineIsReportedFromTheChatLog)
{
    open_app(QSize(540, 960), { QStringLiteral("--profile=ava") });
    ASSERT_NO_FATAL_FAILURE(create_coin_room());
    ASSERT_NO_FATAL_FAILURE(start_match_with_friend());
    online->close_screen();
    frame();
    online->toggle_messages();
    ASSERT_TRUE(finish(other->action("chat", QJsonObject { { "text", QStringLiteral("حرف زشت") }, { "requestId", QString(32, 'c') } })).ok);
    ASSERT_TRUE(settle([&] { return button_in(online->chat_log, QStringLiteral("گزارش پیام")) != nullptr; }));
    const qint64 line = online->net->room().chat().at(0).toObject().value("id").toInteger();

    tap(button_in(online->chat_log, QStringLiteral("گزارش پیام")));
    Support* support = main->support;
    ASSERT_TRUE(settle([&] { return support->visible(); }));
    EXPECT_FALSE(online->chat_layer->is_visible());
    EXPECT_EQ(support->report_target, (QJsonObject { { "messageId", line } }));
    EXPECT_EQ(support->report_scope.value("roomCode").toString(), online->net->room().code());

    support->message->insert_text_at_caret(QStringLiteral("در گفتگو ناسزا گفت"));
    tap(button_in(support->content, QStringLiteral("ارسال گزارش")));
    // The scope held the room code until now, so waiting for it to empty as well keeps a pending
    // flag that has not yet been raised from passing for a finished send.
    ASSERT_TRUE(settle([&] { return !support->pending && support->report_scope.isEmpty(); }));
    ASSERT_EQ(server.service().moderation().reports().size(), 1);
    const QJsonObject report = server.service().moderation().reports().first().body;
    EXPECT_EQ(report.value("messageId").toInteger(), line);
    EXPECT_FALSE(report.contains("targetSeat"));
    EXPECT_EQ(report.value("roomId").toString(), online->net->room().room_id());
    EXPECT_EQ(report.value("matchId").toString(), online->net->room().match_id());
    EXPECT_EQ(report.value("reason").toString(), QStringLiteral("توهین یا آزار: در گفتگو ناسزا گفت"));
}
