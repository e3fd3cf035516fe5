#include "game/play/Letter.h"

#include "engine/core/GameObject.h"
#include "engine/gfx/Renderers.h"

#include <cmath>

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

void Letter::LateUpdate() {
  auto* tile = gameObject().GetComponent<engine::SpriteRenderer>();
  engine::GameObject* faceObj = gameObject().FindChild("letterFace");
  auto* face = faceObj ? faceObj->GetComponent<engine::SpriteRenderer>() : nullptr;
  if (!tile || !face) return;
  const float turned = std::fmod(gameObject().transform().localEulerAngles.z, 360.f);
  const bool turning = std::fabs(turned) > 0.5f && std::fabs(std::fabs(turned) - 360.f) > 0.5f;
  face->sprite = tile->sprite;
  face->size = tile->size;
  face->sortingOrder = tile->sortingOrder;
  if (turning != faceShown) {
    // The tile's own tint is kept aside while its face stands in for it.
    if (turning) {
      face->color = tile->color;
      tile->color.a = 0;
    } else {
      tile->color.a = face->color.a;
    }
    faceShown = turning;
  }
  face->enabled = turning;
  // A small sway with the turn: the tile is seen turning, its letter stays
  // within a few degrees of upright.
  const float sway = 12.f * std::sin(turned * 3.14159265f / 180.f);
  faceObj->transform().localEulerAngles = {0, 0, -turned + sway};
}
