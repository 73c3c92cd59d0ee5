/*
 * Runs the session side of the server client: checking an address, logging in, sending requests
 * and reading their replies. Login sets the origin and profile first, because the cookie file's
 * name is made from them, and then sends its own request through the same path as other calls.
 * Each request remembers the session generation before it waits, and a result that returns to
 * another generation is dropped before it can touch the cookie or account. Replies that survive
 * may renew the cookie, update moderation or announce a required app update.
 */
#include "online/network.h"

#include "online/moderation_state.h"
#include "platform/net/http_stream.h"
#include "platform/system/key_file.h"
#include "platform/scene/scene_clock.h"
#include "platform/system/user_files.h"

#include <QCryptographicHash>
#include <QJsonDocument>
#include <QPointer>
#include <QRegularExpression>
#include <QTimeZone>

#ifndef DORVAK_DEFAULT_SERVER
// Used only when the build does not define the server itself.
#define DORVAK_DEFAULT_SERVER "https://play.dorvak.app"
#endif
#ifndef DORVAK_ANDROID_VERSION_CODE
#define DORVAK_ANDROID_VERSION_CODE 0
#endif

namespace {

const QString NO_ORIGIN = QStringLiteral("ارتباط قطع است؛ دوباره تلاش کن.");
const QString NOT_STARTED = QStringLiteral("شروع اتصال ممکن نشد.");
const QString CANCELLED = QStringLiteral("درخواست قبلی لغو شد.");
const QString NO_REPLY = QStringLiteral("پاسخ سرور نرسید؛ اینترنت و نشانی را بررسی کن.");
const QString NOT_WHOLE = QStringLiteral("پاسخ کامل نرسید؛ وضعیت بازی دوباره دریافت می‌شود.");
const QString NOT_DONE = QStringLiteral("درخواست انجام نشد.");
const QString UPDATE_FIRST = QStringLiteral("برای شروع بازی تازه، دورواک را به‌روز کن.");
const QString BAD_ADDRESS = QStringLiteral("نشانی معتبر HTTPS بنویس؛ HTTP فقط برای شبکهٔ محلی است.");
const QString INSTALL_FRESH = QStringLiteral("برای شروع، نسخهٔ تازهٔ دورواک را نصب کن.");
const QString OFFLINE = QStringLiteral("آفلاین");
const QString RECOVERING = QStringLiteral("در حال بازیابی بازی قبلی…");
const QString CONNECTING = QStringLiteral("در حال اتصال…");
const QString NOT_CONNECTED = QStringLiteral("اتصال برقرار نشد");
const QString READY = QStringLiteral("آمادهٔ ساخت یا ورود به اتاق");
const QLatin1String COOKIE_NAME("tirva_sid=");

bool private_ipv4(const QString& host)
{
    const QStringList parts = host.split(QLatin1Char('.'));
    if (parts.size() != 4)
        return false;
    QList<int> numbers;
    for (const QString& part : parts) {
        bool number = false;
        const int value = part.toInt(&number);
        if (!number || part.isEmpty() || part.size() > 3 || value < 0 || value > 255)
            return false;
        // toInt also takes a sign, so "+10" would pass as 10 without this digit check.
        for (QChar c : part) {
            if (!c.isDigit())
                return false;
        }
        numbers.append(value);
    }
    return numbers[0] == 10 || (numbers[0] == 192 && numbers[1] == 168) || (numbers[0] == 172 && numbers[1] >= 16 && numbers[1] <= 31);
}

}

const QString Network::DEFAULT_SERVER = QStringLiteral(DORVAK_DEFAULT_SERVER);
const QString Network::ME_PATH = QStringLiteral("/api/me?supportsSnakes=1&supportsPaidTeams=1");

Network::Network()
    : m_state_text(OFFLINE)
{
    set_name(QStringLiteral("Network"));
    set_process(true);
}

Network::~Network()
{
    // The stream and the pending requests are stopped while the members they use still exist.
    close_stream();
    m_http.cancel_all();
}

int Network::android_version_code()
{
    // A negative build value is reported as 0.
    return std::max(0, int(DORVAK_ANDROID_VERSION_CODE));
}

QList<QPair<QByteArray, QByteArray>> Network::client_headers()
{
    return {
        { "X-Dorvak-Platform", "android" },
        { "X-Dorvak-Version-Code", QByteArray::number(android_version_code()) },
    };
}

// Tells which requests the entry guard may block. A "ready" action counts in every phase but
// "lobby", and that includes the empty phase used when the caller passes none.
bool Network::starts_new_game(const QString& path, const std::optional<QJsonObject>& payload, const QString& room_phase)
{
    // Requests without a payload go out as GET and are never blocked.
    if (!payload)
        return false;
    static const QStringList entries {
        QStringLiteral("/api/create"), QStringLiteral("/api/join"), QStringLiteral("/api/queue"),
        QStringLiteral("/api/social/invite"), QStringLiteral("/api/social/invite/accept"),
    };
    if (entries.contains(path))
        return true;
    return path == QLatin1String("/api/action") && payload->value(QStringLiteral("type")).toString() == QLatin1String("ready")
        && room_phase != QLatin1String("lobby");
}

bool Network::valid_url(const QString& text)
{
    static const QRegularExpression shape(QRegularExpression::anchoredPattern(QStringLiteral("(https?)://([A-Za-z0-9.-]+)(?::([0-9]{1,5}))?")));
    const QRegularExpressionMatch match = shape.match(text);
    if (!match.hasMatch())
        return false;
    if (match.capturedLength(3) > 0) {
        // Five digits can exceed the port range: 65535 passes, 65536 does not.
        const int port = match.captured(3).toInt();
        if (port < 1 || port > 65535)
            return false;
    }
    if (match.captured(1) == QLatin1String("https"))
        return true;
    const QString host = match.captured(2).toLower();
    return host == QLatin1String("localhost") || host == QLatin1String("127.0.0.1") || private_ipv4(host);
}

// The match covers the whole text, so no attribute, space or line break can travel with the cookie
// into the request header or the file.
bool Network::valid_cookie(const QString& text)
{
    static const QRegularExpression shape(QRegularExpression::anchoredPattern(QStringLiteral("tirva_sid=[0-9a-f]{48}")));
    return shape.match(text).hasMatch();
}

bool Network::restriction_active(const QJsonValue& value)
{
    return ModerationState::restriction_active(value, SceneClock::current().wall_msec());
}

QString Network::moderation_text(const QJsonObject& state)
{
    const QDateTime wall = SceneClock::current().wall();
    return ModerationState::text(state, wall.toMSecsSinceEpoch(), QTimeZone::systemTimeZone().offsetFromUtc(wall));
}

QString Network::identity_path() const
{
    // Each pair of origin and profile gets its own file. Hashing keeps the address's slashes and
    // colons out of the file name, and the first 24 hex digits are enough to name it. Changing the
    // hashed text or the length would leave stored cookies unfound.
    const QByteArray digest = QCryptographicHash::hash((m_base_url + QLatin1Char('|') + m_profile).toUtf8(), QCryptographicHash::Sha256).toHex();
    return UserFiles::path(QStringLiteral("online-") + QString::fromLatin1(digest.first(24)) + QStringLiteral(".cfg"));
}

void Network::set_state(const QString& text)
{
    m_state_text = text;
    emit state_changed();
}

QString Network::load_cookie() const
{
    KeyFile file;
    if (file.load(identity_path()) != KeyFile::Status::Ok)
        return {};
    const QString stored = file.string_value(QStringLiteral("session"), QStringLiteral("cookie"));
    // A damaged or hand-edited value reads as no cookie instead of being sent.
    return valid_cookie(stored) ? stored : QString();
}

void Network::store_cookie() const
{
    const QString path = identity_path();
    if (path.isEmpty() || !UserFiles::ensure_folder())
        return;
    KeyFile file;
    file.set_owner_only(true);
    // A cookie lost to a bad read loses the guest account and its coins.
    file.set_if_unreadable(KeyFile::IfUnreadable::Keep);
    const KeyFile::Status status = file.load(path);
    // A missing file is normal on the first save. After any other failure the file is left as it
    // is.
    if (status != KeyFile::Status::Ok && status != KeyFile::Status::Missing)
        return;
    file.set_value(QStringLiteral("session"), QStringLiteral("cookie"), m_cookie);
    file.save(path);
}

QCoro::Task<ApiReply> Network::login(QString url, QString identity, bool existing_only)
{
    QString address = url.trimmed();
    if (address.endsWith(QLatin1Char('/')))
        address.chop(1);
    if (!valid_url(address))
        co_return ApiReply::failure(0, BAD_ADDRESS);
    // The old session is shut down before its origin, cookie and room are replaced, so its
    // requests still in flight come back cancelled.
    shutdown();
    m_base_url = address;
    m_profile = identity;
    m_cookie.clear();
    m_room = {};
    m_account = {};
    // This must follow the two assignments of origin and profile, since the file name depends on
    // both.
    if (m_persist_session)
        m_cookie = load_cookie();
    // Recovery needs a stored cookie; without one it ends here and no request is sent.
    if (existing_only && m_cookie.isEmpty())
        co_return ApiReply::failure(401, INSTALL_FRESH);
    set_state(existing_only ? RECOVERING : CONNECTING);

    // The node can be destroyed while a coroutine waits. The guarded pointer turns null then, and
    // no member may be touched after that.
    QPointer<Network> self(this);
    QString path = ME_PATH;
    // ME_PATH already has a query part, so this joins with an ampersand.
    if (existing_only)
        path += QStringLiteral("&existingSessionOnly=1");
    const ApiReply reply = co_await api(path);
    if (!self)
        co_return reply;
    if (!reply.ok) {
        set_state(NOT_CONNECTED);
        co_return reply;
    }
    m_account = AccountRecord(reply.body);
    const QJsonValue held = reply.body.value(QStringLiteral("room"));
    // The stream is opened here only for a room that passes the compatibility check. Any other
    // held room still goes to accept_room, and the state then reads as ready.
    if (held.isObject() && compatible_room(held)) {
        adopt_room(held.toObject(), true);
        open_stream();
    } else {
        if (held.isObject())
            accept_room(held.toObject(), true);
        set_state(READY);
    }
    co_return reply;
}

HttpRequest Network::request_for(const QString& path, const std::optional<QJsonObject>& payload) const
{
    // The payload alone chooses the method: an empty object is still a POST, while no payload is a
    // GET.
    HttpRequest request(payload ? QByteArray("POST") : QByteArray("GET"), QUrl(m_base_url + path));
    for (const auto& [name, value] : client_headers())
        request.add_header(name, value);
    request.add_header("Accept", "application/json");
    if (!m_cookie.isEmpty())
        request.add_header("Cookie", m_cookie.toLatin1());
    if (payload) {
        request.add_header("Content-Type", "application/json");
        request.set_body(QJsonDocument(*payload).toJson(QJsonDocument::Compact));
    }
    request.set_deadline_ms(m_request_deadline_ms);
    request.set_body_limit(BODY_LIMIT);
    return request;
}

// Sends one request and turns every outcome into a reply. The guard and the missing origin are
// answered locally, without any traffic.
QCoro::Task<ApiReply> Network::api(QString path, std::optional<QJsonObject> payload)
{
    // The local refusal uses the server's status 426 but does not emit android_update_required.
    if (starts_new_game(path, payload, m_room.phase()) && m_entry_guard && !m_entry_guard())
        co_return ApiReply::failure(426, UPDATE_FIRST);
    if (m_base_url.isEmpty())
        co_return ApiReply::failure(0, NO_ORIGIN);
    const int ticket = m_generation;
    HttpRequest request = request_for(path, payload);
    // Only one action at a time uses the warm channel; a second one sent meanwhile goes out as an
    // ordinary request.
    const bool on_channel = payload && path == QLatin1String("/api/action") && !m_action_client_busy;

    QPointer<Network> self(this);
    HttpResult result;
    if (on_channel)
        result = co_await action_response(std::move(request));
    else
        result = co_await m_http.send(std::move(request));
    // The check comes before read_reply because that call changes state: a late answer to an old
    // session must not replace the cookie or the account's moderation.
    if (!self || m_generation != ticket)
        co_return ApiReply::failure(0, CANCELLED);
    co_return read_reply(result);
}

ApiReply Network::read_reply(const HttpResult& result)
{
    if (result.error() == HttpResult::Error::not_started)
        return ApiReply::failure(0, NOT_STARTED);
    // Status 0 tells callers that the outcome is unknown; action() reacts to it by failing the
    // stream.
    if (!result.ok())
        return ApiReply::failure(0, NO_REPLY);
    QJsonParseError error {};
    const QJsonDocument document = QJsonDocument::fromJson(result.body(), &error);
    // The HTTP status is dropped when the body is not a JSON object, so a 502 with an HTML page is
    // reported as 0, not 502.
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return ApiReply::failure(0, NOT_WHOLE);
    const QJsonObject body = document.object();
    const int status = result.status();
    if (status >= 200 && status <= 299) {
        ApiReply reply = ApiReply::success(status, body);
        // Cookies are taken from successful replies only; a refusal cannot change the session.
        reply.renewed_session = take_cookie(result);
        return reply;
    }
    if (status == 426 && body.value(QStringLiteral("updatePolicy")).isObject())
        emit android_update_required(body.value(QStringLiteral("updatePolicy")).toObject());
    if (body.value(QStringLiteral("moderation")).isObject())
        m_account.set_profile_moderation(body.value(QStringLiteral("moderation")).toObject());
    const QJsonValue text = body.value(QStringLiteral("error"));
    return ApiReply::refusal(status, text.isString() && !text.toString().isEmpty() ? text.toString() : NOT_DONE, body);
}

// Returns true when the session cookie changed. The first cookie of a new player counts as a
// change too, since m_cookie is empty before it.
bool Network::take_cookie(const HttpResult& result)
{
    bool renewed = false;
    for (const QByteArray& line : result.header_values("set-cookie")) {
        // Attributes after the first semicolon are cut off, leaving only the name and value.
        const QString candidate = QString::fromLatin1(line.split(';').first()).trimmed();
        if (!valid_cookie(candidate))
            continue;
        // Shutting down closes the stream and the channel of the old
        // session; the room stays held, and the player reconnects to it.
        if (candidate != m_cookie) {
            // This raises the generation, so other requests sent under the old cookie end as
            // cancelled. The reply being read has already passed that check, and renewed_session
            // tells action() to allow for the rise.
            shutdown();
            renewed = true;
            m_cookie = candidate;
        }
        if (m_persist_session)
            store_cookie();
    }
    return renewed;
}
