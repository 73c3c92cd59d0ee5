/*
 * Tests the mixer by pulling frames from it directly, with no audio device. Clips of a constant, a
 * ramp or a sine make the output predictable: a level shows gain and mixing, a ramp shows the
 * position in the clip, and the largest step between neighbouring frames shows a click. Each pull
 * moves the playback on, so the order and length of the pulls are part of a test. Fades are
 * checked by their first and last frames, without fixing their exact length.
 */
#include "platform/audio/audio_mixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// Clips use this rate, so on a mixer of the same rate one sample is one output frame at pitch 1.
constexpr int RATE = 22050;

// The scale is 32768, so 0.5 is stored as 16384. The value must stay below 1.0, because 32768
// doesn't fit in a qint16.
std::shared_ptr<const AudioClip> constant_clip(double value, qsizetype frames, int rate = RATE)
{
    return std::make_shared<const AudioClip>(QVector<qint16>(frames, qint16(value * 32768)), rate);
}

// Whole cycles over the clip, so it loops without a seam of its own.
std::shared_ptr<const AudioClip> sine_clip(int cycles, qsizetype frames, double amplitude = 0.5)
{
    QVector<qint16> samples(frames);
    for (qsizetype i = 0; i < frames; ++i)
        samples[i] = qint16(std::lrint(amplitude * 32767 * std::sin(6.283185307179586 * cycles * double(i) / double(frames))));
    return std::make_shared<const AudioClip>(std::move(samples), RATE);
}

// One channel, so an index in the result is a frame number. A second call goes on where the first
// stopped.
std::vector<float> pull(AudioMixer& mixer, qsizetype frames)
{
    std::vector<float> out(static_cast<size_t>(frames));
    mixer.pull(out.data(), frames, 1);
    return out;
}

// Counts up to the last frame that isn't zero, silent gaps included. Pure silence gives 0, as last
// stays at -1.
qsizetype sounding_frames(const std::vector<float>& out)
{
    qsizetype last = -1;
    for (size_t i = 0; i < out.size(); ++i)
        if (out[i] != 0.0f)
            last = qsizetype(i);
    return last + 1;
}

// Compares neighbours within [from, to). A jump that the ear would hear as a click shows up as a
// large value.
float largest_step(const std::vector<float>& out, size_t from, size_t to)
{
    float largest = 0.0f;
    for (size_t i = from + 1; i < to; ++i)
        largest = std::max(largest, std::abs(out[i] - out[i - 1]));
    return largest;
}

}

TEST(AudioMixer, SilentWithNothingPlaying)
{
    AudioMixer mixer(RATE);
    // Filled with 123 first, so the zeros can only come from the mixer writing silence over all 64
    // samples.
    std::vector<qint16> out(64, 123);
    mixer.pull(out.data(), 32, 2);
    for (qint16 sample : out)
        EXPECT_EQ(sample, 0);
}

TEST(AudioMixer, VoicesAddAndTheMixIsClamped)
{
    struct Case {
        double a, b;
        qint16 expected;
    };
    // The sum is limited to the range -1 to 1 and then scaled by 32767. 0.25 + 0.125 gives 12288,
    // and two voices at 0.75 stop at 32767 instead of wrapping round to a negative sample.
    const Case cases[] = {
        { 0.25, 0.125, qint16(std::lrint(0.375 * 32767)) },
        { 0.75, 0.75, 32767 },
        { -0.75, -0.75, -32767 },
        { 0.5, -0.25, qint16(std::lrint(0.25 * 32767)) },
    };
    for (const Case& c : cases) {
        AudioMixer mixer(RATE);
        mixer.play_voice(0, constant_clip(c.a, 100), 0.0, 1.0);
        mixer.play_voice(5, constant_clip(c.b, 100), 0.0, 1.0);
        // Ten frames of two channels: the first two samples are frame 0 on both channels, and
        // sample 19 is the last channel of the last frame.
        std::vector<qint16> out(20);
        mixer.pull(out.data(), 10, 2);
        EXPECT_EQ(out[0], c.expected) << c.a << " + " << c.b;
        EXPECT_EQ(out[1], c.expected) << "every channel carries the mix";
        EXPECT_EQ(out[19], c.expected);
    }
}

TEST(AudioMixer, GainInDecibels)
{
    AudioMixer mixer(RATE);
    // About -6.02 dB, which halves 0.5 to 0.25. The very first frame already has the full level,
    // so a voice starts without a fade-in.
    mixer.play_voice(0, constant_clip(0.5, 100), -20 * std::log10(2.0), 1.0);
    EXPECT_NEAR(pull(mixer, 4)[0], 0.25, 1e-4);

    mixer.play_voice(0, constant_clip(0.5, 100), -12.0, 1.0);
    // The voice is reused while its old sound still plays, so that sound fades out under the new
    // one. Frame 90 is late enough for the fade to be over and still inside the 100-frame clip;
    // the level there is about 0.126.
    const std::vector<float> out = pull(mixer, 400);
    EXPECT_NEAR(out[90], 0.5 * std::pow(10.0, -12.0 / 20.0), 1e-4);
}

TEST(AudioMixer, PitchAndRateResampleTheClip)
{
    struct Case {
        int output_rate;
        double pitch;
        qsizetype expected_frames;
    };
    // The length is 1000 times the output rate over the clip rate, divided by the pitch. The last
    // row gives 1000 * 2 / 1.5 = 1333.3, so one frame of tolerance is allowed for rounding.
    const Case cases[] = {
        { RATE, 1.0, 1000 },
        { RATE, 2.0, 500 },
        { RATE, 0.5, 2000 },
        { 2 * RATE, 1.0, 2000 },
        { 2 * RATE, 1.5, 1334 },
    };
    for (const Case& c : cases) {
        AudioMixer mixer(c.output_rate);
        mixer.play_voice(3, constant_clip(0.5, 1000), 0.0, c.pitch);
        EXPECT_NEAR(double(sounding_frames(pull(mixer, 4000))), double(c.expected_frames), 1.0)
            << c.output_rate << " Hz at pitch " << c.pitch;
    }
}

TEST(AudioMixer, ResamplingInterpolatesBetweenSamples)
{
    AudioMixer mixer(2 * RATE);
    QVector<qint16> ramp { 0, 1000, 2000, 3000 };
    mixer.play_voice(0, std::make_shared<const AudioClip>(ramp, RATE), 0.0, 1.0);
    // At twice the clip's rate every second frame falls halfway between two samples, which gives
    // 0, 500, 1000 and so on up to 2500, before the end of the clip comes into play.
    const std::vector<float> out = pull(mixer, 6);
    for (int i = 0; i < 6; ++i)
        EXPECT_NEAR(out[size_t(i)] * 32768, 500.0 * i, 0.5) << i;
}

TEST(AudioMixer, ReusingAVoiceCutsItsSoundWithoutAJump)
{
    AudioMixer mixer(RATE);
    mixer.play_voice(2, constant_clip(0.5, 10000), 0.0, 1.0);
    pull(mixer, 100);
    mixer.play_voice(2, constant_clip(0.1, 10000), 0.0, 1.0);
    const std::vector<float> out = pull(mixer, 200);
    // Close to 0.6, the old 0.5 plus the new 0.1. A hard cut would be a step of 0.4, far above the
    // 0.01 allowed below.
    EXPECT_GT(out[0], 0.55f) << "the old sound fades out under the new one";
    EXPECT_NEAR(out[199], 0.1f, 1e-4) << "then only the new one sounds";
    EXPECT_LT(largest_step(out, 0, out.size()), 0.01f);
}

TEST(AudioMixer, StoppingVoicesLeavesTheMusic)
{
    AudioMixer mixer(RATE);
    mixer.set_music(constant_clip(0.25, 50000));
    mixer.play_music(0.0);
    // These clips are much longer than the frames pulled, so a voice that falls silent was stopped
    // and didn't just run out.
    for (int v = 0; v < AudioMixer::VOICE_COUNT; ++v)
        mixer.play_voice(v, constant_clip(0.05, 50000), 0.0, 1.0);
    pull(mixer, 1000);
    mixer.stop_voices();
    const std::vector<float> out = pull(mixer, 1000);
    EXPECT_NEAR(out[999], 0.25f, 1e-4);
    EXPECT_TRUE(mixer.music_playing());
    // A stopped slot lets go of its clip as well as going quiet.
    for (int v = 0; v < AudioMixer::VOICE_COUNT; ++v)
        EXPECT_EQ(mixer.voice(v).clip, nullptr);
}

TEST(AudioMixer, MusicFadesInAndOut)
{
    AudioMixer mixer(RATE);
    mixer.set_music(constant_clip(0.5, 50000));
    mixer.play_music(0.0);
    std::vector<float> out = pull(mixer, 2000);
    // Music rises from near silence, unlike a voice, and reaches its level within 2000 frames.
    EXPECT_LT(out[0], 0.01f);
    EXPECT_NEAR(out[1999], 0.5f, 1e-4);
    EXPECT_LT(largest_step(out, 0, out.size()), 0.01f);

    mixer.stop_music();
    // The music counts as stopped at once, although the next pull still carries its fade-out,
    // beginning near the old level and ending in exact silence.
    EXPECT_FALSE(mixer.music_playing());
    out = pull(mixer, 2000);
    EXPECT_GT(out[0], 0.45f);
    EXPECT_EQ(out[1999], 0.0f);
    EXPECT_LT(largest_step(out, 0, out.size()), 0.01f);
}

TEST(AudioMixer, MusicLoopsWithoutAClickAtTheSeam)
{
    constexpr qsizetype length = 4410;
    AudioMixer mixer(RATE);
    // 21 cycles over 4410 frames are 210 frames a cycle, so the last sample leads smoothly into
    // the first.
    auto music = sine_clip(21, length);
    mixer.set_music(music);
    mixer.play_music(0.0);
    const std::vector<float> out = pull(mixer, length * 3);

    // The second pass is the yardstick, because the first contains the fade-in. A seam may hardly
    // step more than the sine does by itself.
    const float inside = largest_step(out, size_t(length) + 10, size_t(2 * length) - 10);
    for (qsizetype seam : { length, 2 * length })
        EXPECT_LE(largest_step(out, size_t(seam - 3), size_t(seam + 3)), inside * 1.01f) << "seam at " << seam;
    // Starts after the first pass for the same reason. The stride of 97 shares no factor with the
    // 210-frame cycle, so the checks land on different parts of the wave.
    for (qsizetype i = length; i < 3 * length; i += 97)
        EXPECT_NEAR(out[size_t(i)] * 32768, music->samples()[i % length], 1.5) << i;
}

TEST(AudioMixer, PlayingMusicAgainStartsFromTheBeginning)
{
    // Each sample equals its own index, so the output level tells the position in the clip.
    QVector<qint16> ramp(20000);
    for (qsizetype i = 0; i < ramp.size(); ++i)
        ramp[i] = qint16(i);
    AudioMixer mixer(RATE);
    mixer.set_music(std::make_shared<const AudioClip>(ramp, RATE));
    mixer.play_music(0.0);
    pull(mixer, 5000);
    mixer.stop_music();
    mixer.play_music(0.0);
    const std::vector<float> out = pull(mixer, 8000);
    // Frame 7000 of the new playback must read 7000. Had the music carried on from where it was
    // stopped, it would read about 12000.
    EXPECT_NEAR(out[7000] * 32768, 7000.0, 1.0);
}

TEST(AudioMixer, BadRequestsAreIgnored)
{
    AudioMixer mixer(RATE);
    // Slots run from 0 to VOICE_COUNT - 1, so these two calls fall just outside on either side.
    mixer.play_voice(-1, constant_clip(0.5, 100), 0.0, 1.0);
    mixer.play_voice(AudioMixer::VOICE_COUNT, constant_clip(0.5, 100), 0.0, 1.0);
    mixer.play_voice(0, nullptr, 0.0, 1.0);
    mixer.play_voice(1, std::make_shared<const AudioClip>(), 0.0, 1.0);
    mixer.stop_voice(99);
    // An empty clip counts as no music, so play_music doesn't start anything.
    mixer.set_music(std::make_shared<const AudioClip>());
    mixer.play_music(0.0);
    EXPECT_FALSE(mixer.music_playing());
    EXPECT_EQ(sounding_frames(pull(mixer, 200)), 0);

    // NaN falls back to 0 dB and pitch 1, and the clip still sounds for its full 100 frames. Let
    // into the mix, it would turn every sum it touches into NaN.
    mixer.play_voice(0, constant_clip(0.5, 100), std::nan(""), std::nan(""));
    const AudioMixer::VoiceSettings settings = mixer.voice(0);
    EXPECT_EQ(settings.volume_db, 0.0);
    EXPECT_EQ(settings.pitch, 1.0);
    EXPECT_EQ(sounding_frames(pull(mixer, 200)), 100);
}
