#pragma once

#include "platform/net/http_request.h"
#include "platform/net/http_result.h"

#include <QCoroTask>
#include <QList>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTimer>
#include <memory>

class HttpExchange;
class HttpStream;

// The one way the app speaks HTTP. TLS always checks the peer against the
// system's trust store (tests may add their own authority, nothing may turn
// the checks off); redirects are never followed; no cookie is stored or sent
// but the ones a caller writes into its headers. Connections stay in this
// client's pool, so a client that is kept alive keeps its connection warm.
class HttpClient : public QObject {
    Q_OBJECT
public:
    explicit HttpClient(QObject* parent = nullptr);
    ~HttpClient() override;

    QCoro::Task<HttpResult> send(HttpRequest request);
    // Status and headers are known before any body byte; the body is read in
    // pieces by the caller, so nothing is held beyond the reply's read buffer.
    std::unique_ptr<HttpStream> open_stream(const HttpRequest& request);

    // Opens a connection to the origin ahead of the first request (of those
    // set apart, when asked).
    void open_connection(const QUrl& origin, bool apart = false);
    void close_connections();
    void cancel_all();
    int requests_in_flight() const;

    // Only tests call this: their own certificate authority is trusted beside
    // the system's ones.
    static void set_test_authorities(const QList<QSslCertificate>& authorities);
    static QSslConfiguration tls_configuration();

private:
    QNetworkRequest network_request(const HttpRequest& request) const;
    QNetworkReply* start(const HttpRequest& request);
    QNetworkReply* start_stream(const HttpRequest& request);
    void watch_deadline(const HttpExchange& exchange);
    void deadline_event();

    QNetworkAccessManager m_manager;
    QList<QPointer<HttpExchange>> m_exchanges;
    // One precise timer for the earliest deadline in flight: a coarse one
    // may end a 9 s request half a second early or late, and a timer of its
    // own for every request costs each request its set-up.
    QTimer m_deadlines;
};
