/*
 * Checks a level against its own tray and the board's rows and answers with the first obstacle
 * met, or an empty string when there is none. The plain counts come first: tray size, at least one
 * word, enough rows. The tray's letters are then tallied once, and each board word is tested
 * against that tally and against the cells of its own row.
 */
#include "game/core/Winnable.h"

#include <map>

#include "engine/text/Utf.h"
#include "game/data/Spelling.h"

namespace {

// A word quoted in a log line: a damaged file may hold a very long one.
std::string Quoted(const std::u16string& word) {
  constexpr std::size_t kShown = 16;
  if (word.size() <= kShown) return "\"" + engine::ToUtf8(word) + "\"";
  return "\"" + engine::ToUtf8(word.substr(0, kShown)) + "…\" (" + std::to_string(word.size()) + " letters)";
}

}  // namespace

std::string WhyLevelCannotBeWon(const DataLevel& level, const std::vector<std::size_t>& rowCells) {
  const std::size_t tray = level.stagesLetter.size();
  if (tray < kTrayLettersMin || tray > kTrayLettersMax)
    return "the tray has " + std::to_string(tray) + " letters; a tray holds " + std::to_string(kTrayLettersMin) +
           " to " + std::to_string(kTrayLettersMax);
  if (level.wordslevels.empty()) return "it has no board word";
  if (!rowCells.empty() && level.wordslevels.size() > rowCells.size())
    return "it has " + std::to_string(level.wordslevels.size()) + " board words; the board has " +
           std::to_string(rowCells.size()) + " rows";
  // The tray spells in bare letters, as it lays its letters out.
  std::map<char16_t, std::size_t> have;
  // Where BareLetter gives 0 the letter counts as itself, so each tray letter enters the tally.
  for (const char16_t c : level.stagesLetter) {
    const char16_t bare = spelling::BareLetter(c);
    ++have[bare != 0 ? bare : c];
  }
  for (std::size_t k = 0; k < level.wordslevels.size(); ++k) {
    const auto& w = level.wordslevels[k];
    const std::u16string bare = w ? spelling::BareLetters(w->word) : std::u16string();
    if (bare.empty()) return "board word " + std::to_string(k + 1) + " is empty";
    // Counts matter, not mere presence: a word with one letter twice fails on a tray that has it
    // once (n is 2, there is 1). Each word starts from the full tray.
    std::map<char16_t, std::size_t> need;
    for (const char16_t c : bare) ++need[c];
    for (const auto& [letter, n] : need) {
      const auto it = have.find(letter);
      const std::size_t there = it == have.end() ? 0 : it->second;
      if (there < n)
        return "the tray cannot spell the board word " + Quoted(w->word) + ": it needs " +
               Quoted(std::u16string(1, letter)) + " " + std::to_string(n) + " time(s), the tray has it " +
               std::to_string(there) + " time(s)";
    }
    // The row count check above keeps rowCells[k] in range.
    if (!rowCells.empty() && bare.size() > rowCells[k])
      return "the board word " + Quoted(w->word) + " has " + std::to_string(bare.size()) + " letters; board row " +
             std::to_string(k + 1) + " has " + std::to_string(rowCells[k]) + " cells";
  }
  return {};
}
