/*
 * Presents the mixer as an endless read-only stream: each read is answered with as many freshly
 * mixed whole frames as fit in the reader's buffer.
 */
#include "platform/audio_pull_device.h"

#include "platform/audio_mixer.h"

#include <cstring>

namespace {
// A constant 1048576 bytes, so the reader does not take the stream for empty or finished.
constexpr qint64 ALWAYS_AVAILABLE = 1 << 20;
}

AudioPullDevice::AudioPullDevice(std::shared_ptr<AudioMixer> mixer, const QAudioFormat& format, QObject* parent)
    : QIODevice(parent)
    , m_mixer(std::move(mixer))
    , m_format(format)
{
}

qint64 AudioPullDevice::bytesAvailable() const
{
    return ALWAYS_AVAILABLE + QIODevice::bytesAvailable();
}

qint64 AudioPullDevice::readData(char* data, qint64 max_size)
{
    const int channels = std::max(1, m_format.channelCount());
    const int frame_bytes = m_format.bytesPerFrame();
    if (frame_bytes <= 0)
        return 0;
    // Rounds down to whole frames, so a read of 1023 bytes at 4 bytes per frame returns 1020.
    const qint64 frames = max_size / frame_bytes;
    if (m_format.sampleFormat() == QAudioFormat::Float)
        m_mixer->pull(reinterpret_cast<float*>(data), frames, channels);
    else if (m_format.sampleFormat() == QAudioFormat::Int16)
        m_mixer->pull(reinterpret_cast<qint16*>(data), frames, channels);
    else
        std::memset(data, 0, size_t(frames * frame_bytes));
    return frames * frame_bytes;
}

qint64 AudioPullDevice::writeData(const char*, qint64)
{
    return -1;
}
