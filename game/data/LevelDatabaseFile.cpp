/*
 * Turns the level database into JSON text and back, and moves that text to and from disk. Loading
 * reads the whole file into one string and gives it to PackParser, which fills the records
 * straight from the characters. If that gives up, the text is parsed again into a document, which
 * Reader walks, either returning the records or throwing a LevelFileError that says where the
 * problem is. The two readers must therefore agree on member names, required members and defaults,
 * so a change to one belongs in the other and in DatabaseJson too. Saving builds the complete text
 * first and only then replaces the file.
 */
#include "game/data/LevelDatabaseFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>
#include <string_view>
#include <utility>

#include "engine/store/Files.h"
#include "engine/text/Utf.h"

using nlohmann::json;
using nlohmann::ordered_json;

namespace {

// ---- writing ---------------------------------------------------------------

// Floats are written with their shortest decimal form (60, 0.1), not with the
// digits of their double widening (0.10000000149011612).
double ShortestDouble(float f) {
  // to_chars writes the fewest digits that read back as the same float, but no terminator, so one
  // is added for strtod. For 0.1f the buffer holds "0.1", and the result is the double nearest to
  // 0.1 instead of the widened float. The longest such form is far shorter than the buffer, which
  // leaves room for the terminator.
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, f);
  *res.ptr = '\0';
  return std::strtod(buf, nullptr);
}

// A letter is one UTF-16 unit and is written as a string, the form that both Char readers expect.
ordered_json CharJson(char16_t c) { return engine::ToUtf8(std::u16string(1, c)); }

ordered_json VecJson(const engine::Vec2& v) {
  ordered_json j = ordered_json::object();
  j["x"] = ShortestDouble(v.x);
  j["y"] = ShortestDouble(v.y);
  return j;
}

// A picture without a name is written as null, and both readers turn null back into an empty
// PictureRef.
ordered_json PictureJson(const engine::PictureRef& p) {
  if (p.name.empty()) return nullptr;
  return p.name;
}

// Takes the pointer rather than the word so that "no word" can be written as null, which the bank
// and additional rows read back as a null pointer.
ordered_json WordJson(const std::shared_ptr<Word>& w) {
  if (!w) return nullptr;
  ordered_json j = ordered_json::object();
  j["word"] = engine::ToUtf8(w->word);
  j["numberLetterInWord"] = w->numberLetterInWord;
  j["isShowWord"] = w->isShowWord;
  return j;
}

// Calls `one` with a reference, so the row writers below need no null test of their own. A null
// item is written as null and the items after it keep their index. The explicit
// ordered_json(nullptr) gives both branches of the conditional the same type.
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

// ordered_json keeps members in the order they are assigned, so the order of the statements here
// is the order in the file. The member names are the file format: both readers look for exactly
// these spellings, including the odd ones.
ordered_json DatabaseJson(const InformtionWordsGame& db) {
  ordered_json root = ordered_json::object();
  root["dataLevels"] = ListJson(db.dataLevels, [](const DataLevel& l) {
    ordered_json j = ordered_json::object();
    // The letters become an array of one-character strings, such as ["A","B"], not one joined
    // string.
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
  // The dictionary is a list of plain strings, not of objects like the lists above.
  ordered_json words = ordered_json::array();
  for (const auto& w : db.dataBaseWords) words.push_back(engine::ToUtf8(w));
  root["dataBaseWords"] = std::move(words);
  return root;
}

// ---- reading ---------------------------------------------------------------

const char* KindName(const json& j) {
  // Supplies the "found …" half of the messages built by Expect. Fractions are named apart from
  // whole numbers because Int refuses them: 1.5 gives "expected a whole number, found a fractional
  // number". The spelling decides the type, so 1.0 counts as fractional too.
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

  // Every shape problem ends here, with a message such as "pack.json: dataLevels[2].wordslevels:
  // missing". An empty path stands for the root and is shown as "top level".
  [[noreturn]] void Fail(const std::string& path, const std::string& problem) const {
    throw LevelFileError(source_ + ": " + (path.empty() ? std::string("top level") : path) + ": " + problem);
  }

  // Returns only when `ok` is true, so the lines after a call may use the typed accessors without
  // testing again.
  void Expect(bool ok, const json& j, const std::string& path, const char* expected) const {
    if (!ok) Fail(path, std::string("expected ") + expected + ", found " + KindName(j));
  }

  // Returns null only for an optional member that is absent; a required one either exists or
  // throws, which is why callers dereference that result at once. A member that is present with
  // the value null gives a pointer to that null value, not a null pointer. The pointer refers into
  // the parsed document and lasts as long as it does.
  const json* Member(const json& obj, const std::string& path, const char* name,
                             bool required) const {
    auto it = obj.find(name);
    if (it == obj.end()) {
      if (required) Fail(Join(path, name), "missing");
      return nullptr;
    }
    return &*it;
  }

  // The root has an empty path, so its members get no leading dot: "dataLevels", then
  // "dataLevels[0].stagesLetter".
  static std::string Join(const std::string& path, const char* name) {
    return path.empty() ? std::string(name) : path + "." + name;
  }
  // Indexes in messages count from zero, as in the array itself.
  static std::string Index(const std::string& path, size_t i) { return path + "[" + std::to_string(i) + "]"; }

  int32_t Int(const json& j, const std::string& path) const {
    // The parser stores non-negative whole numbers as unsigned and negative ones as signed, and
    // is_number_integer accepts both. They are compared in their own type: 18446744073709551615
    // read as int64_t would turn into -1 and pass the range test.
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
    // This call always throws here. The return after it is needed only because Expect is not
    // declared as never returning.
    Expect(false, j, path, "a whole number");
    return 0;
  }

  bool Bool(const json& j, const std::string& path) const {
    Expect(j.is_boolean(), j, path, "true or false");
    return j.get<bool>();
  }

  float Float(const json& j, const std::string& path) const {
    // Whole numbers are accepted as well as fractions, so 60 and 60.5 are both good sizes.
    Expect(j.is_number(), j, path, "a number");
    return static_cast<float>(j.get<double>());
  }

  std::u16string Text(const json& j, const std::string& path) const {
    // A null text means the empty text. A text that is absent altogether has already been refused
    // by Member where it is required.
    if (j.is_null()) return {};
    Expect(j.is_string(), j, path, "a string");
    return engine::FromUtf8(j.get_ref<const std::string&>());
  }

  char16_t Char(const json& j, const std::string& path) const {
    Expect(j.is_string(), j, path, "a one-character string");
    const auto text = engine::FromUtf8(j.get_ref<const std::string&>());
    // The size is counted in UTF-16 units, so an empty string is refused, and so is a single
    // character outside the basic plane, which takes two units and would not fit in a char16_t.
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
    // A null `arr` is an optional list that was left out, and the list then stays empty. A member
    // that is present must be an array; an explicit null is refused by the next line.
    if (!arr) return;
    Expect(arr->is_array(), *arr, path, "an array");
    for (size_t i = 0; i < arr->size(); ++i) one((*arr)[i], Index(path, i));
  }

  std::shared_ptr<Word> ReadWord(const json& j, const std::string& path) const {
    Object(j, path);
    auto w = std::make_shared<Word>();
    // The text has to be read before the count, because its length is the default: "CAT" without a
    // count gets 3. A count that is given is taken as it stands and is not compared with the text.
    w->word = Text(*Member(j, path, "word", true), Join(path, "word"));
    // A hand-written level may leave the count out; it is the text's length.
    if (auto* n = Member(j, path, "numberLetterInWord", false))
      w->numberLetterInWord = Int(*n, Join(path, "numberLetterInWord"));
    else
      w->numberLetterInWord = static_cast<int32_t>(w->word.size());
    // When this is absent the word keeps the value that Word starts with.
    if (auto* s = Member(j, path, "isShowWord", false)) w->isShowWord = Bool(*s, Join(path, "isShowWord"));
    return w;
  }

  std::vector<std::shared_ptr<Word>> ReadWords(const json* arr, const std::string& path) const {
    std::vector<std::shared_ptr<Word>> out;
    EachOf(arr, path, [&](const json& j, const std::string& p) { out.push_back(ReadWord(j, p)); });
    return out;
  }

  // Only dataLevels is required at the top; any other list may be absent and stays empty. The
  // result is built in a local, so when a Fail is thrown halfway the caller receives nothing.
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
      // An absent list passes as a null pointer through ReadWords to EachOf, which leaves the list
      // empty.
      level->PrepositionalWords = ReadWords(Member(j, p, "PrepositionalWords", false), Join(p, "PrepositionalWords"));
      db.dataLevels.push_back(std::move(level));
    });
    EachOf(Member(root, "", "letterDatas", false), "letterDatas", [&](const json& j, const std::string& p) {
      Object(j, p);
      auto row = std::make_shared<LetterData>();
      // The letter is the one required member of this row; the picture and the flag keep their
      // defaults when absent.
      row->charLetter = Char(*Member(j, p, "charLetter", true), Join(p, "charLetter"));
      if (auto* s = Member(j, p, "spriteLetter", false)) row->spriteLetter = Picture(*s, Join(p, "spriteLetter"));
      if (auto* s = Member(j, p, "isShowLetter", false)) row->isShowLetter = Bool(*s, Join(p, "isShowLetter"));
      db.letterDatas.push_back(std::move(row));
    });
    EachOf(Member(root, "", "dataArrangementOfWordsInTheGames", false), "dataArrangementOfWordsInTheGames",
           [&](const json& j, const std::string& p) {
             Object(j, p);
             auto row = std::make_shared<DataArrangementOfWordsInTheGameTable>();
             // Geometry is the only kind of row in which every member is required, and each Vec in
             // turn needs both x and y.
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
      // All season members are optional, and an absent one leaves the field at its initial value.
      // The same name serves for the lookup and for the path in the message.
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
      // The explicit null must be tested before ReadWord, which accepts only an object.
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
      // Null is not read as an empty word here, unlike in Text: each dictionary entry must be a
      // string.
      Expect(j.is_string(), j, p, "a string");
      db.dataBaseWords.push_back(engine::FromUtf8(j.get_ref<const std::string&>()));
    });
    return db;
  }

 private:
  // The file path or other name given by the caller, put in front of every message.
  std::string source_;
};

// Reads a well-formed pack straight into the records, with no document in
// between: a big pack holds hundreds of thousands of values, and making and
// freeing a node for each of them was most of the game's start. It accepts
// only what Reader accepts, and gives the same records. At the first thing it
// is not sure of (a syntax error, a value of the wrong shape, a missing or
// repeated member, a number too long for a quick read, a byte-order mark) it
// gives up, and the caller reads the text again through Reader, which
// decides and names the problem. Members it does not know are checked for
// syntax and skipped, as Reader ignores them.
class PackParser {
 public:
  // Keeps pointers into `text` and a reference to `db`, so both must outlive the parser. The
  // records are added to `db` as they are read: after a failed Parse it may hold part of the pack
  // and must be thrown away.
  PackParser(const std::string& text, InformtionWordsGame& db)
      : p_(text.data()), end_(text.data() + text.size()), db_(db) {}

  // Spaces and newlines may follow the closing brace; anything else after it makes the parse fail.
  bool Parse() {
    if (!Root()) return false;
    Space();
    return p_ == end_;
  }

 private:
  // Deeper unknown values are left to Reader.
  static constexpr int kMaxDepth = 200;

  // ---- syntax ----

  void Space() {
    while (p_ < end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
  }

  // Looks at the next character that is not white space without taking it. Callers use it to
  // choose between null and another value.
  bool At(char c) {
    Space();
    return p_ < end_ && *p_ == c;
  }

  // On a mismatch only white space has been passed, so the caller can go on to try another
  // character.
  bool Eat(char c) {
    if (!At(c)) return false;
    ++p_;
    return true;
  }

  bool Literal(std::string_view word) {
    Space();
    // The length is tested first so that the comparison never reads beyond the text. What follows
    // the word is not looked at: in "truex" the literal matches, and the x then fails the caller's
    // test for a comma or closing bracket.
    if (static_cast<size_t>(end_ - p_) < word.size() || std::string_view(p_, word.size()) != word) return false;
    p_ += word.size();
    return true;
  }

  // '{' member … '}'; `member(name)` reads the value after the colon.
  template <class F>
  bool Object(F&& member) {
    if (!Eat('{')) return false;
    if (Eat('}')) return true;
    do {
      std::string_view name;
      // `name` may be a view of key_, which a nested object can overwrite. The callbacks therefore
      // compare the name before they read the value, and must not use it afterwards. After a comma
      // the loop demands another name, so {"a":1,} fails here on the closing brace.
      if (!String(name, key_) || !Eat(':') || !member(name)) return false;
    } while (Eat(','));
    return Eat('}');
  }

  template <class F>
  bool Array(F&& element) {
    // The element callback must read exactly one value. As in Object, a comma must be followed by
    // another element, so [1,] fails.
    if (!Eat('[')) return false;
    if (Eat(']')) return true;
    do {
      if (!element()) return false;
    } while (Eat(','));
    return Eat(']');
  }

  // Length of the well-formed UTF-8 sequence at `p` (its lead byte is 0x80 or
  // more), or 0.
  static size_t SequenceLength(const char* p, const char* end) {
    const auto b = [&](size_t i) { return static_cast<unsigned char>(p[i]); };
    const auto avail = static_cast<size_t>(end - p);
    const unsigned char b0 = b(0);
    size_t need;
    // The second byte has narrower limits after four of the lead bytes. The raised lower limits
    // for E0 and F0 refuse characters written longer than necessary; the lowered upper limits for
    // ED and F4 refuse surrogates and values above U+10FFFF.
    unsigned char lo = 0x80, hi = 0xBF;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
      need = 1;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
      need = 2;
      if (b0 == 0xE0) lo = 0xA0;
      if (b0 == 0xED) hi = 0x9F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
      need = 3;
      if (b0 == 0xF0) lo = 0x90;
      if (b0 == 0xF4) hi = 0x8F;
    } else {
      return 0;
    }
    // `need` counts the bytes after the lead byte, so more than `need` bytes must remain; testing
    // that first keeps b(1) inside the text. For example E0 80 80 is refused because its second
    // byte is below A0.
    if (avail <= need || b(1) < lo || b(1) > hi) return 0;
    for (size_t i = 2; i <= need; ++i)
      if (b(i) < 0x80 || b(i) > 0xBF) return 0;
    return need + 1;
  }

  bool Hex4(unsigned& out) {
    // Checked once for all four digits, so the loop can read without testing for the end. After a
    // bad digit p_ stays where it stopped, which does no harm because any failure ends the whole
    // parse.
    if (end_ - p_ < 4) return false;
    out = 0;
    for (int i = 0; i < 4; ++i) {
      const char c = *p_++;
      unsigned d;
      if (c >= '0' && c <= '9') d = static_cast<unsigned>(c - '0');
      else if (c >= 'a' && c <= 'f') d = static_cast<unsigned>(c - 'a' + 10);
      else if (c >= 'A' && c <= 'F') d = static_cast<unsigned>(c - 'A' + 10);
      else return false;
      // Each digit shifts the earlier ones up by four bits: 0041 gives 0, 0, 4 and then 4 * 16 + 1
      // = 65.
      out = out * 16 + d;
    }
    return true;
  }

  // A JSON string, decoded to UTF-8: a view of the text itself when it has no
  // escapes, else of `scratch`.
  bool String(std::string_view& out, std::string& scratch) {
    if (!Eat('"')) return false;
    // `run` marks the start of the plain text not yet copied. For ab\ncd the "ab" is copied to
    // `scratch` when the backslash is met, the newline is added, `run` restarts at "c", and the
    // closing quote copies "cd".
    const char* run = p_;
    bool escaped = false;
    while (p_ < end_) {
      const auto c = static_cast<unsigned char>(*p_);
      if (c == '"') {
        if (escaped) {
          scratch.append(run, static_cast<size_t>(p_ - run));
          out = scratch;
        } else {
          // With no escape nothing is copied; the view stays valid as long as the source text.
          out = std::string_view(run, static_cast<size_t>(p_ - run));
        }
        ++p_;
        return true;
      }
      // JSON does not allow raw control characters inside a string, so an unescaped line break
      // fails here.
      if (c < 0x20) return false;
      if (c >= 0x80) {
        // Multi-byte characters are checked here once, which lets Decode index their following
        // bytes without any test. Stepping over the whole sequence leaves p_ on the start of a
        // character.
        const size_t n = SequenceLength(p_, end_);
        if (n == 0) return false;
        p_ += n;
        continue;
      }
      if (c != '\\') {
        ++p_;
        continue;
      }
      // Cleared at the first escape only, because later escapes in the same string add to what is
      // already there.
      if (!escaped) scratch.clear();
      escaped = true;
      scratch.append(run, static_cast<size_t>(p_ - run));
      // Steps over the backslash and stops if the text ends there, so that the switch has a
      // character to read.
      if (++p_ == end_) return false;
      switch (*p_++) {
        case '"': scratch += '"'; break;
        case '\\': scratch += '\\'; break;
        case '/': scratch += '/'; break;
        case 'b': scratch += '\b'; break;
        case 'f': scratch += '\f'; break;
        case 'n': scratch += '\n'; break;
        case 'r': scratch += '\r'; break;
        case 't': scratch += '\t'; break;
        case 'u': {
          unsigned cp;
          if (!Hex4(cp)) return false;
          // A low surrogate is valid only directly after a high one, and that pair is handled
          // below as a whole.
          if (cp >= 0xDC00 && cp <= 0xDFFF) return false;
          if (cp >= 0xD800 && cp <= 0xDBFF) {
            unsigned low;
            if (end_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u') return false;
            p_ += 2;
            if (!Hex4(low) || low < 0xDC00 || low > 0xDFFF) return false;
            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
          }
          engine::AppendUtf8(scratch, cp);
          break;
        }
        default: return false;
      }
      run = p_;
    }
    // The text ended before the closing quote.
    return false;
  }

  // Values use a scratch buffer of their own, so a value with escapes does not overwrite its
  // member's name in key_. The view may refer to text_ and has to be used before the next value is
  // read.
  bool Value(std::string_view& out) { return String(out, text_); }

  // UTF-16 of text that String has checked to be well-formed UTF-8 (so it
  // reads as engine::FromUtf8 would), built in a reused buffer and copied at
  // its size: a word of up to seven letters then needs no allocation at all.
  void Decode(std::string_view utf8, std::u16string& out) {
    wide_.clear();
    const auto* q = reinterpret_cast<const unsigned char*>(utf8.data());
    const auto* end = q + utf8.size();
    while (q < end) {
      const unsigned char b0 = *q;
      char32_t cp;
      if (b0 < 0x80) {
        cp = b0;
        q += 1;
      } else if (b0 < 0xE0) {
        // The lead byte gives the high bits and each following byte six more. For C3 A9 that is 3
        // << 6 | 0x29 = 0xE9.
        cp = (char32_t{b0} & 0x1F) << 6 | (q[1] & 0x3F);
        q += 2;
      } else if (b0 < 0xF0) {
        cp = (char32_t{b0} & 0x0F) << 12 | (char32_t{q[1]} & 0x3F) << 6 | (q[2] & 0x3F);
        q += 3;
      } else {
        cp = (char32_t{b0} & 0x07) << 18 | (char32_t{q[1]} & 0x3F) << 12 | (char32_t{q[2]} & 0x3F) << 6 |
             (q[3] & 0x3F);
        q += 4;
      }
      if (cp < 0x10000) {
        wide_.push_back(static_cast<char16_t>(cp));
      } else {
        // Characters outside the basic plane become a surrogate pair: 0x1F600 less 0x10000 is
        // 0xF600, whose upper bits give D83D and whose lower ten bits give DE00.
        cp -= 0x10000;
        wide_.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
        wide_.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
      }
    }
    out.assign(wide_);
  }

  // A number found in the text but not yet converted. Both pointers refer to the source text.
  struct Number {
    const char* begin;
    const char* end;
    bool whole;  // no fraction, no exponent
  };

  // Follows the JSON grammar for numbers and moves p_ only on success. The value is computed
  // separately, so that each caller can apply its own limits.
  bool ScanNumber(Number& n) {
    Space();
    const char* q = p_;
    const auto digit = [&] { return q < end_ && *q >= '0' && *q <= '9'; };
    n.begin = q;
    if (q < end_ && *q == '-') ++q;
    if (!digit()) return false;
    // A leading zero must stand alone. In 012 the number ends after the 0, and the caller then
    // fails on the 1 where it wants a comma or a closing bracket.
    if (*q == '0') ++q;
    else
      while (digit()) ++q;
    n.whole = true;
    if (q < end_ && *q == '.') {
      // Wholeness depends on the spelling, not on the value: 5.0 and 5e0 are not whole, and Int
      // refuses them just as Reader::Int does.
      n.whole = false;
      ++q;
      if (!digit()) return false;
      while (digit()) ++q;
    }
    if (q < end_ && (*q == 'e' || *q == 'E')) {
      n.whole = false;
      ++q;
      if (q < end_ && (*q == '+' || *q == '-')) ++q;
      if (!digit()) return false;
      while (digit()) ++q;
    }
    n.end = q;
    p_ = q;
    return true;
  }

  // A whole number of at most 18 digits (longer ones are left to Reader).
  static bool WholeValue(const Number& n, int64_t& out) {
    const char* q = n.begin;
    const bool negative = *q == '-';
    if (negative) ++q;
    // The sign has been passed already and does not count. Eighteen nines are still below the
    // int64_t limit of about 9.2e18, so the loop cannot overflow.
    if (n.end - q > 18) return false;
    int64_t v = 0;
    for (; q < n.end; ++q) v = v * 10 + (*q - '0');
    out = negative ? -v : v;
    return true;
  }

  // Any number, as Reader's document would hold it widened to double.
  static bool DoubleValue(const Number& n, double& out) {
    // Whole numbers go through an integer, as they do in the parsed document, so -0 becomes plain
    // 0 and not a negative zero.
    if (n.whole) {
      int64_t v;
      if (!WholeValue(n, v)) return false;
      out = static_cast<double>(v);
      return true;
    }
    // Correctly rounded, as strtod; out of range (either way) is left to Reader.
    const auto res = std::from_chars(n.begin, n.end, out);
    // The conversion must also have used every character that ScanNumber accepted.
    return res.ec == std::errc() && res.ptr == n.end && std::isfinite(out);
  }

  // Checks any value for syntax and forgets it.
  bool Skip() {
    Space();
    if (p_ == end_) return false;
    switch (*p_) {
      case '{':
      case '[': {
        // Counts only the nesting of unknown values, since the known ones have a fixed depth, and
        // keeps the recursion through Object and Array bounded. The early return leaves depth_
        // raised, which no longer matters because the parse is over.
        if (++depth_ > kMaxDepth) return false;
        const bool ok = *p_ == '{' ? Object([&](std::string_view) { return Skip(); }) : Array([&] { return Skip(); });
        --depth_;
        return ok;
      }
      case '"': {
        std::string_view ignored;
        return Value(ignored);
      }
      case 't': return Literal("true");
      case 'f': return Literal("false");
      case 'n': return Literal("null");
      default: {
        Number n;
        double d;
        // The value is computed although nobody uses it, because a number such as 1e400 must fail
        // here too: the document parser refuses it wherever it stands.
        return ScanNumber(n) && DoubleValue(n, d);
      }
    }
  }

  // ---- values ----

  bool Int(int32_t& out) {
    Number n;
    int64_t v;
    // Spelling comes first, then size: 2147483648 is whole and short enough but fails the range
    // test on the next line.
    if (!ScanNumber(n) || !n.whole || !WholeValue(n, v)) return false;
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) return false;
    out = static_cast<int32_t>(v);
    return true;
  }

  bool Float(float& out) {
    Number n;
    double d;
    if (!ScanNumber(n) || !DoubleValue(n, d)) return false;
    // Goes through double, like Reader::Float, so both readers round the same way; reading
    // directly as a float could differ in the last bit.
    out = static_cast<float>(d);
    return true;
  }

  bool Bool(bool& out) {
    // The comma expressions set `out` before the word is checked, so `out` means something only
    // when the result is true. Any value that does not start with t is tested against "false".
    if (At('t')) return out = true, Literal("true");
    return out = false, Literal("false");
  }

  bool IsNull() {
    if (!At('n')) return false;
    return Literal("null");
  }

  // A string or null (the empty text).
  bool Text(std::u16string& out) {
    // One character is enough to decide, because a string starts with a quote.
    if (At('n')) {
      out.clear();
      return Literal("null");
    }
    std::string_view text;
    if (!Value(text)) return false;
    Decode(text, out);
    return true;
  }

  bool Char(char16_t& out) {
    std::string_view utf8;
    if (!Value(utf8)) return false;
    Decode(utf8, one_);
    // Counts UTF-16 units like Reader::Char: an empty string or a character that needs two units
    // is refused.
    if (one_.size() != 1) return false;
    out = one_[0];
    return true;
  }

  bool Picture(engine::PictureRef& out) {
    if (At('n')) {
      out = {};
      return Literal("null");
    }
    std::string_view name;
    if (!Value(name)) return false;
    out = engine::PictureRef{std::string(name)};
    return true;
  }

  // Marks member `i` read; false when it was read before.
  static bool First(uint32_t& seen, int i) {
    // Each record type numbers its own members, and `i` must stay below 32. With `seen` at 1,
    // member 1 makes it 3; meeting member 1 again returns false, which hands the text to Reader.
    const uint32_t bit = 1u << i;
    if (seen & bit) return false;
    seen |= bit;
    return true;
  }

  bool Vec(engine::Vec2& v) {
    uint32_t seen = 0;
    return Object([&](std::string_view name) {
             if (name == "x") return First(seen, 0) && Float(v.x);
             if (name == "y") return First(seen, 1) && Float(v.y);
             // Unknown members set no bit, so the test below still asks for exactly x and y.
             return Skip();
           }) &&
           seen == 0x3;
  }

  // Fills a fresh Word.
  bool WordFields(Word& w) {
    // Members may come in any order, so the missing count is worked out after the whole object has
    // been read, when the text is certain to be there.
    uint32_t seen = 0;
    if (!Object([&](std::string_view name) {
          if (name == "word") return First(seen, 0) && Text(w.word);
          if (name == "numberLetterInWord") return First(seen, 1) && Int(w.numberLetterInWord);
          if (name == "isShowWord") return First(seen, 2) && Bool(w.isShowWord);
          return Skip();
        }))
      return false;
    // Bit 0 is the text, the only member a word cannot do without.
    if (!(seen & 1u)) return false;
    // A hand-written level may leave the count out; it is the text's length.
    if (!(seen & 2u)) w.numberLetterInWord = static_cast<int32_t>(w.word.size());
    return true;
  }

  // An object, or null for no word.
  bool OptionalWord(std::shared_ptr<Word>& out) {
    if (At('n')) {
      out = nullptr;
      return Literal("null");
    }
    auto w = std::make_shared<Word>();
    if (!WordFields(*w)) return false;
    out = std::move(w);
    return true;
  }

  // Lists are gathered in a reused buffer and then copied at their size: one
  // allocation each instead of one per doubling.
  bool Words(std::vector<std::shared_ptr<Word>>& out) {
    // One buffer can serve all word lists because a Word contains no list itself, so this method
    // is never entered again while it is filling words_.
    words_.clear();
    if (!Array([&] {
          auto w = std::make_shared<Word>();
          if (!WordFields(*w)) return false;
          words_.push_back(std::move(w));
          return true;
        }))
      return false;
    // Moving the pointers avoids changing their reference counts. The buffer is left with null
    // pointers, which the next call clears, and keeps its capacity.
    out.assign(std::make_move_iterator(words_.begin()), std::make_move_iterator(words_.end()));
    return true;
  }

  bool Level() {
    auto level = std::make_shared<DataLevel>();
    uint32_t seen = 0;
    if (!Object([&](std::string_view name) {
          if (name == "stagesLetter") {
            // The buffer still holds the letters of the previous level.
            letters_.clear();
            if (!First(seen, 0) || !Array([&] {
                  char16_t c;
                  if (!Char(c)) return false;
                  letters_.push_back(c);
                  return true;
                }))
              return false;
            level->stagesLetter.assign(letters_.begin(), letters_.end());
            return true;
          }
          if (name == "wordslevels") return First(seen, 1) && Words(level->wordslevels);
          if (name == "PrepositionalWords") return First(seen, 2) && Words(level->PrepositionalWords);
          return Skip();
        }))
      return false;
    // Bits 0 and 1 are the letters and the main words, both required. Bit 2, PrepositionalWords,
    // is masked out because it is optional.
    if ((seen & 0x3) != 0x3) return false;
    // Added only once it is complete, and in file order, so a level's index here is its index in
    // the file.
    db_.dataLevels.push_back(std::move(level));
    return true;
  }

  bool LetterRow() {
    auto row = std::make_shared<LetterData>();
    uint32_t seen = 0;
    if (!Object([&](std::string_view name) {
          if (name == "charLetter") return First(seen, 0) && Char(row->charLetter);
          if (name == "spriteLetter") return First(seen, 1) && Picture(row->spriteLetter);
          if (name == "isShowLetter") return First(seen, 2) && Bool(row->isShowLetter);
          return Skip();
        }))
      return false;
    // Only the letter itself is required, as in Reader.
    if (!(seen & 1u)) return false;
    db_.letterDatas.push_back(std::move(row));
    return true;
  }

  bool GeometryRow() {
    auto row = std::make_shared<DataArrangementOfWordsInTheGameTable>();
    uint32_t seen = 0;
    if (!Object([&](std::string_view name) {
          if (name == "letterNumber") return First(seen, 0) && Int(row->letterNumber);
          if (name == "MaxWord") return First(seen, 1) && Int(row->MaxWord);
          if (name == "cellSizeSlotBorad") return First(seen, 2) && Vec(row->cellSizeSlotBorad);
          if (name == "spacingSlotBorad") return First(seen, 3) && Vec(row->spacingSlotBorad);
          if (name == "cellSizeWord") return First(seen, 4) && Vec(row->cellSizeWord);
          if (name == "spacingWord") return First(seen, 5) && Vec(row->spacingWord);
          return Skip();
        }))
      return false;
    // Six members give the bits 0 to 5, which together are 0x3f: all of them are required.
    if (seen != 0x3f) return false;
    db_.dataArrangementOfWordsInTheGames.push_back(std::move(row));
    return true;
  }

  bool SeasonRow() {
    auto s = std::make_shared<DataSeason>();
    // No member of a season is required, so the bits serve only to catch a repeated one. A new
    // member needs the next free bit.
    uint32_t seen = 0;
    if (!Object([&](std::string_view name) {
          if (name == "seasonNumber") return First(seen, 0) && Int(s->seasonNumber);
          if (name == "seasonCoin") return First(seen, 1) && Int(s->seasonCoin);
          if (name == "seasonHint") return First(seen, 2) && Int(s->seasonHint);
          if (name == "MaxLevelNumber") return First(seen, 3) && Int(s->MaxLevelNumber);
          if (name == "seasonGiftCoinBankWord") return First(seen, 4) && Int(s->seasonGiftCoinBankWord);
          if (name == "seasonBankWordNumber") return First(seen, 5) && Int(s->seasonBankWordNumber);
          return Skip();
        }))
      return false;
    db_.dataSeasons.push_back(std::move(s));
    return true;
  }

  bool BankRow() {
    auto b = std::make_shared<DataBankWord>();
    // An empty object is a valid row and leaves the word as DataBankWord starts it.
    uint32_t seen = 0;
    if (!Object([&](std::string_view name) {
          if (name == "words") return First(seen, 0) && OptionalWord(b->words);
          return Skip();
        }))
      return false;
    db_.dataBankWords.push_back(std::move(b));
    return true;
  }

  bool AdditionalRow() {
    auto a = std::make_shared<DataAdditionalWord>();
    // Both members are optional here too, and `seen` only guards against repeats.
    uint32_t seen = 0;
    if (!Object([&](std::string_view name) {
          if (name == "additionalWords") return First(seen, 0) && OptionalWord(a->additionalWords);
          if (name == "levelNumber") return First(seen, 1) && Int(a->levelNumber);
          return Skip();
        }))
      return false;
    db_.dataAdditionalWords.push_back(std::move(a));
    return true;
  }

  bool Root() {
    uint32_t seen = 0;
    if (!Object([&](std::string_view name) {
          if (name == "dataLevels") return First(seen, 0) && Array([&] { return Level(); });
          if (name == "letterDatas") return First(seen, 1) && Array([&] { return LetterRow(); });
          if (name == "dataArrangementOfWordsInTheGames")
            return First(seen, 2) && Array([&] { return GeometryRow(); });
          if (name == "dataSeasons") return First(seen, 3) && Array([&] { return SeasonRow(); });
          if (name == "dataBankWords") return First(seen, 4) && Array([&] { return BankRow(); });
          if (name == "dataAdditionalWords") return First(seen, 5) && Array([&] { return AdditionalRow(); });
          if (name == "dataBaseWords")
            return First(seen, 6) && Array([&] {
                     std::string_view word;
                     if (!Value(word)) return false;
                     // The empty entry is added first so that the word can be decoded directly
                     // into its place.
                     db_.dataBaseWords.emplace_back();
                     Decode(word, db_.dataBaseWords.back());
                     return true;
                   });
          // Unknown top-level members are passed over, so a pack may carry extra data without
          // being refused.
          return Skip();
        }))
      return false;
    // Only dataLevels is required; the other lists stay empty when absent, as in ReadDatabase.
    return seen & 1u;
  }

  // The next character to read. After a failure its position has no meaning, and the parser is not
  // used again.
  const char* p_;
  const char* end_;
  InformtionWordsGame& db_;
  std::string key_;   // the member name being read, when it has escapes
  std::string text_;  // the string value being read, when it has escapes
  // Filling buffers for word and letter lists. They keep their capacity from one level to the
  // next.
  std::vector<std::shared_ptr<Word>> words_;
  std::vector<char16_t> letters_;
  std::u16string wide_;  // Decode's buffer
  std::u16string one_;   // a one-letter text being read
  // How many unknown objects and arrays Skip is inside at the moment.
  int depth_ = 0;
};

// Line and column (1-based) of a byte offset, counting columns in characters.
std::pair<size_t, size_t> LineColumn(const std::string& text, size_t byte) {
  size_t line = 1, column = 1;
  // The second test covers an offset at or beyond the end, as when the text breaks off too early.
  for (size_t i = 0; i < byte && i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '\n') {
      ++line;
      column = 1;
    } else if ((c & 0xC0) != 0x80) {
      // Bytes of the form 10xxxxxx continue a character already counted, so a two-byte letter
      // moves the column by one.
      ++column;
    }
  }
  return {line, column};
}

// nlohmann's messages start with "[json.exception.parse_error.101] parse error at line 1, column 2: ";
// keep only the part after the position. Others ("[json.exception.out_of_range.406] number
// overflow parsing '1e400'") lose their bracketed name.
std::string ParseProblem(const std::string& what) {
  // The first colon followed by a space is the one after the position. The position is dropped
  // because the caller puts its own line and column in the message.
  if (const auto colon = what.find(": "); colon != std::string::npos) return what.substr(colon + 2);
  if (what.rfind("[json.exception.", 0) == 0)
    if (const auto close = what.find("] "); close != std::string::npos) return what.substr(close + 2);
  // A message in some other form is passed on whole, so no information is lost.
  return what;
}

}  // namespace

InformtionWordsGame LevelDatabaseFromJson(const std::string& text, const std::string& sourceName) {
  {
    // The inner scope discards a half-filled database before the slow reading starts with a new
    // one.
    InformtionWordsGame db;
    if (PackParser(text, db).Parse()) return db;
  }
  // Something is wrong with the text: read it the slow way, which names the
  // first problem exactly.
  json root;
  // The handler for parse_error must come before the one for its base class, json::exception,
  // which would otherwise catch it and lose the position.
  try {
    root = json::parse(text);
  } catch (const json::parse_error& e) {
    // e.byte is 1-based and points at the offending character.
    const auto [line, column] = LineColumn(text, e.byte > 0 ? e.byte - 1 : 0);
    throw LevelFileError(sourceName + ": not valid JSON at line " + std::to_string(line) + ", column " +
                         std::to_string(column) + ": " + ParseProblem(e.what()));
  } catch (const json::exception& e) {
    // A number too big for a double ("1e400") is reported apart from the
    // syntax errors, with no position; its message names the number.
    throw LevelFileError(sourceName + ": not valid JSON: " + ParseProblem(e.what()));
  }
  // The text is valid JSON at this point. Reader either names the value of the wrong shape or
  // returns the records, for instance when PackParser stopped only at a repeated member or a
  // byte-order mark.
  return Reader(sourceName).ReadDatabase(root);
}

std::string LevelDatabaseToJson(const InformtionWordsGame& db, int indent) {
  return DatabaseJson(db).dump(indent, ' ', false, ordered_json::error_handler_t::replace);
}

InformtionWordsGame LoadLevelDatabase(const std::string& path) {
  std::error_code ec;
  // Opening a folder for reading can succeed and fail only at the first read, so it is tested
  // beforehand to give a clear message. With `ec` a missing path does not throw here; it is
  // reported by open below.
  if (std::filesystem::is_directory(path, ec)) throw LevelFileError(path + ": cannot open: it is a folder");
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw LevelFileError(path + ": cannot open: " + std::strerror(errno));
  // Read straight into one buffer of the file's size (a big pack is several
  // megabytes); a file that is still growing is read to its end all the same.
  std::string text;
  // If the size is unknown or zero the buffer stays empty, and the loop gives it its first 65536
  // bytes.
  struct stat info {};
  // One byte more than the size, so that the read that finds the end needs no
  // bigger buffer.
  if (::fstat(fd, &info) == 0 && info.st_size > 0) text.resize(static_cast<size_t>(info.st_size) + 1);
  // The bytes read so far. Until the final resize, text.size() is only the room available.
  size_t done = 0;
  for (;;) {
    // There must be room before each read, because a read of zero bytes returns 0 and would look
    // like the end. A file of 1000 bytes gets 1001: one read fills 1000 and the next finds the
    // end. If the file has grown and filled all 1001, the buffer becomes 65536.
    if (done == text.size()) text.resize(std::max<size_t>(text.size() * 2, 1 << 16));
    const ssize_t n = ::read(fd, text.data() + done, text.size() - done);
    if (n < 0) {
      // A signal interrupted the call before anything was read, so it is simply repeated.
      if (errno == EINTR) continue;
      // Copied before close, which may change errno.
      const std::string why = std::strerror(errno);
      ::close(fd);
      throw LevelFileError(path + ": cannot read: " + why);
    }
    if (n == 0) break;
    done += static_cast<size_t>(n);
  }
  ::close(fd);
  // Cuts off the unused zero bytes, which the parsers would otherwise meet after the closing brace
  // and refuse.
  text.resize(done);
  return LevelDatabaseFromJson(text, path);
}

void SaveLevelDatabase(const InformtionWordsGame& db, const std::string& path, int indent) {
  // The whole text exists before the file is touched, so an error while building it leaves the old
  // pack as it was.
  std::string text = LevelDatabaseToJson(db, indent);
  // Indented text ends with a line break like any text file; the one-line form gets none. Both
  // readers accept it as white space.
  if (indent >= 0) text += '\n';
  // A level pack is shipped and shared: readable by all, like any asset.
  try {
    engine::WriteFileAtomically(path, text, 0644);
  } catch (const std::runtime_error& e) {
    // Turns a write error into the type that loading throws too, so callers can handle both in one
    // place.
    throw LevelFileError(e.what());
  }
}
