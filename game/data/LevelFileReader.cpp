// Reading the level file's text, quickly from the JSON parser's events,
// or through a document when something is wrong, to name the problem.
#include "game/data/LevelFileReader.h"

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/text/Utf.h"
#include "game/data/LevelDatabaseFile.h"

using nlohmann::json;

namespace {

// ---- the quick way ---------------------------------------------------------

// The parser's events fill the records as they come: a big pack holds
// hundreds of thousands of values, and making and freeing a document node
// for each of them was most of the game's start. It accepts only what the
// checking reader accepts and gives the same records; anything it is not
// sure of ends the parse, and the caller reads the text again the checking
// way. Members it does not know are skipped, as the checking reader ignores
// them.
class PackSax {
 public:
  using number_integer_t = json::number_integer_t;
  using number_unsigned_t = json::number_unsigned_t;
  using number_float_t = json::number_float_t;
  using string_t = json::string_t;
  using binary_t = json::binary_t;

  // Holds a reference to `db` and fills it in place, so the caller's object must outlive the
  // parse. The deepest known nesting is five frames (root, level list, level, word list, word), so
  // room for 16 avoids regrowth unless a skipped value nests deeply.
  explicit PackSax(InformtionWordsGame& db) : db_(db) { frames_.reserve(16); }

  // Null is a value only for a text, a picture and an optional word. It stores the empty state and
  // marks the member as taken; for a count, a flag, a size or a list element it ends the parse.
  bool null() {
    switch (Next().what) {
      case kSkip: return true;
      case kText: *static_cast<std::u16string*>(Next().into)= std::u16string(); return Took();
      case kPicture: *static_cast<engine::PictureRef*>(Next().into) = engine::PictureRef{}; return Took();
      case kWordOrNull: static_cast<std::shared_ptr<Word>*>(Next().into)->reset(); return Took();
      default: return false;
    }
  }
  bool boolean(bool v) {
    const Slot s = Next();
    if (s.what == kSkip) return true;
    if (s.what != kBool) return false;
    *static_cast<bool*>(s.into) = v;
    return Took();
  }
  // The parser sends negative whole numbers here and the others to number_unsigned. A float field
  // takes a whole number too, so "x": -5 becomes -5.0f, while an int field takes only what fits 32
  // bits.
  bool number_integer(number_integer_t v) {
    const Slot s = Next();
    if (s.what == kSkip) return true;
    if (s.what == kFloat) return Float(s, static_cast<double>(v));
    if (s.what != kInt || v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
      return false;
    *static_cast<int32_t*>(s.into) = static_cast<int32_t>(v);
    return Took();
  }
  bool number_unsigned(number_unsigned_t v) {
    const Slot s = Next();
    if (s.what == kSkip) return true;
    if (s.what == kFloat) return Float(s, static_cast<double>(v));
    // The limit is cast to the unsigned type so that both sides compare as unsigned. 2147483647
    // passes and 2147483648 ends the parse.
    if (s.what != kInt || v > static_cast<number_unsigned_t>(std::numeric_limits<int32_t>::max())) return false;
    *static_cast<int32_t*>(s.into) = static_cast<int32_t>(v);
    return Took();
  }
  bool number_float(number_float_t v, const string_t& /*text*/) {
    // The slot is fetched first, but the finite check comes before the skip test, so even a member
    // that is not ours ends the parse when its number overflows.
    const Slot s = Next();
    // A number too big for a double is an error of the document reader.
    if (!std::isfinite(v)) return false;
    if (s.what == kSkip) return true;
    // A fraction or an exponent makes a number a float for the parser, so 3.0 is refused for an
    // int field, just as the checking reader's Int refuses it.
    return s.what == kFloat && Float(s, v);
  }
  bool string(string_t& v) {
    const Slot s = Next();
    switch (s.what) {
      case kSkip: return true;
      case kText: *static_cast<std::u16string*>(s.into) = engine::FromUtf8(v); return Took();
      case kPicture: *static_cast<engine::PictureRef*>(s.into) = engine::PictureRef{v}; return Took();
      // An array element has no current member to clear, so this returns true without Took(). The
      // same holds for the tray letters below.
      case kBaseWord: db_.dataBaseWords.push_back(engine::FromUtf8(v)); return true;
      case kChar:
      case kStageLetter: {
        wide_ = engine::FromUtf8(v);
        // The length is counted in UTF-16 units, as one char16_t must hold the letter. An empty
        // string gives 0, and a character beyond U+FFFF takes a surrogate pair and gives 2; both
        // end the parse.
        if (wide_.size() != 1) return false;
        if (s.what == kStageLetter) {
          static_cast<DataLevel*>(s.into)->stagesLetter.push_back(wide_[0]);
          return true;
        }
        *static_cast<char16_t*>(s.into) = wide_[0];
        return Took();
      }
      default: return false;
    }
  }
  bool binary(binary_t& /*v*/) { return false; }

  bool start_object(std::size_t /*size*/) {
    const Slot s = Next();
    switch (s.what) {
      case kSkip: return Push(kSkipping, nullptr);
      case kRootObject: return Push(kRoot, nullptr);
      case kLevelObject: {
        // A record joins its list before its members are read, and the new frame keeps a raw
        // pointer to it. The shared_ptr holds the record on the heap, so the pointer stays good
        // when the list grows. When the parse ends early, the half-read record stays in `db`.
        db_.dataLevels.push_back(std::make_shared<DataLevel>());
        return Push(kLevel, db_.dataLevels.back().get());
      }
      case kWordObject: {
        // Here `into` is the level's own vector, either wordslevels or PrepositionalWords, so one
        // case serves both lists.
        auto& list = *static_cast<std::vector<std::shared_ptr<Word>>*>(s.into);
        list.push_back(std::make_shared<Word>());
        return Push(kWord, list.back().get());
      }
      case kWordOrNull: {
        auto& slot = *static_cast<std::shared_ptr<Word>*>(s.into);
        slot = std::make_shared<Word>();
        // Took() clears the member of the innermost frame, so it must run before Push() puts the
        // word's frame on top. In the other order the owning record would keep its member set
        // while the word is read.
        Took();
        return Push(kWord, slot.get());
      }
      case kVecObject: Took(); return Push(kVec, s.into);
      case kLetterObject:
        db_.letterDatas.push_back(std::make_shared<LetterData>());
        return Push(kLetter, db_.letterDatas.back().get());
      case kGeometryObject:
        db_.dataArrangementOfWordsInTheGames.push_back(std::make_shared<DataArrangementOfWordsInTheGameTable>());
        return Push(kGeometry, db_.dataArrangementOfWordsInTheGames.back().get());
      case kSeasonObject:
        db_.dataSeasons.push_back(std::make_shared<DataSeason>());
        return Push(kSeason, db_.dataSeasons.back().get());
      case kBankObject:
        db_.dataBankWords.push_back(std::make_shared<DataBankWord>());
        return Push(kBank, db_.dataBankWords.back().get());
      case kAdditionalObject:
        db_.dataAdditionalWords.push_back(std::make_shared<DataAdditionalWord>());
        return Push(kAdditional, db_.dataAdditionalWords.back().get());
      default: return false;
    }
  }
  // Remembers which member comes next, and Next() turns that into a target when the value arrives.
  // Inside a skipped container names mean nothing, so they pass without a lookup or a check for
  // repeats.
  bool key(string_t& name) {
    Frame& f = frames_.back();
    if (f.kind == kSkipping) return true;
    f.member = MemberOf(f.kind, name);
    // Unknown names leave no mark in `seen`, so a repeated unknown member is accepted, and a
    // negative member makes Next() answer kSkip.
    if (f.member < 0) return true;  // not ours: its value is skipped
    const uint32_t bit = 1u << f.member;
    if (f.seen & bit) return false;  // repeated: the document reader decides
    f.seen |= bit;
    return true;
  }
  bool end_object() {
    // The frame is copied because it is popped at once, while its kind, marks and target are still
    // needed below.
    const Frame f = frames_.back();
    frames_.pop_back();
    if (f.kind == kSkipping) return true;
    const uint32_t required = Required(f.kind);
    // Each required bit must be present. For a vector the mask is binary 11, so {"x":1} leaves
    // seen at 01 and ends the parse.
    if ((f.seen & required) != required) return false;
    // This waits for the closing brace because members come in file order: the count can be judged
    // absent, and the text known to be complete, only here.
    if (f.kind == kWord && !(f.seen & (1u << kNumberLetterInWord))) {
      // A hand-written level may leave the count out; it is the text's length.
      Word& w = *static_cast<Word*>(f.into);
      w.numberLetterInWord = static_cast<int32_t>(w.word.size());
    }
    // After the pop, the innermost frame is the parent, whose member is cleared now that its value
    // is complete. Closing the root leaves no parent.
    return frames_.empty() || Took();
  }
  bool start_array(std::size_t /*size*/) {
    const Slot s = Next();
    if (s.what == kSkip) return Push(kSkipping, nullptr);
    if (s.what != kArray) return false;
    // The member is cleared while its object is still the innermost frame. That is why end_array()
    // only has to pop.
    Took();
    return Push(s.array, s.into);
  }
  bool end_array() {
    frames_.pop_back();
    return true;
  }
  bool parse_error(std::size_t /*position*/, const std::string& /*token*/, const nlohmann::detail::exception& /*e*/) {
    return false;
  }

  // Both parts are needed, because the stack is also empty before the first event. Together they
  // say that a root object was opened and closed again.
  bool Done() const { return frames_.empty() && rootSeen_; }

 private:
  // Containers, as frames on the stack.
  enum Kind : uint8_t {
    kTop, kRoot, kLevels, kLevel, kStages, kWords, kWord, kVec, kLetters, kLetter, kGeometries, kGeometry,
    kSeasons, kSeason, kBanks, kBank, kAdditionals, kAdditional, kBaseWords, kSkipping,
  };
  // What the next value must be and where it goes.
  enum What : uint8_t {
    kNone, kSkip, kRootObject, kArray, kLevelObject, kWordObject, kWordOrNull, kVecObject, kLetterObject,
    kGeometryObject, kSeasonObject, kBankObject, kAdditionalObject, kStageLetter, kBaseWord, kText, kPicture,
    kChar, kInt, kBool, kFloat,
  };
  struct Slot {
    // The default slot, kNone, matches no event, so each handler that gets it ends the parse.
    What what = kNone;
    void* into = nullptr;
    Kind array = kTop;  // for kArray: the frame it opens
  };
  struct Frame {
    Kind kind;
    // The record or vector being filled, not owned. It is null for the root, for skipped values
    // and for the lists whose elements go straight into db_.
    void* into;
    int member = -1;  // object frames: the member whose value comes next
    // One bit per member number, set by key() and compared with Required() at the closing brace.
    // The largest set has seven members, so 32 bits are enough.
    uint32_t seen = 0;
  };

  // Member numbers, one set per object kind.
  enum : int { kDataLevels, kLetterDatas, kGeometryRows, kDataSeasons, kDataBankWords, kDataAdditionalWords,
               kDataBaseWords };
  enum : int { kStagesLetter, kWordslevels, kPrepositionalWords };
  enum : int { kWordText, kNumberLetterInWord, kIsShowWord };
  enum : int { kX, kY };
  enum : int { kCharLetter, kSpriteLetter, kIsShowLetter };
  enum : int { kLetterNumber, kMaxWord, kCellSizeSlotBorad, kSpacingSlotBorad, kCellSizeWord, kSpacingWord };
  enum : int { kAdditionalWords, kAdditionalLevel };

  // Returns the position of the name in the kind's list, or -1. The lists must keep the order of
  // the member enums above, as positions and enum values are used interchangeably: "MaxWord" is
  // second in its list, gives 1, and that is kMaxWord. A name inserted in only one of the two
  // places would send values to the wrong fields.
  static int MemberOf(Kind kind, std::string_view n) {
    auto pick = [n](std::initializer_list<std::string_view> names) {
      int i = 0;
      for (std::string_view name : names) {
        if (n == name) return i;
        ++i;
      }
      return -1;
    };
    switch (kind) {
      case kRoot:
        return pick({"dataLevels", "letterDatas", "dataArrangementOfWordsInTheGames", "dataSeasons", "dataBankWords",
                     "dataAdditionalWords", "dataBaseWords"});
      case kLevel: return pick({"stagesLetter", "wordslevels", "PrepositionalWords"});
      case kWord: return pick({"word", "numberLetterInWord", "isShowWord"});
      case kVec: return pick({"x", "y"});
      case kLetter: return pick({"charLetter", "spriteLetter", "isShowLetter"});
      case kGeometry:
        return pick({"letterNumber", "MaxWord", "cellSizeSlotBorad", "spacingSlotBorad", "cellSizeWord", "spacingWord"});
      case kSeason:
        // Seasons have no enum: these positions index the `fields` array in Next(), so the two
        // lists must change together.
        return pick({"seasonNumber", "seasonCoin", "seasonHint", "MaxLevelNumber", "seasonGiftCoinBankWord",
                     "seasonBankWordNumber"});
      case kBank: return pick({"words"});
      case kAdditional: return pick({"additionalWords", "levelNumber"});
      default: return -1;
    }
  }

  // The members without which a record is refused, as a mask over the member numbers. It has to
  // agree with the `true` arguments to Member() in the checking reader, or the two ways would
  // accept different files.
  static uint32_t Required(Kind kind) {
    switch (kind) {
      case kRoot: return 1u << kDataLevels;
      case kLevel: return (1u << kStagesLetter) | (1u << kWordslevels);
      case kWord: return 1u << kWordText;
      case kVec: return (1u << kX) | (1u << kY);
      case kLetter: return 1u << kCharLetter;
      // Binary 111111, bits 0 to 5: all six members of the row are required.
      case kGeometry: return 0x3Fu;
      // Seasons, bank rows and additional rows require nothing, so an empty object is accepted and
      // keeps the values its record was constructed with.
      default: return 0;
    }
  }

  static Slot Array(Kind opens, void* into) { return Slot{kArray, into, opens}; }

  // Where the value that comes now goes, from the innermost frame.
  Slot Next() const {
    // With no frame open, the only value accepted is the root object. Once it has been seen, the
    // empty slot refuses anything further.
    if (frames_.empty()) return rootSeen_ ? Slot{} : Slot{kRootObject};
    const Frame& f = frames_.back();
    // Array frames come first: their elements all go to the same place, so no member is consulted.
    // Object frames fall through to the switch below, which needs the member set by key().
    switch (f.kind) {
      case kSkipping: return Slot{kSkip};
      case kLevels: return Slot{kLevelObject};
      case kStages: return Slot{kStageLetter, f.into};
      case kWords: return Slot{kWordObject, f.into};
      case kLetters: return Slot{kLetterObject};
      case kGeometries: return Slot{kGeometryObject};
      case kSeasons: return Slot{kSeasonObject};
      case kBanks: return Slot{kBankObject};
      case kAdditionals: return Slot{kAdditionalObject};
      case kBaseWords: return Slot{kBaseWord};
      default: break;
    }
    // Within an object a value follows its key, so a negative member here means that key() did not
    // know the name.
    if (f.member < 0) return Slot{kSkip};
    switch (f.kind) {
      case kRoot: {
        // Indexed by the root's member number, so the order must be that of the root enum:
        // "dataSeasons" is member 3 and opens kSeasons. The target is null because start_object()
        // and string() append to db_ themselves.
        static constexpr Kind lists[] = {kLevels, kLetters, kGeometries, kSeasons, kBanks, kAdditionals, kBaseWords};
        return Array(lists[f.member], nullptr);
      }
      case kLevel: {
        auto* level = static_cast<DataLevel*>(f.into);
        if (f.member == kStagesLetter) return Array(kStages, level);
        return Array(kWords, f.member == kWordslevels ? &level->wordslevels : &level->PrepositionalWords);
      }
      case kWord: {
        auto* w = static_cast<Word*>(f.into);
        if (f.member == kWordText) return Slot{kText, &w->word};
        if (f.member == kNumberLetterInWord) return Slot{kInt, &w->numberLetterInWord};
        return Slot{kBool, &w->isShowWord};
      }
      case kVec: {
        auto* v = static_cast<engine::Vec2*>(f.into);
        return Slot{kFloat, f.member == kX ? &v->x : &v->y};
      }
      case kLetter: {
        auto* row = static_cast<LetterData*>(f.into);
        if (f.member == kCharLetter) return Slot{kChar, &row->charLetter};
        if (f.member == kSpriteLetter) return Slot{kPicture, &row->spriteLetter};
        return Slot{kBool, &row->isShowLetter};
      }
      case kGeometry: {
        auto* row = static_cast<DataArrangementOfWordsInTheGameTable*>(f.into);
        switch (f.member) {
          case kLetterNumber: return Slot{kInt, &row->letterNumber};
          case kMaxWord: return Slot{kInt, &row->MaxWord};
          case kCellSizeSlotBorad: return Slot{kVecObject, &row->cellSizeSlotBorad};
          case kSpacingSlotBorad: return Slot{kVecObject, &row->spacingSlotBorad};
          case kCellSizeWord: return Slot{kVecObject, &row->cellSizeWord};
          default: return Slot{kVecObject, &row->spacingWord};
        }
      }
      case kSeason: {
        auto* s = static_cast<DataSeason*>(f.into);
        // In the order of the names in MemberOf(): "seasonHint" is at position 2 and fields[2] is
        // seasonHint.
        int32_t* fields[] = {&s->seasonNumber, &s->seasonCoin, &s->seasonHint, &s->MaxLevelNumber,
                             &s->seasonGiftCoinBankWord, &s->seasonBankWordNumber};
        return Slot{kInt, fields[f.member]};
      }
      case kBank: return Slot{kWordOrNull, &static_cast<DataBankWord*>(f.into)->words};
      case kAdditional: {
        auto* a = static_cast<DataAdditionalWord*>(f.into);
        if (f.member == kAdditionalWords) return Slot{kWordOrNull, &a->additionalWords};
        return Slot{kInt, &a->levelNumber};
      }
      default: return Slot{};
    }
  }

  // The value of the current member has been taken.
  bool Took() {
    // Touches only the innermost frame, so callers that open a container call it before Push(). On
    // an array frame it changes nothing, as the member there is already -1.
    if (!frames_.empty()) frames_.back().member = -1;
    return true;
  }
  bool Push(Kind kind, void* into) {
    // Set on opening, not on closing, and never reset, so a PackSax serves for a single parse.
    if (kind == kRoot) rootSeen_ = true;
    frames_.push_back(Frame{kind, into});
    return true;
  }
  bool Float(const Slot& s, double v) {
    // Written as a negated comparison so that a NaN fails it too. 1e39 fits a double but lies
    // above the largest float, about 3.4e38, and ends the parse here.
    if (!(std::fabs(v) <= std::numeric_limits<float>::max())) return false;  // the checking reader names it
    *static_cast<float*>(s.into) = static_cast<float>(v);
    return Took();
  }

  InformtionWordsGame& db_;
  std::vector<Frame> frames_;
  std::u16string wide_;
  bool rootSeen_ = false;
};

// ---- the checking way ------------------------------------------------------

const char* KindName(const json& j) {
  // The names carry their article because Expect() sets them into a sentence: "expected a string,
  // found an array".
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

  // Every complaint of this class ends here, as source, path and problem: "pack.json:
  // dataLevels[3].wordslevels[0].word: missing". It never returns, so code after a failed check
  // may rely on the check.
  [[noreturn]] void Fail(const std::string& path, const std::string& problem) const {
    throw LevelFileError(source_ + ": " + (path.empty() ? std::string("top level") : path) + ": " + problem);
  }

  void Expect(bool ok, const json& j, const std::string& path, const char* expected) const {
    if (!ok) Fail(path, std::string("expected ") + expected + ", found " + KindName(j));
  }

  // The pointer leads into the parsed document and lives only as long as that does. Null comes
  // back only for an absent optional member; a required one throws instead, which is why callers
  // dereference it directly. Callers check first that `obj` is an object, so that a wrong shape is
  // not reported as a missing member.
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
    // This is true for signed and unsigned values alike, so the inner test chooses the type to
    // read with. Reading a large unsigned value as int64_t could wrap it to a negative number and
    // spoil the range check.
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
    // Never reached, since Expect(false, …) throws; it only gives the function a return on every
    // path.
    return 0;
  }

  bool Bool(const json& j, const std::string& path) const {
    Expect(j.is_boolean(), j, path, "true or false");
    return j.get<bool>();
  }

  float Float(const json& j, const std::string& path) const {
    Expect(j.is_number(), j, path, "a number");
    // Beyond a float it would be infinite: written back as null, and no
    // size or spacing at all.
    const double d = j.get<double>();
    if (!(std::fabs(d) <= std::numeric_limits<float>::max())) Fail(path, "number " + j.dump() + " is too large");
    return static_cast<float>(d);
  }

  std::u16string Text(const json& j, const std::string& path) const {
    // A null text is read as an empty string, as the quick reader does. A word with "word": null
    // and no count therefore gets the length 0.
    if (j.is_null()) return {};
    Expect(j.is_string(), j, path, "a string");
    return engine::FromUtf8(j.get_ref<const std::string&>());
  }

  char16_t Char(const json& j, const std::string& path) const {
    Expect(j.is_string(), j, path, "a one-character string");
    const auto text = engine::FromUtf8(j.get_ref<const std::string&>());
    // Counts UTF-16 units like the quick reader, so a character that needs a surrogate pair is
    // refused although it looks like one.
    if (text.size() != 1)
      Fail(path, "expected a one-character string, found \"" + engine::Excerpt(j.get_ref<const std::string&>()) + "\"");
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
    // Null stands for an optional list that is absent: the callback never runs and the caller's
    // list stays empty. A list given as null is a different case and fails the array check.
    if (!arr) return;
    Expect(arr->is_array(), *arr, path, "an array");
    for (size_t i = 0; i < arr->size(); ++i) one((*arr)[i], Index(path, i));
  }

  std::shared_ptr<Word> ReadWord(const json& j, const std::string& path) const {
    Object(j, path);
    auto w = std::make_shared<Word>();
    // The text is read before the count because the fallback below takes its length: "word": "abc"
    // without a count gives 3.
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

  // Members are visited in the order written here, not in file order, so with several faults the
  // one reported is the first on this route: a bad tray letter is named before a bad word of the
  // same level. A record joins `db` only once it is complete, and a failure leaves by exception,
  // so no partial result is returned.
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
      // An absent member leaves the field as the record's constructor set it, which is also what
      // the quick reader does by never touching it.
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
      // The null test comes before ReadWord(), which would reject null as not being an object.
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
// keep only the part after the position. Others ("[json.exception.out_of_range.406] number
// overflow parsing '1e400'") lose their bracketed name.
// Either may quote what it read ("last read: '…'", "parsing '1e400'"), which
// can be as long as the file: the quote is cut to a short piece.
std::string ParseProblem(const std::string& what) {
  // The first ": " is the one that closes the position, so later colons stay in the message. For
  // the overflow message there is none, and the bracketed name is cut at "] " instead, leaving
  // "number overflow parsing '1e400'".
  if (const auto colon = what.find(": "); colon != std::string::npos) return engine::ShortQuotes(what.substr(colon + 2));
  if (what.rfind("[json.exception.", 0) == 0)
    if (const auto close = what.find("] "); close != std::string::npos) return engine::ShortQuotes(what.substr(close + 2));
  return engine::ShortQuotes(what);
}

}  // namespace

bool ReadLevelPackQuickly(const std::string& text, InformtionWordsGame& db) {
  PackSax sax(db);
  // The parser returns false as soon as a handler does, and also for text left over after the root
  // value.
  return json::sax_parse(text, &sax) && sax.Done();
}

// Syntax is settled first, over the whole text, and shapes only afterwards, so a syntax error near
// the end is reported before a wrong value near the start. The parse_error handler must stand
// before the one for json::exception, its base class, or the position would be lost.
InformtionWordsGame ReadLevelPackChecked(const std::string& text, const std::string& sourceName) {
  json root;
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
  return Reader(sourceName).ReadDatabase(root);
}

InformtionWordsGame LevelDatabaseFromJson(const std::string& text, const std::string& sourceName) {
  {
    // The inner block frees the partly filled records before the second reading starts. That
    // reading does not have to fail: a repeated member stops the quick reader but is no error for
    // the document parser, and the result is then returned normally.
    InformtionWordsGame db;
    if (ReadLevelPackQuickly(text, db)) return db;
  }
  // Something is wrong with the text: read it the checking way, which names
  // the first problem exactly.
  return ReadLevelPackChecked(text, sourceName);
}
