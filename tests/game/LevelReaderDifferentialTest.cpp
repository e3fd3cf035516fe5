// The level file has two readers: the quick one that fills the records from
// the parser's events, and the checking one that goes through a document and
// names problems. Whatever the quick one accepts, the checking one must read
// to the same records; whatever the checking one refuses, the quick one must
// give up on, so that the player always sees the checking reader's message.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/store/Files.h"
#include "game/data/LevelDatabaseFile.h"
#include "game/data/LevelFileReader.h"

namespace {

using nlohmann::ordered_json;

const std::string& ShippedPack() {
  static const std::string text = *engine::ReadWholeFile(std::string(TIMASK_SOURCE_DIR) + "/assets/levels.json");
  return text;
}

// What each reader makes of a text: the records written back, or why not.
struct Outcome {
  std::optional<std::string> quick;    // nullopt: gave up
  std::optional<std::string> checked;  // nullopt: refused
  std::string message;
};

Outcome ReadBoth(const std::string& text) {
  Outcome out;
  InformtionWordsGame db;
  if (ReadLevelPackQuickly(text, db)) out.quick = LevelDatabaseToJson(db);
  try {
    out.checked = LevelDatabaseToJson(ReadLevelPackChecked(text, "pack.json"));
  } catch (const LevelFileError& e) {
    out.message = e.what();
  }
  return out;
}

void ExpectAgree(const std::string& text, const std::string& what) {
  const Outcome o = ReadBoth(text);
  if (o.quick) {
    ASSERT_TRUE(o.checked) << what << ": the quick reader accepted what the checking one refuses: " << o.message;
    EXPECT_EQ(*o.quick, *o.checked) << what;
  }
  // A refused text always reaches the player through the checking reader.
  if (!o.checked) {
    EXPECT_FALSE(o.quick) << what;
    try {
      LevelDatabaseFromJson(text, "pack.json");
      ADD_FAILURE() << what << ": accepted";
    } catch (const LevelFileError& e) {
      EXPECT_EQ(std::string(e.what()), o.message) << what;
    }
  }
}

// A small pack cut from the shipped one, with the record kinds the shipped
// pack leaves empty filled in, so that every kind is mutated.
const ordered_json& SmallPack() {
  static const ordered_json small = [] {
  ordered_json pack = ordered_json::parse(ShippedPack());
  auto& levels = pack["dataLevels"];
  levels.erase(levels.begin() + 3, levels.end());
  auto& words = pack["dataBaseWords"];
  words.erase(words.begin() + 5, words.end());
  pack["dataBankWords"] = ordered_json::array(
      {{{"words", {{"word", "باد"}, {"numberLetterInWord", 3}, {"isShowWord", false}}}}, {{"words", nullptr}}});
  pack["dataAdditionalWords"] = ordered_json::array(
      {{{"additionalWords", {{"word", "آب"}, {"numberLetterInWord", 2}, {"isShowWord", true}}}, {"levelNumber", 4}},
       {{"additionalWords", nullptr}, {"levelNumber", 0}}});
  return pack;
  }();
  return small;
}

// Every value of the document, by its place, in document order.
void Places(const ordered_json& j, const ordered_json::json_pointer& at, std::vector<ordered_json::json_pointer>& out) {
  out.push_back(at);
  if (j.is_object())
    for (const auto& [k, v] : j.items()) Places(v, at / k, out);
  else if (j.is_array())
    for (size_t i = 0; i < j.size(); ++i) Places(j[i], at / i, out);
}

TEST(LevelReaders, ReadTheShippedPackToTheSameRecords) {
  const Outcome o = ReadBoth(ShippedPack());
  ASSERT_TRUE(o.quick) << "the quick reader gave up on the shipped pack";
  ASSERT_TRUE(o.checked) << o.message;
  EXPECT_EQ(*o.quick, *o.checked);
}

TEST(LevelReaders, AgreeOnTheSamePackWrittenOtherwise) {
  const ordered_json& pack = SmallPack();
  // Members in reverse order, at every depth; unknown members everywhere.
  auto reversed = [](auto& self, const ordered_json& j) -> ordered_json {
    if (j.is_array()) {
      ordered_json a = ordered_json::array();
      for (const auto& e : j) a.push_back(self(self, e));
      return a;
    }
    if (!j.is_object()) return j;
    ordered_json o = ordered_json::object();
    o["unknown"] = {{"deep", {1, "x", nullptr, {{"y", false}}}}};
    std::vector<std::string> keys;
    for (const auto& [k, v] : j.items()) keys.push_back(k);
    for (auto k = keys.rbegin(); k != keys.rend(); ++k) o[*k] = self(self, j.at(*k));
    return o;
  };
  const struct {
    const char* what;
    std::string text;
  } forms[] = {
      {"compact", pack.dump()},
      {"indented", pack.dump(2)},
      {"escaped", pack.dump(-1, ' ', true)},
      {"reordered with unknown members", reversed(reversed, pack).dump()},
      {"with a byte-order mark", "\xEF\xBB\xBF" + pack.dump()},
  };
  std::optional<std::string> first;
  for (const auto& form : forms) {
    const Outcome o = ReadBoth(form.text);
    ASSERT_TRUE(o.quick) << form.what << ": the quick reader gave up";
    ASSERT_TRUE(o.checked) << form.what << ": " << o.message;
    EXPECT_EQ(*o.quick, *o.checked) << form.what;
    if (!first) first = *o.quick;
    EXPECT_EQ(*o.quick, *first) << form.what;
  }
}

TEST(LevelReaders, AgreeOnEveryValueReplacedRemovedOrRepeated) {
  const ordered_json& pack = SmallPack();
  std::vector<ordered_json::json_pointer> places;
  Places(pack, ordered_json::json_pointer(), places);
  const ordered_json replacements[] = {nullptr, true, 7, -1, 4000000000LL, 2.5, "", "ب", "بب",
                                       ordered_json::array(), ordered_json::object()};
  size_t mutated = 0;
  // About a hundred places, spread over the document, keep the run short;
  // they still cover every record kind.
  const size_t step = places.size() / 100 + 1;
  for (size_t p = 1; p < places.size(); p += step) {
    const auto& at = places[p];
    for (const auto& value : replacements) {
      ordered_json copy = pack;
      copy[at] = value;
      ExpectAgree(copy.dump(), at.to_string() + " = " + value.dump());
      ++mutated;
    }
    ordered_json removed = pack;
    const auto parent = at.parent_pointer();
    if (removed[parent].is_object()) {
      removed[parent].erase(at.back());
      ExpectAgree(removed.dump(), at.to_string() + " removed");
      // The member twice: the last one counts, for both readers.
      std::string text = pack.dump();
      const std::string member = "\"" + at.back() + "\":";
      if (const auto where = text.find(member); where != std::string::npos) {
        text.insert(where, member + "null,");
        ExpectAgree(text, at.to_string() + " repeated");
      }
    }
  }
  EXPECT_GT(mutated, 500u);
}

TEST(LevelReaders, AgreeOnBrokenText) {
  const std::string text = SmallPack().dump();
  for (size_t cut = 0; cut < text.size(); cut += text.size() / 97 + 1) {
    ExpectAgree(text.substr(0, cut), "cut at " + std::to_string(cut));
    std::string flipped = text;
    for (const char bad : {'\x00', '\xFF', '}', ',', '"'}) {
      flipped[cut] = bad;
      ExpectAgree(flipped, "byte " + std::to_string(cut) + " made " + std::to_string(static_cast<unsigned char>(bad)));
      flipped[cut] = text[cut];
    }
  }
}

}  // namespace
