// How often the field's sounds pass full scale as the mixer adds them up, and what the
// limiter does about it. A mix is a few of the play scene's effects, picked at random, each at
// its scene volume and starting at a random moment within a quarter of a second, over the
// music from a random point of it. The clips are decoded by the mixer itself (SDL's dummy
// device), so they are the very samples the game plays: 44.1 kHz, 16-bit stereo.
//
// "plain" adds the channels up as the mixer does without the limiter: the music first, then
// each effect, in 16 bits. "limited" mixes as MixerAudio does: every clip kept
// MixerAudio::kHeadroom under its level, the same additions, the Limiter on each 512-frame
// buffer. A mix counts as clipped when any of its samples passed full scale (in the plain
// sum), or when the headroom ran out on the way or a sample reached full scale at the
// limiter's output (limited).
//
// Counters: mixes, clipped_plain_pct and clipped_limited_pct; the plain sum's loudest peak
// (peak_p50_dB, peak_p99_dB, peak_max_dB, in dBFS); touched_pct, the share of mixes whose gain
// the limiter lowered by more than 0.1 dB, and cut_max_dB, its deepest cut. BM_OneEffect gives
// the same for one effect over the music: what a player hears most, which the limiter should
// leave alone. BM_LimiterCost times the limiter on a buffer of the device's 512 frames.
#include <SDL.h>
#include <SDL_mixer.h>
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <map>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "HeadlessGame.h"
#include "engine/audio/Limiter.h"
#include "engine/audio/MixerAudio.h"
#include "engine/audio/SoundSource.h"

namespace {

constexpr int kRate = 44100, kChannels = 2, kBuffer = 512;
constexpr int kMixes = 2000;
constexpr double kStartWindow = 0.25;  // seconds within which a mix's effects start

/// A clip as the mixer holds it, and the level a source plays it at (0..MIX_MAX_VOLUME).
struct Voice {
  std::vector<std::int16_t> samples;  // interleaved stereo
  int level = 0;
  std::string name;
  std::size_t frames() const { return samples.size() / kChannels; }
};

struct Clips {
  Voice music;
  std::vector<Voice> effects;
};

/// The play scene's sounds, decoded by the mixer on SDL's dummy device.
const Clips& SceneClips() {
  static const Clips clips = [] {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 ||
        Mix_OpenAudio(kRate, AUDIO_S16SYS, kChannels, kBuffer) != 0)
      throw std::runtime_error(std::string("no mixer on the dummy device: ") + Mix_GetError());
    Clips out;
    std::map<std::string, bool> seen;
    bench::HeadlessGame g("PlayScene");
    for (eng::Object* o : g.scene().objects())
      for (eng::SoundSource* s : o->getAll<eng::SoundSource>()) {
        if (!s->sound() || seen[s->sound()->path]) continue;
        seen[s->sound()->path] = true;
        Mix_Chunk* c = Mix_LoadWAV(s->sound()->path.c_str());
        if (!c) throw std::runtime_error(s->sound()->path + ": " + Mix_GetError());
        Voice v;
        const auto* p = reinterpret_cast<const std::int16_t*>(c->abuf);
        v.samples.assign(p, p + c->alen / sizeof(std::int16_t));
        v.level = static_cast<int>(std::lround(s->volume * MIX_MAX_VOLUME));
        v.name = s->clip;
        Mix_FreeChunk(c);
        (s->group == eng::SoundGroup::music ? out.music : out.effects.emplace_back()) =
            std::move(v);
      }
    Mix_CloseAudio();
    if (out.music.samples.empty() || out.effects.size() < 4)
      throw std::runtime_error("the play scene has no music or too few effects");
    return out;
  }();
  return clips;
}

Voice Lowered(const Voice& v) {
  Voice out = v;
  eng::Limiter::lower(out.samples.data(), out.samples.size(), eng::MixerAudio::kHeadroom);
  return out;
}

/// One sound of a mix: which clip, and the frame of the mix it starts on (the music: the
/// frame of the music the mix starts at, looping).
struct Part {
  const Voice* voice;
  std::size_t at;
};

struct Outcome {
  bool clippedPlain = false, clippedLimited = false;
  double peakDb = -200, cutDb = 0;
};

/// The sample of `p` at mix frame `f`, channel `ch`, at its level as the mixer scales it;
/// `music` loops from `p.at`.
int Scaled(const Part& p, std::size_t f, int ch, bool music) {
  const Voice& v = *p.voice;
  std::size_t i;
  if (music) {
    i = (p.at + f) % v.frames();
  } else {
    if (f < p.at || f - p.at >= v.frames()) return 0;
    i = f - p.at;
  }
  return v.samples[i * kChannels + static_cast<std::size_t>(ch)] * v.level / MIX_MAX_VOLUME;
}

Outcome Mix(const Part& music, const std::vector<Part>& effects, const Part& musicLow,
            const std::vector<Part>& effectsLow) {
  std::size_t frames = 0;
  for (const Part& p : effects) frames = std::max(frames, p.at + p.voice->frames());
  frames = (frames + kBuffer - 1) / kBuffer * kBuffer;
  Outcome out;
  int peak = 0;
  eng::Limiter limiter(kRate);
  std::vector<std::int16_t> buffer(kBuffer * kChannels);
  for (std::size_t b = 0; b < frames; b += kBuffer) {
    for (std::size_t f = 0; f < kBuffer; ++f)
      for (int ch = 0; ch < kChannels; ++ch) {
        // The plain sum, and the lowered one as the mixer adds it: saturating at each step.
        int plain = Scaled(music, b + f, ch, true);
        int low = Scaled(musicLow, b + f, ch, true);
        for (std::size_t e = 0; e < effects.size(); ++e) {
          plain += Scaled(effects[e], b + f, ch, false);
          low += Scaled(effectsLow[e], b + f, ch, false);
          if (low > SHRT_MAX || low < SHRT_MIN) out.clippedLimited = true;
          low = std::clamp(low, SHRT_MIN, SHRT_MAX);
        }
        peak = std::max(peak, std::abs(plain));
        buffer[f * kChannels + static_cast<std::size_t>(ch)] = static_cast<std::int16_t>(low);
      }
    limiter.process(buffer.data(), kBuffer, kChannels, eng::MixerAudio::kHeadroom);
    for (std::int16_t s : buffer)
      if (s >= SHRT_MAX || s <= SHRT_MIN) out.clippedLimited = true;
    // The buffer's deepest cut: the limiter's gain is lowest at its peaks.
    out.cutDb = std::max(out.cutDb, -20.0 * std::log10(static_cast<double>(limiter.gain())));
  }
  out.clippedPlain = peak > SHRT_MAX;
  out.peakDb = peak > 0 ? 20 * std::log10(peak / 32768.0) : -200;
  return out;
}

/// Mixes kMixes random mixes of `least` to `most` effects and reports the counters.
void MixMany(benchmark::State& state, int least, int most) {
  const Clips& clips = SceneClips();
  const Voice musicLow = Lowered(clips.music);
  std::vector<Voice> effectsLow;
  for (const Voice& v : clips.effects) effectsLow.push_back(Lowered(v));
  for (auto _ : state) {
    std::mt19937 dice(1);
    std::vector<double> peaks;
    int clippedPlain = 0, clippedLimited = 0, touched = 0;
    double cutMax = 0;
    std::vector<std::size_t> order(clips.effects.size());
    for (int m = 0; m < kMixes; ++m) {
      const int n = std::uniform_int_distribution<int>(least, most)(dice);
      for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
      std::shuffle(order.begin(), order.end(), dice);
      std::uniform_int_distribution<std::size_t> start(
          0, static_cast<std::size_t>(kStartWindow * kRate));
      const std::size_t musicAt =
          std::uniform_int_distribution<std::size_t>(0, clips.music.frames() - 1)(dice);
      std::vector<Part> plain, low;
      for (int i = 0; i < n; ++i) {
        const std::size_t at = start(dice), e = order[static_cast<std::size_t>(i)];
        plain.push_back({&clips.effects[e], at});
        low.push_back({&effectsLow[e], at});
      }
      const Outcome o = Mix({&clips.music, musicAt}, plain, {&musicLow, musicAt}, low);
      clippedPlain += o.clippedPlain;
      clippedLimited += o.clippedLimited;
      touched += o.cutDb > 0.1;
      cutMax = std::max(cutMax, o.cutDb);
      peaks.push_back(o.peakDb);
    }
    std::sort(peaks.begin(), peaks.end());
    state.counters["mixes"] = kMixes;
    state.counters["clipped_plain_pct"] = 100.0 * clippedPlain / kMixes;
    state.counters["clipped_limited_pct"] = 100.0 * clippedLimited / kMixes;
    state.counters["peak_p50_dB"] = peaks[peaks.size() / 2];
    state.counters["peak_p99_dB"] = peaks[peaks.size() * 99 / 100];
    state.counters["peak_max_dB"] = peaks.back();
    state.counters["touched_pct"] = 100.0 * touched / kMixes;
    state.counters["cut_max_dB"] = cutMax;
  }
}

void BM_ThreeOrFourEffects(benchmark::State& state) { MixMany(state, 3, 4); }
BENCHMARK(BM_ThreeOrFourEffects)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_OneEffect(benchmark::State& state) { MixMany(state, 1, 1); }
BENCHMARK(BM_OneEffect)->Iterations(1)->Unit(benchmark::kMillisecond);

// A crowd: what the headroom is for.
void BM_EightEffects(benchmark::State& state) { MixMany(state, 8, 8); }
BENCHMARK(BM_EightEffects)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_LimiterCost(benchmark::State& state) {
  std::vector<std::int16_t> loud(kBuffer * kChannels);
  for (std::size_t i = 0; i < loud.size(); ++i)
    loud[i] = static_cast<std::int16_t>(12000 * std::sin(0.05 * static_cast<double>(i / 2)));
  eng::Limiter limiter(kRate);
  std::vector<std::int16_t> buffer;
  for (auto _ : state) {
    buffer = loud;
    limiter.process(buffer.data(), kBuffer, kChannels, eng::MixerAudio::kHeadroom);
    benchmark::DoNotOptimize(buffer.data());
  }
  state.counters["frames_per_s"] =
      benchmark::Counter(kBuffer, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_LimiterCost);

}  // namespace

BENCHMARK_MAIN();
