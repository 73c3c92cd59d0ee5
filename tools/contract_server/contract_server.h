/*
 * Declares the server object that joins a listening socket, a GameService and a fault script, all
 * driven by the Qt event loop. A test starts it with listen() or listen_tls(), points a client at
 * origin(), and then shapes replies and streams through the setters. The counters and the request
 * log show afterwards what the client did.
 */
#pragma once

#include "tools/contract_server/fault_script.h"
#include "tools/contract_server/game_service.h"
#include "tools/contract_server/server_connection.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSslCertificate>
#include <QSslKey>
#include <QTcpServer>
#include <QTimer>
#include <memory>

// The game server's contract on 127.0.0.1, plain or TLS, scriptable from a
// test: faults per path, the stream's line endings and chunking, silence,
// delays and raw events.
class ContractServer : public QObject {
    Q_OBJECT
public:
    explicit ContractServer(QObject* parent = nullptr);
    ~ContractServer() override;

    // Port 0 lets the system pick a free port, which port() and origin() then report. False means
    // the port could not be opened.
    bool listen(quint16 port = 0);
    bool listen_tls(const QSslCertificate& certificate, const QSslKey& key, quint16 port = 0);
    quint16 port() const;
    // "http://127.0.0.1:<port>" or "https://127.0.0.1:<port>" as the client
    // should name it.
    QString origin() const;
    bool secure() const { return m_secure; }

    GameService& service() { return m_service; }
    FaultScript& faults() { return m_faults; }

    void set_compress_replies(bool compress) { m_compress = compress; }
    void set_stream_line_ending(const QByteArray& ending) { m_line_ending = ending; }
    void set_stream_multiline(bool multiline) { m_multiline = multiline; }
    void set_stream_split(int piece, int gap_ms) { m_split_piece = piece; m_split_gap = gap_ms; }
    // Holds back snapshots and pulses while the connections stay open. Raw events and the
    // "replaced" notice still go out.
    void set_streams_silent(bool silent);
    // Applies to snapshots and pulses; zero or less writes them at once.
    void set_push_delay_ms(int ms) { m_push_delay = ms; }
    // Zero or less stops the timer; send_pulse() can still be called by hand.
    void set_pulse_interval_ms(int ms);

    void send_pulse();
    void send_raw_event(const QByteArray& account, const QByteArray& bytes);
    void replace_streams(const QByteArray& account);
    void close_streams(const QByteArray& account);
    // Drops every connection and listens again on the same port, keeping
    // the accounts and rooms: a server restart as the clients see it.
    bool restart();

    int stream_count(const QByteArray& account) const;
    int connections_accepted() const { return m_accepted; }
    // Includes requests that met a fault, and gives 0 for a path not asked for yet.
    int requests_to(const QByteArray& path) const { return m_counts.value(path); }
    const QList<ServerRequest>& requests() const { return m_log; }

private:
    void connection_event();
    void request_event(ServerConnection* connection, const ServerRequest& request);
    void closed_event(ServerConnection* connection);
    void room_event(const QString& room_id);
    void serve(ServerConnection* connection, const ServerRequest& request, const std::optional<Fault>& fault);
    void open_stream(ServerConnection* connection, const ServerRequest& request);
    ServerReply ping(const ServerRequest& request) const;
    ServerReply forced(const Fault& fault) const;
    QByteArray event_bytes(const QJsonObject& snapshot) const;
    void push(ServerConnection* connection, const QByteArray& bytes);
    QList<ServerConnection*> streams_of(const QByteArray& account) const;

    // Holds a plain or a TLS server through the common base, and is null until the first listen
    // call.
    std::unique_ptr<QTcpServer> m_server;
    bool m_secure { false };
    GameService m_service;
    FaultScript m_faults;
    // Weak pointers, because a closed connection deletes itself later; walk the list with a null
    // check.
    QList<QPointer<ServerConnection>> m_connections;
    QHash<QByteArray, int> m_counts;
    // Kept across restart(), so it covers the whole life of this object.
    QList<ServerRequest> m_log;
    int m_accepted { 0 };
    bool m_compress { true };
    QByteArray m_line_ending { "\n" };
    bool m_multiline { false };
    int m_split_piece { 0 };
    int m_split_gap { 0 };
    bool m_silent { false };
    int m_push_delay { 0 };
    QTimer m_pulse;
};
