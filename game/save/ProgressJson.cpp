/*
 * Turns the progress records into compact JSON text and back. Writers build an ordered object
 * member by member and pass it to Dump; readers run Parse, check the shape, then fill a
 * default-made record through the Read helpers, which leave a field alone when its member is
 * absent. Bad reports a fault found on the way as ProgressJsonError. The functions share no state:
 * a writer and its reader are tied by the member names and by null standing for an empty slot.
 */
#include "game/save/ProgressJson.h"

#include <cmath>
#include <limits>
#include <utility>
#include <nlohmann/json.hpp>

#include "engine/text/Utf.h"

using nlohmann::json;
using nlohmann::ordered_json;

namespace {

std::string Dump(const ordered_json& j) { return j.dump(-1, ' ', false, ordered_json::error_handler_t::replace); }

ordered_json TextOrNull(const std::u16string& text) {
  if (text.empty()) return nullptr;
  return engine::ToUtf8(text);
}

ordered_json WordJson(const std::shared_ptr<Word>& w) {
  if (!w) return nullptr;
  ordered_json j = ordered_json::object();
  j["word"] = TextOrNull(w->word);
  j["numberLetterInWord"] = w->numberLetterInWord;
  j["isShowWord"] = w->isShowWord;
  return j;
}

[[noreturn]] void Bad(const std::string& what) { throw ProgressJsonError(what); }

json Parse(const std::string& text) {
  try {
    return json::parse(text);
  } catch (const json::exception& e) {
    // Not JSON, or a number too large for a double ("1e400").
    Bad(engine::ShortQuotes(e.what()));
  }
}

void ReadInt(const json& obj, const char* name, int32_t& field) {
  auto it = obj.find(name);
  if (it == obj.end() || it->is_null()) return;
  double v = 0;
  if (it->is_number_integer()) {
    if (it->is_number_unsigned()) {
      const auto u = it->get<uint64_t>();
      if (u > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) Bad(std::string(name) + ": out of range");
      field = static_cast<int32_t>(u);
      return;
    }
    const auto s = it->get<int64_t>();
    if (s < std::numeric_limits<int32_t>::min() || s > std::numeric_limits<int32_t>::max())
      Bad(std::string(name) + ": out of range");
    field = static_cast<int32_t>(s);
    return;
  }
  if (!it->is_number_float()) Bad(std::string(name) + ": not a number");
  v = it->get<double>();
  // The range is checked before the cast because converting a double that does not fit int32_t is
  // undefined behaviour; both limits are exact as doubles.
  if (std::floor(v) != v || v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
    Bad(std::string(name) + ": not a whole 32-bit number");
  field = static_cast<int32_t>(v);
}

void ReadBool(const json& obj, const char* name, bool& field) {
  auto it = obj.find(name);
  if (it == obj.end() || it->is_null()) return;
  if (!it->is_boolean()) Bad(std::string(name) + ": not true or false");
  field = it->get<bool>();
}

void ReadText(const json& obj, const char* name, std::u16string& field) {
  auto it = obj.find(name);
  if (it == obj.end() || it->is_null()) return;
  if (!it->is_string()) Bad(std::string(name) + ": not a string");
  field = engine::FromUtf8(it->get_ref<const std::string&>());
}

// Null is refused here, unlike in the other field readers; WriteList's letter text is never null.
// The size counts UTF-16 units, so a character outside the basic plane makes two and is refused as
// well.
void ReadChar(const json& obj, const char* name, char16_t& field) {
  auto it = obj.find(name);
  if (it == obj.end()) return;
  if (!it->is_string()) Bad(std::string(name) + ": not a one-character string");
  const auto text = engine::FromUtf8(it->get_ref<const std::string&>());
  if (text.size() != 1) Bad(std::string(name) + ": not a one-character string");
  field = text[0];
}

// `find` on an array or a number just returns end(), so without this check such a value would pass
// as a record with all its defaults.
const json& Object(const json& j, const char* what) {
  if (!j.is_object()) Bad(std::string(what) + ": not an object");
  return j;
}

std::shared_ptr<Word> ReadWord(const json& j) {
  if (j.is_null()) return nullptr;
  Object(j, "additionalWords");
  auto w = std::make_shared<Word>();
  ReadText(j, "word", w->word);
  ReadInt(j, "numberLetterInWord", w->numberLetterInWord);
  ReadBool(j, "isShowWord", w->isShowWord);
  return w;
}

// A list of records as a JSON array; an empty slot is written as null.
template <class T, class F>
std::string WriteList(const RecordList<T>& list, F&& fields) {
  ordered_json arr = ordered_json::array();
  // A null record keeps its slot instead of being skipped: the bank and its working copy are
  // paired by position, and a dropped slot would shift the later pairs.
  for (const auto& r : list) {
    if (!r) {
      arr.push_back(nullptr);
      continue;
    }
    ordered_json j = ordered_json::object();
    fields(*r, j);
    arr.push_back(std::move(j));
  }
  return Dump(arr);
}

template <class T, class F>
RecordList<T> ReadListOf(const json& root, F&& one) {
  if (!root.is_array()) Bad("not an array");
  RecordList<T> out;
  out.reserve(root.size());
  for (const auto& item : root) {
    if (item.is_null()) {
      out.push_back(nullptr);
      continue;
    }
    Object(item, "element");
    auto record = std::make_shared<T>();
    one(item, *record);
    out.push_back(std::move(record));
  }
  return out;
}

// Tells two cases apart: the text null gives nullopt, while [] gives an empty list.
template <class T, class F>
std::optional<RecordList<T>> ReadList(const std::string& text, F&& one) {
  const json root = Parse(text);
  if (root.is_null()) return std::nullopt;
  return ReadListOf<T>(root, std::forward<F>(one));
}

void ReadAdditionalWord(const json& j, DataAdditionalWord& r) {
  // An explicit null clears the word, since ReadWord returns nullptr for it; an absent member
  // keeps the default.
  if (auto it = j.find("additionalWords"); it != j.end()) r.additionalWords = ReadWord(*it);
  ReadInt(j, "levelNumber", r.levelNumber);
}

}  // namespace

std::string ToJson(const DataLevelModel& model) {
  ordered_json j = ordered_json::object();
  // DataLevelModelFromJson looks these names up exactly, capital C included; renaming one here
  // alone would make its value read back as the default.
  j["Coin"] = model.Coin;
  j["levelNumber"] = model.levelNumber;
  j["seasonGame"] = model.seasonGame;
  return Dump(j);
}

std::string ToJson(const AdditionalWord& counter) {
  ordered_json j = ordered_json::object();
  j["TheNumberAdditionalWords"] = counter.TheNumberAdditionalWords;
  return Dump(j);
}

std::string ToJson(const RecordList<DataWords>& list) {
  return WriteList(list, [](const DataWords& r, ordered_json& j) {
    j["word"] = TextOrNull(r.word);
    j["showWord"] = r.showWord;
    j["levelNumber"] = r.levelNumber;
    j["numberOfWords"] = r.numberOfWords;
  });
}

std::string ToJson(const RecordList<DataLetter>& list) {
  return WriteList(list, [](const DataLetter& r, ordered_json& j) {
    j["letter"] = engine::ToUtf8(std::u16string(1, r.letter));
    j["showLetter"] = r.showLetter;
    j["levelNumber"] = r.levelNumber;
    j["indexItemWord"] = r.indexItemWord;
    j["indexItemLetter"] = r.indexItemLetter;
  });
}

std::string ToJson(const RecordList<DataAdditionalWord>& list) {
  return WriteList(list, [](const DataAdditionalWord& r, ordered_json& j) {
    j["additionalWords"] = WordJson(r.additionalWords);
    j["levelNumber"] = r.levelNumber;
  });
}

std::shared_ptr<DataLevelModel> DataLevelModelFromJson(const std::string& text) {
  const json root = Parse(text);
  if (root.is_null()) return nullptr;
  Object(root, "record");
  auto m = std::make_shared<DataLevelModel>();
  ReadInt(root, "Coin", m->Coin);
  ReadInt(root, "levelNumber", m->levelNumber);
  ReadInt(root, "seasonGame", m->seasonGame);
  return m;
}

std::shared_ptr<AdditionalWord> AdditionalWordFromJson(const std::string& text) {
  const json root = Parse(text);
  if (root.is_null()) return nullptr;
  Object(root, "record");
  auto m = std::make_shared<AdditionalWord>();
  ReadInt(root, "TheNumberAdditionalWords", m->TheNumberAdditionalWords);
  return m;
}

std::optional<RecordList<DataWords>> DataWordsListFromJson(const std::string& text) {
  return ReadList<DataWords>(text, [](const json& j, DataWords& r) {
    ReadText(j, "word", r.word);
    ReadBool(j, "showWord", r.showWord);
    ReadInt(j, "levelNumber", r.levelNumber);
    ReadInt(j, "numberOfWords", r.numberOfWords);
  });
}

std::optional<RecordList<DataLetter>> DataLetterListFromJson(const std::string& text) {
  return ReadList<DataLetter>(text, [](const json& j, DataLetter& r) {
    ReadChar(j, "letter", r.letter);
    ReadBool(j, "showLetter", r.showLetter);
    ReadInt(j, "levelNumber", r.levelNumber);
    ReadInt(j, "indexItemWord", r.indexItemWord);
    ReadInt(j, "indexItemLetter", r.indexItemLetter);
  });
}

std::optional<RecordList<DataAdditionalWord>> DataAdditionalWordListFromJson(const std::string& text) {
  return ReadList<DataAdditionalWord>(text, ReadAdditionalWord);
}

BankLevelLists BankLevelFromJson(const std::string& text) {
  const json root = Parse(text);
  Object(root, "a level's bank entries");
  BankLevelLists out;
  // The pointers refer to the lists inside `out`, so each pass fills its own list in place and
  // both names follow the same rules.
  for (auto [name, list] : {std::pair{"bank", &out.bank}, std::pair{"temp", &out.temp}}) {
    const auto it = root.find(name);
    if (it == root.end() || it->is_null()) continue;
    if (!it->is_array()) Bad(std::string("\"") + name + "\" is not an array");
    *list = ReadListOf<DataAdditionalWord>(*it, ReadAdditionalWord);
  }
  return out;
}
