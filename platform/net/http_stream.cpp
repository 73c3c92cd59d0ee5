/*
 * Follows one network reply from its head to its end and boils its signals down to a state and
 * changed(). The head moves opening to open, and the finished signal moves on to ended or failed.
 * Once a reply is attached, failures go through fail(), which keeps the first error and lets the
 * reply go through close().
 */
#include "platform/net/http_stream.h"

#include "platform/net/http_reply_reader.h"

#include <QNetworkReply>

HttpStream::HttpStream(QNetworkReply* reply)
    : m_reply(reply)
{
    if (!m_reply) {
        m_state = State::failed;
        m_error = HttpResult::Error::not_started;
        return;
    }
    m_reply->setReadBufferSize(READ_BUFFER);
    connect(m_reply, &QNetworkReply::metaDataChanged, this, &HttpStream::head_event);
    connect(m_reply, &QNetworkReply::readyRead, this, &HttpStream::changed);
    connect(m_reply, &QNetworkReply::finished, this, &HttpStream::finished_event);
    // The QPointer is already null when destroyed is emitted, so close() inside fail() finds
    // nothing to release.
    connect(m_reply, &QObject::destroyed, this, [this] { fail(HttpResult::Error::cancelled); });
}

HttpStream::~HttpStream()
{
    close();
}

void HttpStream::head_event()
{
    if (m_state != State::opening || !m_reply)
        return;
    const int code = HttpReplyReader::status(m_reply);
    // Without a status yet the stream stays opening, and a later signal tries again.
    if (code <= 0)
        return;
    const QList<QByteArray> codings = HttpReplyReader::content_codings(HttpReplyReader::header_lines(m_reply));
    // Bytes are handed on as they arrive, so only no coding or a single identity is accepted.
    if (!codings.isEmpty() && (codings.size() > 1 || codings.first() != "identity")) {
        fail(HttpResult::Error::decompression_failed);
        return;
    }
    m_status = code;
    m_state = State::open;
    emit changed();
}

void HttpStream::finished_event()
{
    if (m_state == State::failed || !m_reply)
        return;
    head_event();
    const QNetworkReply::NetworkError error = m_reply->error();
    if (m_status <= 0 || !HttpReplyReader::answered(m_reply)) {
        fail(error == QNetworkReply::TimeoutError ? HttpResult::Error::timeout : HttpResult::Error::connection);
        return;
    }
    // The reply is kept after its end, so bytes still buffered can be read until close().
    m_state = State::ended;
    emit changed();
}

qint64 HttpStream::available() const
{
    return m_reply && m_state != State::failed ? m_reply->bytesAvailable() : 0;
}

QByteArray HttpStream::read(qint64 max_bytes)
{
    // Nothing is handed out while opening, because the coding of the body has not been checked
    // yet.
    if (!m_reply || m_state == State::failed || m_state == State::opening || max_bytes <= 0)
        return {};
    return m_reply->read(max_bytes);
}

void HttpStream::fail(HttpResult::Error error)
{
    if (m_state == State::failed)
        return;
    // The state is set before close(), which would otherwise turn opening or open into ended.
    m_state = State::failed;
    m_error = error;
    close();
    emit changed();
}

void HttpStream::close()
{
    if (!m_reply)
        return;
    QNetworkReply* reply = m_reply;
    m_reply = nullptr;
    HttpReplyReader::release(reply, this);
    if (m_state == State::opening || m_state == State::open)
        m_state = State::ended;
}
