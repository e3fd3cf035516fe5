#pragma once
#include "engine/gfx/PictureRef.h"

// One row of the letter-to-picture table. When several rows name the same
// letter, readers use the last one.
struct LetterData {
  char16_t charLetter = 0;
  engine::PictureRef spriteLetter;
  bool isShowLetter = false;
};
