#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>

// A mono buffer of signed 16-bit samples at a given rate. Immutable once made,
// so the mixer thread may read it while the UI thread holds it too.
class AudioClip {
public:
    AudioClip() = default;
    AudioClip(QVector<qint16> samples, int sample_rate);

    const QVector<qint16>& samples() const { return m_samples; }
    qsizetype frames() const { return m_samples.size(); }
    int sample_rate() const { return m_sample_rate; }
    double duration() const;
    bool is_empty() const { return m_samples.isEmpty() || m_sample_rate <= 0; }

    // Reads 16-bit PCM RIFF/WAVE, mono or stereo (stereo is folded to mono).
    // Anything else gives an empty clip and, in error, the reason.
    static AudioClip from_wav(const QByteArray& bytes, QString* error = nullptr);
    QByteArray to_wav() const;

    static constexpr int MIN_RATE = 4000;
    static constexpr int MAX_RATE = 192000;

private:
    QVector<qint16> m_samples;
    int m_sample_rate = 0;
};
