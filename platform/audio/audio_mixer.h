#pragma once

#include "platform/audio/audio_clip.h"

#include <array>
#include <atomic>
#include <memory>
#include <mutex>

// Eight effect voices and one looping music stream mixed to mono and written
// to every output channel. The control calls (play_voice, stop_music, ...)
// come from the UI thread; pull() comes from the audio thread. They meet only
// in a small requested state that pull() copies under a try-lock, so the audio
// thread never waits for the UI and the UI never waits for a mix.
class AudioMixer {
public:
    static constexpr int VOICE_COUNT = 8;
    static constexpr int DEFAULT_RATE = 48000;
    static constexpr double MIN_PITCH = 0.05;
    static constexpr double MAX_PITCH = 8.0;
    // Short ramps where a sound is cut or started mid-wave, so no click is heard.
    static constexpr double CUT_FADE_SECONDS = 0.003;
    static constexpr double MUSIC_FADE_IN_SECONDS = 0.01;
    static constexpr double MUSIC_FADE_OUT_SECONDS = 0.03;

    struct VoiceSettings {
        std::shared_ptr<const AudioClip> clip;
        double volume_db = 0.0;
        double pitch = 1.0;
    };

    explicit AudioMixer(int output_rate = DEFAULT_RATE);

    void set_output_rate(int rate);
    int output_rate() const { return m_output_rate.load(); }

    // Starts the clip on the voice from its beginning, cutting off what the
    // voice was sounding. An index out of range or an empty clip does nothing.
    void play_voice(int voice, std::shared_ptr<const AudioClip> clip, double volume_db, double pitch);
    void stop_voice(int voice);
    void stop_voices();
    VoiceSettings voice(int voice) const;

    void set_music(std::shared_ptr<const AudioClip> clip);
    std::shared_ptr<const AudioClip> music() const;
    // Plays the music from its beginning, looping over its whole length.
    void play_music(double volume_db);
    void stop_music();
    bool music_playing() const;

    // Fills interleaved frames of the given channel count with the mix,
    // clamped to full scale.
    void pull(qint16* out, qsizetype frames, int channels);
    void pull(float* out, qsizetype frames, int channels);

    // How much the device has read so far; it tells a running output from a stuck one.
    qint64 pulled_frames() const { return m_pulled.load(std::memory_order_relaxed); }

    static double gain_from_db(double db);

private:
    struct VoiceRequest {
        VoiceSettings settings;
        quint64 serial = 0;
    };
    struct MusicRequest {
        std::shared_ptr<const AudioClip> clip;
        double volume_db = 0.0;
        bool playing = false;
        quint64 serial = 0;
    };
    struct Requests {
        std::array<VoiceRequest, VOICE_COUNT> voices;
        MusicRequest music;
    };

    struct Playhead {
        std::shared_ptr<const AudioClip> clip;
        double position = 0.0;
        double pitch = 1.0;
        float gain = 0.0f;
        float level = 0.0f;
        float level_step = 0.0f;
        bool looping = false;

        bool sounding() const { return clip != nullptr; }
        void start(std::shared_ptr<const AudioClip> source, double volume_db, double scale, bool loop);
        void fade(float per_frame);
        void release();
        void add_to(float* mix, int frames, int output_rate);
        float sample_at(qsizetype index) const;
    };
    struct Voice {
        Playhead current;
        Playhead tail;
        quint64 serial = 0;
    };

    static constexpr int CHUNK = 256;

    void take_requests();
    void follow_voice(Voice& voice, const VoiceRequest& request);
    void follow_music(const MusicRequest& request);
    float fade_step(double seconds) const;
    int mix_chunk(qsizetype frames);
    template<typename Sample, typename Convert>
    void pull_as(Sample* out, qsizetype frames, int channels, Convert convert);

    std::atomic<int> m_output_rate;
    std::atomic<qint64> m_pulled { 0 };

    mutable std::mutex m_lock;
    Requests m_requests;
    quint64 m_serial = 0;

    // Owned by the audio thread.
    Requests m_taken;
    std::array<Voice, VOICE_COUNT> m_voices;
    Playhead m_music;
    Playhead m_music_tail;
    quint64 m_music_serial = 0;
    std::array<float, CHUNK> m_mix {};
};
