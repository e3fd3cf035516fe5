#include "game/play/Letter.h"

#include "engine/core/GameObject.h"
#include "engine/gfx/Renderers.h"

void Letter::InitLetter(char16_t letter) {
  myletter = letter;
  haveLetter = true;
}

void Letter::SetSpriteLetter(char16_t letter, const std::vector<std::shared_ptr<LetterData>>& letterDatas) {
  auto* sprite = gameObject().GetComponent<engine::SpriteRenderer>();
  if (!sprite) return;
  for (const auto& row : letterDatas)
    if (row && row->charLetter == letter) sprite->sprite = row->spriteLetter;
}
