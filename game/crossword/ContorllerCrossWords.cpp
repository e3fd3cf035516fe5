#include "game/crossword/ContorllerCrossWords.h"

#include <set>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/text/Utf.h"
#include "engine/ui/Graphic.h"
#include "game/data/DeepCopyHelper.h"

void ContorllerCrossWords::GetGameDataFromDatabase() {
  // Marking words found must never reach the shared levels.
  dataCrosswordLevel.clear();
  if (informtionCrosswordLevel)
    dataCrosswordLevel = DeepCopyHelper::DeepCopy(informtionCrosswordLevel->dataCrosswordLevels);
}

void ContorllerCrossWords::GenerateGrid(int levelnumber) {
  if (!cellPrefab || !table) {
    engine::Log::Error("crossword grid: the cell template or the table is missing");
    return;
  }
  engine::Scene& scene = gameObject().scene();
  for (int a = 0; a < kRows; ++a) {
    for (int i = 0; i < kColumns; ++i) {
      engine::GameObject& cell = scene.Instantiate(*cellPrefab, table);
      cell.name = std::to_string(kColumns * a + i);
      cell.SetActive(true);
      lettersSprite.push_back(&cell);
    }
  }

  const auto& levels = informtionCrosswordLevel ? informtionCrosswordLevel->dataCrosswordLevels
                                                : std::vector<std::shared_ptr<DataCrosswordLevel>>{};
  if (levelnumber < 0 || static_cast<size_t>(levelnumber) >= levels.size() || !levels[levelnumber]) {
    engine::Log::Warning("crossword grid: there is no crossword level " + std::to_string(levelnumber) +
                         " (" + std::to_string(levels.size()) + " levels); no cell is lit");
    return;
  }
  const std::set<int32_t> lit(levels[levelnumber]->indexLetter.begin(), levels[levelnumber]->indexLetter.end());
  // The last kCells cells are this grid's, whatever was built before.
  const size_t first = lettersSprite.size() - kCells;
  for (int index = 0; index < kCells; ++index) {
    if (!lit.count(index)) continue;
    if (auto* image = lettersSprite[first + index]->GetComponent<engine::Image>())
      image->color = engine::Color{1, 1, 1, 1};
  }
}

void ContorllerCrossWords::WriteState(nlohmann::ordered_json& out) const {
  out["levelNumber"] = levelNumber;
  out["levels"] = dataCrosswordLevel.size();
  out["cells"] = lettersSprite.size();
  nlohmann::ordered_json found = nlohmann::ordered_json::array();
  if (levelNumber >= 0 && static_cast<size_t>(levelNumber) < dataCrosswordLevel.size() &&
      dataCrosswordLevel[levelNumber])
    for (const auto& w : dataCrosswordLevel[levelNumber]->words)
      if (w && w->isShowWord) found.push_back(engine::ToUtf8(w->word));
  out["foundWords"] = std::move(found);
}
