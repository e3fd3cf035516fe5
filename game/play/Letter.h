#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "game/data/LetterData.h"

namespace engine {
class LineRenderer;
}

// One letter of the tray: the character it stands for, its place in the tray
// and whether the swipe in progress has taken it.
class Letter : public engine::Component {
  ENGINE_COMPONENT(Letter)
 public:
  char16_t myletter = 0;
  bool isShow = false;
  int32_t id = 0;
  bool IsClicked = false;
  bool haveLetter = false;
  engine::LineRenderer* lineRenderer = nullptr;
  int32_t countTuch = 0;
  bool checkPoint = false;
  bool checkLine = false;

 private:
  bool faceShown = false;

 public:

  void InitLetter(char16_t letter);
  // While the tile turns, its face (the child "letterFace") is drawn instead
  // of the tile and held nearly upright, so the letter stays readable; at
  // rest the tile draws itself.
  void LateUpdate() override;
  // The picture of the last table row naming the letter; no row leaves the
  // template's picture.
  void SetSpriteLetter(char16_t letter, const std::vector<std::shared_ptr<LetterData>>& letterDatas);
};
