#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "game/core/BoardKey.h"
#include "game/core/WordCheck.h"
#include "game/data/DataLevel.h"

// One board and its rules, apart from anything that shows it: the board's
// words, what is found, the level's bonus words and the hint letters. A
// released word is judged here, a hint letter chosen here and the win known
// here; what happened is told through the events below, and the tray, the
// board, the bank, the tutorial, the win page and the store listen.
//
// Words are compared in the bare letters a tray spells (see Spelling.h): a
// row keeps its word bare for matching and as written for showing.
class LevelCore {
 public:
  struct Row {
    std::u16string word;     // bare letters, one per cell
    std::u16string written;  // as the level spells it (آ, ZWNJ, tanwin)
    bool found = false;
    std::vector<bool> shown;  // per cell: revealed by a hint or by the find
  };
  struct FoundRow {
    int32_t row = -1;
    bool byHints = false;        // the hints showed its last hidden letter
    bool completesBoard = false;  // it was the board's last word
    int32_t foundCount = 0;      // rows found with this one
  };
  struct HintCell {
    int32_t row = -1, cell = -1;
    char16_t letter = 0;
  };

  // A board word found for the first time (by a swipe or by hints).
  engine::Event<const FoundRow&> onRowFound;
  // A bonus word of the board found for the first time.
  engine::Event<const std::u16string&> onBonusWord;
  // A board or bonus word found before.
  engine::Event<const std::u16string&> onRepeat;
  // A hint letter revealed.
  engine::Event<const HintCell&> onHintLetter;
  // Every board word is found; raised once, after the row's own event.
  engine::Event<> onWin;

  // Takes the board of `level` (its words as written) under `key`: nothing
  // found, no hint letters, the hint cursor on the first row. The bonus
  // words are the level's extra words but for the board's own words.
  void Open(const BoardKey& key, const DataLevel& level);
  void Close();
  bool IsOpen() const { return open_; }
  const BoardKey& Key() const { return key_; }

  // Stored progress coming back, without events. A row whose every cell a
  // hint showed counts found (a quit between the hint and its word).
  void RestoreFound(const std::u16string& word);
  bool RestoreHintCell(int32_t row, int32_t cell, char16_t letter);
  void RestoreBonus(const std::u16string& word);
  // After a restore: rows the hints showed whole become found.
  void SettleRestored();

  // Judges a released word (bare letters): a board word, a bonus word, a
  // repeat, or nothing of this board.
  WordCheck Judge(const std::u16string& word);
  // The next hidden letter for a hint, walking the rows from the cursor and
  // round again from the top; nothing when every letter shows.
  std::optional<HintCell> RevealHintLetter();
  bool HasHiddenLetter() const;
  // The letter of the cell the player chose, told like a hint letter; the
  // cursor of the plain hint stays. Nothing for a cell that is not there or
  // shows already.
  std::optional<HintCell> RevealCell(int32_t row, int32_t cell);
  bool CellHidden(int32_t row, int32_t cell) const;

  bool Won() const { return open_ && !rows_.empty() && foundCount_ == static_cast<int32_t>(rows_.size()); }
  int32_t FoundCount() const { return foundCount_; }
  int32_t HintCursor() const { return cursor_; }
  const std::vector<Row>& Rows() const { return rows_; }
  // The row holding `word` (bare), or -1.
  int32_t RowOf(const std::u16string& word) const;
  bool IsBonusWord(const std::u16string& word) const;
  const std::vector<std::u16string>& BonusWords() const { return bonus_; }
  // This board's bonus words found, in the order found.
  const std::vector<std::u16string>& FoundBonusWords() const { return foundBonus_; }
  // The cell (row, cell) shows.
  bool Shows(int32_t row, int32_t cell) const;

 private:
  void TakeRow(size_t row, bool byHints);
  bool AllShown(const Row& row) const;
  bool FindHidden(int32_t& row, int32_t& cell) const;

  bool open_ = false;
  BoardKey key_;
  std::vector<Row> rows_;
  std::vector<std::u16string> bonus_;
  std::vector<std::u16string> foundBonus_;
  int32_t foundCount_ = 0;
  int32_t cursor_ = 0;
  bool winTold_ = false;
};
