/*
 * Parses, checks, sorts and rewrites the text of the curated word list. Each word, whether read
 * from the text or handed in to be added, must pass BoardWordProblem, and the first that fails
 * ends the call with an exception. WithBoardWords parses the old text, merges in the new words,
 * groups them by bare length and sorts each group with PersianLess.
 */
#include "tools/authoring/BoardWordList.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>

#include "engine/text/Utf.h"
#include "game/data/Spelling.h"
#include "tools/authoring/TextLines.h"

namespace authoring {
namespace {
// Serves twice: a letter's index is its sort rank, and a character missing here is refused unless
// BoardWordProblem lets it through earlier.
constexpr std::u16string_view kOrder = u"آابپتثجچحخدذرزژسشصضطظعغفقکگلمنوهی";

}  // namespace

std::string BoardWordProblem(std::u16string_view word) {
  const std::u16string bare = spelling::BareLetters(word);
  if (bare.size() < 2 || bare.size() > 8) return "has " + std::to_string(bare.size()) + " letters, not 2 to 8";
  // Written marks only where Persian writes them: a ZWNJ between two
  // letters, tanwin on an alef that ends the word, hamza on its seat.
  for (std::size_t i = 0; i < word.size(); ++i) {
    const char16_t c = word[i];
    if (c == spelling::kZwnj) {
      // The two end tests come first, so that word[i - 1] and word[i + 1] stay inside the word.
      if (i == 0 || i + 1 == word.size() || spelling::IsMark(word[i - 1]) || spelling::IsMark(word[i + 1]))
        return "has a ZWNJ that does not stand between two letters";
      continue;
    }
    if (c == u'\u064B') {
      // The alef must be written before the mark; LetterProblem in BonusWords.cpp takes either
      // order.
      if (i == 0 || word[i - 1] != u'\u0627' || i + 1 != word.size()) return "has tanwin that is not on a final alef";
      continue;
    }
    // أ, ؤ and ئ are not in kOrder, so without this line the test below would refuse them.
    if (c == u'\u0623' || c == u'\u0624' || c == u'\u0626') continue;
    if (kOrder.find(c) == std::u16string_view::npos)
      return "holds " + engine::ToUtf8(std::u16string(1, c)) + ", which is not a letter of the Persian alphabet";
  }
  return {};
}

bool PersianLess(std::u16string_view a, std::u16string_view b) {
  auto rank = [](char16_t c) {
    const auto p = kOrder.find(c);
    // Ranks in kOrder run from 0 to 32, so anything else sorts after every letter: a ZWNJ gets
    // 8204 + 1000 = 9204.
    return p == std::u16string_view::npos ? static_cast<int>(c) + 1000 : static_cast<int>(p);
  };
  auto less = [&](std::u16string_view x, std::u16string_view y) {
    return std::lexicographical_compare(x.begin(), x.end(), y.begin(), y.end(),
                                        [&](char16_t p, char16_t q) { return rank(p) < rank(q); });
  };
  // By the letters first, hamza on its seat and the marks left out (تأثیر
  // beside تاثیر, بی‌قرار beside بیقرار), then as written. آ keeps its place
  // before ا.
  const std::u16string bareA = spelling::BareLettersKeepingMadda(a), bareB = spelling::BareLettersKeepingMadda(b);
  if (bareA != bareB) return less(bareA, bareB);
  return less(a, b);
}

std::vector<std::u16string> ParseBoardWordList(std::string_view utf8Text) {
  std::vector<std::u16string> out;
  std::size_t number = 0;
  for (std::string_view line : FileLines(utf8Text)) {
    // Counted before blank and comment lines are skipped, so the message gives the line's place in
    // the file.
    ++number;
    line = TrimBlanks(line);
    if (line.empty() || line.front() == '#') continue;
    std::u16string word = engine::FromUtf8(line);
    if (std::string problem = BoardWordProblem(word); !problem.empty())
      throw std::runtime_error("line " + std::to_string(number) + " \"" + engine::Excerpt(line) + "\" " + problem);
    out.push_back(std::move(word));
  }
  return out;
}

std::vector<std::u16string> ReadBoardWordList(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read the board-word list " + path + ": " + std::strerror(errno));
  std::ostringstream s;
  s << in.rdbuf();
  try {
    return ParseBoardWordList(s.str());
  } catch (const std::runtime_error& e) {
    throw std::runtime_error(path + ": " + e.what());
  }
}

std::string WithBoardWords(std::string_view utf8Text, const std::vector<std::u16string>& words, std::size_t& added) {
  std::string head;
  bool inHead = true;
  for (std::string_view line : FileLines(utf8Text)) {
    const std::string_view t = TrimBlanks(line);
    // Headings are written anew below, and comments after the first one are dropped.
    if (t.starts_with("# ") && t.ends_with(" letters")) inHead = false;
    if (inHead) (head += line) += '\n';
  }
  while (head.size() >= 2 && head[head.size() - 1] == '\n' && head[head.size() - 2] == '\n') head.pop_back();
  std::vector<std::u16string> all = ParseBoardWordList(utf8Text);
  std::set<std::u16string> seen(all.begin(), all.end());
  added = 0;
  for (const auto& w : words) {
    if (std::string problem = BoardWordProblem(w); !problem.empty())
      throw std::runtime_error("\"" + engine::ToUtf8(w) + "\" " + problem);
    // Compared as written, so two spellings of the same bare letters both stay.
    if (seen.insert(w).second) {
      all.push_back(w);
      ++added;
    }
  }
  std::map<std::size_t, std::vector<std::u16string>> byLength;
  // Moving is fine here, since `seen` holds its own copies.
  for (auto& w : all) byLength[spelling::BareLetters(w).size()].push_back(std::move(w));
  std::string out = head;
  if (!out.empty() && out.back() != '\n') out += '\n';
  for (auto& [length, list] : byLength) {
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return PersianLess(a, b); });
    out += "\n# " + std::to_string(length) + " letters\n";
    for (const auto& w : list) (out += engine::ToUtf8(w)) += '\n';
  }
  return out;
}

}  // namespace authoring
