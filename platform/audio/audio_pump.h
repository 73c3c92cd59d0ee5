#pragma once

#include <QAudioDevice>
#include <QAudioFormat>
#include <QObject>

#include <memory>
#include <vector>

class AudioMixer;
class QAudioSink;
class QIODevice;
class QTimer;

// Lives on the audio thread and keeps the sink's buffer topped up with the
// mix. It writes exactly what the sink has room for, whatever the device's
// period, so the buffer can never stall half full waiting for a whole period.
class AudioPump : public QObject {
    Q_OBJECT
public:
    static constexpr int FEED_INTERVAL_MS = 4;

    AudioPump(std::shared_ptr<AudioMixer> mixer, const QAudioDevice& device, const QAudioFormat& format,
        qsizetype buffer_bytes);
    ~AudioPump() override;

    bool start();
    void stop();
    // While suspended the device is released from work and nothing is mixed.
    void set_suspended(bool suspended);

private:
    void feed();
    void fill(qsizetype frames);

    std::shared_ptr<AudioMixer> m_mixer;
    QAudioDevice m_device;
    QAudioFormat m_format;
    qsizetype m_buffer_bytes;
    QAudioSink* m_sink = nullptr;
    QIODevice* m_io = nullptr;
    QTimer* m_timer = nullptr;
    std::vector<char> m_block;
    bool m_reported = false;
    bool m_suspended = false;
};
