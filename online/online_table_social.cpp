/*
 * Two coroutines of the online table each send one request and bring its answer back to the
 * player: a move hint during play, and a friend request from the results. Both raise a busy flag
 * before the await and lower it afterwards, so a second call in between returns at once. The room,
 * or this object itself, can change while the reply is on its way, so each tests a QPointer to
 * itself first on resuming.
 */
#include "online/online.h"

#include "club/club.h"
#include "online/network.h"
#include "shell/main.h"

#include <QJsonArray>
#include <QPointer>

QCoro::Task<void> Online::ask_coach()
{
    QPointer<Online> self(this);
    if (coach_busy || !usable() || net->room().stage() != QLatin1String("move"))
        co_return;
    close_messages();
    // Room and turn are copied out because the snapshot can be replaced during the await; the
    // copies are compared with the new one afterwards.
    const QString room_id = net->room().room_id();
    const QString turn = net->room().turn();
    coach_busy = true;
    refresh_social_controls();
    const QString path = QStringLiteral("/api/coach");
    const ApiReply reply = co_await net->api(path);
    if (!self)
        co_return;
    // Lowered before the stale check, so a dropped answer does not block the next question.
    coach_busy = false;
    const RoomSnapshot& room = net->room();
    // An answer for another room or turn is dropped without a message, even when it is an error.
    if (room.is_empty() || room.room_id() != room_id || room.turn() != turn) {
        refresh_social_controls();
        co_return;
    }
    if (!reply.ok) {
        show_issue(reply.error);
    } else if (usable() && room.stage() == QLatin1String("move")) {
        // A missing or non-numeric pawn becomes -1 and fails the range check below.
        const qint64 pawn = RoomSnapshot::whole_number(reply.body.value(QStringLiteral("pawn")), -1);
        bool legal = false;
        // The hint must be among the moves open now: pawn 2 lights nothing when only 0 and 1 can
        // move.
        for (const LegalMove& move : moves())
            legal = legal || move.pawn == pawn;
        if (legal && pawn >= 0 && pawn < 4) {
            host->preview_route(int(pawn));
            show_issue(QStringLiteral("پیشنهاد: مهرهٔ %1؛ مسیر روی صفحه روشن شد.").arg(Main::fa(pawn + 1)));
        }
    }
    refresh_social_controls();
}

QCoro::Task<void> Online::request_friend(int seat)
{
    QPointer<Online> self(this);
    const RoomSnapshot& room = net->room();
    if (friend_busy || room.is_empty() || room.phase() != QLatin1String("results") || seat == room.you())
        co_return;
    // A seat outside the room gives an empty identity, so its code is empty and the next check
    // stops here.
    const QString code = room.seat(seat).friend_code();
    // An entry is made only after a successful reply, so a failed request can be sent again.
    if (code.isEmpty() || friend_requests.contains(code))
        co_return;
    friend_busy = true;
    refresh();
    const QString path = QStringLiteral("/api/social/request");
    const QJsonObject payload { { QStringLiteral("code"), code } };
    const ApiReply reply = co_await net->api(path, payload);
    if (!self)
        co_return;
    friend_busy = false;
    if (!reply.ok) {
        show_issue(reply.error);
    } else {
        const QJsonObject social = reply.body.value(QStringLiteral("social")).toObject();
        if (host && host->club)
            host->club->social = social;
        const auto holds = [&social, &code](const QString& list) {
            for (const QJsonValue& entry : social.value(list).toArray()) {
                if (entry.toObject().value(QStringLiteral("code")).toString() == code)
                    return true;
            }
            return false;
        };
        // The friends list is asked before the incoming one; a code in neither counts as outgoing.
        if (holds(QStringLiteral("friends"))) {
            friend_requests.insert(code, QStringLiteral("friend"));
            show_issue(QStringLiteral("این بازیکن در فهرست رفیق‌هایت است؛ از همان‌جا دعوتش کن."));
        } else if (holds(QStringLiteral("incoming"))) {
            friend_requests.insert(code, QStringLiteral("incoming"));
            show_issue(QStringLiteral("این بازیکن برایت درخواست فرستاده؛ در بخش رفیق‌ها پاسخ بده."));
        } else {
            friend_requests.insert(code, QStringLiteral("outgoing"));
            show_issue(QStringLiteral("درخواست دوستی فرستاده شد؛ پس از قبول، در بخش رفیق‌ها می‌بینی‌اش."));
        }
    }
    refresh();
}
