#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Layout.h"
#include "game/board/LevelWord.h"
#include "game/board/ManagerSlot.h"

void ManagerSlot::FitRowsToBoard() {
  engine::GridLayoutGroup* rows = gridLayoutGroupSlot;
  if (!rows || rowArea.x <= 0 || rowArea.y <= 0) return;
  BoardRowsShape shape;
  shape.rowSpacing = rows->spacing;
  shape.area = rowArea;
  shape.keptCorner = keptCorner;
  for (const LevelWord* row : levelWords) {
    if (!row || !row->fillItem) continue;
    ++shape.words;
    shape.longest = std::max(shape.longest, static_cast<int>(std::min(row->word.size(), row->letters.size())));
    if (shape.words == 1)
      if (const engine::GridLayoutGroup* cells = row->Grid()) {
        shape.cell = cells->cellSize;
        shape.cellSpacing = cells->spacing;
      }
  }
  if (shape.words == 0 || shape.cell.x <= 0 || shape.cell.y <= 0) return;
  fit_ = FitBoardRows(shape);
  fitted_ = true;
  // Each row is as wide as the longest word: a shorter word keeps to the
  // right of its column, where Persian starts.
  rows->cellSize = fit_.rowSize;
  rows->constraint = engine::GridLayoutGroup::Constraint::FixedRowCount;
  rows->constraintCount = fit_.rowsPerColumn;
  rows->startCorner = engine::GridLayoutGroup::Corner::UpperRight;
  rows->startAxis = engine::GridLayoutGroup::Axis::Vertical;
  rows->childAlignment = engine::TextAnchor::MiddleCenter;
  // The layout works before the layer's scale: the padding that drops the
  // block's centre is divided by it.
  rows->padding = {};
  rows->padding.top = 2 * fit_.drop / fit_.scale;
  LateUpdate();
}

void ManagerSlot::LateUpdate() {
  if (!fitted_ || !gridLayoutGroupSlot) return;
  gridLayoutGroupSlot->transform().localScale = {fit_.scale, fit_.scale, 1};
}
