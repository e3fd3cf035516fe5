#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"

// A press held on the object (or on anything inside it) for `seconds`
// raises onLongPress once; sliding off or lifting the finger before that
// raises nothing. The object's own button still gets its click on release.
class LongPress : public engine::Component {
  ENGINE_COMPONENT(LongPress)
 public:
  float seconds = 0.6f;
  engine::Event<> onLongPress;

  void Update() override;

 private:
  bool PointerOver() const;
  bool holding_ = false;
  bool fired_ = false;
  float held_ = 0;
};
