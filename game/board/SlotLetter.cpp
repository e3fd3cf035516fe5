/*
 * Picks a board cell's glyph picture, colours it through the Image on the cell's own object, and
 * writes the cell's state out.
 */
#include "game/board/SlotLetter.h"

#include "engine/core/GameObject.h"
#include "engine/text/Utf.h"
#include "engine/ui/Graphic.h"

engine::Image* SlotLetter::LetterImage() const { return gameObject().GetComponent<engine::Image>(); }

engine::PictureRef SlotLetter::BoardPicture(const engine::PictureRef& tile) {
  static const std::string kTile = "letter_";
  // Other names, and the bare prefix with nothing after it, come back unchanged; "letter_x"
  // becomes "glyph_x".
  if (tile.name.compare(0, kTile.size(), kTile) != 0 || tile.name.size() == kTile.size()) return tile;
  return engine::PictureRef{"glyph_" + tile.name.substr(kTile.size())};
}

void SlotLetter::DressFor(bool found) {
  // Ink on the cream cell, white on the teal of a found word.
  if (engine::Image* image = LetterImage())
    image->color = found ? engine::Color{1, 1, 1, 1} : engine::Color::FromBytes(0x13, 0x3F, 0x47);
}

void SlotLetter::WriteState(nlohmann::ordered_json& out) const {
  // Letter 0 means an empty cell and is written as null.
  out["letter"] = letter ? nlohmann::ordered_json(engine::ToUtf8(std::u16string(1, letter))) : nullptr;
  out["IsShowLetter"] = IsShowLetter;
  out["haveLetter"] = haveLetter;
}
