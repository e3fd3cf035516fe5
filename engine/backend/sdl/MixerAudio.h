#pragma once
#include <SDL2/SDL_mixer.h>

#include <future>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"

namespace engine::sdl {

// Sound through SDL_mixer: every clip plays on a mixer channel of its own,
// so music and several looping clips can sound together. Clips are
// <assetDir>/sounds/<name>.wav, loaded on first use. A long one (music) is
// streamed from its file as it plays, so that nothing waits for it to be
// decoded; a second long clip sounding at the same time is decoded beside
// the game (on a thread, or in the browser in a later frame) and starts
// once it is in.
// With no audio device the game runs silent; a missing clip is logged once
// and plays once its file is there (the browser may write it in later); one
// that cannot be read stays silent.
class MixerAudio : public AudioDevice {
 public:
  // Opens the audio device; when none opens, IsOpen() is false and the
  // device keeps time like the silent one (clips still "end").
  MixerAudio(std::string assetDir, bool enable);
  ~MixerAudio() override;
  MixerAudio(const MixerAudio&) = delete;
  MixerAudio& operator=(const MixerAudio&) = delete;

  int Play(const std::string& clip, float volume, bool loop) override;
  void Stop(int voice) override;
  void SetVolume(int voice, float volume) override;
  bool IsPlaying(int voice) const override;
  void Advance(float dt) override;

  // Waits for the clips being decoded and starts the voices waiting for
  // them.
  void FinishLoading();

  bool IsOpen() const { return open_; }
  const std::string& DriverName() const { return driver_; }

 private:
  struct Loaded {
    Mix_Chunk* chunk = nullptr;
    std::string error;  // why there is no chunk
  };
  static Loaded LoadClip(const std::string& path);
  struct Waiting {
    int voice;
    std::string clip;
    float volume;
    bool loop;
  };
  // The clip's path when it can be looked for, else empty (logged).
  std::string PathOf(const std::string& name);
  Mix_Chunk* Chunk(const std::string& name);
  // The clip opened for streaming when it is long, else nullptr; decided
  // once per clip.
  Mix_Music* Stream(const std::string& name, const std::string& path);
  int StartStream(Mix_Music* m, float volume, bool loop);
  int Start(Mix_Chunk* c, int voice, float volume, bool loop);
  void Arrived(const std::string& name, Loaded loaded);
  void LoadLater(const std::string& name, const std::string& path);
  int ChannelOf(int voice) const;

  std::string assetDir_;
  bool open_ = false;
  std::string driver_;
  std::map<std::string, Mix_Chunk*> chunks_;  // nullptr: cannot be loaded
  std::map<std::string, Mix_Music*> streams_;  // nullptr: not streamed
  int streamVoice_ = 0;                       // the voice streaming, 0: none
  std::set<std::string> missing_;             // logged as missing
  std::map<std::string, std::future<Loaded>> loading_;
  std::vector<std::string> later_;   // to load in a later frame, where there are no threads
  std::vector<Waiting> waiting_;     // voices whose clip is being loaded
  long long advances_ = 0;
  std::vector<int> channelVoice_;             // voice id on each channel, 0: none
  int nextVoice_ = 1;
  NullAudioDevice silent_;
};

}  // namespace engine::sdl
