#pragma once
#include <cstdint>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

// Chooses the main-menu background by level, about every five hundred
// levels. Only the first three backgrounds are switched; the others keep the
// state the scene gives them.
class SelectBackgruondeMainMune : public engine::Component {
  ENGINE_COMPONENT(SelectBackgruondeMainMune)
 public:
  engine::GameObject* shahadari = nullptr;
  engine::GameObject* elgoli = nullptr;
  engine::GameObject* kandovan = nullptr;
  engine::GameObject* arasbaran = nullptr;
  engine::GameObject* hafeziyeh = nullptr;
  engine::GameObject* babak_castle = nullptr;

  void ChangeBackgroundMainMune(int32_t levelnumber);
};
