/*
 * Adds one letter with its picture to the level database's letter table, skipping letters already
 * in the table or remembered in letterData from earlier calls.
 */
#include "tools/authoring/CreatorLetter.h"

#include <algorithm>
#include <stdexcept>

#include "tools/authoring/AuthoringLog.h"

namespace authoring {

void CreatorLetter::CreateLetter() {
  if (!informtionWordsGame) throw std::logic_error("CreatorLetter: no level database is set");
  std::size_t handedOver = 0;
  if (spriteletter.IsNull()) {
    LogLine("<color=red> null filds </color>");
  } else {
    FillDataLetterInScripteTable({letter}, {spriteletter});
    // Counts the letter passed on, not a row made: 1 is logged even when the letter was already
    // known.
    handedOver = 1;
  }
  LogLine(std::to_string(handedOver));
}

void CreatorLetter::FillDataLetterInScripteTable(const std::vector<char16_t>& letters,
                                                 const std::vector<engine::PictureRef>& pictures) {
  if (!informtionWordsGame) throw std::logic_error("CreatorLetter: no level database is set");
  LogLine("////////////");
  // Without a picture there is nothing to put in a row.
  if (pictures.empty()) return;
  auto& table = informtionWordsGame->letterDatas;
  for (char16_t c : letters) {
    // Rows that came from elsewhere are picked up here before the check. A letter whose row has
    // since been removed stays in letterData, so it is still skipped.
    for (const auto& row : table)
      if (row) letterData.push_back(row->charLetter);
    if (std::find(letterData.begin(), letterData.end(), c) != letterData.end()) continue;
    letterData.push_back(c);
    auto row = std::make_shared<LetterData>();
    row->charLetter = c;
    row->spriteLetter = pictures.front();
    row->isShowLetter = false;
    table.push_back(std::move(row));
    LogLine("**************");
  }
}

}  // namespace authoring
