// The audio hot path: one device buffer mixed from eight voices, as the device thread asks for
// it many times a second; plus the one-off cost of synthesising the game's sounds at start-up.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "darts/audio/game_sounds.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/clip_synth.h"

namespace {

constexpr int kBufferFrames = 512;

engine::AudioClipPtr ToneClip(int sampleRate, int index) {
  engine::AudioClip clip = engine::MakeSilentClip("voice", 1.0, sampleRate);
  engine::ToneSpec tone;
  tone.frequency = 220.0f + 55.0f * index;
  engine::AddTone(clip, 0.0, 1.0, tone);
  return std::make_shared<const engine::AudioClip>(std::move(clip));
}

// range(0): the clips' sample rate; 44100 against a 48000 output exercises resampling.
void BM_MixEightVoices(benchmark::State& state) {
  const int clipRate = static_cast<int>(state.range(0));
  engine::AudioMixer mixer;
  mixer.Prepare(engine::AudioFormat{48000, 2, kBufferFrames});
  for (int voice = 0; voice < 8; ++voice) mixer.Play(ToneClip(clipRate, voice), 0.5f, true);
  std::vector<float> out(kBufferFrames * 2);
  float volume = 0.5f;
  for (auto _ : state) {
    // A volume change per buffer, as a running cross-fade makes.
    volume = volume > 0.9f ? 0.1f : volume + 0.01f;
    mixer.SetVolume(engine::VoiceId{0, 1}, volume);
    mixer.Mix(out.data(), kBufferFrames);
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kBufferFrames);
  state.counters["buffer_ms"] = 1000.0 * kBufferFrames / 48000.0;
}
BENCHMARK(BM_MixEightVoices)->Arg(48000)->Arg(44100);

void BM_SynthesizeGameSounds(benchmark::State& state) {
  for (auto _ : state) {
    auto sounds = Ovrant::Darts::Common::Audio::SynthesizeGameSounds();
    benchmark::DoNotOptimize(sounds.gameBgm.get());
  }
}
BENCHMARK(BM_SynthesizeGameSounds)->Unit(benchmark::kMillisecond);

}  // namespace
