/*
 * Runs the Sound node inside a small scene tree and inspects its mixer instead of listening to a
 * device. play() puts an effect on the next voice in a ring, while the music is a separate channel
 * ruled by three switches. Time moves in the mixer only as frames are pulled from it. The last
 * tests check the real music track for a clean loop and can write the audio out as files.
 */
#include "shell/sound.h"

#include "platform/system/assets.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_mixer.h"
#include "platform/scene/node.h"
#include "platform/scene/scene_tree.h"
#include "shell/sound_synth.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

class SoundTest : public ::testing::Test {
protected:
    // Sound makes its clips on entering a scene, so it is added to a live tree and one frame is
    // run before any test body uses it.
    void SetUp() override
    {
        m_tree.set_root(new Node);
        sound = m_tree.root()->add_new<Sound>();
        m_tree.run_frame(1.0 / 60.0);
    }

    // Draws the next mono frames from the mixer, which also moves the playing voices and the music
    // forward by that much.
    std::vector<float> pull(qsizetype frames)
    {
        std::vector<float> out(static_cast<size_t>(frames));
        sound->mixer().pull(out.data(), frames, 1);
        return out;
    }

    // Points at the node inside m_tree, so it is valid only while the fixture lives.
    Sound* sound = nullptr;

private:
    SceneTree m_tree;
};

// Gives the largest absolute value from index from onwards, or 0 if nothing lies there.
float peak(const std::vector<float>& samples, size_t from = 0)
{
    float largest = 0.0f;
    for (size_t i = from; i < samples.size(); ++i)
        largest = std::max(largest, std::abs(samples[i]));
    return largest;
}

}

TEST(SoundLifecycle, ClipsAreMadeAsSoundEntersTheScene)
{
    // A Sound that never joined a tree has no clips: clip() returns null and play() does nothing,
    // without using up a voice.
    Sound outside;
    EXPECT_EQ(outside.clip("roll"), nullptr);
    outside.play("roll");
    EXPECT_EQ(outside.next_voice(), 0) << "nothing to play before the clips exist";

    SceneTree tree;
    tree.set_root(new Node);
    Sound* sound = tree.root()->add_new<Sound>();
    tree.run_frame(1.0 / 60.0);
    for (const QString& kind : SoundSynth::kinds()) {
        ASSERT_NE(sound->clip(kind), nullptr) << kind.toStdString();
        EXPECT_EQ(sound->clip(kind)->samples(), SoundSynth::synthesise(kind).samples()) << kind.toStdString();
    }
    EXPECT_TRUE(sound->has_music());
    // The track is loaded on entry but stays stopped until set_music_active() asks for it.
    EXPECT_FALSE(sound->music_playing());
}

TEST_F(SoundTest, EffectsTakeTheEightVoicesInTurn)
{
    const QStringList kinds = SoundSynth::kinds();
    // Nine plays wrap once round the eight voices. The last uses kind 8 % 5 = 3, so voice 0
    // changes from "roll" to "capture", while voice 1 still holds "step".
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(sound->next_voice(), i % Sound::VOICE_COUNT);
        sound->play(kinds[i % kinds.size()]);
    }
    EXPECT_EQ(sound->next_voice(), 1);
    EXPECT_EQ(sound->mixer().voice(0).clip, sound->clip(kinds[8 % kinds.size()])) << "the ninth cut off the first";
    EXPECT_EQ(sound->mixer().voice(1).clip, sound->clip(kinds[1]));
}

TEST_F(SoundTest, UnknownKindsAndEffectsOffLeaveTheVoiceOrder)
{
    sound->play("step");
    for (const char* kind : { "", "bell", "ROLL", "win2" })
        sound->play(kind);
    // Only the "step" took a voice. A refused effect must not move the ring on, or it would bring
    // forward the moment a sounding one is cut off.
    EXPECT_EQ(sound->next_voice(), 1);

    sound->set_enabled(false);
    sound->play("roll");
    sound->play("win");
    EXPECT_EQ(sound->next_voice(), 1);
    // Voice 1 is still empty, so the effects asked for while disabled were dropped, not kept for
    // later.
    EXPECT_EQ(sound->mixer().voice(1).clip, nullptr);

    sound->set_enabled(true);
    sound->play("roll");
    EXPECT_EQ(sound->next_voice(), 2);
}

TEST_F(SoundTest, GainAndPitchAreClamped)
{
    struct Case {
        double gain_db, pitch;
        double volume_db, played_pitch;
    };
    // The volume is -12 dB plus the gain, held to -30 through -9: a gain of 10 would give -2 and
    // becomes -9, and -30 would give -42 and becomes -30. Pitch is held to 0.7 through 1.5. Values
    // that are not finite count as gain 0 and pitch 1, so minus infinity gives -12, not the lower
    // limit.
    const Case cases[] = {
        { 0.0, 1.0, -12.0, 1.0 },
        { 10.0, 1.0, -9.0, 1.0 },
        { -30.0, 1.0, -30.0, 1.0 },
        { 2.5, 1.2, -9.5, 1.2 },
        { 0.0, 2.0, -12.0, 1.5 },
        { 0.0, 0.5, -12.0, 0.7 },
        { std::nan(""), std::nan(""), -12.0, 1.0 },
        { -INFINITY, INFINITY, -12.0, 1.0 },
    };
    for (const Case& c : cases) {
        // Read before play(), which moves next_voice() on to the following voice.
        const int voice = sound->next_voice();
        sound->play("land", c.gain_db, c.pitch);
        const AudioMixer::VoiceSettings settings = sound->mixer().voice(voice);
        EXPECT_DOUBLE_EQ(settings.volume_db, c.volume_db) << c.gain_db;
        EXPECT_DOUBLE_EQ(settings.pitch, c.played_pitch) << c.pitch;
    }
}

TEST_F(SoundTest, MusicPlaysOnlyWhenActiveSwitchedOnAndNotPaused)
{
    struct Case {
        bool active, music_enabled, paused, playing;
    };
    const Case cases[] = {
        { true, true, false, true },
        { false, true, false, false },
        { true, false, false, false },
        { true, true, true, false },
    };
    for (const Case& c : cases) {
        // The switches are set first because set_music_active() is the call that applies them.
        sound->set_music_enabled(c.music_enabled);
        sound->set_app_paused(c.paused);
        sound->set_music_active(c.active);
        EXPECT_EQ(sound->music_playing(), c.playing) << c.active << c.music_enabled << c.paused;
        EXPECT_EQ(sound->mixer().music_playing(), c.playing);
        // music_active() reports what was asked for, so it stays true when a switch or the pause
        // holds the music back.
        EXPECT_EQ(sound->music_active(), c.active);
        // Stops the music so that the next row cannot pass on what this one left playing.
        sound->set_music_active(false);
    }
}

TEST_F(SoundTest, MusicFollowsTheSwitchAndThePauseAtTheNextCall)
{
    sound->set_music_active(true);
    ASSERT_TRUE(sound->music_playing());

    sound->set_music_enabled(false);
    EXPECT_TRUE(sound->music_playing()) << "the switch acts at the next call";
    // Asking for music that is already active is not a no-op: the call looks at the switch and the
    // pause again, and here it stops the track.
    sound->set_music_active(true);
    EXPECT_FALSE(sound->music_playing());

    sound->set_music_enabled(true);
    sound->set_app_paused(true);
    sound->set_music_active(true);
    EXPECT_FALSE(sound->music_playing());

    sound->set_app_paused(false);
    sound->set_music_active(true);
    EXPECT_TRUE(sound->music_playing());
}

TEST_F(SoundTest, SilenceStopsEffectsAndLeavesTheMusic)
{
    sound->set_music_active(true);
    for (int i = 0; i < Sound::VOICE_COUNT; ++i)
        sound->play("win");
    // Lets the mixer work on the effects for a while, so that silence() acts on voices already
    // under way.
    pull(2000);
    sound->silence();
    for (int i = 0; i < Sound::VOICE_COUNT; ++i)
        EXPECT_EQ(sound->mixer().voice(i).clip, nullptr);
    EXPECT_TRUE(sound->music_playing());
    // The first 1000 samples are left out, so a remnant of the effects cannot be taken for music.
    EXPECT_GT(peak(pull(20000), 1000), 0.01f);
}

TEST(SoundMusic, AnUnreadableTrackGivesNoMusic)
{
    QTemporaryDir fixture;
    QFile bad(QDir(fixture.path()).filePath("story-music.wav"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    // Begins like a WAV file but has no format or data chunk. The length of 16 is given because
    // the text holds zero bytes, which would otherwise end it early.
    bad.write(QByteArray("RIFF\x10\0\0\0WAVEjunk", 16));
    bad.close();
    // Must be in place before Sound enters the tree, as that is when the track is read.
    Assets::set_override_root(fixture.path());

    SceneTree tree;
    tree.set_root(new Node);
    Sound* sound = tree.root()->add_new<Sound>();
    tree.run_frame(1.0 / 60.0);
    // The override is shared by the whole process, so it is cleared as soon as the track has been
    // read, before any check that could end the test.
    Assets::set_override_root({});

    EXPECT_FALSE(sound->has_music());
    sound->set_music_active(true);
    EXPECT_FALSE(sound->music_playing());
    sound->play("roll");
    EXPECT_EQ(sound->next_voice(), 1) << "effects still play";
}

TEST(SoundMusic, TheTrackLoopsWithoutAJumpAtTheSeam)
{
    bool read = false;
    const AudioClip track = AudioClip::from_wav(Assets::read(Sound::MUSIC_TRACK, &read));
    ASSERT_TRUE(read);
    ASSERT_FALSE(track.is_empty());
    EXPECT_GE(track.duration(), 20.0);
    EXPECT_LE(track.duration(), 40.0);

    const QVector<qint16>& s = track.samples();
    // The jumps between neighbouring samples, sorted, give a measure of how far this track
    // normally moves in one step.
    std::vector<int> steps;
    for (qsizetype i = 1; i < s.size(); ++i)
        steps.push_back(std::abs(s[i] - s[i - 1]));
    std::sort(steps.begin(), steps.end());
    // The step that 99.9 percent of the others do not exceed: of 1,000,000 steps it is the one at
    // index 999,000. Using it instead of the maximum keeps a few extreme jumps from loosening the
    // limit.
    const int typical_large_step = steps[steps.size() * 999 / 1000];
    EXPECT_LE(std::abs(s.first() - s.last()), typical_large_step);
    // The slope carries on across the seam as it does inside the track.
    const int slope_before = s.last() - s[s.size() - 2];
    const int slope_after = s[1] - s.first();
    EXPECT_LE(std::abs(slope_after - slope_before), typical_large_step);
}

// Writes each clip and ten seconds of the music as heard through the mixer, for
// a person to play, when the run names an output folder.
TEST_F(SoundTest, RendersWhatAPersonCanListenTo)
{
    // With the variable unset, write() does nothing, but the loudness checks below still run.
    const QString folder = qEnvironmentVariable("DORVAK_TEST_OUTPUT");
    auto write = [&folder](const QString& name, const QVector<qint16>& samples, int rate) {
        if (folder.isEmpty())
            return;
        QDir().mkpath(folder + "/sound");
        QFile file(folder + "/sound/" + name + ".wav");
        // A failed ASSERT leaves only this lambda, not the test. It works here because the lambda
        // returns nothing.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(AudioClip(samples, rate).to_wav());
    };
    for (const QString& kind : SoundSynth::kinds())
        write(kind, sound->clip(kind)->samples(), SoundSynth::SAMPLE_RATE);

    // Pulled audio comes at the mixer's own rate, so the files written from it use this and not
    // SoundSynth::SAMPLE_RATE.
    const int rate = sound->mixer().output_rate();
    sound->set_music_active(true);
    QVector<qint16> music(rate * 10);
    sound->mixer().pull(music.data(), music.size(), 1);
    int loudest = 0;
    for (qint16 sample : music)
        loudest = std::max(loudest, std::abs(int(sample)));
    EXPECT_GT(loudest, 3000);
    EXPECT_LT(loudest, 32767) << "the music at its volume never reaches the clamp";
    write("music-10s", music, rate);

    // The music is stopped first, so the second recording holds effects alone.
    sound->set_music_active(false);
    // Two seconds are split into five slots of 0.4 s. The first four clips last at most 0.28 s, so
    // none runs into the next effect.
    QVector<qint16> effects(rate * 2);
    const char* kinds[] = { "roll", "step", "land", "capture", "win" };
    qsizetype at = 0;
    for (const char* kind : kinds) {
        sound->play(kind);
        sound->mixer().pull(effects.data() + at, rate * 2 / 5, 1);
        at += rate * 2 / 5;
    }
    write("effects-in-turn", effects, rate);
}
