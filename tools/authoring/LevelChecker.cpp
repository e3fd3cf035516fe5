/*
 * Checks a loaded level database, or for one check its raw JSON text, and returns the problems as
 * Violation records in the order found; the database is only read. CheckLevelDatabase tests the
 * structure: the tables first, then each level against them, with CheckWord comparing words to the
 * tray and GeometryRowFor looking for a board row. The other checks stand alone and test one rule
 * each against a word list, a rule object or a picture folder. Most skip null records silently,
 * because CheckLevelDatabase is the one that reports those. Words are mostly compared through
 * Bare, so which side of a comparison is folded decides what passes.
 */
#include "tools/authoring/LevelChecker.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <unordered_set>

#include "engine/gfx/PictureRef.h"
#include "engine/text/Utf.h"
#include "game/data/Spelling.h"

namespace authoring {
namespace {
std::string Utf8(std::u16string_view s) { return engine::ToUtf8(s); }
std::string Quoted(std::u16string_view s) {
  std::string out(1, '"');
  out += Utf8(s);
  out += '"';
  return out;
}

// The game folds a level's words to bare letters when it builds the level,
// so a level word may be spelled with "آ", hamza, tanwin or a ZWNJ and still
// be swiped on a tray of bare letters.
std::u16string Bare(const std::u16string& w) { return spelling::BareLetters(w); }

// Reports a wrong stored letter count, a word already marked found, and each letter the tray has
// too few of. With `folded` the word is reduced to bare letters before it is held against the
// tray; without it the word is taken as written, so a mark the tray has no cell for counts as a
// missing letter. The stored count is compared with the bare letters in both cases.
void CheckWord(const Word& w, const std::map<char16_t, int>& tray, const char* what, int level,
               std::vector<Violation>& out, bool folded = false) {
  // Counted in the letters a tray spells: a ZWNJ or a tanwin is no cell.
  const std::size_t letters = spelling::BareLetters(w.word).size();
  if (w.numberLetterInWord != static_cast<int>(letters))
    out.push_back({level, std::string(what) + " " + Quoted(w.word) + " has numberLetterInWord " +
                              std::to_string(w.numberLetterInWord) + " but " + std::to_string(letters) +
                              " letters"});
  if (w.isShowWord) out.push_back({level, std::string(what) + " " + Quoted(w.word) + " is marked found"});
  // Letters are counted, not just looked up: a word with one letter twice on a tray that has it
  // once gives "needs … 2 time(s) but the tray has it 1 time(s)".
  std::map<char16_t, int> need;
  for (char16_t c : folded ? Bare(w.word) : w.word) ++need[c];
  for (const auto& [c, n] : need) {
    auto it = tray.find(c);
    const int have = it == tray.end() ? 0 : it->second;
    if (have < n)
      out.push_back({level, std::string(what) + " " + Quoted(w.word) + " needs " + Quoted(std::u16string(1, c)) +
                                " " + std::to_string(n) + " time(s) but the tray has it " + std::to_string(have) +
                                " time(s)"});
  }
}
}  // namespace

// For rows of the right letter number with MaxWord 6, 10, 15 and 20 in that order, 7 words take
// the row of 10, the first that fits, while 12 words take the row of 20, since each later fit
// replaces the earlier one. The order of the table therefore matters. The pointer belongs to the
// table and lives no longer than its row.
const DataArrangementOfWordsInTheGameTable* GeometryRowFor(
    const std::vector<std::shared_ptr<DataArrangementOfWordsInTheGameTable>>& table, int longest,
    int wordCount) {
  // As the board walks it: up to ten words the first fitting row, from eleven
  // words on the last one.
  const DataArrangementOfWordsInTheGameTable* chosen = nullptr;
  for (const auto& row : table) {
    if (!row || row->letterNumber != longest) continue;
    if (wordCount <= 10) {
      // A row for more than 10 words is never used for a small level, even when no other row fits.
      if (wordCount <= row->MaxWord && row->MaxWord <= 10) return row.get();
    } else if (wordCount <= row->MaxWord && row->MaxWord <= 20) {
      chosen = row.get();
    }
  }
  return chosen;
}

// The list is entered both as spelled and in bare letters, while the level word is looked up
// exactly as stored. A folded level word thus matches a list entry with marks, but a level word
// with marks needs an entry spelled the same way.
std::vector<Violation> CheckBoardWords(const InformtionWordsGame& db, const std::vector<std::u16string>& boardList) {
  std::set<std::u16string> listed(boardList.begin(), boardList.end());
  for (const auto& w : boardList) listed.insert(Bare(w));
  std::vector<Violation> out;
  for (std::size_t i = 0; i < db.dataLevels.size(); ++i) {
    if (!db.dataLevels[i]) continue;
    for (const auto& w : db.dataLevels[i]->wordslevels)
      if (w && !listed.contains(w->word))
        out.push_back({static_cast<int>(i), "level word " + Quoted(w->word) + " is not in the board-word list"});
  }
  return out;
}

// Two words are made of the same letters exactly when their sorted letters are equal, repeats
// included: a tray a, b, b matches "bab" (both sort to "abb") but not "ab".
std::vector<Violation> CheckWholeTrayWords(const InformtionWordsGame& db) {
  std::vector<Violation> out;
  for (std::size_t i = 0; i < db.dataLevels.size(); ++i) {
    const auto& l = db.dataLevels[i];
    if (!l || l->wordslevels.empty()) continue;  // the level check names those
    std::u16string tray(l->stagesLetter.begin(), l->stagesLetter.end());
    tray = Bare(tray);
    std::sort(tray.begin(), tray.end());
    const bool whole = std::any_of(l->wordslevels.begin(), l->wordslevels.end(), [&](const auto& w) {
      if (!w) return false;
      std::u16string letters = Bare(w->word);
      std::sort(letters.begin(), letters.end());
      return letters == tray;
    });
    if (!whole)
      out.push_back({static_cast<int>(i), "no board word is made of all " + std::to_string(l->stagesLetter.size()) +
                                              " tray letters"});
  }
  return out;
}

// Each pair is asked about once, the earlier word first, because b starts after a: four words give
// six questions. Three words that all count as one give three violations.
std::vector<Violation> CheckWordForms(const InformtionWordsGame& db, const WordForms& forms) {
  std::vector<Violation> out;
  for (std::size_t i = 0; i < db.dataLevels.size(); ++i) {
    const auto& l = db.dataLevels[i];
    if (!l) continue;
    const auto& words = l->wordslevels;
    for (std::size_t a = 0; a < words.size(); ++a)
      for (std::size_t b = a + 1; b < words.size(); ++b)
        if (words[a] && words[b] && forms.SameWord(words[a]->word, words[b]->word))
          out.push_back({static_cast<int>(i), "board words " + Quoted(words[a]->word) + " and " +
                                                  Quoted(words[b]->word) + " are two forms of one word"});
  }
  return out;
}

// Dictionary and extra word are both folded, so marks make no difference to the lookup. The rules
// see the word as written and are asked only about words the dictionary has, so a word gets at
// most one message. A null `rules` leaves the dictionary check alone.
std::vector<Violation> CheckExtraWords(const InformtionWordsGame& db, const std::vector<std::u16string>& bonusList,
                                       const BonusRules* rules) {
  std::unordered_set<std::u16string> bonus;
  for (const auto& w : bonusList) bonus.insert(Bare(w));
  std::vector<Violation> out;
  for (std::size_t i = 0; i < db.dataLevels.size(); ++i) {
    if (!db.dataLevels[i]) continue;
    for (const auto& w : db.dataLevels[i]->PrepositionalWords) {
      if (!w) continue;
      if (!bonus.contains(Bare(w->word)))
        out.push_back({static_cast<int>(i), "extra word " + Quoted(w->word) + " is not in the bonus dictionary"});
      else if (rules)
        if (std::string why = rules->Reject(w->word); !why.empty())
          out.push_back({static_cast<int>(i), "extra word " + Quoted(w->word) + " is no bonus word: " + why});
    }
  }
  return out;
}

std::string Describe(const Violation& v) {
  if (v.level < 0) return v.message;
  return "level " + std::to_string(v.level) + ": " + v.message;
}

// The tables go first because the level loop needs `withPicture` complete. Problems of the tables
// carry level -1, those of a level its index in dataLevels.
std::vector<Violation> CheckLevelDatabase(const InformtionWordsGame& db) {
  std::vector<Violation> out;
  if (db.dataLevels.empty()) out.push_back({-1, "the database has no levels"});

  const auto& geometry = db.dataArrangementOfWordsInTheGames;
  if (geometry.size() > static_cast<std::size_t>(kKeptGeometryRows))
    out.push_back({-1, "the geometry table has " + std::to_string(geometry.size()) +
                           " rows; the board trims it down to " + std::to_string(kKeptGeometryRows) +
                           " as levels are built, so rows would be lost"});
  for (std::size_t r = 0; r < geometry.size(); ++r)
    if (!geometry[r]) out.push_back({-1, "geometry row " + std::to_string(r) + " is empty"});

  // Only letters with a usable picture name get in. A letter whose row is faulty is reported once
  // for the row and again for each level whose tray has it, unless another row gives it a good
  // picture.
  std::set<char16_t> withPicture;
  for (std::size_t r = 0; r < db.letterDatas.size(); ++r) {
    const auto& row = db.letterDatas[r];
    if (!row) {
      out.push_back({-1, "letter row " + std::to_string(r) + " is empty"});
      continue;
    }
    if (row->spriteLetter.IsNull())
      out.push_back({-1, "letter row " + std::to_string(r) + " (" + Quoted(std::u16string(1, row->charLetter)) +
                             ") has no picture"});
    else if (!engine::IsPictureName(row->spriteLetter.name))
      out.push_back({-1, "letter row " + std::to_string(r) + " (" + Quoted(std::u16string(1, row->charLetter)) +
                             ") names its picture by a path, not a picture name: \"" +
                             engine::Excerpt(row->spriteLetter.name) + "\""});
    else
      withPicture.insert(row->charLetter);
  }

  for (std::size_t i = 0; i < db.dataLevels.size(); ++i) {
    const int li = static_cast<int>(i);
    if (!db.dataLevels[i]) {
      out.push_back({li, "the level record is empty"});
      continue;
    }
    const DataLevel& l = *db.dataLevels[i];
    const int trayCount = static_cast<int>(l.stagesLetter.size());
    if (trayCount < kMinTrayLetters || trayCount > kMaxTrayLetters)
      out.push_back({li, "the tray has " + std::to_string(trayCount) + " letters; it must have " +
                             std::to_string(kMinTrayLetters) + " to " + std::to_string(kMaxTrayLetters)});
    // Counted per letter, so a letter that stands twice on the tray is reported once if it has no
    // picture, and CheckWord can compare amounts.
    std::map<char16_t, int> tray;
    for (char16_t c : l.stagesLetter) ++tray[c];
    for (const auto& [c, n] : tray)
      if (!withPicture.contains(c))
        out.push_back({li, "tray letter " + Quoted(std::u16string(1, c)) + " has no picture in the letter table"});

    const int wordCount = static_cast<int>(l.wordslevels.size());
    if (wordCount == 0) out.push_back({li, "the level has no words to find"});
    if (wordCount > kBoardRows)
      out.push_back({li, "the level has " + std::to_string(wordCount) + " words; the board has " +
                             std::to_string(kBoardRows) + " rows"});
    std::set<std::u16string> levelWords;
    int longest = 0;
    for (std::size_t k = 0; k < l.wordslevels.size(); ++k) {
      const auto& w = l.wordslevels[k];
      if (!w) {
        out.push_back({li, "level word " + std::to_string(k) + " is empty"});
        continue;
      }
      // Level words are checked folded, as the game folds them when it builds the level; the extra
      // words below are checked as written.
      CheckWord(*w, tray, "level word", li, out, true);
      const std::size_t letters = Bare(w->word).size();
      if (letters < 2) out.push_back({li, "level word " + Quoted(w->word) + " has fewer than 2 letters"});
      if (letters > static_cast<std::size_t>(kCellsPerRow))
        out.push_back({li, "level word " + Quoted(w->word) + " has " + std::to_string(letters) +
                               " letters; a board row has " + std::to_string(kCellsPerRow) + " cells"});
      // Takes the stored count, not the letters counted above: a five-letter word stored as 6
      // makes the geometry lookup below ask for rows of 6, besides the mismatch CheckWord reports.
      longest = std::max(longest, w->numberLetterInWord);
      levelWords.insert(Bare(w->word));
    }
    for (std::size_t k = 0; k < l.PrepositionalWords.size(); ++k) {
      const auto& w = l.PrepositionalWords[k];
      if (!w) {
        out.push_back({li, "extra word " + std::to_string(k) + " is empty"});
        continue;
      }
      CheckWord(*w, tray, "extra word", li, out);
      // `levelWords` holds bare forms and is complete by now, so an extra word in bare letters is
      // caught even when the level word is spelled with marks.
      if (levelWords.contains(w->word)) out.push_back({li, "extra word " + Quoted(w->word) + " is also a level word"});
    }
    // A level with no words or too many has been reported above; the guard spares it a second
    // message about geometry.
    if (wordCount >= 1 && wordCount <= kBoardRows && !GeometryRowFor(geometry, longest, wordCount))
      out.push_back({li, "no geometry row for a longest word of " + std::to_string(longest) + " letters and " +
                             std::to_string(wordCount) + " words"});
  }
  return out;
}

// Names are gathered in a set, so a picture shared by several rows is looked for and reported
// once. Rows without a picture are left to CheckLevelDatabase.
std::vector<Violation> CheckPictureFiles(const InformtionWordsGame& db, const std::string& pictureDir) {
  std::vector<Violation> out;
  std::set<std::string> named;
  for (const auto& row : db.letterDatas)
    if (row && row->spriteLetter) named.insert(row->spriteLetter.name);
  for (const std::string& name : named) {
    std::error_code ec;
    // A name is a name, never a path: one with a separator is reported too.
    const bool plain = name.find('/') == std::string::npos && name.find('\\') == std::string::npos;
    // The separator test comes first, so a name with a path in it never reaches the disk. With
    // `ec` given, a folder that can't be read counts as a missing file instead of throwing.
    if (!plain || !std::filesystem::is_regular_file(std::filesystem::path(pictureDir) / (name + ".png"), ec))
      out.push_back({-1, "letter picture \"" + name + "\" has no picture file " + name + ".png in " + pictureDir});
  }
  return out;
}

// Works on the text because a loaded level no longer shows whether its list was absent or empty. A
// list that is present but empty passes.
std::vector<Violation> CheckExtraWordLists(const std::string& jsonText) {
  std::vector<Violation> out;
  // The last argument turns exceptions off: bad JSON gives a discarded value, which the next test
  // catches.
  const auto doc = nlohmann::json::parse(jsonText, nullptr, false);
  if (doc.is_discarded() || !doc.is_object() || !doc.contains("dataLevels") || !doc["dataLevels"].is_array())
    return out;  // the reader has already said what is wrong with such a file
  int index = 0;
  for (const auto& level : doc["dataLevels"]) {
    if (level.is_object() && !level.contains("PrepositionalWords"))
      out.push_back({index, "has no extra-word list (\"PrepositionalWords\" is missing)"});
    // Counts entries that are not objects too, so the index stays the level's position in the
    // file.
    ++index;
  }
  return out;
}

}  // namespace authoring
