#pragma once
#include "engine/audio/Audio.h"
#include "engine/core/Component.h"

// The game's five sound sources; their users play, stop and set the volume of
// each directly.
class AudioGame : public engine::Component {
  ENGINE_COMPONENT(AudioGame)
 public:
  engine::AudioSource* audioSourceMainMeun = nullptr;
  engine::AudioSource* audioSourceClickButton = nullptr;
  engine::AudioSource* audioSourceMusicWin = nullptr;
  engine::AudioSource* audioCreatWord = nullptr;
  engine::AudioSource* audioGamePlay = nullptr;

  void StopMusicMainMune();
  void AudioCreatWord();
};
