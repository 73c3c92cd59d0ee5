/*
 * Builds the report flow of the support panel: a list of seats, then a form for one seat or one
 * chat message, then a confirmation once the server has replied. Opening the form fixes the room,
 * the target and a request key in members, and submit_report later joins them with the typed text
 * into one payload. prepare_report_screen comes first in both views and drops the previous report,
 * so scope and target have to be filled after it.
 */
#include "club/support.h"

#include "online/network.h"
#include "platform/scene/controls/label.h"
#include "platform/scene/controls/option_button.h"
#include "platform/scene/controls/text_edit.h"
#include "shell/main.h"

#include <algorithm>

namespace {

const QString REPORT_LENGTH = QStringLiteral("توضیح گزارش باید بین ۵ تا ۲۴۰ حرف باشد.");
const QString REASON_TOO_LONG = QStringLiteral("توضیح را کوتاه\u200cتر کن تا همراه نوع گزارش حداکثر ۲۴۰ حرف باشد.");
const QString MATE = QStringLiteral("هم\u200cبازی");

// Passes a string through even when it is empty; a missing, null or non-string value becomes the
// fallback.
QJsonValue text_or(const QJsonObject& data, const QString& key, const QJsonValue& fallback)
{
    const QJsonValue value = data.value(key);
    return value.isString() ? value : fallback;
}

}

void Support::drop_report()
{
    // submit_report takes an empty scope to mean that no report is open, so this also disarms it.
    report_scope = {};
    report_target = {};
    // With no picker, submit_report falls back to the first reason.
    report_reason = nullptr;
}

void Support::prepare_report_screen()
{
    ++serial;
    bring_forward();
    host->theme_screen(screen);
    laid_panel_ = {};
    layout_panel();
    screen->set_visible(true);
    // No ticket is open while reporting, so change_status has nothing to act on.
    active.clear();
    drop_report();
    clear();
    set_notice(QStringLiteral("گزارش برای بررسی پشتیبانی است؛ نتیجه یا جریمه خودکار تغییر نمی\u200cکند."));
}

void Support::show_report_players(const RoomSnapshot& snapshot)
{
    if (pending || !host)
        return;
    // Without a client, or when the server does not offer reports, the support panel opens instead
    // of the seat list.
    Network* client = net();
    if (!client || !client->account().capabilities().moderation_reports()) {
        show_panel();
        return;
    }
    prepare_report_screen();
    text(QStringLiteral("گزارش رفتار ") + MATE, 23);
    action(QStringLiteral("پشتیبانی و درخواست\u200cهای من"), [this] { show_panel(); });
    const int own = snapshot.you();
    for (int seat = 0; seat < snapshot.capacity(); ++seat) {
        const SeatIdentity identity = snapshot.seat(seat);
        if (seat == own || identity.is_empty() || identity.bot())
            continue;
        const QString name = identity.name().isEmpty() ? MATE : identity.name();
        // The button's handler runs after this call has returned, so it holds its own snapshot and
        // not the caller's reference.
        const RoomSnapshot room = snapshot;
        action(QStringLiteral("گزارش «") + name + QStringLiteral("»"), [this, room, seat] {
            show_report(room, std::nullopt, seat);
        });
    }
    text(QStringLiteral("اگر به پیام مشخصی مربوط است، از دکمهٔ گزارش کنار همان پیام استفاده کن."), 16);
}

// A given message_id wins and target_seat is then not looked at. Returns false with the screen
// untouched when a request is pending, there is no host, or the target is invalid.
bool Support::show_report(const RoomSnapshot& snapshot, std::optional<qint64> message_id, int target_seat)
{
    if (pending || !host)
        return false;
    // Chat ids come from the server; a negative one names no message, and is
    // not quietly turned into a report of a seat.
    if (message_id ? *message_id < 0 : !snapshot.valid_seat(target_seat))
        return false;
    prepare_report_screen();
    const QJsonObject& room = snapshot.json();
    // All three keys are set whatever the room lacks, with null for the match and empty text for
    // the others, so the scope is never empty while a form is open.
    report_scope = QJsonObject {
        { QStringLiteral("roomCode"), text_or(room, QStringLiteral("code"), QString()) },
        { QStringLiteral("roomId"), text_or(room, QStringLiteral("roomId"), QString()) },
        { QStringLiteral("matchId"), text_or(room, QStringLiteral("matchId"), QJsonValue::Null) },
    };
    if (message_id)
        report_target = QJsonObject { { QStringLiteral("messageId"), QJsonValue(*message_id) } };
    else
        report_target = QJsonObject { { QStringLiteral("targetSeat"), target_seat } };
    // One key per opened form, not per press: sending again from the same form repeats the same
    // requestId.
    request_key = new_request_key();

    text(message_id ? QStringLiteral("گزارش پیام") : QStringLiteral("گزارش ") + MATE, 23);
    text(QStringLiteral("سرور، هویت هم\u200cبازی و متن اصلی پیام را از همین اتاق بررسی می\u200cکند. رمز یا اطلاعات بانکی ننویس."),
        16);
    report_reason = make_picker(REASONS);
    text(QStringLiteral("توضیح؛ ۵ تا ۲۴۰ حرف"), 18);
    message = make_editor();
    action(QStringLiteral("ارسال گزارش"), [this] { submit_report(); });
    action(QStringLiteral("انصراف"), [this] { close(); });
    return true;
}

QCoro::Task<> Support::submit_report()
{
    Network* client = net();
    if (pending || report_scope.isEmpty() || !client || !message)
        co_return;
    const QString description = message->text().trimmed();
    const int length = code_points(description);
    if (length < REPORT_SHORTEST || length > REPORT_LONGEST) {
        set_notice(REPORT_LENGTH);
        co_return;
    }
    // A selection outside the list is pulled to its nearest end, so at() below stays in range; a
    // negative one becomes the first reason.
    const int picked = report_reason ? std::clamp(report_reason->selected(), 0, int(REASONS.size()) - 1) : 0;
    const QString reason = REASONS.at(picked).sent + description;
    // The prefix of the picked reason counts too. With the limit of 240 that the notice names, 235
    // typed characters pass the first check, but a 10-character prefix makes 245 and fails here.
    if (code_points(reason) > REPORT_LONGEST) {
        set_notice(REASON_TOO_LONG);
        co_return;
    }
    QJsonObject payload = report_scope;
    for (auto it = report_target.constBegin(); it != report_target.constEnd(); ++it)
        payload.insert(it.key(), it.value());
    payload.insert(QStringLiteral("requestId"), request_key);
    payload.insert(QStringLiteral("reason"), reason);

    set_notice(QStringLiteral("در حال ارسال گزارش…"));
    // Without a reply nothing is dropped here, so scope, target and key remain for another try.
    if (co_await await_reply(serial, QStringLiteral("/api/moderation/report"), payload))
        show_report_sent();
}

void Support::show_report_sent()
{
    // Emptying the scope first makes a repeated submit_report stop at its guard.
    drop_report();
    clear();
    set_notice(QStringLiteral("گزارشت ثبت شد؛ پشتیبانی آن را بررسی می\u200cکند."));
    text(QStringLiteral("با تشکر؛ ثبت گزارش نتیجهٔ بازی را تغییر نمی\u200cدهد. گزارش تکراری نفرست."), 18);
    action(QStringLiteral("برگشت به بازی"), [this] { close(); });
    action(QStringLiteral("درخواست\u200cهای پشتیبانی من"), [this] { show_panel(); });
}
