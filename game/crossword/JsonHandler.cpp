/*
 * Turns crossword levels into indented JSON text and back. On reading, the text is first parsed
 * into a JSON tree, then Reader walks it from the root through levels to words, checking types as
 * it goes and carrying the path of the current value for error messages. A damaged text ends in a
 * CrosswordFileError, so a caller gets a whole database or none. Saving and loading files are thin
 * wrappers around the two text conversions.
 */
#include "game/crossword/JsonHandler.h"

#include <nlohmann/json.hpp>

#include "engine/store/Files.h"
#include "engine/text/Utf.h"

namespace {

using Json = nlohmann::ordered_json;

// Where in the file a value sits, for messages: "dataCrosswordLevels[2].words[0].word".
class Reader {
 public:
  explicit Reader(std::string source) : source_(std::move(source)) {}

  // Builds messages such as "a.json: dataCrosswordLevels[0].letters[3]: expected a letter, found
  // number". An empty `where` stands for the root and leaves the middle part out. It always
  // throws, so callers carry on without a return after it.
  [[noreturn]] void Fail(const std::string& where, const std::string& what) const {
    throw CrosswordFileError(source_ + ": " + (where.empty() ? "" : where + ": ") + what);
  }

  // Looks up a member and checks its type. The reference points into the parsed tree or at kNull,
  // so the tree must outlive its use. A member that is present but null does not count as left
  // out: its type differs from the one asked for, so it fails.
  const Json& Member(const Json& obj, const char* name, const std::string& where, Json::value_t type) const {
    // Static because it is returned by reference; a local value would be gone by then.
    static const Json kNull;
    auto it = obj.find(name);
    // A member left out keeps its empty default, as when the record is made.
    if (it == obj.end()) return kNull;
    const std::string at = where.empty() ? name : where + "." + name;
    // The parser stores 12 as unsigned and -3 as signed, so a request for an integer has to accept
    // both. 2.0 is a float and fails.
    if (it->type() != type &&
        !(type == Json::value_t::number_integer && it->type() == Json::value_t::number_unsigned))
      Fail(at, std::string("expected ") + TypeName(type) + ", found " + it->type_name());
    return *it;
  }

  static const char* TypeName(Json::value_t t) {
    switch (t) {
      case Json::value_t::object: return "an object";
      case Json::value_t::array: return "a list";
      case Json::value_t::string: return "a text";
      case Json::value_t::boolean: return "true or false";
      default: return "a whole number";
    }
  }

  int32_t Int32(const Json& v, const std::string& where) const {
    if (!v.is_number_integer()) Fail(where, std::string("expected a whole number, found ") + v.type_name());
    // Unsigned values are compared as uint64_t: one above INT64_MAX read as int64_t could turn
    // negative and pass for a small number. 2147483647 is accepted, 2147483648 is not.
    if (v.is_number_unsigned() ? v.get<uint64_t>() > INT32_MAX
                               : (v.get<int64_t>() < INT32_MIN || v.get<int64_t>() > INT32_MAX))
      Fail(where, "number " + v.dump() + " is out of range");
    return static_cast<int32_t>(v.get<int64_t>());
  }

  InformtionCrosswordLevel Database(const Json& root) const {
    if (!root.is_object()) Fail("", std::string("expected an object, found ") + root.type_name());
    InformtionCrosswordLevel db;
    const Json& levels = Member(root, "dataCrosswordLevels", "", Json::value_t::array);
    if (levels.is_null()) return db;
    for (size_t i = 0; i < levels.size(); ++i)
      db.dataCrosswordLevels.push_back(Level(levels[i], "dataCrosswordLevels[" + std::to_string(i) + "]"));
    return db;
  }

  // Reads the four lists in turn. When one is left out, Member gives a null value whose size is 0,
  // so its loop does not run and the list stays empty.
  std::shared_ptr<DataCrosswordLevel> Level(const Json& j, const std::string& at) const {
    if (!j.is_object()) Fail(at, std::string("expected an object, found ") + j.type_name());
    auto level = std::make_shared<DataCrosswordLevel>();
    const Json& words = Member(j, "words", at, Json::value_t::array);
    for (size_t i = 0; i < words.size(); ++i)
      level->words.push_back(WordOf(words[i], at + ".words[" + std::to_string(i) + "]"));
    const Json& letters = Member(j, "letters", at, Json::value_t::array);
    for (size_t i = 0; i < letters.size(); ++i) {
      const std::string where = at + ".letters[" + std::to_string(i) + "]";
      if (!letters[i].is_string()) Fail(where, std::string("expected a letter, found ") + letters[i].type_name());
      const std::u16string letter = engine::FromUtf8(letters[i].get<std::string>());
      // The length is counted in UTF-16 units, since a letter is kept in a single char16_t. An
      // empty string has 0, and a character beyond the basic plane has 2, so both are refused.
      if (letter.size() != 1)
        Fail(where, "expected one letter, found \"" + engine::Excerpt(letters[i].get_ref<const std::string&>()) + "\"");
      level->letters.push_back(letter[0]);
    }
    const Json& cells = Member(j, "indexLetter", at, Json::value_t::array);
    for (size_t i = 0; i < cells.size(); ++i)
      level->indexLetter.push_back(Int32(cells[i], at + ".indexLetter[" + std::to_string(i) + "]"));
    const Json& questions = Member(j, "questions", at, Json::value_t::array);
    for (size_t i = 0; i < questions.size(); ++i) {
      const std::string where = at + ".questions[" + std::to_string(i) + "]";
      if (!questions[i].is_string()) Fail(where, std::string("expected a text, found ") + questions[i].type_name());
      level->questions.push_back(engine::FromUtf8(questions[i].get<std::string>()));
    }
    return level;
  }

  // Unlike the list loops, these reads need a null test, because get on a null value would throw
  // nlohmann's own type error. A skipped read leaves the field as Word made it.
  std::shared_ptr<Word> WordOf(const Json& j, const std::string& at) const {
    if (!j.is_object()) Fail(at, std::string("expected an object, found ") + j.type_name());
    auto w = std::make_shared<Word>();
    const Json& text = Member(j, "word", at, Json::value_t::string);
    if (!text.is_null()) w->word = engine::FromUtf8(text.get<std::string>());
    const Json& count = Member(j, "numberLetterInWord", at, Json::value_t::number_integer);
    if (!count.is_null()) w->numberLetterInWord = Int32(count, at + ".numberLetterInWord");
    const Json& shown = Member(j, "isShowWord", at, Json::value_t::boolean);
    if (!shown.is_null()) w->isShowWord = shown.get<bool>();
    return w;
  }

 private:
  std::string source_;
};

}  // namespace

// Members are written in the order they are added here, because ordered_json does not sort them by
// name.
std::string JsonHandler::ToJson(const InformtionCrosswordLevel& informtionCrossword) {
  Json root;
  // Made as an array from the start, so that no levels are written as []. A default Json would be
  // written as null, which Member refuses on reading.
  Json levels = Json::array();
  for (const auto& level : informtionCrossword.dataCrosswordLevels) {
    // Empty records are left out, so later ones move up: levels A, empty, B come back as A, B,
    // with B at index 1 instead of 2.
    if (!level) continue;
    Json l;
    Json words = Json::array();
    for (const auto& w : level->words) {
      if (!w) continue;
      words.push_back(
          {{"word", engine::ToUtf8(w->word)}, {"numberLetterInWord", w->numberLetterInWord}, {"isShowWord", w->isShowWord}});
    }
    l["words"] = std::move(words);
    Json letters = Json::array();
    for (char16_t c : level->letters) letters.push_back(engine::ToUtf8(std::u16string(1, c)));
    l["letters"] = std::move(letters);
    l["indexLetter"] = level->indexLetter;
    Json questions = Json::array();
    for (const auto& q : level->questions) questions.push_back(engine::ToUtf8(q));
    l["questions"] = std::move(questions);
    levels.push_back(std::move(l));
  }
  root["dataCrosswordLevels"] = std::move(levels);
  return root.dump(4) + "\n";
}

// Only the parse is inside the try; the shape errors Reader throws are already CrosswordFileErrors
// that name the source.
InformtionCrosswordLevel JsonHandler::FromJson(const std::string& text, const std::string& sourceName) {
  Json root;
  try {
    root = Json::parse(text);
  } catch (const Json::exception& e) {
    // nlohmann's message carries the line and column of a syntax error, or
    // names a number too large for a double ("1e400").
    throw CrosswordFileError(sourceName + ": not JSON (" + engine::ShortQuotes(e.what()) + ")");
  }
  return Reader(sourceName).Database(root);
}

void JsonHandler::SaveToJson(const InformtionCrosswordLevel& informtionCrossword, const std::string& filePath) {
  engine::WriteFileAtomically(filePath, ToJson(informtionCrossword));
}

// The path also serves as the source name, so error messages begin with it.
std::shared_ptr<InformtionCrosswordLevel> JsonHandler::LoadFromJson(const std::string& filePath) {
  const auto text = engine::ReadWholeFile(filePath);
  if (!text) return nullptr;
  return std::make_shared<InformtionCrosswordLevel>(FromJson(*text, filePath));
}
