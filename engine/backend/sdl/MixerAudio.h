#pragma once
#include <SDL2/SDL_mixer.h>

#include <map>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"

namespace engine::sdl {

// Sound through SDL_mixer: every clip plays on a mixer channel of its own,
// so music and several looping clips can sound together. Clips are
// <assetDir>/sounds/<name>.wav, loaded on first use. With no audio device
// the game runs silent; a missing clip is logged once and stays silent.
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

  bool IsOpen() const { return open_; }
  const std::string& DriverName() const { return driver_; }

 private:
  Mix_Chunk* Chunk(const std::string& name);
  int ChannelOf(int voice) const;

  std::string assetDir_;
  bool open_ = false;
  std::string driver_;
  std::map<std::string, Mix_Chunk*> chunks_;  // nullptr: cannot be loaded
  std::vector<int> channelVoice_;             // voice id on each channel, 0: none
  int nextVoice_ = 1;
  NullAudioDevice silent_;
};

}  // namespace engine::sdl
