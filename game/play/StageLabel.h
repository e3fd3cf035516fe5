#pragma once
// The start button's label: the level in play counted from one, then "Stage".
#include <cstdint>
#include <string>

#include "engine/text/Utf.h"

// "Stage" is kept in display form and so bypasses the shaper. A space parts it
// from the number, as on the level page: joined, a reader sees one word.
inline std::u16string StageLabel(int32_t levelNumber) {
  return engine::ToPersianDigits(levelNumber + 1LL) + u" ﻪﻠﺣﺮﻣ";
}
