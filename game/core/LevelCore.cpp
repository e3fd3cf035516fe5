/*
 * Keeps the state of one board in play: which cells show, which rows and bonus words are found,
 * and whether the win was announced. Open fills the rows, the Restore calls then replay saved
 * progress without raising events, and SettleRestored must follow them. Play enters through Judge
 * for a spelled word and through RevealCell or RevealHintLetter for hints. Both routes meet in
 * TakeRow once a row is complete, and listeners hear of each change through the events.
 */
#include "game/core/LevelCore.h"

#include <algorithm>

#include "game/data/Spelling.h"

// Closes first, so nothing of the previous board carries over. A null word still gets an empty
// row, which keeps row indexes in step with the level's list.
void LevelCore::Open(const BoardKey& key, const DataLevel& level) {
  Close();
  open_ = true;
  key_ = key;
  for (const auto& w : level.wordslevels) {
    Row row;
    if (w) {
      row.written = w->word;
      row.word = spelling::BareLetters(w->word);
    }
    // Sized by the bare word, not the written one, so cell indexes count bare letters.
    row.shown.assign(row.word.size(), false);
    rows_.push_back(std::move(row));
  }
  // A board word is never a bonus word, even where an older file lists it
  // as one; a real word inside a board word (خر in خرما) stays a bonus word.
  for (const auto& w : level.PrepositionalWords) {
    if (!w) continue;
    std::u16string bare = spelling::BareLetters(w->word);
    // This needs the rows filled already, which is why the bonus list is built second.
    if (bare.empty() || RowOf(bare) >= 0) continue;
    if (std::find(bonus_.begin(), bonus_.end(), bare) == bonus_.end()) bonus_.push_back(std::move(bare));
  }
}

void LevelCore::Close() {
  open_ = false;
  key_ = {};
  rows_.clear();
  bonus_.clear();
  foundBonus_.clear();
  foundCount_ = 0;
  cursor_ = 0;
  winTold_ = false;
}

int32_t LevelCore::RowOf(const std::u16string& word) const {
  if (word.empty()) return -1;
  for (size_t k = 0; k < rows_.size(); ++k)
    if (rows_[k].word == word) return static_cast<int32_t>(k);
  return -1;
}

bool LevelCore::IsBonusWord(const std::u16string& word) const {
  return std::find(bonus_.begin(), bonus_.end(), word) != bonus_.end();
}

bool LevelCore::Shows(int32_t row, int32_t cell) const {
  if (row < 0 || static_cast<size_t>(row) >= rows_.size()) return false;
  const Row& r = rows_[static_cast<size_t>(row)];
  return cell >= 0 && static_cast<size_t>(cell) < r.shown.size() && r.shown[static_cast<size_t>(cell)];
}

// A row without letters does not count as shown, so hints cannot complete it.
bool LevelCore::AllShown(const Row& row) const {
  return !row.shown.empty() && std::all_of(row.shown.begin(), row.shown.end(), [](bool s) { return s; });
}

// Repeating a word is harmless: the early return keeps foundCount_ from counting a row twice.
void LevelCore::RestoreFound(const std::u16string& word) {
  const int32_t k = RowOf(word);
  if (k < 0) return;
  Row& row = rows_[static_cast<size_t>(k)];
  if (row.found) return;
  row.found = true;
  row.shown.assign(row.word.size(), true);
  ++foundCount_;
}

// Refuses a saved letter that differs from the one now in the cell. It does not mark the row found
// even when this was its last hidden cell; SettleRestored does that.
bool LevelCore::RestoreHintCell(int32_t row, int32_t cell, char16_t letter) {
  if (row < 0 || static_cast<size_t>(row) >= rows_.size()) return false;
  Row& r = rows_[static_cast<size_t>(row)];
  if (cell < 0 || static_cast<size_t>(cell) >= r.word.size() || r.word[static_cast<size_t>(cell)] != letter) return false;
  r.shown[static_cast<size_t>(cell)] = true;
  return true;
}

void LevelCore::RestoreBonus(const std::u16string& word) {
  if (!IsBonusWord(word)) return;
  if (std::find(foundBonus_.begin(), foundBonus_.end(), word) == foundBonus_.end()) foundBonus_.push_back(word);
}

// Catches rows whose letters were all restored as single hints. Without it they would stay unfound
// with nothing left to reveal.
void LevelCore::SettleRestored() {
  for (Row& row : rows_)
    if (!row.found && AllShown(row)) {
      row.found = true;
      ++foundCount_;
    }
  // A board stored complete has told its win already.
  winTold_ = Won();
}

// Compares the word as given against bare spellings, so the caller must pass bare letters. Board
// rows are tried before bonus words, and a repeat raises onRepeat without changing any state.
WordCheck LevelCore::Judge(const std::u16string& word) {
  if (!open_) return kWordNotChecked;
  if (const int32_t k = RowOf(word); k >= 0) {
    if (rows_[static_cast<size_t>(k)].found) {
      onRepeat.Invoke(word);
      return kWordFoundBefore;
    }
    TakeRow(static_cast<size_t>(k), false);
    return kWordNewOnBoard;
  }
  if (IsBonusWord(word)) {
    if (std::find(foundBonus_.begin(), foundBonus_.end(), word) != foundBonus_.end()) {
      onRepeat.Invoke(word);
      return kWordFoundBefore;
    }
    foundBonus_.push_back(word);
    onBonusWord.Invoke(word);
    return kWordNewInBank;
  }
  return kWordNotInLevel;
}

// State is updated before the events go out, so listeners already see the row found and counted.
// The caller must make sure that the row was not found before, as the count rises unconditionally.
void LevelCore::TakeRow(size_t k, bool byHints) {
  Row& row = rows_[k];
  row.found = true;
  row.shown.assign(row.word.size(), true);
  ++foundCount_;
  FoundRow found;
  found.row = static_cast<int32_t>(k);
  found.byHints = byHints;
  found.completesBoard = foundCount_ == static_cast<int32_t>(rows_.size());
  found.foundCount = foundCount_;
  onRowFound.Invoke(found);
  if (found.completesBoard && !winTold_) {
    // Set before the event, so a call made from inside a listener cannot announce the win again.
    winTold_ = true;
    onWin.Invoke();
  }
}

// Visits each row once, starting at the cursor and wrapping: with 4 rows and cursor 2 the order is
// 2, 3, 0, 1. A cursor outside the rows starts at 0. The outputs are written only on success.
bool LevelCore::FindHidden(int32_t& row, int32_t& cell) const {
  const int32_t rows = static_cast<int32_t>(rows_.size());
  const int32_t start = cursor_ >= 0 && cursor_ < rows ? cursor_ : 0;
  for (int32_t k = 0; k < rows; ++k) {
    const int32_t r = (start + k) % rows;
    const Row& w = rows_[static_cast<size_t>(r)];
    for (size_t c = 0; c < w.shown.size(); ++c)
      if (!w.shown[c]) {
        row = r;
        cell = static_cast<int32_t>(c);
        return true;
      }
  }
  return false;
}

bool LevelCore::HasHiddenLetter() const {
  int32_t r = -1, c = -1;
  return open_ && FindHidden(r, c);
}

bool LevelCore::CellHidden(int32_t row, int32_t cell) const {
  if (!open_ || row < 0 || static_cast<size_t>(row) >= rows_.size()) return false;
  const Row& r = rows_[static_cast<size_t>(row)];
  return cell >= 0 && static_cast<size_t>(cell) < r.shown.size() && static_cast<size_t>(cell) < r.word.size() &&
         !r.shown[static_cast<size_t>(cell)];
}

// Leaves the cursor alone, so a chosen cell does not disturb the walk of the plain hint.
std::optional<LevelCore::HintCell> LevelCore::RevealCell(int32_t row, int32_t cell) {
  if (!CellHidden(row, cell)) return std::nullopt;
  Row& r = rows_[static_cast<size_t>(row)];
  r.shown[static_cast<size_t>(cell)] = true;
  const HintCell hint{row, cell, r.word[static_cast<size_t>(cell)]};
  // The letter is announced before the row it may complete, so listeners get the two events in
  // that order.
  onHintLetter.Invoke(hint);
  if (!r.found && AllShown(r)) TakeRow(static_cast<size_t>(row), true);
  return hint;
}

std::optional<LevelCore::HintCell> LevelCore::RevealHintLetter() {
  int32_t r = -1, c = -1;
  if (!open_ || !FindHidden(r, c)) return std::nullopt;
  Row& row = rows_[static_cast<size_t>(r)];
  row.shown[static_cast<size_t>(c)] = true;
  // Each hint moves on to the next row; the walk starts over from the top
  // once the last row shows this column or its own last letter.
  ++cursor_;
  // With three hidden three-letter rows, hints show cell 0 of rows 0, 1 and 2. The third makes the
  // last row show column 0, so the cursor returns to 0 and the fourth hint shows row 0, cell 1.
  const Row& last = rows_.back();
  if (Shows(static_cast<int32_t>(rows_.size()) - 1, c) ||
      (!last.shown.empty() && last.shown.back()))
    cursor_ = 0;
  const HintCell hint{r, c, row.word[static_cast<size_t>(c)]};
  onHintLetter.Invoke(hint);
  // The letter was the word's last hidden one: the word is found.
  if (!row.found && AllShown(row)) TakeRow(static_cast<size_t>(r), true);
  return hint;
}
