#include "engine/audio/MixerAudio.h"

#include <SDL.h>

#include <atomic>
#include <climits>
#include <cmath>
#include <fstream>
#include <iterator>
#include <sstream>

#include "engine/assets/DataError.h"
#include "engine/assets/OggHeader.h"
#include "engine/assets/WavHeader.h"
#include "engine/core/Log.h"

namespace eng {

namespace {

constexpr int kRate = 44100;
constexpr int kBufferFrames = 512;  // about 12 ms: a jump sounds with the jump
constexpr int kFirstChannels = 32;
// A voice keeps its channel in its low byte (and a serial above it), which caps the channels.
constexpr int kChannelBits = 8;
constexpr int kMaxChannels = 1 << kChannelBits;

std::atomic<bool> g_open{false};

}  // namespace

MixerAudio::MixerAudio() : limiter_(kRate) {
  if (g_open.exchange(true))
    throw std::logic_error("the sound mixer is open already: one MixerAudio at a time");
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    g_open = false;
    throw NoDevice(SDL_GetError());
  }
  if (Mix_OpenAudio(kRate, AUDIO_S16SYS, 2, kBufferFrames) != 0) {
    std::string why = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    g_open = false;
    throw NoDevice(why);
  }
  // The device may have another rate or number of channels than asked for, never another
  // sample format.
  int rate = kRate, channels = 2;
  Uint16 format = AUDIO_S16SYS;
  Mix_QuerySpec(&rate, &format, &channels);
  if (format != AUDIO_S16SYS || channels < 1) {
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    g_open = false;
    throw NoDevice("the device plays no 16-bit sound");
  }
  deviceChannels_ = channels;
  limiter_ = Limiter(rate);
  Mix_SetPostMix(&MixerAudio::PostMix, this);
  channels_.resize(static_cast<std::size_t>(Mix_AllocateChannels(kFirstChannels)));
}

MixerAudio::~MixerAudio() {
  Mix_SetPostMix(nullptr, nullptr);
  Mix_HaltChannel(-1);
  chunks_.clear();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  g_open = false;
}

MixerAudio::ChunkPtr MixerAudio::decode(std::string_view bytes, const std::string& file) {
  std::istringstream header{std::string(bytes)};
  if (file.ends_with(".ogg"))
    OggHeader::read(header, file);
  else
    WavHeader::read(header, file);
  if (bytes.size() > INT_MAX) throw DataError(file, "", "a sound file of less than 2 GB");
  // The memory is closed here, not by the mixer: it forgets to on some of its failure paths.
  SDL_RWops* in = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  Mix_Chunk* c = in ? Mix_LoadWAV_RW(in, 0) : nullptr;
  if (in) SDL_RWclose(in);
  if (!c)
    throw DataError(file, "",
                    "a sound the mixer can play, but it says: " + std::string(Mix_GetError()));
  // The mixer converted the samples to its own format, 16-bit (checked as it opened).
  Limiter::lower(reinterpret_cast<std::int16_t*>(c->abuf), c->alen / sizeof(std::int16_t),
                 kHeadroom);
  return ChunkPtr(c);
}

void SDLCALL MixerAudio::PostMix(void* self, Uint8* stream, int len) {
  auto& a = *static_cast<MixerAudio*>(self);
  const auto frameBytes = sizeof(std::int16_t) * static_cast<std::size_t>(a.deviceChannels_);
  a.limiter_.process(reinterpret_cast<std::int16_t*>(stream),
                     static_cast<std::size_t>(len) / frameBytes, a.deviceChannels_, kHeadroom);
}

void MixerAudio::load(const SoundClip& clip, std::string_view bytes, const std::string& file) {
  chunks_[clip.path] = decode(bytes, file);
}

Mix_Chunk* MixerAudio::chunk(const SoundClip& clip) {
  auto it = chunks_.find(clip.path);
  if (it != chunks_.end()) return it->second.get();
  // A clip loaded without the mixer at hand (or set up by code): its file, read now.
  std::ifstream in(clip.path, std::ios::binary);
  if (!in) throw DataError(clip.path, "", "a readable sound file");
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  return chunks_.emplace(clip.path, decode(bytes, clip.path)).first->second.get();
}

int MixerAudio::level(float volume, SoundGroup group) const {
  return static_cast<int>(std::lround(gain(volume, group) * MIX_MAX_VOLUME));
}

int MixerAudio::freeChannel() {
  int c = Mix_GroupAvailable(-1);
  if (c >= 0 || channels_.size() >= kMaxChannels) return c;
  const int had = static_cast<int>(channels_.size());
  channels_.resize(static_cast<std::size_t>(Mix_AllocateChannels(std::min(had * 2, kMaxChannels))));
  return Mix_GroupAvailable(-1);
}

void MixerAudio::WaitPastFirstTick() {
  // The mixer marks a paused channel with the tick count, and a mark of 0 means "not
  // paused": a pause in SDL's first millisecond would not hold.
  while (SDL_GetTicks() == 0) SDL_Delay(1);
}

Audio::Voice MixerAudio::startVoice(const SoundClip& clip, float volume, bool loop,
                                    SoundGroup group) {
  Mix_Chunk* samples = chunk(clip);
  const int c = freeChannel();
  if (c < 0) {
    Log::debug("sound: all " + std::to_string(channels_.size()) + " channels busy, '" + clip.name +
               "' not played");
    return 0;
  }
  // The level is set before the channel plays, so nothing slips out at the last voice's
  // level; while paused the voice starts silent and gets its level once it is held.
  Mix_Volume(c, paused_ ? 0 : level(volume, group));
  if (Mix_PlayChannel(c, samples, loop ? -1 : 0) < 0) {
    Log::debug("sound: '" + clip.name + "' not played: " + Mix_GetError());
    return 0;
  }
  if (paused_) {
    WaitPastFirstTick();
    Mix_Pause(c);
    Mix_Volume(c, level(volume, group));
  }
  Channel& ch = channels_[static_cast<std::size_t>(c)];
  ch.voice = (++serial_ << kChannelBits) | static_cast<Voice>(c);
  ch.volume = volume;
  ch.group = group;
  return ch.voice;
}

int MixerAudio::channelOf(Voice v) const {
  const auto c = static_cast<std::size_t>(v & (kMaxChannels - 1));
  return v != 0 && c < channels_.size() && channels_[c].voice == v ? static_cast<int>(c) : -1;
}

bool MixerAudio::isPlaying(Voice v) const {
  // Asked of the mixer itself: its audio thread ends a voice the moment the clip runs out.
  const int c = channelOf(v);
  return c >= 0 && Mix_Playing(c) != 0;
}

void MixerAudio::stop(Voice v) {
  const int c = channelOf(v);
  if (c < 0) return;
  Mix_HaltChannel(c);
  channels_[static_cast<std::size_t>(c)].voice = 0;
}

void MixerAudio::setPaused(bool on) {
  paused_ = on;
  if (on) WaitPastFirstTick();
  if (on)
    Mix_Pause(-1);
  else
    Mix_Resume(-1);
}

void MixerAudio::gainChanged() {
  for (std::size_t c = 0; c < channels_.size(); ++c)
    if (channels_[c].voice != 0)
      Mix_Volume(static_cast<int>(c), level(channels_[c].volume, channels_[c].group));
}

}  // namespace eng
