#pragma once
// The start button's label: the level in play counted from one, then "Stage".
#include <cstdint>
#include <string>

#include "engine/text/Utf.h"

// "Stage" is kept in display form; it follows the number without the shaper.
inline std::u16string StageLabel(int32_t levelNumber) { return engine::ToPersianDigits(levelNumber + 1LL) + u"ﻪﻠﺣﺮﻣ"; }
