/*
 * Recomputes the generated effects from their formulas and compares them sample by sample with
 * what SoundSynth returns. The tonal clips are checked against formulas written out here, shaped
 * by envelope() and turned into integers by stored(). The noisy ones are checked for
 * repeatability, and pinned sums cover all five.
 */
#include "shell/sound_synth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {
constexpr double TAU = 6.283185307179586;
// The clamp at 0.95 of full scale: 0.95 * 32767 = 31128.65, cut to 31128.
constexpr int PEAK_SAMPLE = 31128;

// Cuts towards zero instead of rounding. The formula test compares for equality, so rounding here
// would put many samples off by one.
qint16 stored(double v)
{
    return qint16(std::trunc(std::clamp(v, -0.95, 0.95) * 32767));
}

// Fades in over the first 1/1800 s, about 12 samples, and out over the last 1/150 s, which is 147
// samples. At t = 0 it is 0, so a clip starts without a click.
double envelope(double t, double d)
{
    return std::min(1.0, 1800 * t) * std::min(1.0, 150 * (d - t));
}
}

TEST(SoundSynth, ClipLengthsAreTheWholeSamplesOfTheirDurations)
{
    // A partial sample is dropped: 0.13 s * 22050 = 2866.5 gives 2866 frames, while 0.28 s gives
    // exactly 6174.
    const std::pair<const char*, qsizetype> cases[] = {
        { "roll", 2866 }, { "step", 2866 }, { "land", 2866 }, { "capture", 6174 }, { "win", 17640 },
    };
    for (const auto& [kind, frames] : cases) {
        const AudioClip clip = SoundSynth::synthesise(kind);
        EXPECT_EQ(clip.frames(), frames) << kind;
        EXPECT_EQ(clip.sample_rate(), 22050) << kind;
    }
    EXPECT_EQ(SoundSynth::kinds(), (QStringList { "roll", "step", "land", "capture", "win" }));
}

TEST(SoundSynth, EveryClipStartsAtZeroStaysInsideTheClampAndEndsQuietly)
{
    for (const QString& kind : SoundSynth::kinds()) {
        const QVector<qint16> samples = SoundSynth::synthesise(kind).samples();
        ASSERT_FALSE(samples.isEmpty());
        EXPECT_EQ(samples.first(), 0) << kind.toStdString();
        int peak = 0;
        for (qint16 s : samples)
            peak = std::max(peak, std::abs(int(s)));
        EXPECT_LE(peak, PEAK_SAMPLE) << kind.toStdString();
        // The lower bound catches a clip that is nearly silent, which would pass the other limits.
        EXPECT_GT(peak, 1000) << kind.toStdString();
        EXPECT_LT(std::abs(int(samples.last())), 2000) << kind.toStdString();
    }
}

TEST(SoundSynth, TonalClipsFollowTheirFormulas)
{
    auto land = [](double t) {
        return std::sin(TAU * 165 * t) * std::exp(-33 * t) * 0.6 + std::sin(TAU * 810 * t) * std::exp(-56 * t) * 0.25;
    };
    // The phase is quadratic in t, so the pitch falls steadily: 720 - 1300 * t is 720 Hz at the
    // start and 356 Hz at 0.28 s.
    auto capture = [](double t) { return std::sin(TAU * (720 * t - 650 * t * t)) * std::exp(-13 * t) * 0.6; };
    auto win = [](double t) {
        const double notes[] = { 523.25, 659.25, 783.99, 1046.5 };
        double v = 0;
        for (int j = 0; j < 4; ++j) {
            // Note j starts 0.11 * j seconds in and rings on under the later ones. Before its
            // start u is negative and it adds nothing.
            const double u = t - 0.11 * j;
            if (u >= 0)
                v += std::sin(TAU * notes[j] * u) * std::exp(-7 * u) * 0.22;
        }
        return v;
    };
    const struct {
        const char* kind;
        double duration;
        std::function<double(double)> formula;
    } cases[] = { { "land", 0.13, land }, { "capture", 0.28, capture }, { "win", 0.8, win } };
    for (const auto& c : cases) {
        const QVector<qint16> samples = SoundSynth::synthesise(c.kind).samples();
        // Samples 1 and 7 fall in the fade-in, the last one in the fade-out, and the others
        // between them.
        for (qsizetype i : { qsizetype(1), qsizetype(7), qsizetype(40), qsizetype(555), qsizetype(2500), samples.size() - 1 }) {
            const double t = double(i) / 22050;
            EXPECT_EQ(samples[i], stored(c.formula(t) * envelope(t, c.duration))) << c.kind << " at " << i;
        }
    }
}

TEST(SoundSynth, NoisyClipsRepeatFromTheirSeed)
{
    for (const char* kind : { "roll", "step" }) {
        const AudioClip first = SoundSynth::synthesise(kind);
        const AudioClip second = SoundSynth::synthesise(kind);
        EXPECT_EQ(first.samples(), second.samples()) << kind;
    }
    EXPECT_NE(SoundSynth::synthesise("roll").samples(), SoundSynth::synthesise("step").samples());
}

// Pinned sums, so a change to the formulas or the noise generator is seen.
TEST(SoundSynth, ClipsAreTheSameOnEveryRun)
{
    const std::pair<const char*, qint64> cases[] = {
        { "roll", 705144 }, { "step", 3714808 }, { "land", 21034802 }, { "capture", 34285938 }, { "win", 7438338 },
    };
    for (const auto& [kind, expected] : cases) {
        const QVector<qint16> samples = SoundSynth::synthesise(kind).samples();
        // The weights run from 1 to 97 and repeat, so samples that change places alter the sum
        // too. The total can outgrow 32 bits, hence qint64.
        qint64 weighted = 0;
        for (qsizetype i = 0; i < samples.size(); ++i)
            weighted += (i % 97 + 1) * qint64(samples[i]);
        EXPECT_EQ(weighted, expected) << kind;
    }
}

TEST(SoundSynth, UnknownKindsHaveNoClip)
{
    // Names must match exactly, including case and trailing spaces.
    for (const char* kind : { "", "Roll", "bell", "win " }) {
        EXPECT_TRUE(SoundSynth::synthesise(kind).is_empty()) << kind;
        EXPECT_FALSE(SoundSynth::is_kind(kind)) << kind;
    }
}
