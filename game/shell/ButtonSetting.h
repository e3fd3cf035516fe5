#pragma once
#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

// Settings, dialogs and pages of the level screen. So far only the objects
// the level play shows and hides, and the close buttons of its two panels.
class ButtonSetting : public engine::Component {
  ENGINE_COMPONENT(ButtonSetting)
 public:
  engine::GameObject* settingButton = nullptr;
  engine::GameObject* settingButtonBack = nullptr;
  engine::GameObject* toolbar = nullptr;
  engine::GameObject* panleMassegeLowCoin = nullptr;
  engine::GameObject* pageMassegeLowCoin = nullptr;
  bool onButton = false;
  engine::GameObject* hintButton = nullptr;
  engine::GameObject* moveButton = nullptr;

  void ClosePanleMassegeLowCoin();
  void ButtonClosePanelAdditionalWords();
};
