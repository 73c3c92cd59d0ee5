/*
 * Shows the ready-made chat messages by category and sends the chosen one to the room. The
 * catalogue comes from the account data, or from a built-in list when that is missing.
 * refresh_quick_messages runs every frame, so it compares a key made of the catalogue text and the
 * category and rebuilds the picker and grid when that key changes. send_emote checks the chosen id
 * against the current catalogue again before sending.
 */
#include "online/online.h"

#include "online/network.h"
#include "platform/scene/controls/button.h"
#include "platform/scene/controls/grid_container.h"
#include "platform/scene/controls/label.h"
#include "platform/scene/controls/option_button.h"
#include "platform/scene/controls/scroll_container.h"
#include "platform/scene/scene_clock.h"
#include "shell/main.h"

#include <QJsonDocument>
#include <QPointer>

namespace {

constexpr int SHOWN_TEXT_LENGTH = 60;

// Entries need a non-empty text id. A numeric id reads as empty text here, so such an entry is
// skipped.
bool listed(const QJsonValue& value) { return value.isObject() && !value.toObject().value(QStringLiteral("id")).toString().isEmpty(); }

}

QJsonObject Online::quick_messages_data() const
{
    const QJsonValue served = net->account().json().value(QStringLiteral("quickMessages"));
    // Both lists must be arrays for the served catalogue to be used. An empty array passes, so the
    // server can offer no messages without bringing the built-in ones back.
    if (served.isObject() && served.toObject().value(QStringLiteral("categories")).isArray()
        && served.toObject().value(QStringLiteral("messages")).isArray())
        return served.toObject();
    QJsonArray messages;
    for (const auto& [id, text] : EMOTES)
        messages.append(QJsonObject { { QStringLiteral("id"), id }, { QStringLiteral("text"), text },
            { QStringLiteral("category"), QStringLiteral("legacy") } });
    return QJsonObject {
        { QStringLiteral("categories"),
            QJsonArray { QJsonObject { { QStringLiteral("id"), QStringLiteral("legacy") }, { QStringLiteral("title"), QStringLiteral("پیام‌های آماده") } } } },
        { QStringLiteral("messages"), messages },
    };
}

void Online::refresh_quick_messages(bool category_selected)
{
    if (!quick_grid)
        return;
    const QJsonObject data = quick_messages_data();
    // Written out only when the catalogue changed: this runs every frame.
    if (data != quick_catalog_data || quick_catalog_text.isEmpty()) {
        quick_catalog_data = data;
        quick_catalog_text = QString::fromUtf8(QJsonDocument(data).toJson(QJsonDocument::Compact));
    }
    const QString key = quick_catalog_text + QLatin1Char('|') + quick_category_id;
    if (key == quick_catalog_key)
        return;
    // A rebuild replaces the buttons, so it waits while the pointer is down or the chat is moving.
    // The key is not stored yet, so a later frame tries again. A direct choice by the player does
    // not wait.
    if (!category_selected && (pointer_held() || SceneClock::current().msec() < chat_motion_until))
        return;
    QStringList ids;
    QStringList titles;
    for (const QJsonValue& value : data.value(QStringLiteral("categories")).toArray()) {
        if (!listed(value))
            continue;
        const QJsonObject category = value.toObject();
        const QString id = category.value(QStringLiteral("id")).toString();
        ids << id;
        const QString title = category.value(QStringLiteral("title")).toString();
        titles << (title.isEmpty() ? id : title.left(SHOWN_TEXT_LENGTH));
    }
    // Stored before the empty check, so a catalogue with no usable category is not worked through
    // again on each frame.
    quick_catalog_key = key;
    if (ids.isEmpty())
        return;
    if (!ids.contains(quick_category_id))
        quick_category_id = ids.first();
    // The category may just have changed to the first one. With the key left as "text|" the next
    // frame would compute "text|a", see a difference and rebuild for nothing.
    quick_catalog_key = quick_catalog_text + QLatin1Char('|') + quick_category_id;
    // Kept in the same order as the picker's items, so an item's index leads to its category id.
    quick_category_ids = ids;
    quick_picker->clear();
    for (const QString& title : titles)
        quick_picker->add_item(title);
    quick_picker->select(int(ids.indexOf(quick_category_id)));
    fill_quick_grid(data);
}

void Online::fill_quick_grid(const QJsonObject& data)
{
    if (quick_cells) {
        quick_grid->remove_child(quick_cells);
        // Deletion is put off to the event loop, so a button is not destroyed while its own press
        // is still being handled.
        quick_cells->deleteLater();
    }
    message_buttons.clear();
    quick_cells = new GridContainer(2);
    quick_cells->set_h_separation(8);
    quick_cells->set_v_separation(8);
    quick_grid->add_child(quick_cells);
    int count = 0;
    for (const QJsonValue& value : data.value(QStringLiteral("messages")).toArray()) {
        if (!listed(value))
            continue;
        // Counted before the category filter, so the heading gives the total: 12 messages with 4
        // in the open category still reads 12.
        ++count;
        const QJsonObject message = value.toObject();
        if (message.value(QStringLiteral("category")).toString() != quick_category_id)
            continue;
        const QString id = message.value(QStringLiteral("id")).toString();
        Button* button = host->button_at(message.value(QStringLiteral("text")).toString().left(SHOWN_TEXT_LENGTH),
            QRectF(0, 0, 232, 64), [this, id] { send_emote(id); }, false, quick_cells);
        button->set_custom_minimum_size(QSizeF(232, 64));
        button->set_wrap(TextSpec::Wrap::Word);
        button->set_pointer_mode(Control::PointerMode::Pass);
        message_buttons << button;
    }
    quick_toggle->set_text(QStringLiteral("پیام آمادهٔ رایگان · ") + Main::fa(count)
        + (quick_expanded ? QStringLiteral(" ▴") : QStringLiteral(" ▾")));
}

void Online::toggle_quick_messages()
{
    quick_expanded = !quick_expanded;
    // The arrow in the heading is written by fill_quick_grid, so the key is cleared to force a
    // rebuild although the catalogue is the same.
    quick_catalog_key.clear();
    refresh_quick_messages(true);
    layout_chat();
}

// The id is taken by value because the coroutine outlives the press that started it, and the
// button's own copy may be deleted during the wait.
QCoro::Task<void> Online::send_emote(QString kind)
{
    QPointer<Online> self(this);
    if (is_practice_game() || emote_sending || SceneClock::current().msec() < emote_ready_at || net->room().is_empty()
        || !net->connected())
        co_return;
    bool known = false;
    for (const QJsonValue& value : quick_messages_data().value(QStringLiteral("messages")).toArray())
        known = known || (listed(value) && value.toObject().value(QStringLiteral("id")).toString() == kind);
    if (!known)
        co_return;
    // The spacing starts before the request and is not undone on failure, so a failed message also
    // uses up the wait.
    emote_ready_at = SceneClock::current().msec() + EMOTE_SPACING_MS;
    emote_sending = true;
    close_messages();
    refresh_social_controls();
    const QString action = QStringLiteral("emote");
    const QJsonObject extra { { QStringLiteral("kind"), kind } };
    const ApiReply reply = co_await net->action(action, extra);
    if (!self)
        co_return;
    emote_sending = false;
    if (!reply.ok)
        show_issue(reply.error);
    refresh_social_controls();
}
