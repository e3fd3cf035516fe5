#include "game/crossword/CorrectWordFinder.h"

#include "engine/core/Log.h"
#include "game/crossword/ContorllerCrossWords.h"

void CorrectWordFinder::FindWord(int levelNumber, const std::u16string& word) {
  if (!ContorllerCrossWords) return;
  const auto& levels = ContorllerCrossWords->dataCrosswordLevel;
  if (levelNumber < 0 || static_cast<size_t>(levelNumber) >= levels.size() || !levels[levelNumber]) return;
  // Every entry that matches counts, a word listed twice included.
  bool found = false;
  for (const auto& w : levels[levelNumber]->words) {
    if (!w || w->isShowWord || w->word != word) continue;
    w->isShowWord = true;
    ++count;
    found = true;
    engine::Log::Info("Win");
  }
  // A found word is kept at once, as the main game keeps its found words.
  if (found) ContorllerCrossWords->SaveProgress();
}
