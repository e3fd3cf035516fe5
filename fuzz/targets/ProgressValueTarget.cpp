#include <optional>

#include "fuzz/targets/Common.h"
#include "game/save/DailyRecord.h"
#include "game/save/ProgressJson.h"
#include "game/save/SaveDataBankWord.h"

namespace fuzz {
namespace {

// Parses the stored text as its key's record, writes what came back and
// parses that again: the second text must equal the first.
template <class Parse, class Write>
void RoundTrip(const std::string& text, Parse parse, Write write) {
  decltype(parse(text)) first;
  try {
    first = parse(text);
  } catch (const ProgressJsonError&) {
    return;  // set aside by the game as a damaged value
  }
  if (!first) return;  // JSON null: nothing stored
  const std::string written = write(*first);
  decltype(parse(text)) second;
  try {
    second = parse(written);
  } catch (const ProgressJsonError& e) {
    throw Finding(std::string("a written value is refused: ") + e.what() + "\n  " + written);
  }
  if (!second) throw Finding("a written value reads back as nothing: " + written);
  Same(written, write(*second), "a stored value does not read back as written");
}

}  // namespace

void ProgressValue(std::string_view bytes) {
  QuietLog();
  if (bytes.empty()) return;
  const std::string text(bytes.substr(1));
  // A first byte of 0xFF: the daily puzzle's record ("Daily"); 0xFE a
  // level's bank entries; the others keep the keys they always chose.
  if (static_cast<unsigned char>(bytes[0]) == 0xFF) {
    RoundTrip(
        text, [](const std::string& t) { return std::optional<DailyRecord>(DailyRecord::FromJson(t)); },
        [](const DailyRecord& r) { return r.ToJson(); });
    return;
  }
  // 0xFE: one level's entries of the bank ("SaveBank/<level>").
  if (static_cast<unsigned char>(bytes[0]) == 0xFE) {
    RoundTrip(
        text, [](const std::string& t) { return std::optional<BankLevelLists>(BankLevelFromJson(t)); },
        [](const BankLevelLists& l) { return SaveDataBankWord::LevelText(l.bank, l.temp); });
    return;
  }
  const unsigned char key = static_cast<unsigned char>(bytes[0]) % 6;
  switch (key) {
    case 0:  // "SaveData"
      RoundTrip(text, DataLevelModelFromJson, [](const DataLevelModel& m) { return ToJson(m); });
      break;
    case 1:  // "SaveAdditionalWord"
      RoundTrip(text, AdditionalWordFromJson, [](const AdditionalWord& a) { return ToJson(a); });
      break;
    case 2:  // "SaveWord"
      RoundTrip(text, DataWordsListFromJson, [](const RecordList<DataWords>& l) { return ToJson(l); });
      break;
    case 3:  // "SaveLetter"
      RoundTrip(text, DataLetterListFromJson, [](const RecordList<DataLetter>& l) { return ToJson(l); });
      break;
    default:  // "SaveBankWord" and "SaveTempBankWord"
      RoundTrip(text, DataAdditionalWordListFromJson,
                [](const RecordList<DataAdditionalWord>& l) { return ToJson(l); });
      break;
  }
}

}  // namespace fuzz
