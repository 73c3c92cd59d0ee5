#pragma once

#include "platform/scene/node.h"

#include <QFuture>
#include <QHash>
#include <QString>

#include <memory>
#include <optional>

class AudioClip;
class AudioMixer;
class AudioOutput;

// The app's five short effects and its one music track. Effects take the
// eight voices in turn, so a ninth cuts off the one eight plays earlier.
class Sound : public Node {
    Q_OBJECT

public:
    static constexpr int VOICE_COUNT = 8;
    static constexpr double VOICE_VOLUME_DB = -12.0;
    static constexpr double MUSIC_VOLUME_DB = -8.0;
    static constexpr double MIN_GAIN_DB = -18.0;
    static constexpr double MAX_GAIN_DB = 3.0;
    static constexpr double MIN_PITCH = 0.7;
    static constexpr double MAX_PITCH = 1.5;
    static const QString MUSIC_TRACK;

    Sound();
    ~Sound() override;

    void play(const QString& kind, double gain_db = 0.0, double pitch = 1.0);
    void silence();
    void set_music_active(bool active);

    bool enabled() const { return m_enabled; }
    void set_enabled(bool enabled) { m_enabled = enabled; }
    bool music_enabled() const { return m_music_enabled; }
    void set_music_enabled(bool enabled) { m_music_enabled = enabled; }
    bool music_active() const { return m_music_active; }
    bool app_paused() const { return m_app_paused; }
    // In the background the device is suspended too, so no battery goes on silence.
    void set_app_paused(bool paused);

    bool music_playing() const { return m_music_playing; }
    bool has_music() const;
    int next_voice() const { return m_next_voice; }
    std::shared_ptr<const AudioClip> clip(const QString& kind) const;
    // What plays; tests and tools pull the mix from it without a device.
    AudioMixer& mixer();

protected:
    void ready() override;

private:
    struct Prepared {
        QHash<QString, std::shared_ptr<const AudioClip>> clips;
        std::shared_ptr<const AudioClip> music;
    };
    static Prepared prepare(const std::optional<QByteArray>& track);
    static std::optional<QByteArray> read_music();
    static std::shared_ptr<const AudioClip> decode_music(const QByteArray& bytes);
    // The clips and the track are made on a worker as the service enters the
    // scene; whatever asks for them first waits for that work if it must.
    void take_prepared() const;
    void start_music();
    void stop_music();

    bool m_enabled = true;
    bool m_music_enabled = true;
    bool m_music_active = false;
    bool m_app_paused = false;
    bool m_music_playing = false;
    int m_next_voice = 0;
    mutable QHash<QString, std::shared_ptr<const AudioClip>> m_clips;
    mutable QFuture<Prepared> m_preparing;
    std::shared_ptr<AudioMixer> m_mixer;
    std::unique_ptr<AudioOutput> m_output;
};
