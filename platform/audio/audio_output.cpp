/*
 * Opens the default audio device and runs a pump on a dedicated thread that feeds it from the
 * mixer. Starting chooses a format, gives the mixer its rate, then creates the pump and waits for
 * its result; a refusal is undone through stop(). The pump's start, stop and suspend calls are
 * sent to its own thread, where its sink and timer live. A process-wide switch decides whether
 * devices may be opened.
 */
#include "platform/audio/audio_output.h"

#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_pump.h"

#include <QAudioDevice>
#include <QDebug>
#include <QGuiApplication>
#include <QMediaDevices>
#include <QThread>

#include <atomic>

namespace {

enum class DeviceChoice { Automatic, Allowed, Refused };
std::atomic<DeviceChoice> g_device_choice { DeviceChoice::Automatic };

// Keeps the preferred rate if it is within the clip limits, then tries 16-bit and float in that
// order. If neither is supported, 16-bit is returned and opening the sink decides.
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
    g_device_choice.store(allowed ? DeviceChoice::Allowed : DeviceChoice::Refused);
}

bool AudioOutput::devices_allowed()
{
    switch (g_device_choice.load()) {
    case DeviceChoice::Allowed:
        return true;
    case DeviceChoice::Refused:
        return false;
    case DeviceChoice::Automatic:
        break;
    }
    return QGuiApplication::platformName() != QLatin1String("offscreen");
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
    // Set before the pump exists, so its first fill is already mixed at the device's rate.
    m_mixer->set_output_rate(m_format.sampleRate());

    m_thread = new QThread;
    m_thread->setObjectName(QStringLiteral("audio"));
    // The duration is in microseconds: 60000 at 48000 Hz in 16-bit stereo is 2880 frames, or 11520
    // bytes.
    const qsizetype buffer_bytes = m_format.bytesForDuration(qint64(BUFFER_SECONDS * 1e6));
    m_pump = new AudioPump(m_mixer, device, m_format, buffer_bytes);
    m_pump->moveToThread(m_thread);
    m_thread->start(QThread::TimeCriticalPriority);
    AudioPump* pump = m_pump;
    bool started = false;
    // Blocking keeps the captured reference to started valid until the pump has written it.
    QMetaObject::invokeMethod(pump, [pump, &started] { started = pump->start(); }, Qt::BlockingQueuedConnection);
    if (!started)
        stop();
    return started;
}

void AudioOutput::set_suspended(bool suspended)
{
    if (!m_pump)
        return;
    AudioPump* pump = m_pump;
    QMetaObject::invokeMethod(pump, [pump, suspended] { pump->set_suspended(suspended); });
}

void AudioOutput::stop()
{
    if (!m_thread)
        return;
    AudioPump* pump = m_pump;
    // The sink and timer must go on the thread that made them, so this runs before the event loop
    // quits. The pump is deleted once the thread has ended, and its destructor then finds nothing
    // left to stop.
    QMetaObject::invokeMethod(pump, [pump] { pump->stop(); }, Qt::BlockingQueuedConnection);
    m_thread->quit();
    m_thread->wait();
    delete m_pump;
    delete m_thread;
    m_pump = nullptr;
    m_thread = nullptr;
}
