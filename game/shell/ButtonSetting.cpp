#include "game/shell/ButtonSetting.h"

#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "game/play/ContorllerLevel.h"
#include "game/shell/AudioGame.h"
#include "game/shell/ScripteLinker.h"

void ButtonSetting::ClosePanleMassegeLowCoin() {
  if (panleMassegeLowCoin) panleMassegeLowCoin->SetActive(false);
  if (pageMassegeLowCoin) engine::Tween::ScaleY(*pageMassegeLowCoin, 0, 0.5f);
}

void ButtonSetting::ButtonClosePanelAdditionalWords() {
  ScripteLinker* linker = ScripteLinker::instance;
  if (!linker) return;
  if (linker->audioGame && linker->audioGame->audioSourceClickButton) linker->audioGame->audioSourceClickButton->Play();
  if (linker->contorllerLevel && linker->contorllerLevel->panleAdditionalWords)
    linker->contorllerLevel->panleAdditionalWords->SetActive(false);
}
