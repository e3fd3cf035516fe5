// Writing the level file: compact (or indented) JSON with the records'
// field names in declaration order, Persian text as its characters.
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/text/Utf.h"
#include "game/data/LevelDatabaseFile.h"

using nlohmann::ordered_json;

namespace {

// Floats are written with their shortest decimal form (60, 0.1), not with the
// digits of their double widening (0.10000000149011612).
double ShortestDouble(float f) {
  // The shortest form of a float fits well within 64 bytes, so the result's error code is not
  // checked and there is room for the terminator.
  char buf[64];
  // With no precision given, to_chars writes the fewest digits that read back as the same float:
  // 0.1f gives "0.1", and strtod turns that into the double nearest 0.1, which prints as 0.1
  // again. It writes no terminator, and strtod needs one.
  auto res = std::to_chars(buf, buf + sizeof buf, f);
  *res.ptr = '\0';
  return std::strtod(buf, nullptr);
}

ordered_json CharJson(char16_t c) { return engine::ToUtf8(std::u16string(1, c)); }

ordered_json VecJson(const engine::Vec2& v) {
  // ordered_json keeps keys in the order they are first assigned, so here and in the functions
  // below the order of the statements is the order in the file.
  ordered_json j = ordered_json::object();
  j["x"] = ShortestDouble(v.x);
  j["y"] = ShortestDouble(v.y);
  return j;
}

ordered_json PictureJson(const engine::PictureRef& p) {
  // An empty name is written as null, not as "".
  if (p.name.empty()) return nullptr;
  return p.name;
}

ordered_json WordJson(const std::shared_ptr<Word>& w) {
  if (!w) return nullptr;
  ordered_json j = ordered_json::object();
  j["word"] = engine::ToUtf8(w->word);
  j["numberLetterInWord"] = w->numberLetterInWord;
  j["isShowWord"] = w->isShowWord;
  return j;
}

// Turns each record into JSON through `one`, which is never called for a null pointer: that entry
// becomes null in its place, so the records after it keep their indexes.
template <class T, class F>
ordered_json ListJson(const std::vector<std::shared_ptr<T>>& list, F&& one) {
  ordered_json arr = ordered_json::array();
  for (const auto& item : list) arr.push_back(item ? one(*item) : ordered_json(nullptr));
  return arr;
}

ordered_json WordsJson(const std::vector<std::shared_ptr<Word>>& list) {
  ordered_json arr = ordered_json::array();
  for (const auto& w : list) arr.push_back(WordJson(w));
  return arr;
}

ordered_json DatabaseJson(const InformtionWordsGame& db) {
  ordered_json root = ordered_json::object();
  root["dataLevels"] = ListJson(db.dataLevels, [](const DataLevel& l) {
    ordered_json j = ordered_json::object();
    ordered_json letters = ordered_json::array();
    // One string per UTF-16 unit, so three letters give an array of three one-letter strings.
    for (char16_t c : l.stagesLetter) letters.push_back(CharJson(c));
    j["stagesLetter"] = std::move(letters);
    j["wordslevels"] = WordsJson(l.wordslevels);
    j["PrepositionalWords"] = WordsJson(l.PrepositionalWords);
    return j;
  });
  root["letterDatas"] = ListJson(db.letterDatas, [](const LetterData& d) {
    ordered_json j = ordered_json::object();
    j["charLetter"] = CharJson(d.charLetter);
    j["spriteLetter"] = PictureJson(d.spriteLetter);
    j["isShowLetter"] = d.isShowLetter;
    return j;
  });
  root["dataArrangementOfWordsInTheGames"] =
      ListJson(db.dataArrangementOfWordsInTheGames, [](const DataArrangementOfWordsInTheGameTable& g) {
        ordered_json j = ordered_json::object();
        j["letterNumber"] = g.letterNumber;
        j["MaxWord"] = g.MaxWord;
        j["cellSizeSlotBorad"] = VecJson(g.cellSizeSlotBorad);
        j["spacingSlotBorad"] = VecJson(g.spacingSlotBorad);
        j["cellSizeWord"] = VecJson(g.cellSizeWord);
        j["spacingWord"] = VecJson(g.spacingWord);
        return j;
      });
  root["dataSeasons"] = ListJson(db.dataSeasons, [](const DataSeason& s) {
    ordered_json j = ordered_json::object();
    j["seasonNumber"] = s.seasonNumber;
    j["seasonCoin"] = s.seasonCoin;
    j["seasonHint"] = s.seasonHint;
    j["MaxLevelNumber"] = s.MaxLevelNumber;
    j["seasonGiftCoinBankWord"] = s.seasonGiftCoinBankWord;
    j["seasonBankWordNumber"] = s.seasonBankWordNumber;
    return j;
  });
  root["dataBankWords"] = ListJson(db.dataBankWords, [](const DataBankWord& b) {
    ordered_json j = ordered_json::object();
    // Despite the plural key, this is a single word object, or null when the pointer is empty.
    j["words"] = WordJson(b.words);
    return j;
  });
  root["dataAdditionalWords"] = ListJson(db.dataAdditionalWords, [](const DataAdditionalWord& a) {
    ordered_json j = ordered_json::object();
    j["additionalWords"] = WordJson(a.additionalWords);
    j["levelNumber"] = a.levelNumber;
    return j;
  });
  // These are plain strings, not shared records, so no entry can be null and ListJson is not
  // needed.
  ordered_json words = ordered_json::array();
  for (const auto& w : db.dataBaseWords) words.push_back(engine::ToUtf8(w));
  root["dataBaseWords"] = std::move(words);
  return root;
}

}  // namespace

std::string LevelDatabaseToJson(const InformtionWordsGame& db, int indent) {
  // A negative indent gives one compact line, 0 only line breaks, 2 two spaces per level. The
  // `false` keeps non-ASCII text unescaped, and `replace` writes U+FFFD for invalid UTF-8 where
  // the default handler would throw.
  return DatabaseJson(db).dump(indent, ' ', false, ordered_json::error_handler_t::replace);
}
