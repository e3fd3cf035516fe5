/*
 * Null-checked shortcuts to two of the sources; an unset one is skipped.
 */
#include "game/shell/AudioGame.h"

void AudioGame::StopMusicMainMune() {
  if (audioSourceMainMeun) audioSourceMainMeun->Stop();
}

void AudioGame::AudioCreatWord() {
  if (audioCreatWord) audioCreatWord->Play();
}
