#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/gfx/PictureRef.h"

namespace engine {
class Image;
}

// One letter cell of a board row. Its object carries the image that shows the
// letter's picture; the object is shown only once the letter is revealed.
class SlotLetter : public engine::Component {
  ENGINE_COMPONENT(SlotLetter)
 public:
  char16_t letter = 0;
  engine::PictureRef spriteLetter;
  bool IsShowLetter = false;
  bool haveLetter = false;
  int32_t id = 0;

  // The cell's own picture.
  engine::Image* LetterImage() const;
  // The letter as the board draws it: a tray tile's picture ("letter_…")
  // becomes its bare glyph ("glyph_…"), so the cell keeps its own look.
  static engine::PictureRef BoardPicture(const engine::PictureRef& tile);
  // The glyph's colour on the cell's ordinary background or on a found one.
  void DressFor(bool found);
  void WriteState(nlohmann::ordered_json& out) const override;
};
