#pragma once

#include "tools/contract_server/server_request.h"

#include <optional>

// Gathers HTTP/1.1 requests from the bytes of one connection. Bodies come
// with a Content-Length; anything else is a malformed request.
class RequestReader {
public:
    static constexpr qsizetype HEAD_LIMIT = 64 * 1024;
    static constexpr qsizetype BODY_LIMIT = 2 * 1024 * 1024;

    void feed(const QByteArray& bytes) { m_buffer += bytes; }
    // The next whole request, when one is in.
    std::optional<ServerRequest> next();
    bool malformed() const { return m_malformed; }

private:
    bool parse_head(const QByteArray& head, ServerRequest& request);

    QByteArray m_buffer;
    bool m_malformed { false };
};
