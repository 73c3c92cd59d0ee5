/*
 * Carries the player's room traffic: entering a room, acting in it and fetching its state again.
 * Entering checks what the server supports, posts the request, and then adopts the returned room
 * and opens its stream. An action goes out with the held turn, and its reply decides the next
 * step: accept the new snapshot, end the room, resync or fail the stream. Each coroutine checks
 * that the node still exists before it touches members after a wait.
 */
#include "online/network.h"

#include "online/entry_request.h"

#include <QPointer>

namespace {

const QString TEAM_ROOM = QStringLiteral("میز تیمی به چهار بازیکن و نسخهٔ جدید سرور نیاز دارد.");
const QString QUICK_ONLY = QStringLiteral("حالت سریع روی سرور فعلی فعال نیست.");
const QString BAD_ROOM = QStringLiteral("ساختار اتاق معتبر نیست؛ نسخهٔ بازی را به‌روز کن.");
const QString NO_ROOM = QStringLiteral("اتاق فعالی نداری.");
const QString WAIT_FOR_LINK = QStringLiteral("منتظر اتصال دوباره بمان.");
const QString CANCELLED = QStringLiteral("درخواست قبلی لغو شد.");
const QString UNSTEADY = QStringLiteral("ارتباط ناپایدار؛ در حال دریافت وضعیت…");

}

// The pool keeps the connection and makes it again when the server drops
// it, so a connection is opened ahead only once per origin.
void Network::prepare_action_connection()
{
    if (m_action_client_origin == m_base_url)
        return;
    m_action_client_origin = m_base_url;
    m_http.open_connection(QUrl(m_base_url), true);
}

QCoro::Task<HttpResult> Network::action_response(HttpRequest request)
{
    QPointer<Network> self(this);
    // Set before the first wait, so an action sent meanwhile sees it and takes the ordinary path.
    m_action_client_busy = true;
    prepare_action_connection();
    request.set_apart(true);
    const HttpResult result = co_await m_http.send(std::move(request));
    if (!self)
        co_return result;
    // The transport has already closed a connection that failed; the pool is
    // shared with the stream, so it is not emptied here.
    if (!result.ok())
        m_action_client_origin.clear();
    m_action_client_busy = false;
    co_return result;
}

bool Network::supports_teams() const
{
    // Only a JSON true counts; a missing capability means no teams.
    return m_account.capabilities().json().value(QStringLiteral("teamMode")) == QJsonValue(true);
}

QCoro::Task<ApiReply> Network::enter(QString kind, QString name_text, QString code, int capacity, int piece_count, QString mode,
    QString game_kind, QJsonObject quote, QString pace)
{
    const bool creating = kind == QLatin1String("create");
    // The checks apply to creating only; a joining player takes the room as its creator set it up.
    if (creating) {
        const bool known_mode = mode == QLatin1String("classic") || mode == QLatin1String("teams");
        if (!known_mode || (mode == QLatin1String("teams") && (capacity != 4 || !supports_teams())))
            co_return ApiReply::failure(400, TEAM_ROOM);
        if (pace != QLatin1String("quick") || !m_account.capabilities().quick_mode())
            co_return ApiReply::failure(400, QUICK_ONLY);
    }
    EntryRequest request;
    request.name = name_text;
    request.capacity = capacity;
    request.piece_count = piece_count;
    request.mode = mode;
    request.game_kind = game_kind;
    request.pace = QStringLiteral("quick");
    request.quote = quote;
    if (!creating)
        request.code = code;

    QPointer<Network> self(this);
    // The kind becomes the last part of the path, so "create" posts to /api/create.
    const ApiReply reply = co_await api(QStringLiteral("/api/") + kind, request.to_json());
    if (!self || !reply.ok)
        co_return reply;
    if (!compatible_room(reply.body)) {
        // The server has already seated the player, so the room is left again before the failure
        // is returned. This goes through api() because action() works on the held room, and this
        // one was never adopted.
        QJsonObject leave;
        leave.insert(QLatin1String("type"), QLatin1String("leave"));
        co_await api(QStringLiteral("/api/action"), leave);
        co_return ApiReply::failure(400, BAD_ROOM);
    }
    adopt_room(reply.body, true);
    open_stream();
    co_return reply;
}

QCoro::Task<ApiReply> Network::action(QString kind, QJsonObject extra, std::function<bool()> roll_acknowledged)
{
    if (m_room.is_empty())
        co_return ApiReply::failure(404, NO_ROOM);
    const bool leaving = kind == QLatin1String("leave");
    // Leaving is allowed without a live stream, so a player can get out of a room while
    // disconnected.
    if (!leaving && (!m_connected || m_replaced))
        co_return ApiReply::failure(0, WAIT_FOR_LINK);
    QJsonObject payload = extra;
    // Inserted after the extra fields, so the type and the held turn win over the same keys in
    // extra.
    payload.insert(QStringLiteral("type"), kind);
    payload.insert(QStringLiteral("turn"), m_room.turn());
    const int ticket = m_generation;
    const QString room_id = m_room.room_id();

    QPointer<Network> self(this);
    const ApiReply reply = co_await api(QStringLiteral("/api/action"), payload);
    if (!self)
        co_return ApiReply::failure(0, CANCELLED);
    // A new cookie on this very reply raises the ticket once; the reply still
    // belongs to the session it renewed.
    const int expected = ticket + (reply.renewed_session ? 1 : 0);
    // With ticket 5, an ordinary reply needs generation 5 and one that renewed the cookie needs 6;
    // anything else means the session changed meanwhile. The room id is compared too, because the
    // room can change within one session.
    if (m_generation != expected || m_room.room_id() != room_id)
        co_return ApiReply::failure(0, CANCELLED);
    if (kind == QLatin1String("roll") && roll_acknowledged && roll_acknowledged())
        co_return ApiReply::confirmed_roll();
    // A leave the server no longer knows a room for (its first reply was
    // lost) has left as surely as one answered "left".
    if (leaving && reply.status == 404) {
        end_room();
    } else if (reply.ok) {
        // A successful reply is either the notice "left" or the new snapshot itself.
        if (reply.body.value(QStringLiteral("left")) == QJsonValue(true))
            end_room();
        else
            accept_room(reply.body, false);
    } else if (reply.status == 409) {
        // On a conflict the held state is fetched anew, but the caller still receives the 409.
        co_await resync();
    } else if (reply.status == 0) {
        // The action may or may not have reached the server, so the held state can no longer be
        // relied on.
        fail_stream(UNSTEADY);
    }
    co_return reply;
}

// Replaces the whole account record and takes the server's word on the room: if it reports none,
// the held one ends. A failed request leaves everything as it was.
QCoro::Task<void> Network::resync()
{
    QPointer<Network> self(this);
    const ApiReply reply = co_await api(ME_PATH);
    if (!self || !reply.ok)
        co_return;
    m_account = AccountRecord(reply.body);
    const QJsonValue held = reply.body.value(QStringLiteral("room"));
    if (held.isObject())
        accept_room(held.toObject(), true);
    else
        end_room();
}

void Network::end_room()
{
    // The stream is closed before the room is cleared and listeners are told, so they find no room
    // and no open stream.
    shutdown();
    m_room = {};
    emit room_changed(RoomSnapshot(), true);
}
