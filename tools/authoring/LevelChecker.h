#pragma once
// Checks a level database against what the game relies on: tray sizes, the
// letters of every word, extra words apart from level words, the board's rows
// and cells, a geometry row for every level and a picture for every letter.
#include <string>
#include <vector>

#include "game/data/InformtionWordsGame.h"
#include "tools/authoring/BonusWords.h"
#include "tools/authoring/WordForms.h"

namespace authoring {

// The board the game's scene has.
inline constexpr int kBoardRows = 20;
inline constexpr int kCellsPerRow = 8;
inline constexpr int kMinTrayLetters = 3;
inline constexpr int kMaxTrayLetters = 8;
// The board trims a longer geometry table at every build until it has this many rows.
inline constexpr int kKeptGeometryRows = 10;

struct Violation {
  int level = -1;  // -1 when the problem is not one level's
  std::string message;
};

std::vector<Violation> CheckLevelDatabase(const InformtionWordsGame& db);

// Every level word that is not in the curated board-word list (compared as
// spelled, and folded when the file holds it folded).
std::vector<Violation> CheckBoardWords(const InformtionWordsGame& db, const std::vector<std::u16string>& boardList);

// Every level with no board word made of all its tray letters: players
// expect a level to hold one word that uses the whole tray.
std::vector<Violation> CheckWholeTrayWords(const InformtionWordsGame& db);

// Every pair of board words of one level that are two forms of one word (a
// singular beside its plural, two forms of one verb).
std::vector<Violation> CheckWordForms(const InformtionWordsGame& db, const WordForms& forms);

// Every extra word that is no bonus word: one outside `bonusList` (the
// bonus dictionary, compared in bare letters), and, when `rules` is given,
// one the bonus dictionary's rules refuse (a possessive ending, a fragment,
// a name …), with the reason.
std::vector<Violation> CheckExtraWords(const InformtionWordsGame& db, const std::vector<std::u16string>& bonusList,
                                       const BonusRules* rules);

// Every letter picture named in the letter table with no picture file
// NAME.png in `pictureDir` (the generated pictures the game draws from).
std::vector<Violation> CheckPictureFiles(const InformtionWordsGame& db, const std::string& pictureDir);

// Levels of the file's text with no extra-word list ("PrepositionalWords"
// absent): the reader takes that as an empty list, which hides a level
// written by a broken tool.
std::vector<Violation> CheckExtraWordLists(const std::string& jsonText);

// "level 12: …" (the 0-based index, as stored) or the message alone.
std::string Describe(const Violation& v);

// The geometry row the board applies to a level of `wordCount` words whose
// longest word has `longest` letters, or nullptr when none applies.
const DataArrangementOfWordsInTheGameTable* GeometryRowFor(
    const std::vector<std::shared_ptr<DataArrangementOfWordsInTheGameTable>>& table, int longest,
    int wordCount);

}  // namespace authoring
