#pragma once

#include "platform/net/sse_event.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

// Splits the body of an event stream into events, however the bytes were cut
// into chunks. Lines end in CR LF, LF or CR. Only the line being gathered and
// the event being gathered are held, each under its own limit, so any number
// of whole events in one chunk is fine. After an error the parser takes
// nothing more until `reset`.
class SseParser {
public:
    enum class Error { none, line_too_long, event_too_large };

    static constexpr qsizetype LINE_LIMIT = 524288;
    static constexpr qsizetype EVENT_LIMIT = 524288;

    // Appends every event completed by this chunk; false once an error holds.
    bool feed(QByteArrayView chunk, QList<SseEvent>& events);
    Error error() const { return m_error; }
    void reset();

private:
    bool append_to_line(QByteArrayView piece);
    bool end_line(QList<SseEvent>& events);
    bool take_field(QByteArrayView line);
    void end_event(QList<SseEvent>& events);

    QByteArray m_line;
    bool m_after_cr { false };
    bool m_started { false };
    QString m_name;
    QStringList m_data;
    qsizetype m_event_bytes { 0 };
    Error m_error { Error::none };
};
