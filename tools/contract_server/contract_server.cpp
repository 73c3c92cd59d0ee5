/*
 * Accepts local connections, answers HTTP requests through GameService and keeps event streams
 * open for players in a room. Each request is counted and logged, then takes a scripted fault if
 * one is due, and then becomes a stream or a normal reply. When the service signals a room change,
 * the seated accounts' open streams get a fresh snapshot. A connection counts as an account's
 * stream while it is open, marked as a stream and has that account as owner; opening, replacing
 * and closing streams depend on the order in which the owner is set and cleared.
 */
#include "tools/contract_server/contract_server.h"

#include <QJsonDocument>
#include <QSslServer>
#include <QSslSocket>

ContractServer::ContractServer(QObject* parent)
    : QObject(parent)
{
    connect(&m_service, &GameService::room_changed, this, &ContractServer::room_event);
    connect(&m_pulse, &QTimer::timeout, this, &ContractServer::send_pulse);
}

ContractServer::~ContractServer()
{
    // The timer and the signals are cut while the members still exist, so a connection that closes
    // during teardown cannot call closed_event on a half-destroyed object.
    m_pulse.stop();
    for (const QPointer<ServerConnection>& connection : std::as_const(m_connections)) {
        if (connection)
            disconnect(connection, nullptr, this, nullptr);
    }
}

bool ContractServer::listen(quint16 port)
{
    m_server = std::make_unique<QTcpServer>();
    m_secure = false;
    // This signal, unlike newConnection, also suits the TLS server, which queues a socket once its
    // handshake is done.
    connect(m_server.get(), &QTcpServer::pendingConnectionAvailable, this, &ContractServer::connection_event);
    return m_server->listen(QHostAddress::LocalHost, port);
}

bool ContractServer::listen_tls(const QSslCertificate& certificate, const QSslKey& key, quint16 port)
{
    auto server = std::make_unique<QSslServer>();
    QSslConfiguration config = QSslConfiguration::defaultConfiguration();
    config.setLocalCertificate(certificate);
    config.setPrivateKey(key);
    // The server asks the client for no certificate; the client can still check the one set above.
    config.setPeerVerifyMode(QSslSocket::VerifyNone);
    config.setProtocol(QSsl::TlsV1_2OrLater);
    server->setSslConfiguration(config);
    m_server = std::move(server);
    m_secure = true;
    connect(m_server.get(), &QTcpServer::pendingConnectionAvailable, this, &ContractServer::connection_event);
    return m_server->listen(QHostAddress::LocalHost, port);
}

quint16 ContractServer::port() const
{
    return m_server ? m_server->serverPort() : 0;
}

QString ContractServer::origin() const
{
    return m_secure ? QStringLiteral("https://127.0.0.1:%1").arg(port()) : QStringLiteral("http://127.0.0.1:%1").arg(port());
}

void ContractServer::set_streams_silent(bool silent)
{
    m_silent = silent;
}

void ContractServer::set_pulse_interval_ms(int ms)
{
    if (ms <= 0)
        m_pulse.stop();
    else
        m_pulse.start(ms);
}

void ContractServer::connection_event()
{
    // Empties the queue, since more than one socket can be waiting when the slot runs.
    while (m_server && m_server->hasPendingConnections()) {
        QTcpSocket* socket = m_server->nextPendingConnection();
        if (!socket)
            return;
        ++m_accepted;
        auto* connection = new ServerConnection(socket, m_compress, this);
        // Entries whose connection has been deleted read as null and are swept out here, so the
        // list does not grow with them.
        m_connections.removeAll(nullptr);
        m_connections.append(connection);
        connect(connection, &ServerConnection::request_received, this, &ContractServer::request_event);
        connect(connection, &ServerConnection::closed, this, &ContractServer::closed_event);
    }
}

void ContractServer::request_event(ServerConnection* connection, const ServerRequest& request)
{
    const QByteArray path = request.path();
    // Counting and logging come before the faults, so a test also sees requests that were dropped
    // or answered with a forced status.
    m_counts[path] += 1;
    m_log.append(request);
    const std::optional<Fault> fault = m_faults.take(path);
    if (fault && fault->kind == Fault::Kind::drop_unserved) {
        connection->abort();
        return;
    }
    // The service is not called for a forced status, so the request changes no account or room.
    if (fault && fault->kind == Fault::Kind::status) {
        connection->write_reply(forced(*fault), request, std::nullopt);
        return;
    }
    // Streams branch off before the delay and cookie faults, so those kinds have no effect on this
    // path.
    if (path == "/api/events") {
        open_stream(connection, request);
        return;
    }
    if (fault && fault->kind == Fault::Kind::delay_reply) {
        // The request is carried out now and just the sending waits, so its effects are in place
        // before the client has its answer.
        const ServerReply reply = path == "/api/ping" ? ping(request) : m_service.handle(request, m_secure);
        // The connection may be deleted during the delay; the QPointer then reads null and the
        // reply is dropped.
        QPointer<ServerConnection> alive(connection);
        QTimer::singleShot(fault->delay_ms, this, [alive, reply, request] {
            if (alive)
                alive->write_reply(reply, request, std::nullopt);
        });
        return;
    }
    serve(connection, request, fault);
}

void ContractServer::serve(ServerConnection* connection, const ServerRequest& request, const std::optional<Fault>& fault)
{
    ServerReply reply = request.path() == "/api/ping" ? ping(request) : m_service.handle(request, m_secure);
    if (fault && fault->kind == Fault::Kind::rotate_cookie) {
        // Rotation follows the handling above, so the request itself ran under the old session id.
        // An empty result adds no header.
        const QByteArray fresh = m_service.rotate_session(request.session_id());
        if (!fresh.isEmpty())
            reply.add_header("Set-Cookie", GameService::cookie_line(fresh, m_secure));
    } else if (fault && fault->kind == Fault::Kind::fresh_session_cookie) {
        // A made-up request without headers goes through the service, and whatever cookie it sets
        // is copied onto the real reply.
        ServerRequest guest;
        guest.method = "GET";
        guest.target = "/api/me";
        for (const auto& [name, value] : m_service.handle(guest, m_secure).headers) {
            if (name.compare("set-cookie", Qt::CaseInsensitive) == 0)
                reply.add_header(name, value);
        }
    } else if (fault && fault->kind == Fault::Kind::raw_set_cookie) {
        reply.add_header("Set-Cookie", fault->text);
    }
    connection->write_reply(reply, request, fault);
}

// The scripted body is kept, and a test message with the status number is added just when it has
// no "error" of its own.
ServerReply ContractServer::forced(const Fault& fault) const
{
    QJsonObject body = fault.extra;
    if (!body.contains("error"))
        body.insert("error", QStringLiteral("خطای آزمایشی %1").arg(fault.status));
    return ServerReply::object(fault.status, body);
}

// The session is checked before the room: an unknown session gets 401, a known one without a room
// 404.
ServerReply ContractServer::ping(const ServerRequest& request) const
{
    const QByteArray account = m_service.account_of(request.session_id());
    if (account.isEmpty())
        return ServerReply::error(401, QStringLiteral("نشست معتبر نیست."));
    if (!m_service.room_of(account))
        return ServerReply::error(404, QStringLiteral("اتاق فعالی نداری."));
    return ServerReply::object(200, QJsonObject { { "serverNow", m_service.now() }, { "connected", stream_count(account) > 0 } });
}

void ContractServer::open_stream(ServerConnection* connection, const ServerRequest& request)
{
    const QByteArray account = m_service.account_of(request.session_id());
    if (account.isEmpty()) {
        connection->write_reply(ServerReply::error(401, QStringLiteral("نشست معتبر نیست.")), request, std::nullopt);
        return;
    }
    if (!m_service.room_of(account)) {
        connection->write_reply(ServerReply::error(404, QStringLiteral("اتاق فعالی نداری.")), request, std::nullopt);
        return;
    }
    // Older streams must go before this connection gets its owner, or streams_of() would find the
    // new stream and close it too.
    replace_streams(account);
    connection->begin_stream();
    // The owner is set before the service is told, so that if this raises a room change,
    // room_event() already finds the stream.
    connection->set_owner(account);
    m_service.set_streaming(account, true);
}

void ContractServer::closed_event(ServerConnection* connection)
{
    // Removed first, so that stream_count() below cannot include it.
    m_connections.removeAll(connection);
    // Both values are read before the owner is cleared. A stream that was replaced has lost its
    // owner already, so its closing does not mark the account as no longer streaming.
    const bool was_stream = connection->is_stream() && !connection->owner().isEmpty();
    const QByteArray owner = connection->owner();
    connection->set_owner({});
    connection->deleteLater();
    if (was_stream && stream_count(owner) == 0)
        m_service.set_streaming(owner, false);
}

// Returns a list of its own, so callers can close streams while walking it even as closed_event()
// changes m_connections.
QList<ServerConnection*> ContractServer::streams_of(const QByteArray& account) const
{
    QList<ServerConnection*> out;
    for (const QPointer<ServerConnection>& connection : m_connections) {
        if (connection && connection->is_stream() && connection->is_open() && connection->owner() == account)
            out.append(connection);
    }
    return out;
}

int ContractServer::stream_count(const QByteArray& account) const
{
    return int(streams_of(account).size());
}

// A line break ends a field in an event stream, so each JSON line needs its own "data: " prefix,
// and a blank line ends the event. Compact {"a":1} gives one data line, indented it gives three.
// Indented output ends in a newline, and the empty piece after it is skipped.
QByteArray ContractServer::event_bytes(const QJsonObject& snapshot) const
{
    const QByteArray json = QJsonDocument(snapshot).toJson(m_multiline ? QJsonDocument::Indented : QJsonDocument::Compact);
    QByteArray out;
    for (const QByteArray& line : json.split('\n')) {
        if (!line.isEmpty())
            out += "data: " + line + m_line_ending;
    }
    return out + m_line_ending;
}

void ContractServer::push(ServerConnection* connection, const QByteArray& bytes)
{
    if (m_silent || connection->silent())
        return;
    if (m_push_delay <= 0) {
        connection->write_stream(bytes, m_split_piece, m_split_gap);
        return;
    }
    QPointer<ServerConnection> alive(connection);
    // Piece and gap are captured now, so changing the split later does not touch events already
    // waiting. Silence is likewise checked when the event is queued, not when it is sent.
    const int piece = m_split_piece;
    const int gap = m_split_gap;
    QTimer::singleShot(m_push_delay, this, [alive, bytes, piece, gap] {
        if (alive)
            alive->write_stream(bytes, piece, gap);
    });
}

void ContractServer::room_event(const QString& room_id)
{
    ServerRoom* room = m_service.room(room_id);
    if (!room)
        return;
    const QList<QByteArray> seats = room->accounts();
    for (int seat = 0; seat < seats.size(); ++seat) {
        if (seats[seat].isEmpty())
            continue;
        const QList<ServerConnection*> streams = streams_of(seats[seat]);
        if (streams.isEmpty())
            continue;
        // The snapshot is made for each seat, as it takes the seat number, and is skipped when
        // that seat has no stream to receive it.
        const QByteArray bytes = event_bytes(room->snapshot(seat, m_service.now()));
        for (ServerConnection* stream : streams)
            push(stream, bytes);
    }
}

void ContractServer::send_pulse()
{
    for (const QPointer<ServerConnection>& connection : std::as_const(m_connections)) {
        // Pulses go through push(), so silence, delay and splitting apply to them as to snapshots.
        if (connection && connection->is_stream() && connection->is_open())
            push(connection, "event: pulse" + m_line_ending + "data: {}" + m_line_ending + m_line_ending);
    }
}

// Writes straight to the streams, past silence and delay; just the splitting still applies.
void ContractServer::send_raw_event(const QByteArray& account, const QByteArray& bytes)
{
    for (ServerConnection* stream : streams_of(account))
        stream->write_stream(bytes, m_split_piece, m_split_gap);
}

void ContractServer::replace_streams(const QByteArray& account)
{
    for (ServerConnection* stream : streams_of(account)) {
        stream->write_stream("event: replaced" + m_line_ending + "data: {}" + m_line_ending + m_line_ending);
        // Clearing the owner before closing keeps closed_event() from reporting the account as
        // gone while a new stream takes over.
        stream->set_owner({});
        stream->close();
    }
}

bool ContractServer::restart()
{
    if (!m_server)
        return false;
    // Read before close(), after which the server no longer reports its port.
    const quint16 was = port();
    m_server->close();
    for (const QPointer<ServerConnection>& connection : std::as_const(m_connections)) {
        if (connection)
            connection->abort();
    }
    return m_server->listen(QHostAddress::LocalHost, was);
}

// The owner stays set here, so when the last stream closes, closed_event() tells the service that
// the account has stopped streaming.
void ContractServer::close_streams(const QByteArray& account)
{
    for (ServerConnection* stream : streams_of(account))
        stream->close();
}
