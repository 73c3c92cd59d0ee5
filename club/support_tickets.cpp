/*
 * Runs the player's support conversations: the ticket list, the form for a new ticket, a single
 * thread, and the requests that send or change them. Each loader takes a new serial, clears
 * loaded_ and awaits the reply; the matching show function sets loaded_ again and rebuilds the
 * panel. The member active steers the rest: it is empty in the list and the new form and holds the
 * ticket's id in a thread, which is how submit chooses between creating and replying. After a send
 * or a status change the view is loaded again from the server instead of being patched locally.
 */
#include "club/support.h"

#include "club/support_message.h"
#include "club/support_ticket.h"
#include "online/network.h"
#include "platform/scene/controls/box_container.h"
#include "platform/scene/controls/label.h"
#include "platform/scene/controls/line_edit.h"
#include "platform/scene/controls/option_button.h"
#include "platform/scene/controls/text_edit.h"
#include "platform/system/device.h"
#include "shell/main.h"

#include <QJsonArray>
#include <QUrl>

namespace {

const QString SENDING = QStringLiteral("در حال ارسال…");
const QString MESSAGE_LENGTH = QStringLiteral("متن پیام باید بین ۱ تا ۱۲۰۰ حرف باشد.");
const QString TITLE_MISSING = QStringLiteral("عنوان درخواست را بنویس.");
const QString SENT_BUT_NOT_SHOWN = QStringLiteral("ارسال شد؛ ");

QJsonObject status_payload(const QString& id, const QString& state)
{
    return QJsonObject { { QStringLiteral("id"), id }, { QStringLiteral("status"), state } };
}

}

QCoro::Task<> Support::show_list()
{
    Network* client = net();
    if (pending || !client)
        co_return;
    // The number belongs to this load; a view opened later moves serial past it.
    const int ticket = ++serial;
    // Stays false until show_tickets runs, which is how submit learns whether the view after a
    // send has loaded.
    loaded_ = false;
    if (const auto body = co_await await_reply(ticket, QStringLiteral("/api/support")))
        show_tickets(*body);
}

void Support::show_tickets(const QJsonObject& body)
{
    loaded_ = true;
    active.clear();
    drop_report();
    clear();
    set_notice(QStringLiteral("رمز، کد بازیابی و اطلاعات کارت بانکی نفرست."));
    if (Network* client = net()) {
        const QJsonObject moderation = client->account().profile().value(QStringLiteral("moderation")).toObject();
        const QString restriction = Network::moderation_text(moderation);
        if (!restriction.isEmpty())
            text(Main::fa(restriction), 16);
    }
    action(QStringLiteral("درخواست جدید"), [this] { new_ticket(); });
    int shown = 0;
    // A missing or mistyped field reads as an empty array, so such a body ends in the line for an
    // empty list.
    for (const QJsonValue& entry : body.value(QStringLiteral("tickets")).toArray()) {
        if (!SupportTicket::usable(entry))
            continue;
        const SupportTicket ticket(entry.toObject());
        const QString id = ticket.id();
        action(ticket_caption(ticket.title(), ticket.status()), [this, id] { open_ticket(id); });
        // Counts only usable entries: three records without a text id still leave the list reading
        // as empty.
        ++shown;
    }
    if (shown == 0)
        text(QStringLiteral("هنوز درخواستی ثبت نکرده\u200cای."));
}

void Support::new_ticket()
{
    if (pending)
        return;
    ++serial;
    // An empty active makes submit create a ticket instead of replying to the one opened last.
    active.clear();
    drop_report();
    clear();
    // Made once per form, so pressing send again repeats the requestId instead of posing as a new
    // request.
    request_key = new_request_key();

    text(QStringLiteral("موضوع درخواست"));
    category = make_picker(CATEGORIES);
    text(QStringLiteral("عنوان"));
    subject = new LineEdit;
    subject->set_max_length(TITLE_LIMIT);
    place_field(subject, 52);
    text(QStringLiteral("توضیحات؛ حداکثر ۱۲۰۰ حرف"));
    message = make_editor();
    action(QStringLiteral("ارسال درخواست"), [this] { submit(); });
}

// The id is taken by value because it is used again after the wait, when a caller's string could
// be gone.
QCoro::Task<> Support::open_ticket(QString id)
{
    Network* client = net();
    if (pending || !client)
        co_return;
    const int ticket = ++serial;
    loaded_ = false;
    // The id travels encoded, so one holding "&" or "#" still names itself.
    const QString path = QStringLiteral("/api/support?id=") + QString::fromLatin1(QUrl::toPercentEncoding(id));
    if (const auto body = co_await await_reply(ticket, path))
        show_thread(id, *body);
}

void Support::show_thread(const QString& id, const QJsonObject& body)
{
    loaded_ = true;
    // Taken from the id that was asked for, not from the reply, so later messages and status
    // changes go to the ticket the player opened.
    active = id;
    drop_report();
    clear();
    // A reply without a ticket object gives an empty title and counts as not closed, so the editor
    // is still offered.
    const SupportTicket ticket(body.value(QStringLiteral("ticket")).toObject());
    text(ticket.title(), 23);
    set_notice(QStringLiteral("پاسخ\u200cها اینجا ذخیره می\u200cشوند؛ برای بررسی پاسخ، درخواست را دوباره باز کن."));
    for (const QJsonValue& entry : body.value(QStringLiteral("messages")).toArray()) {
        if (!entry.isObject())
            continue;
        const SupportMessage said(entry.toObject());
        text(said.from_support() ? QStringLiteral("پشتیبانی دورواک") : QStringLiteral("شما"), 14);
        // A redacted or hidden message keeps its place and its author line; only the body is
        // replaced.
        text(said.withheld() ? QStringLiteral("این پیام توسط پشتیبانی پنهان شده است.") : said.body());
    }
    // A closed ticket offers nothing but reopening: the return comes before the editor and the
    // request key are made.
    if (ticket.closed()) {
        action(QStringLiteral("باز کردن دوباره"), [this] { change_status(QStringLiteral("open")); });
        return;
    }
    text(QStringLiteral("پیام بعدی؛ حداکثر ۱۲۰۰ حرف"));
    message = make_editor();
    request_key = new_request_key();
    action(QStringLiteral("ارسال پیام"), [this] { submit(); });
    action(QStringLiteral("مشکلم حل شد؛ بستن درخواست"), [this] { change_status(QStringLiteral("closed")); });
}

// Serves both the new form and the thread. On success it opens the ticket named in the reply, else
// the one replied to, else the list.
QCoro::Task<> Support::submit()
{
    Network* client = net();
    if (pending || !client || !message)
        co_return;
    // Trimmed before counting, so a message of spaces has length 0 and is refused.
    const QString said = message->text().trimmed();
    const int length = code_points(said);
    if (length < 1 || length > MESSAGE_LIMIT) {
        set_notice(MESSAGE_LENGTH);
        co_return;
    }
    QJsonObject payload { { QStringLiteral("message"), said }, { QStringLiteral("requestId"), request_key } };
    QString path;
    // A copy, so the fallback after the wait does not depend on what active holds by then.
    const QString replying_to = active;
    if (replying_to.isEmpty()) {
        if (!subject || subject->text().trimmed().isEmpty()) {
            set_notice(TITLE_MISSING);
            co_return;
        }
        path = QStringLiteral("/api/support/create");
        payload.insert(QStringLiteral("title"), subject->text());
        const int picked = category ? std::clamp(category->selected(), 0, int(CATEGORIES.size()) - 1) : 0;
        payload.insert(QStringLiteral("category"), CATEGORIES.at(picked).sent);
    } else {
        path = QStringLiteral("/api/support/reply");
        payload.insert(QStringLiteral("id"), replying_to);
    }

    // Lets the last step tell whether the panel was destroyed during the awaits before it reads
    // members. If the panel is still there and the next view did not load, that step puts the
    // "sent" text in front of the notice already showing, so the player does not take it for a
    // failed send.
    QPointer<Support> self(this);
    set_notice(SENDING);
    const auto body = co_await await_reply(serial, path, payload);
    // The form is left as it is, with its text and request key, for another try.
    if (!body)
        co_return;
    Device::current().hide_keyboard();
    // A missing ticket or id ends in an empty string, which leads to the fallbacks below.
    QString opened = body->value(QStringLiteral("ticket")).toObject().value(QStringLiteral("id")).toString();
    if (opened.isEmpty())
        opened = replying_to;
    // Created without the reply saying which ticket: the list shows it.
    if (opened.isEmpty())
        co_await show_list();
    else
        co_await open_ticket(opened);
    // What was sent is on the server even when the next view did not load.
    if (self && visible() && !loaded_ && notice)
        set_notice(SENT_BUT_NOT_SHOWN + notice->text());
}

// Reloads the thread after the change, so the buttons follow the status the server reports and not
// the one requested here.
QCoro::Task<> Support::change_status(QString state)
{
    Network* client = net();
    if (pending || !client || active.isEmpty())
        co_return;
    // Copied so that the payload and the reload after the wait name the same ticket.
    const QString id = active;
    const QJsonObject payload = status_payload(id, state);
    if (co_await await_reply(serial, QStringLiteral("/api/support/status"), payload))
        co_await open_ticket(id);
}
