/*
 * Mixes effect voices and looping music into small float blocks and converts them to the caller's
 * sample type. Play and stop calls only edit a requested state under the lock and stamp it with a
 * new serial. A pull tries to copy that state, acts on the entries whose serial changed, then
 * mixes chunk by chunk. A playhead that is cut moves to a tail slot and fades there while its
 * successor sounds. The playheads are used only in the pull path and have no lock of their own.
 */
#include "platform/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>

namespace {

bool playable(const std::shared_ptr<const AudioClip>& clip)
{
    return clip && !clip->is_empty();
}

// Needed ahead of min and clamp, which would let a NaN through.
double finite_or(double value, double fallback)
{
    return std::isfinite(value) ? value : fallback;
}

int sane_rate(int rate)
{
    return std::clamp(rate, AudioClip::MIN_RATE, AudioClip::MAX_RATE);
}

}

AudioMixer::AudioMixer(int output_rate)
    : m_output_rate(sane_rate(output_rate))
{
}

void AudioMixer::set_output_rate(int rate)
{
    m_output_rate.store(sane_rate(rate));
}

// Every 20 dB is a factor of ten: 20 dB gives 10, -20 dB gives 0.1. A value that is not finite
// counts as -200 dB, which is inaudible.
double AudioMixer::gain_from_db(double db)
{
    return std::pow(10.0, finite_or(db, -200.0) / 20.0);
}

void AudioMixer::play_voice(int voice, std::shared_ptr<const AudioClip> clip, double volume_db, double pitch)
{
    if (voice < 0 || voice >= VOICE_COUNT || !playable(clip))
        return;
    std::lock_guard guard(m_lock);
    VoiceRequest& request = m_requests.voices[voice];
    request.settings.clip = std::move(clip);
    // Only the top is limited, at a gain of about 15.8; very low values simply approach silence.
    request.settings.volume_db = std::min(finite_or(volume_db, 0.0), 24.0);
    request.settings.pitch = std::clamp(finite_or(pitch, 1.0), MIN_PITCH, MAX_PITCH);
    // The new serial makes the same clip with the same settings count as a fresh start.
    request.serial = ++m_serial;
}

void AudioMixer::stop_voice(int voice)
{
    if (voice < 0 || voice >= VOICE_COUNT)
        return;
    std::lock_guard guard(m_lock);
    // A request without a clip is how a stop is expressed: follow_voice fades what is sounding and
    // finds nothing to start.
    m_requests.voices[voice].settings.clip.reset();
    m_requests.voices[voice].serial = ++m_serial;
}

void AudioMixer::stop_voices()
{
    std::lock_guard guard(m_lock);
    for (VoiceRequest& request : m_requests.voices) {
        request.settings.clip.reset();
        request.serial = ++m_serial;
    }
}

AudioMixer::VoiceSettings AudioMixer::voice(int voice) const
{
    if (voice < 0 || voice >= VOICE_COUNT)
        return {};
    std::lock_guard guard(m_lock);
    return m_requests.voices[voice].settings;
}

void AudioMixer::set_music(std::shared_ptr<const AudioClip> clip)
{
    std::lock_guard guard(m_lock);
    // The playing flag is left alone, so a new clip set while music plays starts from its
    // beginning at a following pull.
    m_requests.music.clip = playable(clip) ? std::move(clip) : nullptr;
    m_requests.music.serial = ++m_serial;
}

std::shared_ptr<const AudioClip> AudioMixer::music() const
{
    std::lock_guard guard(m_lock);
    return m_requests.music.clip;
}

void AudioMixer::play_music(double volume_db)
{
    std::lock_guard guard(m_lock);
    m_requests.music.volume_db = std::min(finite_or(volume_db, 0.0), 24.0);
    m_requests.music.playing = true;
    m_requests.music.serial = ++m_serial;
}

void AudioMixer::stop_music()
{
    std::lock_guard guard(m_lock);
    m_requests.music.playing = false;
    m_requests.music.serial = ++m_serial;
}

// Answers from the requested state, so it can be true before the audio thread has mixed any of the
// music.
bool AudioMixer::music_playing() const
{
    std::lock_guard guard(m_lock);
    return m_requests.music.playing && m_requests.music.clip;
}

// Requests are taken once per pull, so a change takes effect at the start of a pull and not
// between its chunks. The buffer must hold frames times channels samples, with channels counted as
// at least 1.
template<typename Sample, typename Convert>
void AudioMixer::pull_as(Sample* out, qsizetype frames, int channels, Convert convert)
{
    take_requests();
    m_pulled.fetch_add(frames, std::memory_order_relaxed);
    channels = std::max(channels, 1);
    while (frames > 0) {
        const int count = mix_chunk(frames);
        for (int i = 0; i < count; ++i) {
            const Sample sample = convert(std::clamp(m_mix[i], -1.0f, 1.0f));
            for (int c = 0; c < channels; ++c)
                *out++ = sample;
        }
        frames -= count;
    }
}

void AudioMixer::pull(qint16* out, qsizetype frames, int channels)
{
    pull_as(out, frames, channels, [](float value) { return qint16(std::lrint(value * 32767.0f)); });
}

void AudioMixer::pull(float* out, qsizetype frames, int channels)
{
    pull_as(out, frames, channels, [](float value) { return value; });
}

void AudioMixer::take_requests()
{
    {
        // If a control call holds the lock, this pull goes on with the playheads as they are. The
        // serials still differ later, so the next pull that gets the lock catches up.
        std::unique_lock guard(m_lock, std::try_to_lock);
        if (!guard.owns_lock())
            return;
        m_taken = m_requests;
    }
    for (int i = 0; i < VOICE_COUNT; ++i)
        follow_voice(m_voices[i], m_taken.voices[i]);
    follow_music(m_taken.music);
}

void AudioMixer::follow_voice(Voice& voice, const VoiceRequest& request)
{
    // Also keeps a clip that has played out from starting again, since its request still names it.
    if (request.serial == voice.serial)
        return;
    voice.serial = request.serial;
    if (voice.current.sounding()) {
        // The tail takes over position and gain, so the sound continues from the same point while
        // its level falls. At 48000 Hz the cut lasts 144 frames.
        voice.tail = std::move(voice.current);
        voice.current.release();
        voice.tail.fade(-fade_step(CUT_FADE_SECONDS));
    }
    if (playable(request.settings.clip))
        voice.current.start(request.settings.clip, request.settings.volume_db, request.settings.pitch, false);
}

void AudioMixer::follow_music(const MusicRequest& request)
{
    if (request.serial == m_music_serial)
        return;
    m_music_serial = request.serial;
    if (m_music.sounding()) {
        m_music_tail = std::move(m_music);
        m_music.release();
        m_music_tail.fade(-fade_step(MUSIC_FADE_OUT_SECONDS));
    }
    if (request.playing && playable(request.clip)) {
        m_music.start(request.clip, request.volume_db, 1.0, true);
        // start() sets full level, so the fade-in has to lower it afterwards.
        m_music.level = 0.0f;
        m_music.fade(fade_step(MUSIC_FADE_IN_SECONDS));
    }
}

float AudioMixer::fade_step(double seconds) const
{
    // The change in level per frame: 0.01 s at 48000 Hz is 480 frames, so 1/480. The lower limit
    // of one frame keeps the step at 1 or less.
    return float(1.0 / std::max(1.0, seconds * output_rate()));
}

int AudioMixer::mix_chunk(qsizetype frames)
{
    // A pull of 600 frames is mixed as 256, 256 and 88.
    const int count = int(std::min<qsizetype>(frames, CHUNK));
    const int rate = output_rate();
    std::fill(m_mix.begin(), m_mix.begin() + count, 0.0f);
    for (Voice& voice : m_voices) {
        voice.tail.add_to(m_mix.data(), count, rate);
        voice.current.add_to(m_mix.data(), count, rate);
    }
    m_music_tail.add_to(m_mix.data(), count, rate);
    m_music.add_to(m_mix.data(), count, rate);
    return count;
}

void AudioMixer::Playhead::start(std::shared_ptr<const AudioClip> source, double volume_db, double scale, bool loop)
{
    clip = std::move(source);
    position = 0.0;
    pitch = scale;
    gain = float(gain_from_db(volume_db));
    level = 1.0f;
    level_step = 0.0f;
    looping = loop;
}

void AudioMixer::Playhead::fade(float per_frame)
{
    level_step = per_frame;
}

void AudioMixer::Playhead::release()
{
    clip.reset();
    level_step = 0.0f;
}

// Past the end a looping clip wraps to its first samples, so the seam is interpolated too; other
// clips run into silence.
float AudioMixer::Playhead::sample_at(qsizetype index) const
{
    const QVector<qint16>& samples = clip->samples();
    if (index < samples.size())
        return samples[index];
    return looping ? samples[index % samples.size()] : 0.0f;
}

void AudioMixer::Playhead::add_to(float* mix, int frames, int output_rate)
{
    if (!clip)
        return;
    const qsizetype length = clip->frames();
    // Clip frames per output frame: a 24000 Hz clip at pitch 1 advances 0.5 per frame at 48000 Hz.
    const double step = pitch * clip->sample_rate() / output_rate;
    const float scale = gain / 32768.0f;
    for (int i = 0; i < frames; ++i) {
        if (level_step != 0.0f) {
            // The step is added before the test for zero, so a fade-in that starts at level 0 is
            // not taken for a finished fade-out.
            level = std::clamp(level + level_step, 0.0f, 1.0f);
            if (level <= 0.0f) {
                release();
                return;
            }
            if (level >= 1.0f)
                level_step = 0.0f;
        }
        const qsizetype index = qsizetype(position);
        const float fraction = float(position - double(index));
        const float a = sample_at(index);
        const float b = sample_at(index + 1);
        // Linear interpolation: at position 2.25, between samples 100 and 200, the value is 125.
        mix[i] += (a + (b - a) * fraction) * scale * level;
        position += step;
        if (position >= double(length)) {
            if (!looping) {
                release();
                return;
            }
            // A remainder, not one subtraction, because a step can be longer than a short loop:
            // position 10.5 in 4 frames becomes 2.5.
            position = std::fmod(position, double(length));
        }
    }
}
