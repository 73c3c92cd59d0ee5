#include "platform/net/http_exchange.h"

#include "platform/net/http_reply_reader.h"

#include <QNetworkReply>

HttpExchange::HttpExchange(QNetworkReply* reply, const HttpRequest& request)
    : m_reply(reply)
    , m_deadline(std::max(0, request.deadline_ms()), Qt::PreciseTimer)
    , m_body_limit(request.body_limit())
    , m_accept_gzip(request.accept_gzip())
{
    if (!m_reply) {
        fail(HttpResult::Error::not_started, QStringLiteral("no reply"));
        return;
    }
    connect(m_reply, &QNetworkReply::metaDataChanged, this, &HttpExchange::head_event);
    connect(m_reply, &QNetworkReply::readyRead, this, &HttpExchange::data_event);
    connect(m_reply, &QNetworkReply::finished, this, &HttpExchange::finished_event);
    connect(m_reply, &QObject::destroyed, this, &HttpExchange::reply_lost_event);
    if (m_reply->isFinished())
        finished_event();
}

HttpExchange::~HttpExchange()
{
    release_reply();
}

void HttpExchange::cancel()
{
    fail(HttpResult::Error::cancelled, QStringLiteral("cancelled"));
}

void HttpExchange::head_event()
{
    if (m_done)
        return;
    const HttpResult::Error refusal = HttpReplyReader::head_refusal(m_reply, m_body_limit);
    if (refusal != HttpResult::Error::none)
        fail(refusal, QStringLiteral("refused on its head"));
}

void HttpExchange::data_event()
{
    if (m_done)
        return;
    if (!take_available())
        fail(HttpResult::Error::body_too_large, QStringLiteral("body over the limit"));
}

bool HttpExchange::take_available()
{
    if (m_body_limit < 0) {
        if (m_reply)
            m_body += m_reply->readAll();
        return true;
    }
    while (m_reply && m_reply->bytesAvailable() > 0) {
        const qint64 room = m_body_limit + 1 - m_body.size();
        m_body += m_reply->read(std::max<qint64>(1, std::min<qint64>(room, 64 * 1024)));
        if (m_body.size() > m_body_limit)
            return false;
    }
    return true;
}

void HttpExchange::finished_event()
{
    if (m_done)
        return;
    head_event();
    if (m_done)
        return;
    if (!take_available()) {
        fail(HttpResult::Error::body_too_large, QStringLiteral("body over the limit"));
        return;
    }
    finish(HttpReplyReader::complete(m_reply, m_body, m_body_limit, m_accept_gzip));
}

void HttpExchange::expire_if_due()
{
    if (!m_done && m_deadline.hasExpired())
        fail(HttpResult::Error::timeout, QStringLiteral("deadline passed"));
}

void HttpExchange::reply_lost_event()
{
    if (!m_done)
        finish(HttpResult::failure(HttpResult::Error::cancelled, QStringLiteral("reply lost")));
}

void HttpExchange::fail(HttpResult::Error error, const QString& detail)
{
    if (!m_done)
        finish(HttpResult::failure(error, detail));
}

void HttpExchange::finish(HttpResult result)
{
    m_done = true;
    m_result = std::move(result);
    release_reply();
    emit completed();
}

void HttpExchange::release_reply()
{
    QNetworkReply* reply = m_reply;
    m_reply = nullptr;
    HttpReplyReader::release(reply, this);
}
