#include "game/crossword/CorrectWordFinder.h"

#include "engine/core/Log.h"
#include "game/crossword/ContorllerCrossWords.h"

int CorrectWordFinder::FindWord(int levelNumber, const std::u16string& word) {
  if (!ContorllerCrossWords) return 0;
  const auto& levels = ContorllerCrossWords->dataCrosswordLevel;
  if (levelNumber < 0 || static_cast<size_t>(levelNumber) >= levels.size() || !levels[levelNumber]) return 0;
  // Every entry that matches counts, a word listed twice included.
  int found = 0;
  for (const auto& w : levels[levelNumber]->words) {
    if (!w || w->isShowWord || w->word != word) continue;
    w->isShowWord = true;
    ++count;
    ++found;
    engine::Log::Info("Win");
  }
  // A found word is kept at once, as the main game keeps its found words;
  // the crossword's last one pays its reward.
  if (found > 0) ContorllerCrossWords->WordsFound(levelNumber);
  return found;
}
