#pragma once

#include <QAudioFormat>
#include <QObject>

#include <memory>

class AudioMixer;
class QAudioSink;
class QThread;

// Plays a mixer on the default audio device. The sink pulls on a thread of
// its own, so a slow frame on the UI thread cannot starve the device. With no
// device, or when devices are switched off (tests, servers), it stays silent
// and the mixer simply goes unread.
class AudioOutput : public QObject {
    Q_OBJECT
public:
    static constexpr double BUFFER_SECONDS = 0.045;

    explicit AudioOutput(std::shared_ptr<AudioMixer> mixer, QObject* parent = nullptr);
    ~AudioOutput() override;

    // True when a device was found and the sink started; otherwise one log line.
    bool start();
    void stop();
    bool is_running() const { return m_thread != nullptr; }
    QAudioFormat format() const { return m_format; }

    static void set_devices_allowed(bool allowed);
    static bool devices_allowed();

private:
    void open_sink_in_thread(const class QAudioDevice& device);

    std::shared_ptr<AudioMixer> m_mixer;
    QAudioFormat m_format;
    QThread* m_thread = nullptr;
    QObject* m_context = nullptr;
    QAudioSink* m_sink = nullptr;
    QObject* m_pull = nullptr;
};
