#pragma once
#include "engine/core/Component.h"
#include "game/crossword/InformtionCrosswordLevel.h"

// Shares the crossword levels through a static instance set when the scene
// wakes up.
class InformtiomLevel : public engine::Component {
  ENGINE_COMPONENT(InformtiomLevel)
 public:
  static InformtiomLevel* instance;
  InformtionCrosswordLevel* crosswordLevel = nullptr;  // scene-set

  InformtiomLevel() = default;
  InformtiomLevel(const InformtiomLevel&) = default;
  // A later scene must not find this one's instance.
  ~InformtiomLevel() override {
    if (instance == this) instance = nullptr;
  }
  void Awake() override { instance = this; }
};
