/*
 * Feeds SseParser byte chunks and checks the events it appends to the caller's list. The parser
 * keeps unfinished lines and events between calls, so results must not depend on where chunks end.
 * Once a limit is broken, feed() returns false until reset() is called.
 */
#include "platform/net/sse_parser.h"

#include <gtest/gtest.h>

namespace {

// The last piece may be shorter: 10 bytes in pieces of 3 go in as 3, 3, 3 and 1.
QList<SseEvent> feed_in_pieces(SseParser& parser, const QByteArray& bytes, qsizetype piece)
{
    QList<SseEvent> events;
    for (qsizetype at = 0; at < bytes.size(); at += piece)
        EXPECT_TRUE(parser.feed(QByteArrayView(bytes).sliced(at, std::min(piece, bytes.size() - at)), events));
    return events;
}

const QByteArray STREAM = "event: pulse\n\n"
                          ": a comment\n"
                          "id: 7\n"
                          "data: {\"a\":1,\n"
                          "data:\"b\":\"\xd8\xb3\xd9\x84\xd8\xa7\xd9\x85\"}\n"
                          "\n"
                          "event:replaced\n\n";

}

TEST(SseParser, SameEventsWhereverTheChunksAreCut)
{
    // The non-Latin letters take two bytes each, so pieces of 1 or 3 also cut inside a character,
    // and pieces of 1 part each CR from its LF.
    for (const QByteArray& ending : { QByteArray("\n"), QByteArray("\r\n"), QByteArray("\r") }) {
        QByteArray bytes = STREAM;
        bytes.replace("\n", ending);
        for (qsizetype piece : { qsizetype(1), qsizetype(2), qsizetype(3), qsizetype(7), bytes.size() }) {
            SseParser parser;
            const QList<SseEvent> events = feed_in_pieces(parser, bytes, piece);
            ASSERT_EQ(events.size(), 3) << "piece " << piece << " ending " << ending.toHex().constData();
            EXPECT_EQ(events[0].name(), "pulse");
            EXPECT_FALSE(events[0].has_data());
            EXPECT_EQ(events[1].name(), "");
            EXPECT_EQ(events[1].data(), QString::fromUtf8("{\"a\":1,\n\"b\":\"سلام\"}"));
            EXPECT_EQ(events[2].name(), "replaced");
        }
    }
}

TEST(SseParser, PartialLineWaitsForTheNextChunk)
{
    SseParser parser;
    QList<SseEvent> events;
    ASSERT_TRUE(parser.feed("data: {\"x\"", events));
    // The CR ends the data line but may be half of a CRLF. The LF that opens the next chunk must
    // not count as a blank line; the CRLF after it does, and releases the event.
    ASSERT_TRUE(parser.feed(":2}\r", events));
    EXPECT_TRUE(events.isEmpty());
    ASSERT_TRUE(parser.feed("\n\r\n", events));
    ASSERT_EQ(events.size(), 1);
    EXPECT_EQ(events[0].data(), "{\"x\":2}");
}

TEST(SseParser, ManyWholeEventsInOneChunkAreNotTooLarge)
{
    // One event is 1008 bytes, so 2000 make 2016000: the limits apply to a line or an event, not
    // to a chunk.
    QByteArray event = "data: " + QByteArray(1000, 'x') + "\n\n";
    QByteArray bytes;
    for (int i = 0; i < 2000; ++i)
        bytes += event;
    ASSERT_GT(bytes.size(), SseParser::LINE_LIMIT * 3);
    SseParser parser;
    QList<SseEvent> events;
    EXPECT_TRUE(parser.feed(bytes, events));
    EXPECT_EQ(events.size(), 2000);
}

TEST(SseParser, OverlongLineAndOversizedEventAreErrors)
{
    SseParser line_parser;
    QList<SseEvent> events;
    EXPECT_TRUE(line_parser.feed(QByteArray(SseParser::LINE_LIMIT, 'a'), events));
    EXPECT_FALSE(line_parser.feed("b", events));
    EXPECT_EQ(line_parser.error(), SseParser::Error::line_too_long);
    // The error sticks: even line ends are refused now.
    EXPECT_FALSE(line_parser.feed("\n\n", events));

    SseParser event_parser;
    const QByteArray line = "data: " + QByteArray(100000, 'z') + "\n";
    bool fine = true;
    for (int i = 0; i < 6 && fine; ++i)
        fine = event_parser.feed(line, events);
    EXPECT_FALSE(fine);
    EXPECT_EQ(event_parser.error(), SseParser::Error::event_too_large);
    EXPECT_TRUE(events.isEmpty());

    event_parser.reset();
    EXPECT_TRUE(event_parser.feed("data: 1\n\n", events));
    EXPECT_EQ(events.size(), 1);
}

TEST(SseParser, LeadingByteOrderMarkIsDropped)
{
    SseParser parser;
    QList<SseEvent> events;
    // The literal is split because the e of event is a hex digit and would otherwise be read as
    // part of the last escape.
    ASSERT_TRUE(parser.feed("\xEF\xBB\xBF" "event: pulse\n\n", events));
    ASSERT_EQ(events.size(), 1);
    EXPECT_EQ(events[0].name(), "pulse");
}
