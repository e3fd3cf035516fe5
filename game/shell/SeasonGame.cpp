#include "game/shell/SeasonGame.h"

#include <algorithm>

#include "engine/text/PersianShaper.h"
#include "engine/text/Utf.h"
#include "engine/ui/Graphic.h"

void SeasonGame::Update() {
  const int32_t level = levelInPlay ? *levelInPlay : 0;
  const int64_t count = levels ? static_cast<int64_t>(levels->size()) : 0;
  if (level == shownLevel_ && count == shownCount_) return;
  shownLevel_ = level;
  shownCount_ = count;
  const int64_t last = std::min<int64_t>(lastLevel, count - 1);
  const bool empty = last < firstLevel;
  const int64_t held = empty ? 0 : last - firstLevel + 1;
  const int64_t won = std::clamp<int64_t>(int64_t{level} - firstLevel, 0, held);
  if (levelsLabel)
    levelsLabel->text = empty ? engine::ShapePersian(u"به‌زودی")
                              : engine::ShapePersian(u"مرحلهٔ " + engine::ToPersianDigits(firstLevel + 1LL) + u" تا " +
                                                     engine::ToPersianDigits(last + 1));
  if (progressLabel)
    progressLabel->text = empty ? std::u16string()
                                : engine::ShapePersian(engine::ToPersianDigits(won) + u" از " + engine::ToPersianDigits(held));
}
