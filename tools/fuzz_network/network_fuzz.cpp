#include "online/network.h"
#include "online/room_snapshot.h"
#include "platform/net/gzip.h"
#include "platform/net/sse_parser.h"

#include <QJsonDocument>
#include <cstdint>
#include <cstdlib>

namespace {

bool same_events(const QList<SseEvent>& a, const QList<SseEvent>& b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a[i].name() != b[i].name() || a[i].data_lines() != b[i].data_lines())
            return false;
    }
    return true;
}

// However the bytes are cut, the parser finds the same events and the same error.
void stream(const QByteArray& bytes, int cut)
{
    SseParser whole;
    QList<SseEvent> whole_events;
    whole.feed(bytes, whole_events);
    SseParser pieces;
    QList<SseEvent> piece_events;
    const qsizetype step = 1 + cut % 13;
    for (qsizetype at = 0; at < bytes.size(); at += step) {
        if (!pieces.feed(QByteArrayView(bytes).sliced(at, std::min(step, bytes.size() - at)), piece_events))
            break;
    }
    if (whole.error() != pieces.error() || (whole.error() == SseParser::Error::none && !same_events(whole_events, piece_events)))
        std::abort();
}

void inflate(const QByteArray& bytes, int limit)
{
    const auto out = Gzip::inflate(bytes, limit);
    if (out && out->size() > limit)
        std::abort();
}

// Every seat and pawn a snapshot hands out lies inside the room.
void snapshot(const QByteArray& bytes)
{
    const QJsonObject room = QJsonDocument::fromJson(bytes).object();
    Network::compatible_room(room);
    const RoomSnapshot s(room);
    const auto inside = [&](int seat) { return seat == -1 || s.valid_seat(seat); };
    if (!inside(s.winner()) || !inside(s.you()) || !inside(s.current()) || !inside(s.last_roll_seat()))
        std::abort();
    for (const RoomEvent& event : s.history()) {
        if (!inside(event.seat()) || (event.pawn() != -1 && !s.valid_pawn(event.pawn())))
            std::abort();
        for (const auto& [seat, pawn] : event.captured()) {
            if (!s.valid_seat(seat) || !s.valid_pawn(pawn))
                std::abort();
        }
    }
    for (const LegalMove& move : s.legal()) {
        if (!s.valid_pawn(move.pawn))
            std::abort();
    }
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char*>(data + 2), qsizetype(size - 2));
    switch (data[0] % 3) {
    case 0: stream(bytes, data[1]); break;
    case 1: inflate(bytes, 64 * (1 + data[1])); break;
    default: snapshot(bytes); break;
    }
    return 0;
}
