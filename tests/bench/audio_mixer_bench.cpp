#include "platform/audio/audio_mixer.h"
#include "shell/sound_synth.h"

#include <benchmark/benchmark.h>

#include <vector>

// One device period (10 ms at 48 kHz, stereo) with every voice and the music
// sounding: the audio thread's whole job, which must stay far below 10 ms.
static void BM_MixBusyPeriod(benchmark::State& state)
{
    AudioMixer mixer(48000);
    auto win = std::make_shared<const AudioClip>(SoundSynth::synthesise("win"));
    QVector<qint16> long_tone(22050 * 30, 1000);
    mixer.set_music(std::make_shared<const AudioClip>(long_tone, 22050));
    mixer.play_music(-8.0);
    std::vector<qint16> out(480 * 2);
    int frame = 0;
    for (auto _ : state) {
        if (frame++ % 60 == 0)
            for (int v = 0; v < AudioMixer::VOICE_COUNT; ++v)
                mixer.play_voice(v, win, -12.0, 0.8 + 0.05 * v);
        mixer.pull(out.data(), 480, 2);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_MixBusyPeriod);

static void BM_SynthesiseAllClips(benchmark::State& state)
{
    for (auto _ : state)
        for (const QString& kind : SoundSynth::kinds())
            benchmark::DoNotOptimize(SoundSynth::synthesise(kind));
}
BENCHMARK(BM_SynthesiseAllClips);
