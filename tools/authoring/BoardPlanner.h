#pragma once
// The machinery every set of boards we ship is made with (the campaign pack
// and the daily set): the curated board words with what is known of each
// (its forms, whether it is common, whether it is a verb form), the trays
// the list gives (each the letters of a board word, so that every board
// holds a word made of its whole tray), the choice of one board's words on
// a tray (never two forms of one word), and the level file of the boards
// chosen: the dictionary, the levels with their extra words, the letter
// table and the geometry rows.
#include <cstdint>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <unordered_set>
#include <vector>

#include "game/data/InformtionWordsGame.h"
#include "tools/authoring/WordForms.h"

namespace authoring {

// (step name, done, total), for a progress bar.
using BuildProgress = std::function<void(const char*, std::size_t, std::size_t)>;

// The curated words a board may hold, numbered: 2 to 8 Persian letters, no
// letter three times (a tray gives a letter at most twice), one spelling
// of each folded word (the first the list has).
struct BoardWords {
  std::vector<std::u16string> folded;   // as the tray spells them
  std::vector<std::u16string> spelled;  // as the board shows them
  std::vector<std::vector<std::u16string>> lemmas;  // the words each may be a form of
  std::vector<char> common;  // in the common list (all, when that list is empty)
  std::vector<char> verb;    // a form of a verb of the table

  std::size_t size() const { return folded.size(); }
  // True when the two words are forms of one word.
  bool SameWord(uint32_t a, uint32_t b) const;
};

// `common` holds bare letters; empty: every word counts as common.
BoardWords CollectBoardWords(const std::vector<std::u16string>& boardList, const WordForms& forms,
                             const std::unordered_set<std::u16string>& common);

// A tray, as its letters sorted, with the board words it spells: `whole`
// the words of all its letters (more than one for an anagram), `words`
// every word it spells of at least ShortestBoardWord letters.
struct TrayCandidate {
  std::u16string tray;
  std::vector<uint32_t> whole, words;
};
using TrayPool = std::map<int, std::vector<TrayCandidate>>;  // by tray size

// The fewest words a board of `traySize` letters holds, and the shortest
// word it takes (two-letter words only on the small trays).
int FewestBoardWords(int traySize);
std::size_t ShortestBoardWord(int traySize);

// Every tray the words give, from 3 letters on, each once, with at least
// FewestBoardWords words; each size's trays in an order drawn from `rng`
// (the list is alphabetical, and boards must not walk through it).
TrayPool CollectTrays(const BoardWords& words, std::mt19937_64& rng);

// What one board asks for.
struct BoardRule {
  int traySize = 0;
  int target = 0;   // the words wanted
  int minimum = 0;  // the fewest it may have
  bool easy = false;        // common words first, and trays rich in them
  bool commonOnly = false;  // common words only
  bool twoLetterWord = false;  // a two-letter word on it (the first level's tutorial)
};

// One board's words, the shortest first: folded, as the tray spells them,
// and as the board shows them.
struct PlannedBoard {
  std::vector<std::u16string> words;
  std::vector<std::u16string> spelled;
};

// A board for every rule, in order: each on a tray no other board has, with
// a whole-tray word (a noun or adjective rather than a verb form, and a
// common one, where the tray allows), words on fewer boards first, no word
// on more boards than MostBoards allows, never two forms of one word; of
// the best few trays one drawn from `rng`. Throws std::runtime_error naming
// the tray size and the board (`board` says what it is: "level", "day")
// when the list gives no more.
std::vector<PlannedBoard> PlanBoards(const BoardWords& words, const TrayPool& trays,
                                     const std::vector<BoardRule>& rules, std::mt19937_64& rng,
                                     const char* board = "level", const BuildProgress& progress = {});

// The level file of the planned boards: a dictionary of every word of
// `wordList` and of `words` a tray of up to 8 letters spells (each also in
// bare letters), one level per board with its tray shuffled from `seed` and
// its extra words from that dictionary, the board words shown as spelled,
// the letter table and a geometry row for every (longest word, word count)
// the boards use. `beforeSpelling` sees each level as made, before its
// words get their spelling (the pack's first level for its tutorial).
InformtionWordsGame AssembleLevelFile(const std::vector<PlannedBoard>& plan, const BoardWords& words,
                                      const std::vector<std::u16string>& wordList, uint64_t seed,
                                      const BuildProgress& progress = {},
                                      const std::function<void(std::size_t, DataLevel&)>& beforeSpelling = {});

// Throws std::runtime_error with the first problem the checker finds in a
// built file (what the game relies on, a whole-tray word on every level, no
// two forms of one word on a board); `what` names the file ("the built pack").
void RequireSoundBuild(const InformtionWordsGame& db, const WordForms& forms, const std::string& what);

}  // namespace authoring
