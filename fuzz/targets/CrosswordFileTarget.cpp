#include "fuzz/targets/Common.h"
#include "game/crossword/ContorllerCrossWords.h"
#include "game/crossword/CrosswordGridView.h"
#include "game/crossword/JsonHandler.h"

namespace fuzz {

// The crossword file as the crossword page reads it: every word's cells
// are looked up as the grid does, and what was read comes back the same
// from its own JSON.
void CrosswordFile(std::string_view bytes) {
  QuietLog();
  InformtionCrosswordLevel db;
  try {
    db = JsonHandler::FromJson(std::string(bytes), "fuzz.json");
  } catch (const CrosswordFileError&) {
    return;
  }
  for (const auto& level : db.dataCrosswordLevels) {
    if (!level) continue;
    for (const auto& w : level->words) {
      if (!w) continue;
      for (int cell : CrosswordGridView::CellsOf(w->word, level->letters, level->indexLetter))
        if (cell < 0 || cell >= ContorllerCrossWords::kCells)
          throw Finding("a word is placed outside the grid, at cell " + std::to_string(cell));
    }
  }
  const std::string written = JsonHandler::ToJson(db);
  std::string again;
  try {
    again = JsonHandler::ToJson(JsonHandler::FromJson(written, "again.json"));
  } catch (const CrosswordFileError& e) {
    throw Finding(std::string("a written crossword file is refused: ") + e.what() + "\n  " + written);
  }
  Same(written, again, "a crossword file does not read back as written");
}

}  // namespace fuzz
