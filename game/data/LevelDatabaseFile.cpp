#include "game/data/LevelDatabaseFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <utility>

#include "engine/text/Utf.h"

using nlohmann::json;
using nlohmann::ordered_json;

namespace {

// ---- writing ---------------------------------------------------------------

// Floats are written with their shortest decimal form (60, 0.1), not with the
// digits of their double widening (0.10000000149011612).
double ShortestDouble(float f) {
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, f);
  *res.ptr = '\0';
  return std::strtod(buf, nullptr);
}

ordered_json CharJson(char16_t c) { return engine::ToUtf8(std::u16string(1, c)); }

ordered_json VecJson(const engine::Vec2& v) {
  ordered_json j = ordered_json::object();
  j["x"] = ShortestDouble(v.x);
  j["y"] = ShortestDouble(v.y);
  return j;
}

ordered_json PictureJson(const engine::PictureRef& p) {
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
    j["words"] = WordJson(b.words);
    return j;
  });
  root["dataAdditionalWords"] = ListJson(db.dataAdditionalWords, [](const DataAdditionalWord& a) {
    ordered_json j = ordered_json::object();
    j["additionalWords"] = WordJson(a.additionalWords);
    j["levelNumber"] = a.levelNumber;
    return j;
  });
  ordered_json words = ordered_json::array();
  for (const auto& w : db.dataBaseWords) words.push_back(engine::ToUtf8(w));
  root["dataBaseWords"] = std::move(words);
  return root;
}

// ---- reading ---------------------------------------------------------------

const char* KindName(const json& j) {
  switch (j.type()) {
    case json::value_t::null: return "null";
    case json::value_t::object: return "an object";
    case json::value_t::array: return "an array";
    case json::value_t::string: return "a string";
    case json::value_t::boolean: return "a boolean";
    case json::value_t::number_float: return "a fractional number";
    case json::value_t::number_integer:
    case json::value_t::number_unsigned: return "a number";
    default: return "something else";
  }
}

// Walks the parsed document and names the first value of the wrong shape by
// its path inside the file.
class Reader {
 public:
  explicit Reader(std::string source) : source_(std::move(source)) {}

  [[noreturn]] void Fail(const std::string& path, const std::string& problem) const {
    throw LevelFileError(source_ + ": " + (path.empty() ? std::string("top level") : path) + ": " + problem);
  }

  void Expect(bool ok, const json& j, const std::string& path, const char* expected) const {
    if (!ok) Fail(path, std::string("expected ") + expected + ", found " + KindName(j));
  }

  const json* Member(const json& obj, const std::string& path, const char* name,
                             bool required) const {
    auto it = obj.find(name);
    if (it == obj.end()) {
      if (required) Fail(Join(path, name), "missing");
      return nullptr;
    }
    return &*it;
  }

  static std::string Join(const std::string& path, const char* name) {
    return path.empty() ? std::string(name) : path + "." + name;
  }
  static std::string Index(const std::string& path, size_t i) { return path + "[" + std::to_string(i) + "]"; }

  int32_t Int(const json& j, const std::string& path) const {
    if (j.is_number_integer()) {
      if (j.is_number_unsigned()) {
        const auto v = j.get<uint64_t>();
        if (v <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return static_cast<int32_t>(v);
      } else {
        const auto v = j.get<int64_t>();
        if (v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max())
          return static_cast<int32_t>(v);
      }
      Fail(path, "number out of the 32-bit range");
    }
    Expect(false, j, path, "a whole number");
    return 0;
  }

  bool Bool(const json& j, const std::string& path) const {
    Expect(j.is_boolean(), j, path, "true or false");
    return j.get<bool>();
  }

  float Float(const json& j, const std::string& path) const {
    Expect(j.is_number(), j, path, "a number");
    return static_cast<float>(j.get<double>());
  }

  std::u16string Text(const json& j, const std::string& path) const {
    if (j.is_null()) return {};
    Expect(j.is_string(), j, path, "a string");
    return engine::FromUtf8(j.get_ref<const std::string&>());
  }

  char16_t Char(const json& j, const std::string& path) const {
    Expect(j.is_string(), j, path, "a one-character string");
    const auto text = engine::FromUtf8(j.get_ref<const std::string&>());
    if (text.size() != 1) Fail(path, "expected a one-character string, found \"" + j.get<std::string>() + "\"");
    return text[0];
  }

  engine::Vec2 Vec(const json& j, const std::string& path) const {
    Expect(j.is_object(), j, path, "an object {\"x\":…,\"y\":…}");
    engine::Vec2 v;
    v.x = Float(*Member(j, path, "x", true), Join(path, "x"));
    v.y = Float(*Member(j, path, "y", true), Join(path, "y"));
    return v;
  }

  engine::PictureRef Picture(const json& j, const std::string& path) const {
    if (j.is_null()) return {};
    Expect(j.is_string(), j, path, "a picture name or null");
    return engine::PictureRef{j.get<std::string>()};
  }

  const json& Object(const json& j, const std::string& path) const {
    Expect(j.is_object(), j, path, "an object");
    return j;
  }

  template <class F>
  void EachOf(const json* arr, const std::string& path, F&& one) const {
    if (!arr) return;
    Expect(arr->is_array(), *arr, path, "an array");
    for (size_t i = 0; i < arr->size(); ++i) one((*arr)[i], Index(path, i));
  }

  std::shared_ptr<Word> ReadWord(const json& j, const std::string& path) const {
    Object(j, path);
    auto w = std::make_shared<Word>();
    w->word = Text(*Member(j, path, "word", true), Join(path, "word"));
    // A hand-written level may leave the count out; it is the text's length.
    if (auto* n = Member(j, path, "numberLetterInWord", false))
      w->numberLetterInWord = Int(*n, Join(path, "numberLetterInWord"));
    else
      w->numberLetterInWord = static_cast<int32_t>(w->word.size());
    if (auto* s = Member(j, path, "isShowWord", false)) w->isShowWord = Bool(*s, Join(path, "isShowWord"));
    return w;
  }

  std::vector<std::shared_ptr<Word>> ReadWords(const json* arr, const std::string& path) const {
    std::vector<std::shared_ptr<Word>> out;
    EachOf(arr, path, [&](const json& j, const std::string& p) { out.push_back(ReadWord(j, p)); });
    return out;
  }

  InformtionWordsGame ReadDatabase(const json& root) const {
    InformtionWordsGame db;
    Object(root, "");
    const json* levels = Member(root, "", "dataLevels", true);
    EachOf(levels, "dataLevels", [&](const json& j, const std::string& p) {
      Object(j, p);
      auto level = std::make_shared<DataLevel>();
      EachOf(Member(j, p, "stagesLetter", true), Join(p, "stagesLetter"),
             [&](const json& c, const std::string& cp) { level->stagesLetter.push_back(Char(c, cp)); });
      level->wordslevels = ReadWords(Member(j, p, "wordslevels", true), Join(p, "wordslevels"));
      level->PrepositionalWords = ReadWords(Member(j, p, "PrepositionalWords", false), Join(p, "PrepositionalWords"));
      db.dataLevels.push_back(std::move(level));
    });
    EachOf(Member(root, "", "letterDatas", false), "letterDatas", [&](const json& j, const std::string& p) {
      Object(j, p);
      auto row = std::make_shared<LetterData>();
      row->charLetter = Char(*Member(j, p, "charLetter", true), Join(p, "charLetter"));
      if (auto* s = Member(j, p, "spriteLetter", false)) row->spriteLetter = Picture(*s, Join(p, "spriteLetter"));
      if (auto* s = Member(j, p, "isShowLetter", false)) row->isShowLetter = Bool(*s, Join(p, "isShowLetter"));
      db.letterDatas.push_back(std::move(row));
    });
    EachOf(Member(root, "", "dataArrangementOfWordsInTheGames", false), "dataArrangementOfWordsInTheGames",
           [&](const json& j, const std::string& p) {
             Object(j, p);
             auto row = std::make_shared<DataArrangementOfWordsInTheGameTable>();
             row->letterNumber = Int(*Member(j, p, "letterNumber", true), Join(p, "letterNumber"));
             row->MaxWord = Int(*Member(j, p, "MaxWord", true), Join(p, "MaxWord"));
             row->cellSizeSlotBorad = Vec(*Member(j, p, "cellSizeSlotBorad", true), Join(p, "cellSizeSlotBorad"));
             row->spacingSlotBorad = Vec(*Member(j, p, "spacingSlotBorad", true), Join(p, "spacingSlotBorad"));
             row->cellSizeWord = Vec(*Member(j, p, "cellSizeWord", true), Join(p, "cellSizeWord"));
             row->spacingWord = Vec(*Member(j, p, "spacingWord", true), Join(p, "spacingWord"));
             db.dataArrangementOfWordsInTheGames.push_back(std::move(row));
           });
    EachOf(Member(root, "", "dataSeasons", false), "dataSeasons", [&](const json& j, const std::string& p) {
      Object(j, p);
      auto s = std::make_shared<DataSeason>();
      auto num = [&](const char* name, int32_t& field) {
        if (auto* v = Member(j, p, name, false)) field = Int(*v, Join(p, name));
      };
      num("seasonNumber", s->seasonNumber);
      num("seasonCoin", s->seasonCoin);
      num("seasonHint", s->seasonHint);
      num("MaxLevelNumber", s->MaxLevelNumber);
      num("seasonGiftCoinBankWord", s->seasonGiftCoinBankWord);
      num("seasonBankWordNumber", s->seasonBankWordNumber);
      db.dataSeasons.push_back(std::move(s));
    });
    EachOf(Member(root, "", "dataBankWords", false), "dataBankWords", [&](const json& j, const std::string& p) {
      Object(j, p);
      auto b = std::make_shared<DataBankWord>();
      if (auto* w = Member(j, p, "words", false)) b->words = w->is_null() ? nullptr : ReadWord(*w, Join(p, "words"));
      db.dataBankWords.push_back(std::move(b));
    });
    EachOf(Member(root, "", "dataAdditionalWords", false), "dataAdditionalWords",
           [&](const json& j, const std::string& p) {
             Object(j, p);
             auto a = std::make_shared<DataAdditionalWord>();
             if (auto* w = Member(j, p, "additionalWords", false))
               a->additionalWords = w->is_null() ? nullptr : ReadWord(*w, Join(p, "additionalWords"));
             if (auto* n = Member(j, p, "levelNumber", false)) a->levelNumber = Int(*n, Join(p, "levelNumber"));
             db.dataAdditionalWords.push_back(std::move(a));
           });
    EachOf(Member(root, "", "dataBaseWords", false), "dataBaseWords", [&](const json& j, const std::string& p) {
      Expect(j.is_string(), j, p, "a string");
      db.dataBaseWords.push_back(engine::FromUtf8(j.get_ref<const std::string&>()));
    });
    return db;
  }

 private:
  std::string source_;
};

// Line and column (1-based) of a byte offset, counting columns in characters.
std::pair<size_t, size_t> LineColumn(const std::string& text, size_t byte) {
  size_t line = 1, column = 1;
  for (size_t i = 0; i < byte && i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '\n') {
      ++line;
      column = 1;
    } else if ((c & 0xC0) != 0x80) {
      ++column;
    }
  }
  return {line, column};
}

// nlohmann's messages start with "[json.exception.parse_error.101] parse error at line 1, column 2: ";
// keep only the part after the position.
std::string ParseProblem(const std::string& what) {
  const auto colon = what.find(": ");
  return colon == std::string::npos ? what : what.substr(colon + 2);
}

}  // namespace

InformtionWordsGame LevelDatabaseFromJson(const std::string& text, const std::string& sourceName) {
  json root;
  try {
    root = json::parse(text);
  } catch (const json::parse_error& e) {
    // e.byte is 1-based and points at the offending character.
    const auto [line, column] = LineColumn(text, e.byte > 0 ? e.byte - 1 : 0);
    throw LevelFileError(sourceName + ": not valid JSON at line " + std::to_string(line) + ", column " +
                         std::to_string(column) + ": " + ParseProblem(e.what()));
  }
  return Reader(sourceName).ReadDatabase(root);
}

std::string LevelDatabaseToJson(const InformtionWordsGame& db, int indent) {
  return DatabaseJson(db).dump(indent, ' ', false, ordered_json::error_handler_t::replace);
}

InformtionWordsGame LoadLevelDatabase(const std::string& path) {
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) throw LevelFileError(path + ": cannot open: it is a folder");
  std::ifstream in(path, std::ios::binary);
  if (!in) throw LevelFileError(path + ": cannot open: " + std::strerror(errno));
  std::ostringstream buf;
  buf << in.rdbuf();
  if (in.bad()) throw LevelFileError(path + ": cannot read: " + std::strerror(errno));
  return LevelDatabaseFromJson(buf.str(), path);
}

void SaveLevelDatabase(const InformtionWordsGame& db, const std::string& path, int indent) {
  std::string text = LevelDatabaseToJson(db, indent);
  if (indent >= 0) text += '\n';
  const std::string temp = path + ".tmp";
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) throw LevelFileError(path + ": cannot write: " + std::strerror(errno));
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      const std::string why = std::strerror(errno);
      ::close(fd);
      ::unlink(temp.c_str());
      throw LevelFileError(path + ": cannot write: " + why);
    }
    done += static_cast<size_t>(n);
  }
  const bool synced = ::fsync(fd) == 0;
  const std::string syncWhy = synced ? std::string() : std::strerror(errno);
  const bool closed = ::close(fd) == 0;
  if (!synced || !closed) {
    const std::string why = synced ? std::strerror(errno) : syncWhy;
    ::unlink(temp.c_str());
    throw LevelFileError(path + ": cannot write: " + why);
  }
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    const std::string why = std::strerror(errno);
    ::unlink(temp.c_str());
    throw LevelFileError(path + ": cannot replace: " + why);
  }
}
