#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"

namespace engine {

// A sound by name; the audio device resolves the name to samples.
struct AudioClip {
  std::string name;
  AudioClip() = default;
  AudioClip(std::string n) : name(std::move(n)) {}
  AudioClip(const char* n) : name(n ? n : "") {}
  bool IsNull() const { return name.empty(); }
  bool operator==(const AudioClip&) const = default;
};

// Plays clips. The window backend mixes them; the null device only keeps
// track of what would be playing (for a clip's length in game time).
class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  // Returns a voice id, or -1 when the clip cannot be played.
  virtual int Play(const std::string& clip, float volume, bool loop) = 0;
  virtual void Stop(int voice) = 0;
  virtual void SetVolume(int voice, float volume) = 0;
  virtual bool IsPlaying(int voice) const = 0;
  virtual void Advance(float dt) { (void)dt; }

  static AudioDevice& Current();
  static void Install(AudioDevice* device);  // nullptr: the silent device
};

// The silent device: every clip lasts `clipSeconds` unless looping.
class NullAudioDevice : public AudioDevice {
 public:
  float clipSeconds = 0.5f;
  int Play(const std::string& clip, float volume, bool loop) override;
  void Stop(int voice) override;
  void SetVolume(int, float) override {}
  bool IsPlaying(int voice) const override;
  void Advance(float dt) override;

 private:
  struct Voice {
    int id;
    float remaining;
    bool loop;
  };
  std::vector<Voice> voices_;
  int next_ = 1;
};

// A sound source on an object: a clip, a volume, play and stop.
class AudioSource : public Component {
  ENGINE_COMPONENT(AudioSource)
 public:
  AudioClip clip;
  float volume = 1;
  bool loop = false;
  bool mute = false;
  bool playOnAwake = false;
  ~AudioSource() override;
  AudioSource() = default;
  AudioSource(const AudioSource& o)
      : Component(o), clip(o.clip), volume(o.volume), loop(o.loop), mute(o.mute), playOnAwake(o.playOnAwake) {}
  void Awake() override;
  void Update() override;
  void Play();
  void Stop();
  void PlayOneShot(const AudioClip& c, float volumeScale = 1);
  bool isPlaying() const;
  void DescribeVisible(nlohmann::ordered_json& out) const override;

 private:
  int voice_ = -1;
  float appliedVolume_ = -1;
};

}  // namespace engine
