// Cost of mixing: one 1024-frame block with 8, 32 and 128 voices (mixed pitches, half of them
// positional), the work the audio frame does about twice per 60 Hz frame at 48 kHz.
// BM_AdvanceBlock: the same block for a sink no one listens to (headless runs): the voices only
// move on, without samples.

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/Audio/AudioMixer.h"

namespace {

Engine::AudioClipPtr NoiseClip() {
    std::vector<float> samples(44100);
    unsigned state = 12345u;
    for (float& s : samples) {
        state = state * 1664525u + 1013904223u;
        s = static_cast<float>(state >> 8) / 16777216.0f - 0.5f;
    }
    return Engine::AudioClip::Create("Noise", 1, 44100, samples);
}

void PlayVoices(Engine::AudioMixer& mixer, int voices) {
    Engine::AudioClipPtr clip = NoiseClip();
    for (int i = 0; i < voices; ++i) {
        Engine::AudioVoiceSettings s;
        s.loop = true;
        s.pitch = 0.75f + 0.5f * static_cast<float>(i % 5) / 4.0f;
        s.volume = 0.1f;
        s.spatialBlend = (i % 2 == 0) ? 1.0f : 0.0f;
        s.position = {static_cast<float>(i % 7) - 3.0f, 0.0f, static_cast<float>(i % 11)};
        mixer.Play(clip, s);
    }
}

void BM_MixBlock(benchmark::State& state) {
    Engine::AudioMixer mixer(48000);
    const int voices = static_cast<int>(state.range(0));
    PlayVoices(mixer, voices);
    std::vector<float> block(1024 * 2);
    for (auto _ : state) {
        mixer.Render(block);
        benchmark::DoNotOptimize(block.data());
    }
    state.SetItemsProcessed(state.iterations() * 1024 * voices);
}
BENCHMARK(BM_MixBlock)->Arg(8)->Arg(32)->Arg(128);

void BM_AdvanceBlock(benchmark::State& state) {
    Engine::AudioMixer mixer(48000);
    const int voices = static_cast<int>(state.range(0));
    PlayVoices(mixer, voices);
    for (auto _ : state) {
        mixer.Advance(1024);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 1024 * voices);
}
BENCHMARK(BM_AdvanceBlock)->Arg(8)->Arg(32)->Arg(128);

}  // namespace
