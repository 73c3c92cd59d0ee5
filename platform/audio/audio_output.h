#pragma once

#include <QAudioFormat>
#include <QObject>

#include <memory>

class AudioMixer;
class AudioPump;
class QThread;

// Plays a mixer on the default audio device. The sink is fed on a thread of
// its own, so a slow frame on the UI thread cannot starve the device. With no
// device, or when devices are off, it stays silent and the mixer simply goes
// unread. Devices are off by default on the offscreen platform (tests, CI,
// servers), so a test run never plays through the speakers.
class AudioOutput : public QObject {
    Q_OBJECT
public:
    // Room for several device periods, so the backend always has a whole
    // period to take while the pump tops the buffer up.
    static constexpr double BUFFER_SECONDS = 0.06;

    explicit AudioOutput(std::shared_ptr<AudioMixer> mixer, QObject* parent = nullptr);
    ~AudioOutput() override;

    // True when a device was found and the sink started; otherwise one log line.
    bool start();
    void stop();
    bool is_running() const { return m_thread != nullptr; }
    // For the app in the background: the device stops asking for samples.
    void set_suspended(bool suspended);
    QAudioFormat format() const { return m_format; }

    static void set_devices_allowed(bool allowed);
    static bool devices_allowed();

private:
    std::shared_ptr<AudioMixer> m_mixer;
    QAudioFormat m_format;
    QThread* m_thread = nullptr;
    AudioPump* m_pump = nullptr;
};
