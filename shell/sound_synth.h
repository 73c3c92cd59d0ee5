#pragma once

#include "platform/audio/audio_clip.h"

#include <QString>
#include <QStringList>

// The game's short effects, made from fixed formulas and a fixed noise seed
// rather than packaged, so every device hears the same samples.
class SoundSynth {
public:
    static constexpr int SAMPLE_RATE = 22050;
    static constexpr quint32 NOISE_SEED = 7154;
    static constexpr double PEAK = 0.95;

    // In the order they are made at start.
    static QStringList kinds();
    static bool is_kind(const QString& kind);
    // Whole milliseconds, so the sample count is exact integer arithmetic.
    static int duration_ms(const QString& kind);
    static qsizetype frame_count(const QString& kind);
    // An unknown kind gives an empty clip.
    static AudioClip synthesise(const QString& kind);

private:
    static double raw_value(const QString& kind, double t, double noise);
    static double envelope(double t, double duration);
    static bool uses_noise(const QString& kind);
};
