/*
 * Writes a board row out as JSON, each cell adding its own state, and looks up the row's grid
 * afresh at each call.
 */
#include "game/board/LevelWord.h"

#include "engine/core/GameObject.h"
#include "engine/text/Utf.h"
#include "engine/ui/Layout.h"
#include "game/board/SlotLetter.h"

engine::GridLayoutGroup* LevelWord::Grid() const { return gameObject().GetComponent<engine::GridLayoutGroup>(); }

void LevelWord::WriteState(nlohmann::ordered_json& out) const {
  out["isShowWord"] = isShowWord;
  out["fillItem"] = fillItem;
  out["word"] = engine::ToUtf8(word);
  // Cells up to the last one holding a letter; the rest are empty.
  size_t used = 0;
  // With letters in cells 0 and 2 only, used ends at 3, so the gap at cell 1 is still written and
  // positions hold.
  for (size_t k = 0; k < letters.size(); ++k)
    if (letters[k] && letters[k]->haveLetter) used = k + 1;
  auto cells = nlohmann::ordered_json::array();
  for (size_t k = 0; k < used; ++k) {
    const SlotLetter* cell = letters[k];
    nlohmann::ordered_json c = nlohmann::ordered_json::object();
    if (cell) cell->WriteState(c);
    cells.push_back(std::move(c));
  }
  out["letters"] = std::move(cells);
}
