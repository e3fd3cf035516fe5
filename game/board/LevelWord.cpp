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
  auto cells = nlohmann::ordered_json::array();
  for (const SlotLetter* cell : letters) {
    nlohmann::ordered_json c = nlohmann::ordered_json::object();
    if (cell) cell->WriteState(c);
    cells.push_back(std::move(c));
  }
  out["letters"] = std::move(cells);
}
