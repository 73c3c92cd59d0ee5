/*
 * Keeps one event stream open for the held room and turns its bytes into adopted snapshots.
 * process polls once a frame: waiting bytes go through the parser to dispatch, which adopts a
 * snapshot, skips a repeat of the held revision or closes a replaced stream. Failures drop the
 * stream and book a retry with a growing delay, while status 401, 403 or 404 ends the room.
 * m_generation marks shutdowns and m_stream_serial marks openings, so work begun earlier can tell
 * that its stream is gone.
 */
#include "online/network.h"

#include "platform/net/http_stream.h"

#include <QJsonDocument>
#include <QPointer>

namespace {

const QString OPENING = QStringLiteral("در حال وصل‌شدن به میز…");
const QString LINKED = QStringLiteral("متصل");
const QString OFFLINE = QStringLiteral("آفلاین");
const QString REPLACED = QStringLiteral("این حساب در پنجرهٔ دیگری باز شده");
const QString TOO_LARGE = QStringLiteral("پاسخ بیش از حد بزرگ است؛ اتصال دوباره…");
const QString EVENT_TOO_LARGE = QStringLiteral("پیام بازی بیش از حد بزرگ است.");
const QString UNREADABLE = QStringLiteral("وضعیت بازی خوانده نشد؛ اتصال دوباره…");
const QString ROOM_GONE = QStringLiteral("اتاق فعال نیست؛ دوباره وارد شو.");
const QString SESSION_GONE = QStringLiteral("اتاق یا نشست پایان یافته؛ دوباره وارد شو.");

bool ends_room(int status)
{
    return status == 401 || status == 403 || status == 404;
}

}

QString Network::default_failure()
{
    return QStringLiteral("اتصال قطع شد؛ خودکار برمی‌گردیم…");
}

// Doubles from one second and stops at ten: attempts 1 to 5 give 1, 2, 4, 8 and 10 seconds, the
// last cut down from 16. The clamp also gives one second for 0 attempts and keeps the shift small.
qint64 Network::retry_delay_ms(int attempts)
{
    const int exponent = std::clamp(attempts - 1, 0, 4);
    return std::min<qint64>(10, qint64(1) << exponent) * 1000;
}

void Network::close_stream()
{
    if (m_stream) {
        m_stream->close();
        m_stream.reset();
    }
}

// Replaces the current stream but leaves m_attempts alone, so a retry that fails again waits
// longer; reconnect is the way to start again from zero.
void Network::open_stream()
{
    if (m_room.is_empty())
        return;
    if (!m_action_client_busy)
        prepare_action_connection();
    close_stream();
    m_wants_stream = true;
    m_connected = false;
    m_replaced = false;
    m_requested = false;
    m_awaiting_snapshot = true;
    m_parser.reset();
    m_stream_serial += 1;
    // Restarts the watchdog, which also covers a stream that never gets past opening.
    m_last_received = now_ms();
    m_retry_at = 0;
    set_state(OPENING);

    HttpRequest request("GET", QUrl(m_base_url + QStringLiteral("/api/events?supportsPaidTeams=1")));
    for (const auto& [name, value] : client_headers())
        request.add_header(name, value);
    request.add_header("Accept", "text/event-stream");
    if (!m_cookie.isEmpty())
        request.add_header("Cookie", m_cookie.toLatin1());
    m_stream = m_http.open_stream(request);
    if (m_stream->state() == HttpStream::State::failed) {
        fail_stream();
        return;
    }
    m_requested = true;
}

// m_wants_stream is left as it is, so run_stream_frame reopens a wanted stream once m_retry_at is
// reached. The count rises before the delay is worked out, so a first failure waits one second.
void Network::fail_stream(const QString& message)
{
    close_stream();
    m_connected = false;
    m_requested = false;
    m_awaiting_snapshot = true;
    m_attempts += 1;
    m_retry_at = now_ms() + retry_delay_ms(m_attempts);
    set_state(message);
}

void Network::forget_account()
{
    shutdown();
    m_cookie.clear();
    m_account = {};
    m_room = {};
}

// The new generation makes a heartbeat still waiting for its reply return without touching
// m_ping_busy, so that flag has to be cleared here or no later ping would leave.
void Network::shutdown()
{
    m_generation += 1;
    close_stream();
    m_http.cancel_all();
    m_http.close_connections();
    m_action_client_origin.clear();
    m_action_client_busy = false;
    m_wants_stream = false;
    m_connected = false;
    m_replaced = false;
    m_requested = false;
    m_retry_at = 0;
    m_ping_busy = false;
    m_attempts = 0;
    set_state(OFFLINE);
}

void Network::reconnect()
{
    m_attempts = 0;
    m_replaced = false;
    open_stream();
}

void Network::room_over(const QString& message)
{
    end_room();
    emit issue(message);
}

void Network::process(double delta)
{
    Q_UNUSED(delta);
    run_stream_frame();
}

void Network::run_stream_frame()
{
    if (!m_wants_stream || m_replaced)
        return;
    const qint64 now = now_ms();
    if (m_retry_at > 0) {
        if (now >= m_retry_at)
            open_stream();
        return;
    }
    if (!poll_stream())
        return;
    // Checked after polling, so bytes that were already waiting count as a sign of life before the
    // stream is given up.
    if (now - m_last_received > WATCHDOG_MS) {
        fail_stream();
        return;
    }
    if (m_connected && now >= m_next_ping) {
        m_next_ping = now + HEARTBEAT_MS;
        heartbeat();
    }
}

bool Network::poll_stream()
{
    if (!m_stream || m_stream->state() == HttpStream::State::failed) {
        fail_stream();
        return false;
    }
    if (m_stream->state() == HttpStream::State::opening)
        return true;
    if (m_stream->status() != 200) {
        if (ends_room(m_stream->status()))
            room_over(ROOM_GONE);
        else
            fail_stream();
        return false;
    }
    while (m_stream && m_stream->available() > 0) {
        const QByteArray chunk = m_stream->read(STREAM_READ_PIECE);
        if (chunk.isEmpty())
            break;
        m_last_received = now_ms();
        if (!feed_stream(chunk))
            return false;
    }
    if (!m_stream || m_stream->state() != HttpStream::State::open) {
        // A stream that ended by itself has no retry booked yet. The tests keep an ending that was
        // already handled from being counted as a second failure.
        if (m_wants_stream && !m_replaced && m_retry_at == 0)
            fail_stream();
        return false;
    }
    return true;
}

bool Network::feed_stream(const QByteArray& chunk)
{
    QList<SseEvent> events;
    // Events the parser delivered are dispatched even when it reports an error, and the failure
    // follows them. A listener may shut down or reopen the stream during dispatch, so the rest of
    // the list is dropped once the generation or the stream pointer has changed.
    const bool fine = m_parser.feed(chunk, events);
    const int ticket = m_generation;
    HttpStream* stream = m_stream.get();
    for (const SseEvent& event : events) {
        if (!dispatch(event) || m_generation != ticket || m_stream.get() != stream)
            return false;
    }
    if (!fine) {
        fail_stream(m_parser.error() == SseParser::Error::event_too_large ? EVENT_TOO_LARGE : TOO_LARGE);
        return false;
    }
    return true;
}

bool Network::dispatch(const SseEvent& event)
{
    if (event.name() == QLatin1String("replaced")) {
        // No retry is booked here: run_stream_frame stays idle while m_replaced is set, so two
        // windows do not keep taking the stream from each other. reconnect clears the flag.
        close_stream();
        m_replaced = true;
        m_connected = false;
        set_state(REPLACED);
        return false;
    }
    if (event.name() == QLatin1String("pulse") || !event.has_data())
        return true;
    const QString text = event.data();
    // A repeat still proves that the link works, so it resets the failure count although nothing
    // is adopted.
    if (holds_revision_of(text)) {
        m_connected = true;
        m_attempts = 0;
        set_state(LINKED);
        return true;
    }
    QJsonParseError error {};
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject() || !compatible_room(document.object())) {
        fail_stream(UNREADABLE);
        return false;
    }
    m_connected = true;
    m_attempts = 0;
    set_state(LINKED);
    adopt_room(document.object(), false);
    return true;
}

QCoro::Task<void> Network::heartbeat()
{
    if (m_ping_busy || !m_wants_stream)
        co_return;
    m_ping_busy = true;
    const int ticket = m_generation;
    const int stream_serial = m_stream_serial;
    QPointer<Network> self(this);
    const ApiReply reply = co_await api(QStringLiteral("/api/ping"), QJsonObject());
    // self is tested first because m_generation cannot be read from a destroyed object. After a
    // shutdown the busy flag has already been cleared and may belong to a newer ping, so it is
    // left alone.
    if (!self || m_generation != ticket)
        co_return;
    m_ping_busy = false;
    // The answer is about the stream as it was when the ping left: one that
    // has failed since is already waiting, one opened since is not known yet,
    // and one replaced since waits for the player.
    const bool same_stream = stream_serial == m_stream_serial && m_retry_at == 0 && !m_replaced;
    if (reply.ok) {
        const QJsonValue server_now = reply.body.value(QStringLiteral("serverNow"));
        if (server_now.isDouble() && std::isfinite(server_now.toDouble()) && server_now.toDouble() > 0)
            take_server_clock(server_now.toDouble());
        if (reply.body.value(QStringLiteral("connected")) != QJsonValue(true) && same_stream)
            fail_stream();
    } else if (ends_room(reply.status)) {
        room_over(SESSION_GONE);
    } else if (same_stream) {
        fail_stream();
    }
}
