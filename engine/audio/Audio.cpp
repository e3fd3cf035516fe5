/*
 * Passes sounds from AudioSource components to the installed device, or to one shared silent
 * device when none is installed. A source keeps the voice id from its last Play and uses it to
 * stop, query or adjust that voice; -1 means it has none.
 */
#include "engine/audio/Audio.h"

#include <algorithm>

namespace engine {
namespace {
NullAudioDevice& Silent() {
  static NullAudioDevice d;
  return d;
}
AudioDevice* g_device = nullptr;
}  // namespace

AudioDevice& AudioDevice::Current() { return g_device ? *g_device : Silent(); }
void AudioDevice::Install(AudioDevice* device) { g_device = device; }

int NullAudioDevice::Play(const std::string& clip, float, bool loop) {
  if (clip.empty()) return -1;
  voices_.push_back({next_, clipSeconds, loop});
  return next_++;
}
void NullAudioDevice::Stop(int voice) {
  std::erase_if(voices_, [voice](const Voice& v) { return v.id == voice; });
}
bool NullAudioDevice::IsPlaying(int voice) const {
  return std::any_of(voices_.begin(), voices_.end(), [voice](const Voice& v) { return v.id == voice; });
}
void NullAudioDevice::Advance(float dt) {
  for (auto& v : voices_)
    if (!v.loop) v.remaining -= dt;
  // With clipSeconds at 0.5, two advances of 0.25 bring a voice to 0 and it is dropped; a looping
  // voice leaves only through Stop.
  std::erase_if(voices_, [](const Voice& v) { return !v.loop && v.remaining <= 0; });
}

AudioSource::~AudioSource() {
  if (voice_ >= 0) AudioDevice::Current().Stop(voice_);
}
void AudioSource::Awake() {
  if (playOnAwake) Play();
}
void AudioSource::Update() {
  const float v = mute ? 0.f : volume;
  // The device is told only of changes. Muting sends 0 and leaves the voice running.
  if (voice_ >= 0 && v != appliedVolume_) {
    AudioDevice::Current().SetVolume(voice_, v);
    appliedVolume_ = v;
  }
}
void AudioSource::Play() {
  if (voice_ >= 0) AudioDevice::Current().Stop(voice_);
  appliedVolume_ = mute ? 0.f : volume;
  voice_ = clip.IsNull() ? -1 : AudioDevice::Current().Play(clip.name, appliedVolume_, loop);
}
void AudioSource::Stop() {
  if (voice_ >= 0) AudioDevice::Current().Stop(voice_);
  voice_ = -1;
}
void AudioSource::PlayOneShot(const AudioClip& c, float volumeScale) {
  if (c.IsNull() || mute) return;
  // The voice id is not kept, so Stop and later volume or mute changes do not reach this sound.
  AudioDevice::Current().Play(c.name, volume * volumeScale, false);
}
bool AudioSource::isPlaying() const { return voice_ >= 0 && AudioDevice::Current().IsPlaying(voice_); }
void AudioSource::DescribeVisible(nlohmann::ordered_json& out) const {
  out["clip"] = clip.name;
  out["playing"] = isPlaying();
  out["volume"] = volume;
  out["mute"] = mute;
}

}  // namespace engine
