#include "engine/backend/sdl/MixerAudio.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <chrono>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"

namespace engine::sdl {
namespace {
constexpr int kChannels = 32;
// Clips larger than this (the music, seconds long) are decoded beside the
// game; the short ones load at once, in well under a frame.
constexpr std::uintmax_t kLoadLaterBytes = 256 * 1024;
// A clip this long or longer (the music) is read from its file as it plays
// rather than decoded whole first: decoding half a minute of compressed
// music takes a phone a good part of a second. Files smaller than
// kShortBytes are short in any format and not looked at.
constexpr double kStreamSeconds = 8;
constexpr std::uintmax_t kShortBytes = 32 * 1024;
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
  Mix_HaltMusic();
  for (auto& [name, m] : streams_)
    if (m) Mix_FreeMusic(m);
  for (auto& [name, f] : loading_)
    if (Mix_Chunk* c = f.get().chunk) Mix_FreeChunk(c);
  Mix_HaltChannel(-1);
  for (auto& [name, c] : chunks_)
    if (c) Mix_FreeChunk(c);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string MixerAudio::PathOf(const std::string& name) {
  if (!PlainName(name)) {
    Log::Warning("sound name '" + name + "' is not a plain file name; it stays silent");
    chunks_[name] = nullptr;
    return {};
  }
  const std::string path = assetDir_ + "/sounds/" + name + ".wav";
  if (!std::filesystem::exists(path)) {
    if (missing_.insert(name).second) Log::Warning("missing sound " + path + "; silent until it is there");
    return {};
  }
  return path;
}

MixerAudio::Loaded MixerAudio::LoadClip(const std::string& path) {
  Loaded l;
  l.chunk = Mix_LoadWAV(path.c_str());
  if (!l.chunk) l.error = Mix_GetError();
  return l;
}

Mix_Chunk* MixerAudio::Chunk(const std::string& name) {
  if (auto it = chunks_.find(name); it != chunks_.end()) return it->second;
  const std::string path = PathOf(name);
  if (path.empty()) return nullptr;
  Mix_Chunk* c = Mix_LoadWAV(path.c_str());
  if (!c) Log::Warning("cannot read sound " + path + ": " + Mix_GetError() + "; it stays silent");
  chunks_[name] = c;
  return c;
}

Mix_Music* MixerAudio::Stream(const std::string& name, const std::string& path) {
  if (auto it = streams_.find(name); it != streams_.end()) return it->second;
  Mix_Music* m = nullptr;
  std::error_code ec;
  const auto bytes = std::filesystem::file_size(path, ec);
  // By its first bytes, as for a chunk: the browser's Ogg copies keep the
  // .wav names, and Mix_LoadMUS would go by the name.
  if (!ec && bytes >= kShortBytes)
    if (SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb")) m = Mix_LoadMUS_RW(file, 1);
  if (m) {
    // Its length, where the format tells it without decoding; else by size.
    const double seconds = Mix_MusicDuration(m);
    if (seconds >= 0 ? seconds < kStreamSeconds : bytes <= kLoadLaterBytes) {
      Mix_FreeMusic(m);
      m = nullptr;
    }
  }
  // An unreadable file is left to the decoder, which says why.
  streams_[name] = m;
  return m;
}

int MixerAudio::StartStream(Mix_Music* m, float volume, bool loop) {
  if (Mix_PlayMusic(m, loop ? -1 : 0) != 0) {
    Log::Warning(std::string("cannot play music: ") + Mix_GetError());
    return -1;
  }
  Mix_VolumeMusic(MixVolume(volume));
  streamVoice_ = nextVoice_++;
  return streamVoice_;
}

void MixerAudio::LoadLater(const std::string& name, const std::string& path) {
#ifdef __EMSCRIPTEN__
  later_.push_back(name);
#else
  // Decoding reads only the device's format, fixed while it is open.
  loading_.emplace(name, std::async(std::launch::async, [path] {
                     Loaded l = LoadClip(path);
                     SDL_TLSCleanup();  // SDL's error text for this thread, which is not one of SDL's
                     return l;
                   }));
#endif
}

void MixerAudio::Arrived(const std::string& name, Loaded loaded) {
  Mix_Chunk* c = loaded.chunk;
  if (!c) Log::Warning("cannot read sound " + assetDir_ + "/sounds/" + name + ".wav: " + loaded.error +
                       "; it stays silent");
  chunks_[name] = c;
  std::vector<Waiting> still;
  for (Waiting& w : waiting_) {
    if (w.clip != name) still.push_back(std::move(w));
    else if (c) Start(c, w.voice, w.volume, w.loop);
  }
  waiting_ = std::move(still);
}

void MixerAudio::FinishLoading() {
  while (!loading_.empty()) {
    auto it = loading_.begin();
    const std::string name = it->first;
    Loaded loaded = it->second.get();
    loading_.erase(it);
    Arrived(name, std::move(loaded));
  }
  while (!later_.empty()) {
    const std::string name = later_.front();
    later_.erase(later_.begin());
    Arrived(name, LoadClip(assetDir_ + "/sounds/" + name + ".wav"));
  }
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
  const bool known = chunks_.contains(clip);
  if (!known && (loading_.contains(clip) ||
                 std::find(later_.begin(), later_.end(), clip) != later_.end())) {
    waiting_.push_back({nextVoice_, clip, volume, loop});
    return nextVoice_++;
  }
  if (!known) {
    const std::string path = PathOf(clip);
    if (path.empty()) return -1;
    // One long clip at a time is streamed; another one meanwhile is decoded.
    if (Mix_Music* m = Stream(clip, path); m && !streamVoice_) return StartStream(m, volume, loop);
    std::error_code ec;
    const auto bytes = std::filesystem::file_size(path, ec);
    if (!ec && bytes > kLoadLaterBytes) {
      LoadLater(clip, path);
      waiting_.push_back({nextVoice_, clip, volume, loop});
      return nextVoice_++;
    }
  }
  Mix_Chunk* c = Chunk(clip);
  if (!c) return -1;
  return Start(c, nextVoice_++, volume, loop);
}

int MixerAudio::Start(Mix_Chunk* c, int voice, float volume, bool loop) {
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
  channelVoice_[static_cast<size_t>(ch)] = voice;
  return voice;
}

void MixerAudio::Stop(int voice) {
  if (!open_) return silent_.Stop(voice);
  std::erase_if(waiting_, [voice](const Waiting& w) { return w.voice == voice; });
  if (voice > 0 && voice == streamVoice_) {
    Mix_HaltMusic();
    streamVoice_ = 0;
    return;
  }
  const int ch = ChannelOf(voice);
  if (ch < 0) return;
  channelVoice_[static_cast<size_t>(ch)] = 0;
  Mix_HaltChannel(ch);
}

void MixerAudio::SetVolume(int voice, float volume) {
  if (!open_) return;
  for (Waiting& w : waiting_)
    if (w.voice == voice) w.volume = volume;
  if (voice > 0 && voice == streamVoice_) Mix_VolumeMusic(MixVolume(volume));
  const int ch = ChannelOf(voice);
  if (ch >= 0) Mix_Volume(ch, MixVolume(volume));
}

bool MixerAudio::IsPlaying(int voice) const {
  if (!open_) return silent_.IsPlaying(voice);
  // A voice waiting for its clip counts as sounding: it starts once it is in.
  for (const Waiting& w : waiting_)
    if (w.voice == voice) return true;
  if (voice > 0 && voice == streamVoice_) return Mix_PlayingMusic() != 0;
  const int ch = ChannelOf(voice);
  return ch >= 0 && Mix_Playing(ch) != 0;
}

void MixerAudio::Advance(float dt) {
  if (!open_) return silent_.Advance(dt);
  for (auto it = loading_.begin(); it != loading_.end();) {
    if (it->second.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
      ++it;
      continue;
    }
    const std::string name = it->first;
    Loaded loaded = it->second.get();
    it = loading_.erase(it);
    Arrived(name, std::move(loaded));
  }
  // Without threads, one clip a frame, from the frame after the first one
  // drawn (this is called before each frame is drawn).
  if (++advances_ > 2 && !later_.empty()) {
    const std::string name = later_.front();
    later_.erase(later_.begin());
    Arrived(name, LoadClip(assetDir_ + "/sounds/" + name + ".wav"));
  }
  if (streamVoice_ && !Mix_PlayingMusic()) streamVoice_ = 0;  // the stream has ended
  // A finished channel no longer belongs to its voice, so a stop for an old
  // voice never halts a newer sound that took the channel over.
  for (size_t ch = 0; ch < channelVoice_.size(); ++ch)
    if (channelVoice_[ch] && !Mix_Playing(static_cast<int>(ch))) channelVoice_[ch] = 0;
}

}  // namespace engine::sdl
