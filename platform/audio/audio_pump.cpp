/*
 * Feeds an audio sink in push mode: on each timer tick it asks how much room the sink has, then
 * mixes and writes that many whole frames. The sink and timer are created in start(), so starting,
 * stopping and suspending belong on the thread this object lives on. Stopping twice is harmless,
 * which a refused start and the destructor rely on.
 */
#include "platform/audio/audio_pump.h"

#include "platform/audio/audio_mixer.h"

#include <QAudioSink>
#include <QDebug>
#include <QIODevice>
#include <QTimer>

#include <cstring>

AudioPump::AudioPump(std::shared_ptr<AudioMixer> mixer, const QAudioDevice& device, const QAudioFormat& format,
    qsizetype buffer_bytes)
    : m_mixer(std::move(mixer))
    , m_device(device)
    , m_format(format)
    , m_buffer_bytes(buffer_bytes)
{
}

AudioPump::~AudioPump()
{
    stop();
}

bool AudioPump::start()
{
    m_sink = new QAudioSink(m_device, m_format, this);
    m_sink->setBufferSize(m_buffer_bytes);
    m_io = m_sink->start();
    if (!m_io || m_sink->error() != QAudio::NoError) {
        qWarning("audio: the output device refused to start (error %d); sound stays silent", int(m_sink->error()));
        stop();
        return false;
    }
    // The sink may settle on another buffer size than requested; the larger of the two lets one
    // feed fill all the free room.
    m_block.resize(size_t(std::max<qsizetype>(m_sink->bufferSize(), m_buffer_bytes)));
    m_timer = new QTimer(this);
    m_timer->setTimerType(Qt::PreciseTimer);
    m_timer->setInterval(FEED_INTERVAL_MS);
    connect(m_timer, &QTimer::timeout, this, &AudioPump::feed);
    m_timer->start();
    // Fills the buffer now instead of one timer interval later.
    feed();
    return true;
}

void AudioPump::stop()
{
    // The timer goes first, so no tick comes for a sink that is being taken down.
    delete m_timer;
    m_timer = nullptr;
    if (m_sink)
        m_sink->stop();
    delete m_sink;
    m_sink = nullptr;
    m_io = nullptr;
}

void AudioPump::set_suspended(bool suspended)
{
    if (!m_sink || suspended == m_suspended)
        return;
    m_suspended = suspended;
    if (suspended) {
        m_timer->stop();
        m_sink->suspend();
    } else {
        m_sink->resume();
        m_timer->start();
        // The suspended flag is already cleared, so this feed is not skipped.
        feed();
    }
}

void AudioPump::feed()
{
    if (!m_sink || !m_io || m_suspended)
        return;
    const int frame_bytes = m_format.bytesPerFrame();
    if (frame_bytes <= 0)
        return;
    const qsizetype room = std::min<qsizetype>(m_sink->bytesFree(), qsizetype(m_block.size()));
    // Partial frames are left for a later tick: 1023 free bytes at 4 bytes per frame give 255
    // frames.
    const qsizetype frames = room / frame_bytes;
    if (frames <= 0)
        return;
    fill(frames);
    const qint64 written = m_io->write(m_block.data(), frames * frame_bytes);
    // Logged once per pump, as a failing device would otherwise repeat it every few milliseconds.
    if (written < 0 && !m_reported) {
        m_reported = true;
        qWarning("audio: the output device stopped taking samples");
    }
}

// The block must have room for the frames. A sample format other than float or 16-bit gets zeros,
// and the mixer does not advance.
void AudioPump::fill(qsizetype frames)
{
    const int channels = std::max(1, m_format.channelCount());
    if (m_format.sampleFormat() == QAudioFormat::Float)
        m_mixer->pull(reinterpret_cast<float*>(m_block.data()), frames, channels);
    else if (m_format.sampleFormat() == QAudioFormat::Int16)
        m_mixer->pull(reinterpret_cast<qint16*>(m_block.data()), frames, channels);
    else
        std::memset(m_block.data(), 0, size_t(frames * m_format.bytesPerFrame()));
}
