#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/core/LevelCore.h"
#include "game/data/DataLevel.h"
#include "game/data/LetterData.h"
#include "game/data/WorkingLevels.h"

// What the board needs of the board in play. The level controller is the
// host; the scene builder hands it to the board, so the board never names
// the play layer above it. The rules (what is found, which letter a hint
// shows, the win) are the core's; the board only shows them.
class BoardHost {
 public:
  virtual ~BoardHost() = default;

  // The working copy of the boards that the board lays out (the campaign's
  // levels, or the daily set while a day is open), each made when first
  // asked for.
  virtual const WorkingLevels& Levels() const = 0;
  // The letter pictures, by letter.
  virtual const std::vector<std::shared_ptr<LetterData>>& LetterPictures() const = 0;
  virtual int32_t LevelInPlay() const = 0;
  virtual int32_t CoinsInHand() const = 0;

  // Before a level is laid on the board: its words folded to plain alef,
  // its extra words without the board's own, and the core opened on it.
  virtual void PrepareLevel(int32_t levelNumber) = 0;
  // A prepared level's word as the level file spells it (with "آ"), for the
  // cells to show; empty when there is none.
  virtual std::u16string SpelledWord(int32_t levelNumber, size_t wordIndex) const = 0;
  // The board is built: its stored found words and hint letters come back.
  virtual void RestoreFoundWords() = 0;
  // The board in play and its rules.
  virtual const LevelCore& Core() const = 0;
  // The hint button was pressed: the tray takes touch again.
  virtual void HintPressed() = 0;
  // One hint letter for its price: the core chooses it and tells the board
  // (ShowHintLetter) and the store; a word it completes is found.
  virtual void RevealHintLetter() = 0;
  // The letter of a cell the player chose, for its own (higher) price; the
  // core tells the board and the store as for a hint letter.
  virtual int32_t ChosenCellPrice() const = 0;
  virtual void RevealChosenCell(int32_t row, int32_t cell) = 0;
};
