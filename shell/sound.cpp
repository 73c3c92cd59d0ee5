#include "shell/sound.h"

#include "platform/system/assets.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_output.h"
#include "shell/sound_synth.h"

#include <QDebug>

#include <algorithm>
#include <cmath>

const QString Sound::MUSIC_TRACK = QStringLiteral("assets/story-music.wav");

namespace {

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
    m_output.reset();
}

void Sound::ready()
{
    load_music();
    synthesise_clips();
    m_output->start();
}

void Sound::load_music()
{
    if (!Assets::exists(MUSIC_TRACK)) {
        qWarning().noquote() << "sound: no music track" << MUSIC_TRACK << "- music stays off";
        return;
    }
    bool read = false;
    const QByteArray bytes = Assets::read(MUSIC_TRACK, &read);
    if (!read)
        return;
    QString error;
    const AudioClip track = AudioClip::from_wav(bytes, &error);
    if (track.is_empty()) {
        qWarning().noquote() << "sound: unreadable music track" << MUSIC_TRACK << "-" << error << "- music stays off";
        return;
    }
    m_mixer->set_music(std::make_shared<const AudioClip>(track));
}

void Sound::synthesise_clips()
{
    for (const QString& kind : SoundSynth::kinds())
        m_clips.insert(kind, std::make_shared<const AudioClip>(SoundSynth::synthesise(kind)));
}

bool Sound::has_music() const
{
    return m_mixer->music() != nullptr;
}

std::shared_ptr<const AudioClip> Sound::clip(const QString& kind) const
{
    return m_clips.value(kind);
}

void Sound::play(const QString& kind, double gain_db, double pitch)
{
    if (!m_enabled)
        return;
    std::shared_ptr<const AudioClip> chosen = m_clips.value(kind);
    if (!chosen)
        return;
    const int voice = m_next_voice;
    m_next_voice = (m_next_voice + 1) % VOICE_COUNT;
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
    const bool wanted = active && m_music_enabled && !m_app_paused;
    if (wanted && !m_music_playing)
        start_music();
    else if (!wanted && m_music_playing)
        stop_music();
}

void Sound::start_music()
{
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
