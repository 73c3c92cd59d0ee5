/*
 * Computes the short effects from formulas, one sample at a time. synthesise takes the length from
 * the recipe table, feeds time and optional noise through raw_value, shapes the result with
 * envelope and stores it as 16-bit samples. The noise seed is fixed, so a kind gets the same noise
 * each time it is made.
 */
#include "shell/sound_synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <random>

namespace {

constexpr double TAU = 6.283185307179586;

struct Recipe {
    const char* kind;
    int duration_ms;
};

// Names here must match the tests in raw_value, since a kind missing there comes out silent.
// Durations must stay above zero, as is_kind relies on that.
constexpr std::array<Recipe, 5> RECIPES { {
    { "roll", 130 },
    { "step", 130 },
    { "land", 130 },
    { "capture", 280 },
    { "win", 800 },
} };

constexpr std::array<double, 4> WIN_NOTES { 523.25, 659.25, 783.99, 1046.5 };
constexpr double WIN_NOTE_SPACING = 0.11;

// The mapping from raw draws to -1..1 is our own, because the standard
// distributions differ between standard libraries and the clips must not.
class Noise {
public:
    explicit Noise(quint32 seed)
        : m_engine(seed)
    {
    }
    // The engine's range starts at 0, so a raw 0 gives -1 and the largest draw gives 1.
    double draw() { return double(m_engine()) / double(std::mt19937::max()) * 2.0 - 1.0; }

private:
    std::mt19937 m_engine;
};

double roll(double t, double n)
{
    return n * std::exp(-70 * t) * 0.65 + std::sin(TAU * 710 * t) * std::exp(-48 * t) * 0.25;
}

double step(double t, double n)
{
    // The noise dies away almost three times as fast as the tone, leaving a click at the start and
    // then the pitch.
    return std::sin(TAU * 420 * t) * std::exp(-54 * t) * 0.55 + n * std::exp(-150 * t) * 0.25;
}

double land(double t)
{
    return std::sin(TAU * 165 * t) * std::exp(-33 * t) * 0.6 + std::sin(TAU * 810 * t) * std::exp(-56 * t) * 0.25;
}

double capture(double t)
{
    // The phase is quadratic in t, so the pitch is its slope, 720 - 1300 * t: it slides from 720
    // Hz to 356 Hz at the end of the 280 ms.
    return std::sin(TAU * (720 * t - 650 * t * t)) * std::exp(-13 * t) * 0.6;
}

double win(double t)
{
    double sum = 0.0;
    for (size_t j = 0; j < WIN_NOTES.size(); ++j) {
        // Each note has its own clock and is skipped until it starts. The four enter at 0, 0.11,
        // 0.22 and 0.33 seconds and ring on over each other.
        const double u = t - WIN_NOTE_SPACING * double(j);
        if (u >= 0.0)
            sum += std::sin(TAU * WIN_NOTES[j] * u) * std::exp(-7 * u) * 0.22;
    }
    return sum;
}

}

QStringList SoundSynth::kinds()
{
    QStringList names;
    for (const Recipe& recipe : RECIPES)
        names << QString::fromLatin1(recipe.kind);
    return names;
}

bool SoundSynth::is_kind(const QString& kind)
{
    return duration_ms(kind) > 0;
}

int SoundSynth::duration_ms(const QString& kind)
{
    for (const Recipe& recipe : RECIPES)
        if (kind == QLatin1String(recipe.kind))
            return recipe.duration_ms;
    return 0;
}

qsizetype SoundSynth::frame_count(const QString& kind)
{
    // Multiplying before dividing keeps the fraction of a second that 130 / 1000 would lose in
    // whole numbers. An unknown kind gives 0 frames.
    return qsizetype(SAMPLE_RATE) * duration_ms(kind) / 1000;
}

bool SoundSynth::uses_noise(const QString& kind)
{
    return kind == QLatin1String("roll") || kind == QLatin1String("step");
}

double SoundSynth::raw_value(const QString& kind, double t, double noise)
{
    if (kind == QLatin1String("roll"))
        return roll(t, noise);
    if (kind == QLatin1String("step"))
        return step(t, noise);
    if (kind == QLatin1String("land"))
        return land(t);
    if (kind == QLatin1String("capture"))
        return capture(t);
    if (kind == QLatin1String("win"))
        return win(t);
    return 0.0;
}

double SoundSynth::envelope(double t, double duration)
{
    // Rises from zero in about 0.56 ms and falls back over the last 6.7 ms, because a clip that
    // starts or stops at full level would click.
    return std::min(1.0, 1800 * t) * std::min(1.0, 150 * (duration - t));
}

AudioClip SoundSynth::synthesise(const QString& kind)
{
    const qsizetype frames = frame_count(kind);
    if (frames <= 0)
        return {};
    const double duration = duration_ms(kind) / 1000.0;
    const bool noisy = uses_noise(kind);
    Noise noise(NOISE_SEED);
    QVector<qint16> samples(frames);
    for (qsizetype i = 0; i < frames; ++i) {
        const double t = double(i) / SAMPLE_RATE;
        const double n = noisy ? noise.draw() : 0.0;
        const double v = raw_value(kind, t, n) * envelope(t, duration);
        // The clamp must come before the scaling, since a sum of several tones may exceed the
        // range of a sample.
        samples[i] = qint16(std::trunc(std::clamp(v, -PEAK, PEAK) * 32767));
    }
    return AudioClip(std::move(samples), SAMPLE_RATE);
}
