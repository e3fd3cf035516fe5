// A found word's letters appearing on the board, and the board reset.
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "game/board/LevelWord.h"
#include "game/board/ManagerSlot.h"
#include "game/board/SlotLetter.h"

namespace {
// Seconds between the find and the letters showing.
constexpr double kFoundWordDelay = 0.2;
}  // namespace

// Gives nullptr for an index out of range, a null row or an empty entry alike, so callers need one
// test. The delayed routines look their cell up again through it after waiting.
SlotLetter* ManagerSlot::CellAt(int32_t i, int32_t j) const {
  if (i < 0 || static_cast<size_t>(i) >= levelWords.size() || !levelWords[static_cast<size_t>(i)]) return nullptr;
  const LevelWord& row = *levelWords[static_cast<size_t>(i)];
  if (j < 0 || static_cast<size_t>(j) >= row.letters.size()) return nullptr;
  return row.letters[static_cast<size_t>(j)];
}

// The row's object becomes active at once, while each cell gets its own routine. All of them wait
// equally long, so the word appears as a whole.
void ManagerSlot::ShowLetterInSlot(const std::u16string& word, bool showWord) {
  for (size_t r = 0; r < levelWords.size(); ++r) {
    LevelWord* row = levelWords[r];
    if (!row || row->word != word) continue;
    for (size_t c = 0; c < row->letters.size(); ++c) {
      row->isShowWord = showWord;
      row->gameObject().SetActive(true);
      StartRoutine(ShowLettersAfterFinding(word, static_cast<int32_t>(r), static_cast<int32_t>(c)));
    }
  }
}

// The word is taken by value because the routine outlives the call that started it; a reference
// could dangle across the wait.
engine::Routine ManagerSlot::ShowLettersAfterFinding(std::u16string word, int32_t i, int32_t j) {
  co_await engine::WaitForSeconds(kFoundWordDelay);
  SlotLetter* cell = CellAt(i, j);
  // The board may have been cleared during the wait. DiebleShowLetter sets letters to 0, so a late
  // routine stops here.
  if (!cell || cell->letter == 0 || word.find(cell->letter) == std::u16string::npos) co_return;
  // CellAt returned a cell, so i is in range and the row is not null.
  LevelWord& row = *levelWords[static_cast<size_t>(i)];
  if (static_cast<size_t>(j) < row.slot.size() && row.slot[static_cast<size_t>(j)])
    row.slot[static_cast<size_t>(j)]->sprite = backLetterWin;
  cell->DressFor(true);
  AnimtionWords(i, j);
  cell->IsShowLetter = true;
  cell->gameObject().SetActive(true);
  row.isShowWord = true;
}

void ManagerSlot::AnimtionWords(int32_t i, int32_t j) {
  if (SlotLetter* cell = CellAt(i, j)) cell->gameObject().SetActive(true);
}

void ManagerSlot::DiebleShowLetter() {
  for (LevelWord* row : levelWords) {
    if (!row) continue;
    row->isShowWord = false;
    // CellUnder and FitRowsToBoard skip rows without this flag, so a cleared row takes no presses
    // and no space.
    row->fillItem = false;
    for (size_t c = 0; c < row->letters.size(); ++c) {
      if (SlotLetter* cell = row->letters[c]) {
        if (engine::Image* image = cell->LetterImage()) image->sprite = engine::PictureRef{};
        cell->letter = 0;
        cell->gameObject().SetActive(false);
      }
      row->word.clear();
      if (c < row->slot.size() && row->slot[c]) row->slot[c]->enabled = false;
    }
  }
}
