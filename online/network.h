/*
 * Declares a client whose work is divided between coroutines, which send requests and wait, and a
 * per-frame step for the stream. A request is built by request_for, sent by api, directly or over
 * the action channel, and read by read_reply. The generation number ties these together: a
 * coroutine notes it before waiting and discards its result if the session has changed since.
 * Login must come first, as requests fail while the origin is empty. Rooms arriving by login,
 * entry, action or resync end in the same held snapshot, which the next action reads for its turn
 * and room id.
 */
#pragma once

#include "online/account_record.h"
#include "online/api_reply.h"
#include "online/room_snapshot.h"
#include "platform/net/http_client.h"
#include "platform/scene/node.h"
#include "platform/net/sse_parser.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

// A declaration is enough for the unique_ptr member because the constructor and destructor are
// defined in the source file, where the type is complete.
class HttpStream;

// The app's only client of the game server. It owns the session (origin,
// profile, cookie, account and room), sends every request, keeps a warm
// connection for room actions, keeps the room's event stream open and
// watched, and hands every accepted snapshot on through `room_changed`.
// Its timers run on the scene clock, once a frame.
class Network : public Node {
    Q_OBJECT
public:
    static const QString DEFAULT_SERVER;
    // One mebibyte, set as the body limit of each request that request_for builds.
    static constexpr qint64 BODY_LIMIT = 1048576;
    static constexpr int REQUEST_DEADLINE_MS = 9000;
    static constexpr qint64 WATCHDOG_MS = 22000;
    static constexpr qint64 HEARTBEAT_MS = 7000;
    static constexpr qint64 STREAM_READ_PIECE = 64 * 1024;
    // Must keep its query part, because login appends a further parameter with an ampersand.
    static const QString ME_PATH;

    Network();
    ~Network() override;

    static int android_version_code();
    static QList<QPair<QByteArray, QByteArray>> client_headers();
    static bool starts_new_game(const QString& path, const std::optional<QJsonObject>& payload, const QString& room_phase = {});
    static bool valid_url(const QString& text);
    static bool valid_cookie(const QString& text);
    static bool restriction_active(const QJsonValue& value);
    static QString moderation_text(const QJsonObject& state);
    static bool compatible_room(const QJsonValue& value);
    // The retry delay after the given number of failures in a row.
    static qint64 retry_delay_ms(int attempts);

    const QString& base_url() const { return m_base_url; }
    const QString& profile() const { return m_profile; }
    const QString& cookie() const { return m_cookie; }
    const RoomSnapshot& room() const { return m_room; }
    const AccountRecord& account() const { return m_account; }
    AccountRecord& account() { return m_account; }
    const QString& state_text() const { return m_state_text; }
    int generation() const { return m_generation; }
    bool persist_session() const { return m_persist_session; }
    void set_persist_session(bool persist) { m_persist_session = persist; }
    // The guard is asked only for requests that start a new game, and false blocks them. Without a
    // guard they all pass.
    void set_entry_guard(std::function<bool()> guard) { m_entry_guard = std::move(guard); }
    bool connected() const { return m_connected; }
    bool replaced() const { return m_replaced; }
    bool wants_stream() const { return m_wants_stream; }
    int attempts() const { return m_attempts; }
    qint64 retry_at() const { return m_retry_at; }
    bool action_client_busy() const { return m_action_client_busy; }
    bool ping_busy() const { return m_ping_busy; }

    QString identity_path() const;
    void set_state(const QString& text);

    // The coroutines take their arguments by value, so the copies live in the coroutine's frame
    // and outlast the caller's temporaries.
    QCoro::Task<ApiReply> login(QString url, QString identity = QStringLiteral("player"), bool existing_only = false);
    QCoro::Task<ApiReply> api(QString path, std::optional<QJsonObject> payload = std::nullopt);

    bool supports_teams() const;
    QCoro::Task<ApiReply> enter(QString kind, QString name_text, QString code = {}, int capacity = 2, int piece_count = 4,
        QString mode = QStringLiteral("classic"), QString game_kind = QStringLiteral("ludo"), QJsonObject quote = {},
        QString pace = QStringLiteral("quick"));
    // roll_acknowledged is asked once, after the reply to a "roll". If it returns true, the result
    // is a confirmed roll whatever the HTTP reply said.
    QCoro::Task<ApiReply> action(QString kind, QJsonObject extra = {}, std::function<bool()> roll_acknowledged = {});
    QCoro::Task<void> resync();

    void accept_room(const QJsonObject& snapshot, bool replay = false);
    double server_now() const;

    void open_stream();
    void fail_stream(const QString& message = default_failure());
    void shutdown();
    // After the account is gone on the server: its cookie, record and room go too.
    void forget_account();
    void reconnect();
    QCoro::Task<void> heartbeat();

    void process(double delta) override;

    // Tests shorten the deadline of every request.
    void set_request_deadline_ms(int ms) { m_request_deadline_ms = ms; }

    static QString default_failure();

signals:
    // An empty snapshot with replay true means that the held room has ended.
    void room_changed(const RoomSnapshot& snapshot, bool replay);
    void state_changed();
    void issue(const QString& message);
    // Emitted while a 426 reply that carries an updatePolicy object is being read, so listeners
    // run before the caller gets the reply.
    void android_update_required(const QJsonObject& policy);

private:
    HttpRequest request_for(const QString& path, const std::optional<QJsonObject>& payload) const;
    QCoro::Task<HttpResult> action_response(HttpRequest request);
    void prepare_action_connection();
    // Not a pure conversion: it can renew the session, change the account's moderation and emit a
    // signal.
    ApiReply read_reply(const HttpResult& result);
    bool take_cookie(const HttpResult& result);
    QString load_cookie() const;
    void store_cookie() const;
    void end_room();
    void room_over(const QString& message);

    bool late_expiry(const RoomSnapshot& offered) const;
    void adopt_room(const QJsonObject& snapshot, bool replay);
    bool holds_revision_of(const QString& text) const;
    void run_stream_frame();
    bool poll_stream();
    bool feed_stream(const QByteArray& chunk);
    bool dispatch(const SseEvent& event);
    void close_stream();
    qint64 now_ms() const;
    void take_server_clock(double server_ms);

    // Empty until a login accepts an address. It never ends in a slash, so request paths must
    // begin with one.
    QString m_base_url;
    QString m_profile { QStringLiteral("player") };
    // Either empty or in the form valid_cookie accepts; both the file and the server's headers are
    // checked before it is set.
    QString m_cookie;
    RoomSnapshot m_room;
    AccountRecord m_account;
    QString m_state_text;
    // Identifies the current session for waiting coroutines. A result is used only if this still
    // equals the value noted before the wait.
    int m_generation { 0 };
    // When false, the cookie is neither read from nor written to the file.
    bool m_persist_session { true };
    std::function<bool()> m_entry_guard;
    int m_request_deadline_ms { REQUEST_DEADLINE_MS };

    // One client for every channel: one pool, one transport thread; the
    // action channel is a warm connection of that pool.
    HttpClient m_http;
    bool m_action_client_busy { false };
    // The origin a connection was last opened ahead for. A failed action empties it, so the next
    // action opens one again.
    QString m_action_client_origin;

    std::unique_ptr<HttpStream> m_stream;
    SseParser m_parser;
    bool m_wants_stream { false };
    bool m_connected { false };
    bool m_replaced { false };
    bool m_requested { false };
    bool m_awaiting_snapshot { true };
    qint64 m_retry_at { 0 };
    int m_attempts { 0 };
    qint64 m_last_received { 0 };
    qint64 m_next_ping { 0 };
    bool m_ping_busy { false };
    int m_stream_serial { 0 };

    double m_server_clock_ms { 0 };
    qint64 m_clock_received_ms { 0 };
};
