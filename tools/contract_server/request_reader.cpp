/*
 * Cuts whole requests off the front of a buffer that grows with feed. next returns one request and
 * removes just its bytes, so a following request already received stays for the next call. An
 * empty result means that more bytes are needed, unless malformed is set; that flag never clears,
 * because after a bad head the start of the next request is unknown.
 */
#include "tools/contract_server/request_reader.h"

std::optional<ServerRequest> RequestReader::next()
{
    if (m_malformed)
        return std::nullopt;
    const qsizetype end = m_buffer.indexOf("\r\n\r\n");
    if (end < 0) {
        m_malformed = m_buffer.size() > HEAD_LIMIT;
        return std::nullopt;
    }
    ServerRequest request;
    if (!parse_head(m_buffer.first(end), request)) {
        m_malformed = true;
        return std::nullopt;
    }
    bool number = true;
    const QByteArray declared = request.header("content-length");
    const qsizetype length = declared.isEmpty() ? 0 : declared.toLongLong(&number);
    if (!number || length < 0 || length > BODY_LIMIT || !request.header("transfer-encoding").isEmpty()) {
        m_malformed = true;
        return std::nullopt;
    }
    // Skips the four bytes of the blank line. With end at 50 and a length of 10, 64 bytes must be
    // in; until then the buffer stays whole and the head is parsed again next time.
    const qsizetype start = end + 4;
    if (m_buffer.size() < start + length)
        return std::nullopt;
    request.body = m_buffer.sliced(start, length);
    m_buffer.remove(0, start + length);
    return request;
}

bool RequestReader::parse_head(const QByteArray& head, ServerRequest& request)
{
    const QList<QByteArray> lines = head.split('\n');
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    if (first.size() != 3 || !first[2].startsWith("HTTP/1."))
        return false;
    request.method = first[0];
    request.target = first[1];
    for (qsizetype i = 1; i < lines.size(); ++i) {
        // Splitting at the line feed leaves a carriage return, which trimming removes.
        const QByteArray line = lines[i].trimmed();
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0)
            return false;
        request.headers.append({ line.first(colon).trimmed().toLower(), line.sliced(colon + 1).trimmed() });
    }
    return true;
}
