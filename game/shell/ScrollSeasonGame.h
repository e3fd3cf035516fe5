#pragma once
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Scrollbar;
}
class SeasonGame;

// The season strip: once the finger is lifted, the strip's scroll bar glides
// every frame towards the page nearest to where it was let go. The pages are
// the children of this component's object.
class ScrollSeasonGame : public engine::Component {
  ENGINE_COMPONENT(ScrollSeasonGame)
 public:
  engine::Scrollbar* scrollbar = nullptr;

 private:
  float scrool_pos = 0;
  std::vector<float> pos;

 public:
  std::vector<SeasonGame*> seasons;

  void Update() override;

  // The page values of the last frame (0 for the first page, 1 for the last).
  const std::vector<float>& PagePositions() const { return pos; }
};
