/*
 * Builds packs by repeating text. Each shipped level is serialised once in a database of its own
 * and cut out of the result, and the tables come from a copy with no levels. The writer then
 * streams the head, the level texts in rotation and the tables' tail. Both cuts depend on how
 * LevelDatabaseToJson lays out its text, so a change there throws instead of producing a broken
 * pack.
 */
#include "bench/game/ShippedShape.h"

#include <fstream>
#include <stdexcept>
#include <vector>

#include "BuildSettings.h"
#include "game/data/LevelDatabaseFile.h"

const InformtionWordsGame& ShippedPack() {
  static const InformtionWordsGame pack =
      LoadLevelDatabase(std::string(buildsettings::kAssetDir) + "/levels.json");
  return pack;
}

namespace {
constexpr std::string_view kHead = "{\"dataLevels\":[";

// The compact text of one level, as it stands inside "dataLevels".
std::string LevelText(const std::shared_ptr<DataLevel>& level) {
  InformtionWordsGame one;
  one.dataLevels.push_back(level);
  const std::string text = LevelDatabaseToJson(one);
  const auto end = text.find("],\"letterDatas\"");
  if (text.compare(0, kHead.size(), kHead) != 0 || end == std::string::npos)
    throw std::runtime_error("unexpected level file text");
  return text.substr(kHead.size(), end - kHead.size());
}
}  // namespace

void WriteShippedShapePack(int levels, const std::string& path) {
  const InformtionWordsGame& shipped = ShippedPack();
  if (shipped.dataLevels.empty()) throw std::runtime_error("the shipped pack has no levels");
  std::vector<std::string> texts;
  for (const auto& l : shipped.dataLevels) texts.push_back(LevelText(l));
  // The loaded pack is const and shared by later calls, so the levels are cleared in a copy.
  InformtionWordsGame tables = shipped;
  tables.dataLevels.clear();
  const std::string rest = LevelDatabaseToJson(tables);  // {"dataLevels":[],"letterDatas":…}
  if (rest.compare(0, kHead.size(), kHead) != 0) throw std::runtime_error("unexpected level file text");

  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) throw std::runtime_error("cannot write " + path);
  out << kHead;
  for (int i = 0; i < levels; ++i) {
    if (i > 0) out << ',';
    // With 3 shipped levels, a pack of 5 gets texts 0, 1, 2, 0, 1.
    out << texts[static_cast<std::size_t>(i) % texts.size()];
  }
  out << std::string_view(rest).substr(kHead.size());
  // Closing flushes the buffer, so the check below also catches a write that fails late.
  out.close();
  if (!out) throw std::runtime_error("cannot write " + path);
}
