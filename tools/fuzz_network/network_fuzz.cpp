/*
 * The first input byte picks one of four checks, the second tunes three of them, and the rest is
 * the payload. A check hands the payload to code that reads data from the network and tests
 * properties of the result, and calls abort when one fails so the fuzzer records a crash. Refused
 * input is a normal outcome and simply returns.
 */
#include "online/account_input.h"
#include "online/account_record.h"
#include "online/android_update.h"
#include "online/moderation_state.h"
#include "online/network.h"
#include "online/room_snapshot.h"
#include "platform/net/gzip.h"
#include "platform/net/sse_parser.h"

#include <QJsonDocument>
#include <QRegularExpression>
#include <cstdint>
#include <cstdlib>

namespace {

bool same_events(const QList<SseEvent>& a, const QList<SseEvent>& b)
{
    // Equal sizes must be settled first, because the loop uses the range of a to index b.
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
    // Pieces are 1 to 13 bytes long: a cut of 0 feeds single bytes, and 27 gives 1 + 1 = 2.
    const qsizetype step = 1 + cut % 13;
    for (qsizetype at = 0; at < bytes.size(); at += step) {
        // The last piece may be shorter than the step: 40 bytes at step 13 end with one byte at
        // offset 39. A refused piece ends the feeding, and the error it left is compared below.
        if (!pieces.feed(QByteArrayView(bytes).sliced(at, std::min(step, bytes.size() - at)), piece_events))
            break;
    }
    // After an error the events are not compared, so the two runs may have handed out different
    // ones before stopping.
    if (whole.error() != pieces.error() || (whole.error() == SseParser::Error::none && !same_events(whole_events, piece_events)))
        std::abort();
}

void inflate(const QByteArray& bytes, int limit)
{
    // An empty result means the data was refused and passes; output that exists must fit the
    // limit, which runs from 64 to 16384 bytes.
    const auto out = Gzip::inflate(bytes, limit);
    if (out && out->size() > limit)
        std::abort();
}

// Every seat and pawn a snapshot hands out lies inside the room.
void snapshot(const QByteArray& bytes)
{
    // Bytes that are not a JSON object become an empty one, so the snapshot is also built from a
    // room with no keys.
    const QJsonObject room = QJsonDocument::fromJson(bytes).object();
    Network::compatible_room(room);
    const RoomSnapshot s(room);
    // Here -1 stands for no seat. Captured pairs below get no such allowance: both their numbers
    // must be real.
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

// The server's other records: every number read from them as an integer
// is one the record can hold, and a restriction's end is a date or none.
void records(const QByteArray& bytes, int offset_step)
{
    const QJsonObject record = QJsonDocument::fromJson(bytes).object();
    // Maps the byte evenly around zero: 0 gives -51200, 128 gives 0 and 255 gives 50800.
    const int offset = (offset_step - 128) * 400;
    // A line is a label without the Persian semicolon, then either the fixed phrase about support
    // or a date and time in ASCII digits, then an optional reason. It is static so the pattern is
    // compiled once per process.
    static const QRegularExpression line(QRegularExpression::anchoredPattern(
        QStringLiteral("[^؛\\n]+؛ (تا رفع محدودیت توسط پشتیبانی|تا \\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d \\(ساعت دستگاه\\))( · دلیل: .*)?")));
    const AccountRecord account(record);
    // The same bytes are tried as the state itself, as its moderation member and as that of the
    // account profile; a missing member yields an empty object.
    for (const QJsonObject& state : { record, record.value(QStringLiteral("moderation")).toObject(), account.profile().value(QStringLiteral("moderation")).toObject() }) {
        for (qint64 now : { qint64(0), qint64(1'700'000'000'000) }) {
            const QString text = ModerationState::text(state, now, offset);
            for (const QString& each : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
                if (!line.match(each).hasMatch())
                    std::abort();
            }
        }
    }
    const RoomSnapshot room(record.value(QStringLiteral("room")).isObject() ? record.value(QStringLiteral("room")).toObject() : record);
    // Only running the getters matters, not the sum. The volatile store keeps the compiler from
    // dropping the reads.
    volatile qint64 sink = room.revision() + room.deadline() + room.remaining_ms() + room.turn_duration_ms() + room.piece_count()
        + room.last_event_id() + room.economy().entry() + room.economy().prize() + room.economy().prize_per_player();
    // The cap of 8 keeps the loop short whatever capacity the room reports.
    for (int seat = 0; seat < room.capacity() && seat < 8; ++seat)
        sink = sink + room.seat(seat).level();
    for (const RoomEvent& event : room.history())
        sink = sink + event.id() + event.die() + event.from() + event.to() + event.landed();
    sink = sink + account.capabilities().team_mode() + account.tables().size() + account.chat_policy().size();
    // An accepted update policy is rebuilt from its own keys and passes again unchanged.
    for (const QJsonValue& candidate : { QJsonValue(record), record.value(QStringLiteral("updatePolicy")) }) {
        const std::optional<UpdatePolicy> policy = AndroidUpdate::validate(candidate);
        // Comparing the optionals also catches a second pass that refuses the policy, since an
        // empty one differs from a filled one.
        if (policy && AndroidUpdate::validate(policy->json()) != policy)
            std::abort();
    }
    for (const char* key : { "expiresAt", "resendAt" })
        sink = sink + AccountInput::monotonic_deadline(record.value(QLatin1String(key)), record.value(QStringLiteral("serverNow")),
            offset_step, 1'700'000'000'000);
    (void)sink;
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Both control bytes must exist, and size - 2 would wrap around for a shorter input. Exactly
    // two bytes give an empty payload.
    if (size < 2)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char*>(data + 2), qsizetype(size - 2));
    switch (data[0] % 4) {
    case 0: stream(bytes, data[1]); break;
    case 1: inflate(bytes, 64 * (1 + data[1])); break;
    case 3: records(bytes, data[1]); break;
    default: snapshot(bytes); break;
    }
    return 0;
}
