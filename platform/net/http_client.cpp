#include "platform/net/http_client.h"

#include "platform/net/http_exchange.h"
#include "platform/net/http_stream.h"
#include "platform/net/one_shot_body.h"

#include <QCoroSignal>
#include <QNetworkReply>
#include <limits>
#include <optional>

namespace {

QList<QSslCertificate>& test_authorities()
{
    static QList<QSslCertificate> authorities;
    return authorities;
}

// Reading the system's trust store takes a good fraction of a second, so the
// configuration that adds a test authority is made once per change.
std::optional<QSslConfiguration>& cached_configuration()
{
    static std::optional<QSslConfiguration> config;
    return config;
}

}

HttpClient::HttpClient(QObject* parent)
    : QObject(parent)
{
    m_manager.setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    m_manager.setAutoDeleteReplies(false);
    m_deadlines.setSingleShot(true);
    m_deadlines.setTimerType(Qt::PreciseTimer);
    connect(&m_deadlines, &QTimer::timeout, this, &HttpClient::deadline_event);
}

HttpClient::~HttpClient()
{
    cancel_all();
}

void HttpClient::set_test_authorities(const QList<QSslCertificate>& authorities)
{
    test_authorities() = authorities;
    cached_configuration().reset();
}

QSslConfiguration HttpClient::tls_configuration()
{
    if (cached_configuration())
        return *cached_configuration();
    QSslConfiguration config = QSslConfiguration::defaultConfiguration();
    config.setPeerVerifyMode(QSslSocket::VerifyPeer);
    config.setAllowedNextProtocols({ QSslConfiguration::NextProtocolHttp1_1 });
    if (!test_authorities().isEmpty())
        config.setCaCertificates(QSslConfiguration::systemCaCertificates() + test_authorities());
    cached_configuration() = config;
    return config;
}

QNetworkRequest HttpClient::network_request(const HttpRequest& request) const
{
    QNetworkRequest out(request.url());
    out.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    out.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    out.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    out.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    out.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    // Over TLS the protocol is fixed to HTTP/1.1 by ALPN, so requests meet
    // the connection that was opened ahead of them; plain connections opened
    // ahead carry Qt's default here, and the pool tells them apart by it.
    out.setAttribute(QNetworkRequest::Http2AllowedAttribute, request.url().scheme() != QLatin1String("https"));
    for (const auto& [name, value] : request.headers())
        out.setRawHeader(name, value);
    // Naming the coding ourselves keeps Qt from inflating on its own, so the
    // output limit below is the only one that applies.
    out.setRawHeader("Accept-Encoding", request.accept_gzip() ? "gzip" : "identity");
    if (request.url().scheme() == QLatin1String("https"))
        out.setSslConfiguration(tls_configuration());
    // The pool keys its connections by the name the peer is checked
    // against; naming the host itself checks the same name and keys a pool
    // of its own.
    if (request.apart())
        out.setPeerVerifyName(request.url().host());
    return out;
}

QNetworkReply* HttpClient::start(const HttpRequest& request)
{
    const QString scheme = request.url().scheme();
    if (!request.url().isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return nullptr;
    const QNetworkRequest out = network_request(request);
    // Every request, a GET as well, goes with a body that cannot be sent a
    // second time, so the manager's own resend on a closed kept-alive
    // connection fails instead of repeating the request.
    auto* body = new OneShotBody(request.body());
    QNetworkReply* reply = m_manager.sendCustomRequest(out, request.method(), body);
    if (!reply) {
        delete body;
        return nullptr;
    }
    body->setParent(reply);
    return reply;
}

QNetworkReply* HttpClient::start_stream(const HttpRequest& request)
{
    const QString scheme = request.url().scheme();
    if (!request.url().isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return nullptr;
    return m_manager.get(network_request(request));
}

QCoro::Task<HttpResult> HttpClient::send(HttpRequest request)
{
    auto exchange = std::make_unique<HttpExchange>(start(request), request);
    m_exchanges.removeAll(nullptr);
    m_exchanges.append(exchange.get());
    if (!exchange->is_done()) {
        watch_deadline(*exchange);
        co_await qCoro(exchange.get(), &HttpExchange::completed);
    }
    co_return exchange->result();
}

// A timer already set to fire before this deadline stays as it is; when it
// fires it looks for the next one.
void HttpClient::watch_deadline(const HttpExchange& exchange)
{
    const qint64 remaining = exchange.deadline().remainingTime();
    if (!m_deadlines.isActive() || m_deadlines.remainingTime() > remaining)
        m_deadlines.start(int(std::min<qint64>(remaining, std::numeric_limits<int>::max())));
}

void HttpClient::deadline_event()
{
    const QList<QPointer<HttpExchange>> exchanges = m_exchanges;
    for (const QPointer<HttpExchange>& exchange : exchanges) {
        if (exchange)
            exchange->expire_if_due();
    }
    m_exchanges.removeAll(nullptr);
    for (const QPointer<HttpExchange>& exchange : std::as_const(m_exchanges)) {
        if (exchange && !exchange->is_done())
            watch_deadline(*exchange);
    }
}

std::unique_ptr<HttpStream> HttpClient::open_stream(const HttpRequest& request)
{
    HttpRequest streamed = request;
    streamed.set_accept_gzip(false);
    return std::make_unique<HttpStream>(start_stream(streamed));
}

void HttpClient::open_connection(const QUrl& origin, bool apart)
{
    const QString host = origin.host();
    if (host.isEmpty())
        return;
    const bool secure = origin.scheme() == QLatin1String("https");
    if (!secure && origin.scheme() != QLatin1String("http"))
        return;
    if (!apart) {
        if (secure)
            m_manager.connectToHostEncrypted(host, static_cast<quint16>(origin.port(443)), tls_configuration());
        else
            m_manager.connectToHost(host, static_cast<quint16>(origin.port(80)));
        return;
    }
    // The manager's own way of opening ahead, with the name that keys the
    // pool of requests set apart.
    QUrl target;
    target.setScheme(secure ? QStringLiteral("preconnect-https") : QStringLiteral("preconnect-http"));
    target.setHost(host);
    target.setPort(origin.port(secure ? 443 : 80));
    QNetworkRequest ahead(target);
    ahead.setPeerVerifyName(host);
    if (secure) {
        ahead.setSslConfiguration(tls_configuration());
        ahead.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    }
    QNetworkReply* reply = m_manager.get(ahead);
    connect(reply, &QNetworkReply::finished, reply, &QObject::deleteLater);
}

void HttpClient::close_connections()
{
    m_manager.clearConnectionCache();
}

void HttpClient::cancel_all()
{
    const QList<QPointer<HttpExchange>> exchanges = m_exchanges;
    m_exchanges.clear();
    for (const QPointer<HttpExchange>& exchange : exchanges) {
        if (exchange)
            exchange->cancel();
    }
}

int HttpClient::requests_in_flight() const
{
    int count = 0;
    for (const QPointer<HttpExchange>& exchange : m_exchanges)
        count += exchange && !exchange->is_done();
    return count;
}
