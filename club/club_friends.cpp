/*
 * Draws the friends page from the social record and sends its actions to the server through
 * social_action. Buttons capture the friend code or invitation id they act on. Inviting and
 * accepting cost coins, so social_action runs twice for them: the first run gets the terms from
 * friend_quote and asks, the second, marked confirmed, sends the request. The remaining methods
 * pass calls on to the friend_chat child, which exists only after friend_chat_setup.
 */
#include "club/club.h"

#include "club/friend_chat.h"

#include "online/network.h"
#include "online/online.h"
#include "platform/scene/controls/box_container.h"
#include "platform/scene/controls/button.h"
#include "platform/scene/controls/label.h"
#include "platform/scene/controls/line_edit.h"
#include "platform/scene/controls/texture_rect.h"
#include "platform/system/device.h"
#include "shell/catalog/cosmetics.h"
#include "shell/main.h"
#include "shell/rules/whole_number.h"

#include <QJsonArray>

namespace {

// A missing list or one of the wrong type becomes an empty array, so its section of the page
// simply draws no entries.
QJsonArray list_of(const QJsonObject& social, const char* key)
{
    return social.value(QLatin1String(key)).toArray();
}

// Turns a number, null or missing field into the fallback, so callers can chain lookups without
// checking each step.
QString text_of(const QJsonValue& value, const QString& fallback = {})
{
    return value.isString() ? value.toString() : fallback;
}

// A whole number the page may show; anything else reads as the fallback.
qint64 count_of(const QJsonValue& value, qint64 fallback)
{
    if (!value.isDouble())
        return fallback;
    const double number = value.toDouble();
    // The condition is written as a negated range so that NaN fails it too. The range is tested
    // before the cast, since converting a double that doesn't fit qint64 is undefined. 12 passes,
    // while -1 and 2.5 give the fallback.
    if (!(number >= 0 && number <= 1e9) || number != qint64(number))
        return fallback;
    return qint64(number);
}

// Buttons side by side share the row; left at their least width they would
// shrink to an ellipsis.
void spread(BoxContainer* row)
{
    for (Node* child : row->children())
        if (auto* control = qobject_cast<Control*>(child))
            control->set_h_size_flags(Control::SIZE_EXPAND_FILL);
}

// Being in a game outranks being online, so a friend with both flags shows as playing. Anything
// but a true boolean counts as not set.
QString presence(const QJsonObject& friend_record)
{
    if (friend_record.value(QStringLiteral("busy")) == QJsonValue(true))
        return QStringLiteral("در بازی");
    if (friend_record.value(QStringLiteral("online")) == QJsonValue(true))
        return QStringLiteral("آنلاین");
    return QStringLiteral("آفلاین");
}

}

// Builds the page from top to bottom: own code, request form, received invitations and requests,
// sent invitations, friends, unanswered requests and blocked players.
void Club::render_friends()
{
    embossed_banner(QStringLiteral("friends"), QStringLiteral("همراهان تو"), QStringLiteral("رفاقت ماندگار · دعوت به میز مشترک"));
    const bool room_shown = host && host->online && host->online->enabled;
    // Used to disable what would lead to a game, namely accepting and sending invitations.
    // Declining, cancelling and the friendship actions stay available.
    const bool blocked_entry = room_shown || queue_blocked();

    QJsonObject me = social.value(QStringLiteral("me")).toObject();
    // The identity from the account fills in only while the social record has no "me" at all, for
    // instance before it has arrived.
    if (!social.contains(QStringLiteral("me")) && net)
        me = net->account().json().value(QStringLiteral("socialIdentity")).toObject();
    const QString code = text_of(me.value(QStringLiteral("code")));

    BoxContainer* own = card();
    text(QStringLiteral("رفیق‌ها همیشه نزدیک‌اند"), own, 22, GOLD);
    text(QStringLiteral("کد دوستی تو"), own, 17, SOFT_GOLD);
    Label* shown_code = text(code.isEmpty() ? QStringLiteral("در انتظار اتصال") : code, own, code.isEmpty() ? 20 : 34, TEXT);
    shown_code->set_name(QStringLiteral("FriendCode"));
    shown_code->set_ellipsis(true);
    shown_code->set_wrap(TextSpec::Wrap::Off);
    // Without a code there is nothing to copy, so the button stays disabled while the placeholder
    // text is shown.
    button(QStringLiteral("کپی کد و دعوت رفیق"), [this, code] {
        Device::current().set_clipboard(code);
        say(QStringLiteral("کد دوستی کپی شد."));
    }, own, false, code.isEmpty());

    LineEdit* asked = input(QStringLiteral("کد دوستی رفیقت"), {}, true);
    asked->set_name(QStringLiteral("FriendCodeInput"));
    asked->set_max_length(10);
    // The page can be redrawn and the field deleted before the handler runs. The guarded pointer
    // then reads as null and an empty code is used instead of a dead object.
    QPointer<LineEdit> asked_guard = asked;
    button(QStringLiteral("فرستادن درخواست دوستی"), [this, asked_guard] {
        const QString wanted = asked_guard ? asked_guard->text().trimmed() : QString();
        social_action(QStringLiteral("request"), QJsonObject { { QStringLiteral("code"), wanted } });
    }, nullptr, true, !account_ready);

    for (const QJsonValue& value : list_of(social, "invitations")) {
        const QJsonObject invitation = value.toObject();
        // Invitations are answered by their own id, while friendship requests below are answered
        // by the sender's code. Both are captured by value because the loop's variables are gone
        // when the button is pressed.
        const QString id = text_of(invitation.value(QStringLiteral("id")));
        BoxContainer* box = card();
        text(QStringLiteral("دعوت به بازی از ") + text_of(invitation.value(QStringLiteral("from")).toObject().value(QStringLiteral("name"))), box, 19);
        BoxContainer* actions = row(box);
        button(QStringLiteral("رد دعوت"), [this, id] { social_action(QStringLiteral("invite/decline"), QJsonObject { { QStringLiteral("id"), id } }); }, actions);
        button(QStringLiteral("قبول دعوت"), [this, id] { social_action(QStringLiteral("invite/accept"), QJsonObject { { QStringLiteral("id"), id } }); },
            actions, true, blocked_entry);
        spread(actions);
    }

    for (const QJsonValue& value : list_of(social, "incoming")) {
        const QJsonObject request = value.toObject();
        const QString from = text_of(request.value(QStringLiteral("code")));
        BoxContainer* box = card();
        text(QStringLiteral("درخواست دوستی: ") + text_of(request.value(QStringLiteral("name"))), box, 19);
        BoxContainer* actions = row(box);
        button(QStringLiteral("رد"), [this, from] { social_action(QStringLiteral("decline"), QJsonObject { { QStringLiteral("code"), from } }); }, actions);
        button(QStringLiteral("قبول"), [this, from] { social_action(QStringLiteral("accept"), QJsonObject { { QStringLiteral("code"), from } }); }, actions, true);
        spread(actions);
    }

    for (const QJsonValue& value : list_of(social, "sentInvitations")) {
        const QJsonObject sent = value.toObject();
        const QString id = text_of(sent.value(QStringLiteral("id")));
        const QString name = text_of(sent.value(QStringLiteral("to")).toObject().value(QStringLiteral("name")));
        button(QStringLiteral("لغو دعوت «%1»").arg(name), [this, id] {
            social_action(QStringLiteral("invite/cancel"), QJsonObject { { QStringLiteral("id"), id } });
        });
    }

    text(QStringLiteral("رفیق‌ها"), nullptr, 24, GOLD);
    const QJsonArray friends = list_of(social, "friends");
    if (friends.isEmpty())
        text(QStringLiteral("با کد دوستی، رفیقت را یک بار اضافه کن؛ دفعه‌های بعد از همین‌جا دعوتش کن."), nullptr, 18);
    for (const QJsonValue& value : friends) {
        const QJsonObject friend_record = value.toObject();
        const QString friend_code = text_of(friend_record.value(QStringLiteral("code")));
        const QString name = text_of(friend_record.value(QStringLiteral("name")));
        const bool online = friend_record.value(QStringLiteral("online")) == QJsonValue(true);
        const bool busy = friend_record.value(QStringLiteral("busy")) == QJsonValue(true);
        const QString avatar = text_of(friend_record.value(QStringLiteral("avatarId")), QStringLiteral("avatar_traveler"));
        BoxContainer* box = card();
        // An id from the server becomes part of an asset path, so one that fails is_safe_id is
        // replaced by the same default that stands in for a missing avatar.
        const QString avatar_path = Cosmetics::asset(QStringLiteral("avatar"), Cosmetics::is_safe_id(avatar) ? avatar : QStringLiteral("avatar_traveler"));
        const QString level = Main::fa(count_of(friend_record.value(QStringLiteral("level")), 1));
        // With chat supported the friend gets a compact head row, a chat button and the last
        // message; otherwise a plain column with picture, level and name.
        if (friend_chat && friend_chat->supported()) {
            BoxContainer* head = row(box);
            TextureRect* face = picture(avatar_path, 64, head);
            face->set_custom_minimum_size(QSizeF(64, 64));
            // Clearing the size flags keeps the picture at its 64 units, while the words beside it
            // expand into the rest of the row.
            face->set_h_size_flags(0);
            auto* words = new BoxContainer(BoxContainer::Orientation::Vertical);
            words->set_separation(2);
            words->set_h_size_flags(Control::SIZE_EXPAND_FILL);
            words->set_pointer_mode(Control::PointerMode::Ignore);
            head->add_child(words);
            Label* who = text(name, words, 20, online ? GOLD : TEXT);
            who->set_ellipsis(true);
            who->set_wrap(TextSpec::Wrap::Off);
            text(QStringLiteral("سطح %1 · %2").arg(level, presence(friend_record)), words, 16, SOFT_GOLD);
            const QJsonObject copy = friend_record;
            // The chat is checked again inside the handler, as the test made while drawing says
            // nothing about the moment of the press.
            button(QStringLiteral("گفت‌وگو"), [this, copy] {
                if (friend_chat)
                    friend_chat->open_peer(copy);
            }, box, true, !friend_chat->available());
            const int unread = friend_chat->unread_for(friend_code);
            if (unread > 0)
                text(Main::fa(unread) + QStringLiteral(" پیام خوانده‌نشده"), box, 16, GOLD);
            // Threads are keyed by friend code. A friend without a thread gives an empty object,
            // which fails the string test below, so no line is added.
            const QJsonObject last = friend_chat->threads.value(friend_code).value(QStringLiteral("lastMessage")).toObject();
            if (last.value(QStringLiteral("text")).isString()) {
                Label* line = text(last.value(QStringLiteral("text")).toString(), box, 16, Main::MUTED);
                // Messages may be in a right-to-left or a left-to-right script, so the direction
                // is taken from the text itself.
                line->set_text_direction(TextSpec::Direction::Auto);
                line->set_wrap(TextSpec::Wrap::Off);
                line->set_ellipsis(true);
            }
        } else {
            picture(avatar_path, 64, box);
            text(QStringLiteral("سطح %1").arg(level), box, 16, SOFT_GOLD);
            Label* who = text(name + QStringLiteral("  ·  ") + presence(friend_record), box, 20, online ? GOLD : TEXT);
            who->set_ellipsis(true);
            who->set_wrap(TextSpec::Wrap::Off);
        }
        // An invitation can be sent only to a friend who is online and not playing, and only while
        // the player could enter a game too.
        button(QStringLiteral("دعوت به میز سکه‌ای"), [this, friend_code] {
            social_action(QStringLiteral("invite"), QJsonObject { { QStringLiteral("code"), friend_code } });
        }, box, true, !online || busy || blocked_entry);
        BoxContainer* actions = row(box);
        // Removing and blocking ask first; lifting a block, further down, acts at once.
        button(QStringLiteral("حذف دوست"), [this, friend_code, name] {
            ask(QStringLiteral("«%1» از دوستانت حذف شود؟").arg(name),
                [this, friend_code] { social_action(QStringLiteral("remove"), QJsonObject { { QStringLiteral("code"), friend_code } }); });
        }, actions);
        button(QStringLiteral("مسدود کردن"), [this, friend_code, name] {
            ask(QStringLiteral("«%1» دیگر نتواند برایت دعوت بفرستد؟").arg(name),
                [this, friend_code] { social_action(QStringLiteral("block"), QJsonObject { { QStringLiteral("code"), friend_code } }); });
        }, actions);
        spread(actions);
    }

    for (const QJsonValue& value : list_of(social, "outgoing"))
        text(QStringLiteral("در انتظار پذیرش «%1»").arg(text_of(value.toObject().value(QStringLiteral("name")))), nullptr, 17, SOFT_GOLD);

    for (const QJsonValue& value : list_of(social, "blocked")) {
        const QJsonObject blocked = value.toObject();
        const QString blocked_code = text_of(blocked.value(QStringLiteral("code")));
        button(QStringLiteral("رفع مسدودی «%1»").arg(text_of(blocked.value(QStringLiteral("name")))), [this, blocked_code] {
            social_action(QStringLiteral("unblock"), QJsonObject { { QStringLiteral("code"), blocked_code } });
        });
    }
}

// Finds the table whose terms an invitation is bound to. Sending one uses the account's
// "courtyard" table; accepting uses the table stored in the invitation with the same id, so the
// guest sees the terms that came with it. An empty object means there is no valid offer.
QJsonObject Club::friend_quote(const QString& action, const QJsonObject& payload) const
{
    QJsonObject quote;
    if (action == QLatin1String("invite")) {
        for (const QJsonValue& value : net ? net->account().tables() : QJsonArray()) {
            if (value.toObject().value(QStringLiteral("id")) == QJsonValue(QStringLiteral("courtyard")))
                quote = value.toObject();
        }
    } else {
        for (const QJsonValue& value : list_of(social, "invitations")) {
            if (value.toObject().value(QStringLiteral("id")) == payload.value(QStringLiteral("id")))
                quote = value.toObject().value(QStringLiteral("table")).toObject();
        }
    }
    // Terms need a string id and a whole entry above zero. An entry of 0, or "100" sent as a
    // string, rejects the whole quote.
    if (!quote.value(QStringLiteral("id")).isString() || count_of(quote.value(QStringLiteral("entry")), 0) <= 0)
        return {};
    return quote;
}

// The parameters are taken by value because the coroutine outlives the call: a reference to the
// caller's temporary would dangle after the first co_await.
QCoro::Task<> Club::social_action(QString action, QJsonObject payload, bool confirmed)
{
    const bool starts_game = action == QLatin1String("invite") || action == QLatin1String("invite/accept");
    // Without this stop an invitation would commit coins on a single press. Actions that don't
    // start a game skip it and are sent straight away.
    if (starts_game && !confirmed) {
        const QJsonObject quote = friend_quote(action, payload);
        if (quote.isEmpty()) {
            say(QStringLiteral("دعوت سکه‌ای فعال پیدا نشد."), true);
            co_return;
        }
        // The table and the entry shown to the player travel with the request, so the server
        // receives the price the player agreed to.
        payload.insert(QStringLiteral("tableId"), quote.value(QStringLiteral("id")));
        payload.insert(QStringLiteral("expectedEntry"), quote.value(QStringLiteral("entry")));
        if (action == QLatin1String("invite")) {
            payload.insert(QStringLiteral("gameKind"), match_game_kind);
            // Snakes is played with one piece, so match_pieces counts for the other game only.
            payload.insert(QStringLiteral("pieceCount"), match_game_kind == QLatin1String("snakes") ? 1 : match_pieces);
        }
        const QString lines = QStringLiteral("ورودی تو: %1 سکه\nجایزهٔ برنده: %2 سکه\n%3")
                                  .arg(Main::fa(count_of(quote.value(QStringLiteral("entry")), 0)),
                                      Main::fa(count_of(quote.value(QStringLiteral("prize")), 0)),
                                      QStringLiteral("پیش از شروع، انصراف ورودی را برمی‌گرداند. بعد از شروع، خروج باخت محسوب می‌شود."));
        // The captured payload already holds the added terms, so the confirmed run sends them as
        // shown and doesn't look up a new quote.
        ask(lines, [this, action, payload] { social_action(action, payload, true); });
        co_return;
    }
    // The club may be destroyed while the reply is awaited. The guard has to be tested before any
    // member is touched again.
    QPointer<Club> self(this);
    payload.insert(QStringLiteral("supportsSnakes"), true);
    const QString path = QStringLiteral("/api/social/") + action;
    const ApiReply reply = co_await write(path, payload);
    if (!self || !reply.ok)
        co_return;
    // A room in the reply is taken over at once, whatever the action was. A cancelled invitation
    // that returns no room leads to a resync instead, which brings the local state back in line
    // with the server.
    if (reply.body.value(QStringLiteral("room")).isObject())
        adopt_room(reply.body.value(QStringLiteral("room")).toObject());
    else if (action == QLatin1String("invite/cancel") && net)
        co_await net->resync();
}

// Counts what waits for the player's answer: 2 invitations and 1 friendship request give 3. Sent
// invitations and unanswered requests of the player's own are left out.
int Club::social_badge_count() const
{
    return int(social.value(QStringLiteral("invitations")).toArray().size()
        + social.value(QStringLiteral("incoming")).toArray().size());
}

// Call this once, before the chat is needed. A second call would replace the pointer while the
// first chat stayed on as a child.
void Club::friend_chat_setup()
{
    friend_chat = new FriendChat;
    add_child(friend_chat);
    friend_chat->setup(this);
}

// Copies the threads into one JSON object keyed by friend code, so changing the result doesn't
// affect the chat. Before setup it is empty.
QJsonObject Club::friend_chat_threads() const
{
    QJsonObject out;
    if (!friend_chat)
        return out;
    for (auto it = friend_chat->threads.cbegin(); it != friend_chat->threads.cend(); ++it)
        out.insert(it.key(), it.value());
    return out;
}

// Like the other forwarding methods here, it does nothing until the chat has been created, so
// callers need no check of their own.
void Club::friend_chat_sync_context()
{
    if (friend_chat)
        friend_chat->sync_context();
}

void Club::friend_chat_page_rendered()
{
    if (friend_chat)
        friend_chat->page_rendered();
}

void Club::friend_chat_layout()
{
    if (friend_chat)
        friend_chat->layout();
}

// True only while the chat exists and has a conversation selected; the chat merely existing isn't
// enough.
bool Club::friend_chat_open() const { return friend_chat && friend_chat->selected(); }

void Club::friend_chat_close()
{
    if (friend_chat)
        friend_chat->close();
}
