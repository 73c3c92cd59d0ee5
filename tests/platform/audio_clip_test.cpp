/*
 * Tests reading and writing WAV data with AudioClip. The helpers build files byte by byte, so a
 * header can disagree with the samples that follow it; the tests then check which samples come
 * out, or that the clip is empty and a reason is given.
 */
#include "platform/audio/audio_clip.h"

#include <QtEndian>
#include <gtest/gtest.h>

namespace {

// data_size is written as given and not taken from data, so a file can claim more than it holds.
QByteArray wav(quint16 tag, quint16 channels, quint32 rate, quint16 bits, const QByteArray& data, quint32 data_size)
{
    QByteArray out("RIFF");
    auto u16 = [&out](quint16 v) { char b[2]; qToLittleEndian(v, b); out.append(b, 2); };
    auto u32 = [&out](quint32 v) { char b[4]; qToLittleEndian(v, b); out.append(b, 4); };
    u32(36 + data_size);
    out.append("WAVE");
    // An unrelated chunk before "fmt ". Its size is 3, but RIFF pads chunks to an even length, so
    // a reader has to skip 4 bytes or it misses the next chunk.
    out.append("LIST");
    u32(3);
    out.append("abc", 3);
    out.append('\0');
    out.append("fmt ");
    u32(16);
    u16(tag);
    u16(channels);
    u32(rate);
    // Bytes per second: 44100 Hz in stereo at 16 bits gives 176400, with 4 bytes to a frame on the
    // next line.
    u32(rate * channels * bits / 8);
    u16(quint16(channels * bits / 8));
    u16(bits);
    out.append("data");
    u32(data_size);
    out.append(data);
    return out;
}

QByteArray pcm(std::initializer_list<qint16> samples)
{
    QByteArray out;
    for (qint16 s : samples) {
        char b[2];
        qToLittleEndian(s, b);
        out.append(b, 2);
    }
    return out;
}

}

TEST(AudioClip, WavRoundTrip)
{
    // Includes both ends of the 16-bit range. The size check further down is a 44-byte header plus
    // 6 samples of 2 bytes.
    const AudioClip clip(QVector<qint16> { 0, 1, -1, 32767, -32768, 1234 }, 22050);
    QString error;
    const AudioClip back = AudioClip::from_wav(clip.to_wav(), &error);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_EQ(back.samples(), clip.samples());
    EXPECT_EQ(back.sample_rate(), 22050);
    EXPECT_EQ(clip.to_wav().size(), 44 + 12);
}

TEST(AudioClip, ReadsPastOtherChunksAndFoldsStereo)
{
    // Each stereo pair becomes its average: 100 and 300 give 200, -2 and -4 give -3.
    const AudioClip clip = AudioClip::from_wav(wav(1, 2, 44100, 16, pcm({ 100, 300, -2, -4 }), 8));
    EXPECT_EQ(clip.samples(), (QVector<qint16> { 200, -3 }));
    EXPECT_EQ(clip.sample_rate(), 44100);
}

TEST(AudioClip, TakesTheSamplesThereWhenTheDataSizeIsTooLarge)
{
    // Seven bytes follow a header that claims 0xFFFFFFFF. The three whole samples are kept and the
    // odd last byte is ignored.
    const AudioClip clip = AudioClip::from_wav(wav(1, 1, 22050, 16, pcm({ 5, 6, 7 }).append('\x01'), 0xFFFFFFFF));
    EXPECT_EQ(clip.samples(), (QVector<qint16> { 5, 6, 7 }));
}

TEST(AudioClip, BadFilesGiveAnEmptyClipAndAReason)
{
    // A readable file, so the cases cut or altered from it fail for that one change. Its first 30
    // bytes, for example, end inside the size field of the "fmt " chunk.
    const QByteArray good = wav(1, 1, 22050, 16, pcm({ 1, 2 }), 4);
    const QByteArray cases[] = {
        QByteArray(),
        QByteArray("RIFF"),
        QByteArray("RIFX").append(good.mid(4)),
        good.left(30),
        good.left(good.indexOf("data")),
        wav(3, 1, 22050, 32, pcm({ 1, 2, 3, 4 }), 8),
        wav(1, 1, 22050, 8, QByteArray(4, 'x'), 4),
        wav(1, 6, 22050, 16, pcm({ 1, 2, 3, 4, 5, 6 }), 12),
        wav(1, 1, 0, 16, pcm({ 1, 2 }), 4),
        wav(1, 1, 22050, 16, QByteArray(1, 'x'), 1),
    };
    // The cases have no names, so a failure reports its position, counted from 0.
    int index = 0;
    for (const QByteArray& bytes : cases) {
        QString error;
        const AudioClip clip = AudioClip::from_wav(bytes, &error);
        EXPECT_TRUE(clip.is_empty()) << "case " << index;
        EXPECT_FALSE(error.isEmpty()) << "case " << index;
        ++index;
    }
}
