/*
 * Prepares the effects and the music on a worker thread, then plays them through a mixer shared
 * with the audio output. ready starts the work, and take_prepared moves its result into the clip
 * table and the mixer the first time anything needs it. Later calls find the future cleared and go
 * straight on. Music runs only while it is wanted, enabled and the app is not paused.
 */
#include "shell/sound.h"

#include "platform/system/assets.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_output.h"
#include "shell/sound_synth.h"

#include <QDebug>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <cmath>

const QString Sound::MUSIC_TRACK = QStringLiteral("assets/story-music.wav");

namespace {

// std::clamp lets NaN through, so play filters its values here first.
double finite_or(double value, double fallback)
{
    return std::isfinite(value) ? value : fallback;
}

}

Sound::Sound()
    : m_mixer(std::make_shared<AudioMixer>())
    , m_output(std::make_unique<AudioOutput>(m_mixer))
{
    set_name(QStringLiteral("Sound"));
}

Sound::~Sound()
{
    // The output goes before the mixer it shares. Destroying a QFuture does not wait for its work,
    // so the worker is awaited explicitly.
    m_output.reset();
    if (m_preparing.isValid())
        m_preparing.waitForFinished();
}

void Sound::ready()
{
    // The track is read now, decoded with the clips on the worker.
    if (!m_preparing.isValid() && m_clips.isEmpty())
        m_preparing = QtConcurrent::run(&Sound::prepare, read_music());
    m_output->start();
}

// Static, and given the track bytes as an argument, so the worker touches no member of the running
// object.
Sound::Prepared Sound::prepare(const std::optional<QByteArray>& track)
{
    Prepared prepared;
    if (track)
        prepared.music = decode_music(*track);
    for (const QString& kind : SoundSynth::kinds())
        prepared.clips.insert(kind, std::make_shared<const AudioClip>(SoundSynth::synthesise(kind)));
    return prepared;
}

void Sound::take_prepared() const
{
    if (!m_preparing.isValid())
        return;
    // result blocks until the worker is done. The clips are handed over on the caller's thread
    // without a lock, so callers must keep to one thread.
    Prepared prepared = m_preparing.result();
    m_preparing = QFuture<Prepared>();
    m_clips = std::move(prepared.clips);
    if (prepared.music)
        m_mixer->set_music(std::move(prepared.music));
}

// Without a track the result is empty; prepare then skips the decoding and still makes the
// effects.
std::optional<QByteArray> Sound::read_music()
{
    if (!Assets::exists(MUSIC_TRACK)) {
        qWarning().noquote() << "sound: no music track" << MUSIC_TRACK << "- music stays off";
        return std::nullopt;
    }
    bool read = false;
    QByteArray bytes = Assets::read(MUSIC_TRACK, &read);
    if (!read)
        return std::nullopt;
    return bytes;
}

std::shared_ptr<const AudioClip> Sound::decode_music(const QByteArray& bytes)
{
    QString error;
    const AudioClip track = AudioClip::from_wav(bytes, &error);
    if (track.is_empty()) {
        qWarning().noquote() << "sound: unreadable music track" << MUSIC_TRACK << "-" << error << "- music stays off";
        return nullptr;
    }
    return std::make_shared<const AudioClip>(track);
}

AudioMixer& Sound::mixer()
{
    take_prepared();
    return *m_mixer;
}

bool Sound::has_music() const
{
    take_prepared();
    return m_mixer->music() != nullptr;
}

std::shared_ptr<const AudioClip> Sound::clip(const QString& kind) const
{
    take_prepared();
    return m_clips.value(kind);
}

void Sound::play(const QString& kind, double gain_db, double pitch)
{
    if (!m_enabled)
        return;
    take_prepared();
    std::shared_ptr<const AudioClip> chosen = m_clips.value(kind);
    if (!chosen)
        return;
    // A voice is taken only once a clip is found, so an unknown kind does not use up a turn.
    const int voice = m_next_voice;
    m_next_voice = (m_next_voice + 1) % VOICE_COUNT;
    // The limits apply to the caller's gain before the base volume is added: a request of 10 dB
    // becomes 3 and plays at -9.
    const double gain = std::clamp(finite_or(gain_db, 0.0), MIN_GAIN_DB, MAX_GAIN_DB);
    const double scale = std::clamp(finite_or(pitch, 1.0), MIN_PITCH, MAX_PITCH);
    m_mixer->play_voice(voice, std::move(chosen), VOICE_VOLUME_DB + gain, scale);
}

void Sound::silence()
{
    m_mixer->stop_voices();
}

void Sound::set_app_paused(bool paused)
{
    m_app_paused = paused;
    m_output->set_suspended(paused);
}

void Sound::set_music_active(bool active)
{
    m_music_active = active;
    // The enabled and paused flags are weighed only here, so a change to either reaches the music
    // at the next call. Repeated calls with the same outcome do nothing.
    const bool wanted = active && m_music_enabled && !m_app_paused;
    if (wanted && !m_music_playing)
        start_music();
    else if (!wanted && m_music_playing)
        stop_music();
}

void Sound::start_music()
{
    // With no track the playing flag stays false, so a later call tries again.
    if (!has_music())
        return;
    m_mixer->play_music(MUSIC_VOLUME_DB);
    m_music_playing = true;
}

void Sound::stop_music()
{
    m_mixer->stop_music();
    m_music_playing = false;
}
