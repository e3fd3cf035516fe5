#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/data/DataLevel.h"
#include "game/data/LetterData.h"
#include "game/data/WorkingLevels.h"

// What the board needs of the level in play. The level controller is the
// host; the scene builder hands it to the board, so the board never names
// the play layer above it.
class BoardHost {
 public:
  virtual ~BoardHost() = default;

  // The working copy of the levels that the board lays out and marks, each
  // made when first asked for.
  virtual const WorkingLevels& Levels() const = 0;
  // The letter pictures, by letter.
  virtual const std::vector<std::shared_ptr<LetterData>>& LetterPictures() const = 0;
  virtual int32_t LevelInPlay() const = 0;
  virtual int32_t CoinsInHand() const = 0;

  // Before a level is laid on the board: its words folded to plain alef and
  // its extra words without those inside its words.
  virtual void PrepareLevel(int32_t levelNumber) = 0;
  // A prepared level's word as the level file spells it (with "آ"), for the
  // cells to show; empty when there is none.
  virtual std::u16string SpelledWord(int32_t levelNumber, size_t wordIndex) const = 0;
  // The board is built: its stored found words and hint letters come back.
  virtual void RestoreFoundWords() = 0;
  // A cell of a found word shows: the win check.
  virtual void CellRevealed() = 0;
  // The board is cleared for the next build: no word of it is found.
  virtual void ClearFoundCount() = 0;
  // The hint button was pressed: the tray takes touch again.
  virtual void HintPressed() = 0;
  // One hint letter is paid for: the price leaves the coins, which are
  // shown and stored.
  virtual void PayForHintLetter() = 0;
  // Hints have shown every letter of the word in row `row`, which no swipe
  // has found: it counts as found, as if swiped (stored, counted, revealed
  // and checked for the win).
  virtual void WordRevealedByHints(int32_t row) = 0;
};
