#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/gfx/PictureRef.h"

namespace engine {
class Image;
class Scrollbar;
}
class SeasonGame;

// The season strip: once the finger is lifted, the strip's scroll bar glides
// every frame towards the page nearest to where it was let go. The pages are
// the children of this component's object. A tap on a card (a press lifted
// about where it went down) says the card's levels and brings it to the
// middle; a press that travelled is a drag and says nothing.
class ScrollSeasonGame : public engine::Component {
  ENGINE_COMPONENT(ScrollSeasonGame)
 public:
  engine::Scrollbar* scrollbar = nullptr;

 private:
  float scrool_pos = 0;
  std::vector<float> pos;
  int litDot_ = -1;  // the page whose dot is lit
  engine::Vec3 pressAt_{};  // where the pointer went down, reference screen
  float pressTravel_ = 0;   // how far it has been from there since

 public:
  std::vector<SeasonGame*> seasons;
  // One dot per page under the strip, laid out as the pages are (right to
  // left); the page nearest to the middle has its dot lit. Scene-set.
  std::vector<engine::Image*> pageDots;
  engine::PictureRef dotOn, dotOff;

  void Update() override;

  void ShowPageDot(int page);

  // Bound to each card's button: the press ends on the card it began on.
  void CardPressed(SeasonGame& card);
  // Further than this (reference pixels) from where it went down, a press is
  // a drag of the strip.
  static constexpr float kTapSlop = 30;

  // The page values of the last frame (0 for the first page, 1 for the last).
  const std::vector<float>& PagePositions() const { return pos; }
};
