/*
 * Runs a sink in pull mode on a dedicated thread, where it reads from a device that is backed by
 * the mixer. Starting chooses the format, launches the thread and queues the opening of the sink
 * there without waiting for it. Stopping takes the sink and its source down on that same thread
 * before ending it. A bare context object living on the thread receives both calls and is the
 * parent of what they create.
 */
#include "platform/audio_output.h"

#include "platform/audio_mixer.h"
#include "platform/audio_pull_device.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QDebug>
#include <QMediaDevices>
#include <QThread>

#include <atomic>

namespace {

// Read when an output starts, so turning it off does not stop one that is already running.
std::atomic<bool> g_devices_allowed { true };

// A preferred rate outside the clip limits is replaced by the mixer's default, and a missing
// channel count by stereo. Of the sample formats 16-bit is tried before float.
QAudioFormat choose_format(const QAudioDevice& device)
{
    QAudioFormat format = device.preferredFormat();
    if (format.sampleRate() < AudioClip::MIN_RATE || format.sampleRate() > AudioClip::MAX_RATE)
        format.setSampleRate(AudioMixer::DEFAULT_RATE);
    if (format.channelCount() < 1)
        format.setChannelCount(2);
    format.setSampleFormat(QAudioFormat::Int16);
    if (!device.isFormatSupported(format))
        format.setSampleFormat(QAudioFormat::Float);
    if (!device.isFormatSupported(format))
        format.setSampleFormat(QAudioFormat::Int16);
    return format;
}

}

AudioOutput::AudioOutput(std::shared_ptr<AudioMixer> mixer, QObject* parent)
    : QObject(parent)
    , m_mixer(std::move(mixer))
{
}

AudioOutput::~AudioOutput()
{
    stop();
}

void AudioOutput::set_devices_allowed(bool allowed)
{
    g_devices_allowed.store(allowed);
}

bool AudioOutput::devices_allowed()
{
    return g_devices_allowed.load();
}

bool AudioOutput::start()
{
    if (is_running() || !m_mixer)
        return is_running();
    if (!devices_allowed()) {
        qInfo("audio: output devices are off; sound stays silent");
        return false;
    }
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull()) {
        qInfo("audio: no output device; sound stays silent");
        return false;
    }
    m_format = choose_format(device);
    // The format and rate are set before the thread starts, because opening the sink and the first
    // pull depend on them.
    m_mixer->set_output_rate(m_format.sampleRate());

    m_thread = new QThread;
    m_thread->setObjectName(QStringLiteral("audio"));
    m_context = new QObject;
    m_context->moveToThread(m_thread);
    m_thread->start(QThread::TimeCriticalPriority);
    // The device is captured by value, since the local is gone by the time the queued call runs.
    QMetaObject::invokeMethod(m_context, [this, device] { open_sink_in_thread(device); });
    return true;
}

void AudioOutput::open_sink_in_thread(const QAudioDevice& device)
{
    auto* pull = new AudioPullDevice(m_mixer, m_format, m_context);
    pull->open(QIODevice::ReadOnly);
    m_pull = pull;
    m_sink = new QAudioSink(device, m_format, m_context);
    // At 48000 Hz in 16-bit stereo, 45000 microseconds are 2160 frames, or 8640 bytes.
    m_sink->setBufferSize(qsizetype(m_format.bytesForDuration(qint64(BUFFER_SECONDS * 1e6))));
    m_sink->start(pull);
    if (m_sink->error() != QAudio::NoError)
        qWarning("audio: the output device refused to start (error %d); sound stays silent", int(m_sink->error()));
}

void AudioOutput::stop()
{
    if (!m_thread)
        return;
    // Posted to the same object as the opening call, so that one has finished first. The sink is
    // deleted before the device it reads from, and blocking keeps the thread alive until both are
    // gone.
    QMetaObject::invokeMethod(m_context, [this] {
        if (m_sink)
            m_sink->stop();
        delete m_sink;
        delete m_pull;
        m_sink = nullptr;
        m_pull = nullptr;
    }, Qt::BlockingQueuedConnection);
    m_thread->quit();
    m_thread->wait();
    delete m_context;
    delete m_thread;
    m_context = nullptr;
    m_thread = nullptr;
}
