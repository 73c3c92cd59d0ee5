#include "platform/net/http_request.h"

HttpRequest::HttpRequest(QByteArray method, QUrl url)
    : m_method(std::move(method))
    , m_url(std::move(url))
{
}

void HttpRequest::add_header(const QByteArray& name, const QByteArray& value)
{
    m_headers.append({ name, value });
}
