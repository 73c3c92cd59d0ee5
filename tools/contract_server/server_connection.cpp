/*
 * Carries requests from one socket to a receiver and replies back, in strict turn. read_event
 * feeds the reader, and serve_next takes one request, sets m_busy and emits it; further bytes wait
 * until the receiver answers with write_reply or begin_stream. After begin_stream no more requests
 * are served, and write_stream sends chunks, at once or paced by a timer. close lets written bytes
 * go out first, abort drops them, and m_closed makes sure that closed is emitted once.
 */
#include "tools/contract_server/server_connection.h"

#include "platform/net/gzip.h"

#include <QJsonDocument>

ServerConnection::ServerConnection(QTcpSocket* socket, bool compress, QObject* parent)
    : QObject(parent)
    , m_socket(socket)
    , m_compress(compress)
{
    static int serial = 0;
    m_serial = ++serial;
    m_socket->setParent(this);
    // Replies and stream chunks are small writes; waiting to batch them only
    // adds the peer's delayed acknowledgement to every exchange.
    m_socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    connect(m_socket, &QTcpSocket::readyRead, this, &ServerConnection::read_event);
    connect(m_socket, &QTcpSocket::disconnected, this, [this] {
        if (!m_closed) {
            m_closed = true;
            emit closed(this);
        }
    });
    m_drain.setSingleShot(true);
    connect(&m_drain, &QTimer::timeout, this, &ServerConnection::drain_event);
    // Bytes that came in before readyRead was connected may bring no further signal. The timer
    // delays the read until the event loop runs, so the creator can connect to request_received
    // first.
    if (m_socket->bytesAvailable() > 0)
        QTimer::singleShot(0, this, &ServerConnection::read_event);
}

ServerConnection::~ServerConnection() = default;

bool ServerConnection::is_open() const
{
    return m_socket && !m_closed && m_socket->state() == QAbstractSocket::ConnectedState;
}

void ServerConnection::read_event()
{
    if (!m_socket || m_closing)
        return;
    m_reader.feed(m_socket->readAll());
    serve_next();
}

void ServerConnection::serve_next()
{
    if (m_busy || m_stream || m_closed || m_closing)
        return;
    std::optional<ServerRequest> request = m_reader.next();
    if (!request) {
        if (m_reader.malformed()) {
            // There is no parsed request to answer, so an empty one that asks for the connection
            // to close takes its place.
            ServerRequest none;
            none.headers.append(qMakePair(QByteArray("connection"), QByteArray("close")));
            write_reply(ServerReply::error(400, QStringLiteral("bad request")), none, std::nullopt);
        }
        return;
    }
    m_busy = true;
    request->connection = m_serial;
    emit request_received(this, *request);
}

QByteArray ServerConnection::head(int status, const QList<QPair<QByteArray, QByteArray>>& headers, qint64 length, bool keep_alive) const
{
    QByteArray out = "HTTP/1.1 " + QByteArray::number(status) + ' ' + ServerReply::reason(status) + "\r\n";
    for (const auto& [name, value] : headers)
        out += name + ": " + value + "\r\n";
    // A negative length leaves the header out, as a chunked stream has no length to declare.
    if (length >= 0)
        out += "Content-Length: " + QByteArray::number(length) + "\r\n";
    out += keep_alive ? "Connection: keep-alive\r\n" : "Connection: close\r\n";
    return out + "\r\n";
}

// Builds body and headers, bends them by the fault, and measures the length last, so that it
// matches the compressed bytes unless a length fault changes it.
void ServerConnection::write_reply(ServerReply reply, const ServerRequest& request, const std::optional<Fault>& fault)
{
    if (!is_open())
        return;
    const Fault::Kind kind = fault ? fault->kind : Fault::Kind::status;
    // A status fault changes nothing at this point; the reply is written as given.
    const bool bent = fault && kind != Fault::Kind::status;
    if (bent && (kind == Fault::Kind::drop_reply || kind == Fault::Kind::drop_unserved)) {
        abort();
        return;
    }
    bool keep_alive = request.keeps_alive();
    QList<QPair<QByteArray, QByteArray>> headers;
    headers.append(qMakePair(QByteArray("Content-Type"), QByteArray(reply.json ? "application/json; charset=utf-8" : "text/plain")));
    QByteArray body = reply.body;
    if (bent && kind == Fault::Kind::replace_body)
        body = QJsonDocument(fault->extra).toJson(QJsonDocument::Compact);
    if (bent && kind == Fault::Kind::non_json) {
        headers[0].second = "text/html";
        body = "<html><body>upstream unavailable</body></html>";
    } else if (bent && kind == Fault::Kind::redirect) {
        reply.status = 301;
        headers.append(qMakePair(QByteArray("Location"), QByteArray("https://example.invalid/moved")));
    } else if (bent && kind == Fault::Kind::foreign_encoding) {
        headers.append(qMakePair(QByteArray("Content-Encoding"), QByteArray(fault->text)));
    } else if (bent && kind == Fault::Kind::doubled_gzip) {
        // Compressed once but labelled gzip twice.
        body = Gzip::deflate(body);
        headers.append(qMakePair(QByteArray("Content-Encoding"), QByteArray("gzip")));
        headers.append(qMakePair(QByteArray("Content-Encoding"), QByteArray("gzip")));
    } else if (bent && kind == Fault::Kind::gzip_padded) {
        // Spaces after JSON do not change its meaning. A body of 100 with size 1000 gets 900
        // spaces, which shrink again on the wire, so the client meets the full size only when
        // unpacking.
        if (body.size() < fault->size)
            body += QByteArray(fault->size - body.size(), ' ');
        body = Gzip::deflate(body);
        // Ordinary compression is the last case, so the faults above it go out without it, while a
        // replaced body or a bent length can still be compressed.
        headers.append(qMakePair(QByteArray("Content-Encoding"), QByteArray("gzip")));
    } else if (m_compress && request.accepts_gzip() && !body.isEmpty()) {
        body = Gzip::deflate(body);
        headers.append(qMakePair(QByteArray("Content-Encoding"), QByteArray("gzip")));
    }
    headers += reply.headers;
    qint64 declared = body.size();
    if (bent && kind == Fault::Kind::longer_declared_length) {
        // A body of 100 declares 110, and the client waits for ten bytes that never come; closing
        // the connection ends that wait.
        declared += 10;
        keep_alive = false;
    } else if (bent && kind == Fault::Kind::shorter_declared_length) {
        // A body of 100 declares 95, and one of 3 declares 0. The bytes left over would be taken
        // for the start of the next reply, so the connection is not kept.
        declared = std::max<qint64>(0, declared - 5);
        keep_alive = false;
    }
    m_socket->write(head(reply.status, headers, declared, keep_alive) + body);
    m_busy = false;
    if (!keep_alive) {
        close();
        return;
    }
    // A request already in the buffer brings no new readyRead, so it has to be looked for here.
    // Going through the event loop lets the receiver finish first and keeps calls from nesting.
    QTimer::singleShot(0, this, &ServerConnection::serve_next);
}

void ServerConnection::begin_stream()
{
    if (!is_open())
        return;
    m_stream = true;
    m_busy = false;
    const QList<QPair<QByteArray, QByteArray>> headers {
        { "Content-Type", "text/event-stream" },
        { "Cache-Control", "no-cache" },
        { "Transfer-Encoding", "chunked" },
    };
    // A stream ends only with its connection, so the client never reuses it.
    m_socket->write(head(200, headers, -1, false));
    m_socket->flush();
}

// Cuts the bytes into pieces: 10 bytes with piece 4 become 4, 4 and 2, and piece 0 sends them
// whole. With a gap the first piece waits for the timer too.
void ServerConnection::write_stream(const QByteArray& bytes, int piece, int gap_ms)
{
    if (!m_stream || bytes.isEmpty())
        return;
    const qsizetype step = piece > 0 ? piece : bytes.size();
    for (qsizetype at = 0; at < bytes.size(); at += step)
        m_queue.append(bytes.mid(at, step));
    // Writing at once is allowed only while no drain is running; otherwise new bytes would
    // overtake those still queued.
    if (gap_ms <= 0 && !m_drain.isActive()) {
        while (!m_queue.isEmpty())
            write_chunk(m_queue.takeFirst());
        return;
    }
    m_drain.setInterval(std::max(gap_ms, 0));
    if (!m_drain.isActive())
        m_drain.start();
}

void ServerConnection::drain_event()
{
    if (m_queue.isEmpty())
        return;
    write_chunk(m_queue.takeFirst());
    // The timer is single-shot and is started again only while pieces remain.
    if (!m_queue.isEmpty())
        m_drain.start();
}

void ServerConnection::write_chunk(const QByteArray& bytes)
{
    if (!is_open())
        return;
    // The chunk size is in hexadecimal, so 26 bytes are announced as 1a. An empty chunk would mark
    // the end of the stream, which is why write_stream turns empty input away.
    m_socket->write(QByteArray::number(bytes.size(), 16) + "\r\n" + bytes + "\r\n");
    m_socket->flush();
}

void ServerConnection::close()
{
    if (!m_socket || m_closed)
        return;
    // Set before disconnecting, so that requests still arriving or buffered are no longer served.
    m_closing = true;
    // The zero-length chunk tells the client that the stream ended properly and was not cut off.
    if (m_stream && m_socket->state() == QAbstractSocket::ConnectedState)
        m_socket->write("0\r\n\r\n");
    m_socket->disconnectFromHost();
}

void ServerConnection::abort()
{
    if (m_socket && !m_closed)
        m_socket->abort();
    // Aborting a connected socket emits disconnected, whose handler may already have reported the
    // close; the second check keeps it from being reported twice.
    if (!m_closed) {
        m_closed = true;
        emit closed(this);
    }
}
