#pragma once

#include "tools/contract_server/fault.h"
#include "tools/contract_server/request_reader.h"
#include "tools/contract_server/server_reply.h"

#include <QObject>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>
#include <optional>

// One client connection: requests in, replies out, one at a time. A request
// to the event stream turns the connection into a stream of chunks that
// stays open until either side closes it.
class ServerConnection : public QObject {
    Q_OBJECT
public:
    ServerConnection(QTcpSocket* socket, bool compress, QObject* parent);
    ~ServerConnection() override;

    void write_reply(ServerReply reply, const ServerRequest& request, const std::optional<Fault>& fault);
    void begin_stream();
    // Each piece goes out as its own chunk, `gap_ms` apart, so the client
    // sees the bytes cut where the test wants them.
    void write_stream(const QByteArray& bytes, int piece = 0, int gap_ms = 0);
    void close();
    void abort();

    bool is_stream() const { return m_stream; }
    bool is_open() const;
    void set_owner(const QByteArray& account) { m_owner = account; }
    const QByteArray& owner() const { return m_owner; }
    bool silent() const { return m_silent; }
    void set_silent(bool silent) { m_silent = silent; }

signals:
    void request_received(ServerConnection* connection, const ServerRequest& request);
    void closed(ServerConnection* connection);

private:
    void read_event();
    void serve_next();
    void drain_event();
    void write_chunk(const QByteArray& bytes);
    QByteArray head(int status, const QList<QPair<QByteArray, QByteArray>>& headers, qint64 length, bool keep_alive) const;

    QPointer<QTcpSocket> m_socket;
    int m_serial;
    RequestReader m_reader;
    bool m_compress;
    bool m_busy { false };
    bool m_stream { false };
    bool m_silent { false };
    bool m_closed { false };
    bool m_closing { false };
    QByteArray m_owner;
    QList<QByteArray> m_queue;
    QTimer m_drain;
};
