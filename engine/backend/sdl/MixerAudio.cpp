#include "engine/backend/sdl/MixerAudio.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/core/Log.h"

namespace engine::sdl {
namespace {
constexpr int kChannels = 32;
int MixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.f, 1.f) * MIX_MAX_VOLUME)); }
bool PlainName(const std::string& n) {
  return !n.empty() && n.find('/') == std::string::npos && n.find('\\') == std::string::npos && n != "." &&
         n != "..";
}
}  // namespace

MixerAudio::MixerAudio(std::string assetDir, bool enable) : assetDir_(std::move(assetDir)) {
  if (!enable) return;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warning(std::string("no sound: ") + SDL_GetError());
    return;
  }
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    Log::Warning(std::string("no sound: cannot open the audio device: ") + Mix_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  open_ = true;
  if (const char* d = SDL_GetCurrentAudioDriver()) driver_ = d;
  Mix_AllocateChannels(kChannels);
  channelVoice_.assign(kChannels, 0);
}

MixerAudio::~MixerAudio() {
  if (!open_) return;
  Mix_HaltChannel(-1);
  for (auto& [name, c] : chunks_)
    if (c) Mix_FreeChunk(c);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerAudio::Chunk(const std::string& name) {
  if (auto it = chunks_.find(name); it != chunks_.end()) return it->second;
  Mix_Chunk* c = nullptr;
  const std::string path = assetDir_ + "/sounds/" + name + ".wav";
  if (!PlainName(name)) {
    Log::Warning("sound name '" + name + "' is not a plain file name; it stays silent");
  } else if (!std::filesystem::exists(path)) {
    Log::Warning("missing sound " + path + "; it stays silent");
  } else if (!(c = Mix_LoadWAV(path.c_str()))) {
    Log::Warning("cannot read sound " + path + ": " + Mix_GetError() + "; it stays silent");
  }
  chunks_[name] = c;
  return c;
}

int MixerAudio::ChannelOf(int voice) const {
  if (voice <= 0) return -1;
  for (size_t ch = 0; ch < channelVoice_.size(); ++ch)
    if (channelVoice_[ch] == voice) return static_cast<int>(ch);
  return -1;
}

int MixerAudio::Play(const std::string& clip, float volume, bool loop) {
  if (clip.empty()) return -1;
  if (!open_) return silent_.Play(clip, volume, loop);
  Mix_Chunk* c = Chunk(clip);
  if (!c) return -1;
  int ch = Mix_PlayChannel(-1, c, loop ? -1 : 0);
  if (ch < 0) {
    // Every channel is busy: make room rather than drop the sound.
    const int more = static_cast<int>(channelVoice_.size()) + kChannels;
    Mix_AllocateChannels(more);
    channelVoice_.resize(static_cast<size_t>(more), 0);
    ch = Mix_PlayChannel(-1, c, loop ? -1 : 0);
  }
  if (ch < 0 || ch >= static_cast<int>(channelVoice_.size())) return -1;
  Mix_Volume(ch, MixVolume(volume));
  const int voice = nextVoice_++;
  channelVoice_[static_cast<size_t>(ch)] = voice;
  return voice;
}

void MixerAudio::Stop(int voice) {
  if (!open_) return silent_.Stop(voice);
  const int ch = ChannelOf(voice);
  if (ch < 0) return;
  channelVoice_[static_cast<size_t>(ch)] = 0;
  Mix_HaltChannel(ch);
}

void MixerAudio::SetVolume(int voice, float volume) {
  if (!open_) return;
  const int ch = ChannelOf(voice);
  if (ch >= 0) Mix_Volume(ch, MixVolume(volume));
}

bool MixerAudio::IsPlaying(int voice) const {
  if (!open_) return silent_.IsPlaying(voice);
  const int ch = ChannelOf(voice);
  return ch >= 0 && Mix_Playing(ch) != 0;
}

void MixerAudio::Advance(float dt) {
  if (!open_) return silent_.Advance(dt);
  // A finished channel no longer belongs to its voice, so a stop for an old
  // voice never halts a newer sound that took the channel over.
  for (size_t ch = 0; ch < channelVoice_.size(); ++ch)
    if (channelVoice_[ch] && !Mix_Playing(static_cast<int>(ch))) channelVoice_[ch] = 0;
}

}  // namespace engine::sdl
