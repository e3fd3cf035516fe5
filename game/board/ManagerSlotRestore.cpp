// Showing saved progress again on a freshly built board, at once and without
// the win check.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Graphic.h"
#include "game/board/LevelWord.h"
#include "game/board/ManagerSlot.h"
#include "game/board/SlotLetter.h"

// Goes on past the first match, so each row holding this exact word is restored. With showWord
// false only the row's flag is written and its cells keep their state.
void ManagerSlot::ShowLetterInSlotInLoadWord(const std::u16string& word, bool showWord, int32_t /*levelNumber*/) {
  for (LevelWord* row : levelWords) {
    if (!row || row->word != word) continue;
    row->isShowWord = showWord;
    if (!showWord) continue;
    for (size_t c = 0; c < row->letters.size(); ++c) {
      SlotLetter* cell = row->letters[c];
      // A cell past the end of the word holds letter 0, which the search does not find, so it
      // stays hidden.
      if (!cell || word.find(cell->letter) == std::u16string::npos) continue;
      cell->gameObject().SetActive(true);
      cell->IsShowLetter = true;
      // The backgrounds are a separate list that may be shorter than the letters, hence its own
      // bounds check.
      if (c < row->slot.size() && row->slot[c]) row->slot[c]->sprite = backLetterWin;
      cell->DressFor(true);
    }
  }
}

// Goes by position alone and does not compare letters, unlike LoadDataLettersForDisplay.
void ManagerSlot::SlowLetterInHintINLoad(int32_t i, int32_t j) {
  // The sign is tested before the cast because a negative index would wrap to a huge unsigned
  // value.
  if (i < 0 || static_cast<size_t>(i) >= levelWords.size() || !levelWords[static_cast<size_t>(i)] || j < 0 ||
      static_cast<size_t>(j) >= levelWords[static_cast<size_t>(i)]->letters.size()) {
    engine::Log::Warning("hint letter at row " + std::to_string(i) + ", cell " + std::to_string(j) +
                         " is outside the board; not shown");
    return;
  }
  SlotLetter* cell = levelWords[static_cast<size_t>(i)]->letters[static_cast<size_t>(j)];
  if (!cell) return;
  cell->IsShowLetter = true;
  cell->gameObject().SetActive(true);
}

// Picks this level's shown records out of the whole list. A bad record is skipped without stopping
// the ones after it.
void ManagerSlot::LoadDataLettersForDisplay(const std::vector<std::shared_ptr<DataLetter>>& list, int32_t levelnumber) {
  for (const auto& record : list) {
    if (!record || record->levelNumber != levelnumber || !record->showLetter) continue;
    const int32_t i = record->indexItemWord;
    const int32_t j = record->indexItemLetter;
    if (i < 0 || static_cast<size_t>(i) >= levelWords.size() || !levelWords[static_cast<size_t>(i)] || j < 0 ||
        static_cast<size_t>(j) >= levelWords[static_cast<size_t>(i)]->letters.size()) {
      engine::Log::Warning("level " + std::to_string(levelnumber) + ": hint letter at row " + std::to_string(i) +
                           ", cell " + std::to_string(j) + " is outside the board; not shown");
      continue;
    }
    SlotLetter* cell = levelWords[static_cast<size_t>(i)]->letters[static_cast<size_t>(j)];
    // The stored letter must match the one now in that cell, so a record made for other wording
    // reveals nothing.
    if (!cell || cell->letter != record->letter) continue;
    cell->IsShowLetter = true;
    cell->gameObject().SetActive(true);
    engine::Log::Info("Is Letter");
  }
}
