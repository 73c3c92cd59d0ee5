/*
 * Gathers bytes into lines and lines into events. feed() cuts each chunk at line breaks,
 * append_to_line() collects the pieces, and end_line() hands a full line to take_field() or, when
 * it is blank, lets end_event() deliver. The unfinished line, the unfinished event and the CR flag
 * live on between calls, so a chunk may end anywhere.
 */
#include "platform/net/sse_parser.h"

namespace {

const QByteArrayView BYTE_ORDER_MARK("\xEF\xBB\xBF");

qsizetype next_break(QByteArrayView bytes, qsizetype from)
{
    for (qsizetype i = from; i < bytes.size(); ++i) {
        if (bytes[i] == '\n' || bytes[i] == '\r')
            return i;
    }
    return -1;
}

}

void SseParser::reset()
{
    m_line.clear();
    m_after_cr = false;
    m_started = false;
    m_name.clear();
    m_data.clear();
    m_event_bytes = 0;
    m_error = Error::none;
}

bool SseParser::feed(QByteArrayView chunk, QList<SseEvent>& events)
{
    if (m_error != Error::none)
        return false;
    qsizetype at = 0;
    while (at < chunk.size()) {
        // The CR has already ended its line, so an LF right after it is swallowed, even as the
        // first byte of the next chunk. Otherwise CR LF would count as an extra blank line and end
        // the event early.
        if (m_after_cr) {
            m_after_cr = false;
            if (chunk[at] == '\n') {
                ++at;
                continue;
            }
        }
        const qsizetype stop = next_break(chunk, at);
        if (stop < 0)
            return append_to_line(chunk.sliced(at));
        if (!append_to_line(chunk.sliced(at, stop - at)))
            return false;
        m_after_cr = chunk[stop] == '\r';
        at = stop + 1;
        if (!end_line(events))
            return false;
    }
    return true;
}

bool SseParser::append_to_line(QByteArrayView piece)
{
    // Tested before appending, so m_line never grows past the limit; a line of exactly LINE_LIMIT
    // bytes still passes.
    if (m_line.size() + piece.size() > LINE_LIMIT) {
        m_error = Error::line_too_long;
        m_line.clear();
        return false;
    }
    m_line.append(piece);
    return true;
}

bool SseParser::end_line(QList<SseEvent>& events)
{
    QByteArrayView line(m_line);
    if (!m_started) {
        // The mark is looked for in the first whole line, so one split over two chunks is still
        // found.
        m_started = true;
        if (line.startsWith(BYTE_ORDER_MARK))
            line = line.sliced(BYTE_ORDER_MARK.size());
    }
    bool fine = true;
    if (line.isEmpty())
        end_event(events);
    else
        fine = take_field(line);
    m_line.clear();
    return fine;
}

bool SseParser::take_field(QByteArrayView line)
{
    if (line.startsWith(':'))
        return true;
    // The first colon splits the line: "data: a:b" gives "a:b", and a bare "data" adds an empty
    // data line.
    const qsizetype colon = line.indexOf(':');
    const QByteArrayView field = colon < 0 ? line : line.first(colon);
    QByteArrayView value = colon < 0 ? QByteArrayView() : line.sliced(colon + 1);
    if (field == "event") {
        m_name = QString::fromUtf8(value).trimmed();
    } else if (field == "data") {
        // The whole line counts, field name included: "data: hi" adds 8.
        m_event_bytes += line.size();
        if (m_event_bytes > EVENT_LIMIT) {
            m_error = Error::event_too_large;
            return false;
        }
        if (value.startsWith(' '))
            value = value.sliced(1);
        m_data.append(QString::fromUtf8(value));
    }
    return true;
}

void SseParser::end_event(QList<SseEvent>& events)
{
    // Blank lines in a row deliver nothing, but a name without data does make an event.
    if (!m_name.isEmpty() || !m_data.isEmpty())
        events.append(SseEvent(m_name, m_data));
    m_name.clear();
    m_data.clear();
    m_event_bytes = 0;
}
