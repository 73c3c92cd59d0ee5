#pragma once

#include <QAudioFormat>
#include <QIODevice>

#include <memory>

class AudioMixer;

// The read side a pulling QAudioSink reads from: every read is filled whole
// with the mix, so the sink never sees an end or an underrun from us.
class AudioPullDevice : public QIODevice {
    Q_OBJECT
public:
    AudioPullDevice(std::shared_ptr<AudioMixer> mixer, const QAudioFormat& format, QObject* parent = nullptr);

    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override;

protected:
    qint64 readData(char* data, qint64 max_size) override;
    qint64 writeData(const char* data, qint64 size) override;

private:
    std::shared_ptr<AudioMixer> m_mixer;
    QAudioFormat m_format;
};
