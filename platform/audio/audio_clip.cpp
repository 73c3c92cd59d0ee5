/*
 * Converts between RIFF/WAVE bytes and a mono 16-bit clip. Reading walks the chunks in order,
 * checks the format chunk and then decodes the data chunk with the channel count found there, so
 * the format has to come first. Each rejection goes through one helper that stores the reason and
 * hands back an empty clip. Writing puts a fixed 44-byte header before the samples, little-endian
 * on any host.
 */
#include "platform/audio/audio_clip.h"

#include <QtEndian>

namespace {

constexpr quint16 FORMAT_PCM = 1;
constexpr quint16 FORMAT_EXTENSIBLE = 0xFFFE;

// Does no bounds check, so the caller has to know that both bytes lie inside the array. The offset
// may be odd.
quint16 read_u16(const QByteArray& bytes, qsizetype at)
{
    return qFromLittleEndian<quint16>(bytes.constData() + at);
}

quint32 read_u32(const QByteArray& bytes, qsizetype at)
{
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}

void append_u16(QByteArray& out, quint16 value)
{
    char raw[2];
    qToLittleEndian(value, raw);
    out.append(raw, 2);
}

void append_u32(QByteArray& out, quint32 value)
{
    char raw[4];
    qToLittleEndian(value, raw);
    out.append(raw, 4);
}

AudioClip fail(QString* error, const QString& reason)
{
    if (error)
        *error = reason;
    return {};
}

struct WavFormat {
    quint16 channels = 0;
    quint32 rate = 0;
    quint16 bits = 0;
};

// Returns an empty string when the format is accepted, otherwise the reason. The caller must have
// checked that size bytes are really there; format may be partly filled even on refusal.
QString check_format(const QByteArray& bytes, qsizetype at, quint32 size, WavFormat& format)
{
    if (size < 16)
        return QStringLiteral("format chunk too short");
    quint16 tag = read_u16(bytes, at);
    format.channels = read_u16(bytes, at + 2);
    format.rate = read_u32(bytes, at + 4);
    format.bits = read_u16(bytes, at + 14);
    // An extensible header keeps the real encoding in the first two bytes of its subformat field,
    // at offset 24, hence the 26 bytes. In a shorter chunk the tag stays 0xFFFE and is refused
    // below.
    if (tag == FORMAT_EXTENSIBLE && size >= 26)
        tag = read_u16(bytes, at + 24);
    if (tag != FORMAT_PCM)
        return QStringLiteral("not PCM (format %1)").arg(tag);
    if (format.bits != 16)
        return QStringLiteral("%1-bit samples, only 16-bit is read").arg(format.bits);
    if (format.channels != 1 && format.channels != 2)
        return QStringLiteral("%1 channels, only mono or stereo is read").arg(format.channels);
    if (format.rate < quint32(AudioClip::MIN_RATE) || format.rate > quint32(AudioClip::MAX_RATE))
        return QStringLiteral("sample rate %1 out of range").arg(format.rate);
    return {};
}

QVector<qint16> decode_samples(const QByteArray& bytes, qsizetype at, qsizetype size, int channels)
{
    const qsizetype frame_bytes = 2 * channels;
    // Whole frames only: 7 bytes of stereo give one frame and the last 3 bytes are dropped.
    const qsizetype frames = size / frame_bytes;
    QVector<qint16> samples(frames);
    for (qsizetype i = 0; i < frames; ++i) {
        const qsizetype offset = at + i * frame_bytes;
        if (channels == 1) {
            samples[i] = qint16(read_u16(bytes, offset));
        } else {
            // Added as int, since two samples can exceed 16 bits: 30000 + 20000 is 50000, which
            // halves to 25000.
            int sum = qint16(read_u16(bytes, offset)) + qint16(read_u16(bytes, offset + 2));
            samples[i] = qint16(sum / 2);
        }
    }
    return samples;
}

}

AudioClip::AudioClip(QVector<qint16> samples, int sample_rate)
    : m_samples(std::move(samples))
    , m_sample_rate(sample_rate)
{
}

double AudioClip::duration() const
{
    return m_sample_rate > 0 ? double(m_samples.size()) / m_sample_rate : 0.0;
}

AudioClip AudioClip::from_wav(const QByteArray& bytes, QString* error)
{
    if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE")
        return fail(error, QStringLiteral("not a RIFF/WAVE file"));

    WavFormat format;
    bool have_format = false;
    qsizetype at = 12;
    while (at + 8 <= bytes.size()) {
        const QByteArray id = bytes.mid(at, 4);
        const quint32 declared = read_u32(bytes, at + 4);
        const qsizetype body = at + 8;
        const qsizetype available = bytes.size() - body;
        // Streaming writers leave the data size unknown; what is there is taken.
        const qsizetype size = qMin<qsizetype>(declared, available);
        if (id == "fmt ") {
            // A cut-off format chunk is refused, while a cut-off data chunk is decoded as far as
            // it goes.
            if (declared > available)
                return fail(error, QStringLiteral("format chunk truncated"));
            const QString problem = check_format(bytes, body, declared, format);
            if (!problem.isEmpty())
                return fail(error, problem);
            have_format = true;
        } else if (id == "data") {
            if (!have_format)
                return fail(error, QStringLiteral("data before format"));
            QVector<qint16> samples = decode_samples(bytes, body, size, format.channels);
            if (samples.isEmpty())
                return fail(error, QStringLiteral("no samples"));
            return AudioClip(std::move(samples), int(format.rate));
        }
        // Chunks are padded to an even length, so a declared size of 5 moves on by 6. Without the
        // extra byte the next id would be read one byte early.
        at = body + qsizetype(declared) + (declared & 1);
    }
    return fail(error, have_format ? QStringLiteral("no data chunk") : QStringLiteral("no format chunk"));
}

QByteArray AudioClip::to_wav() const
{
    const quint32 data_bytes = quint32(m_samples.size() * 2);
    QByteArray out;
    out.reserve(44 + data_bytes);
    out.append("RIFF");
    // The RIFF size leaves out its own 8-byte header, so 100 samples give 36 + 200 = 236.
    append_u32(out, 36 + data_bytes);
    out.append("WAVEfmt ");
    append_u32(out, 16);
    append_u16(out, FORMAT_PCM);
    append_u16(out, 1);
    append_u32(out, quint32(m_sample_rate));
    // Bytes per second: one channel of two bytes per frame.
    append_u32(out, quint32(m_sample_rate) * 2);
    append_u16(out, 2);
    append_u16(out, 16);
    out.append("data");
    append_u32(out, data_bytes);
    for (qint16 sample : m_samples)
        append_u16(out, quint16(sample));
    return out;
}
