#pragma once
// The shipped crosswords are written by hand as text (assets/crosswords.txt):
// one crossword a block, blocks apart by blank lines, a line per word,
// "word | clue"; "#" starts a comment line. The builder lays each block's
// words into the 10 × 8 grid, every word crossing one before it, and gives
// the levels the game reads (assets/crosswords.json).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/crossword/InformtionCrosswordLevel.h"

namespace authoring {

struct CrosswordEntry {
  std::u16string word;
  std::u16string clue;
  int line = 0;
};

struct CrosswordBlock {
  int number = 0;  // 1-based, in file order
  int line = 0;    // of its first word
  std::vector<CrosswordEntry> words;
};

// The blocks of the text. Throws std::runtime_error naming `sourceName`,
// the line and what is wrong: a line with no "|", an empty word or clue, a
// letter that is not Persian (Arabic ك and ي named as such), a word too long
// for a row, a word twice in a block, a word that another of its block holds
// (typing the longer one would find it on the way). A clue is read on its
// bare letters (آ as ا, the half-space and the diacritics dropped), and the
// crossword, the word and what was found are named when it gives an answer
// away: a word of it holds its own answer or three letters of it in a row
// (گوش in «گوش‌های» for خرگوش, هفت for هفته; two letters are chance), or
// names another answer of its crossword; or when two clues of a crossword
// are alike (the same letters, or the words of one inside the other).
std::vector<CrosswordBlock> ParseCrosswordSource(std::string_view utf8Text, const std::string& sourceName);

// Lays one block into the grid: the words in their order, each crossing at
// least one word before it, no two words touching side by side or end to end
// (so every run of lit cells reads as one of the words), the layout with the
// most crossings and then the smallest frame found by a bounded, deterministic
// search, moved to the grid's middle. Throws std::runtime_error naming the
// crossword and the word that finds no place.
std::shared_ptr<DataCrosswordLevel> LayCrossword(const CrosswordBlock& block, const std::string& sourceName);

// Every block of the text laid, in order.
InformtionCrosswordLevel BuildCrosswords(std::string_view utf8Text, const std::string& sourceName);

}  // namespace authoring
