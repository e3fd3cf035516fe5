#include "game/board/BoardFit.h"

#include <algorithm>

namespace {

// `columns` columns centred in the area below a band of `band` at its top;
// `reachesCorner` says whether the block's top left then lies in the kept
// corner.
BoardRowsFit Place(const BoardRowsShape& s, int columns, float band, bool& reachesCorner) {
  const int perColumn = (s.words + columns - 1) / columns;
  const float rowW = static_cast<float>(s.longest) * s.cell.x + static_cast<float>(s.longest - 1) * s.cellSpacing.x;
  const float rowH = s.cell.y;
  const float blockW = static_cast<float>(columns) * rowW + static_cast<float>(columns - 1) * s.rowSpacing.x;
  const float blockH = static_cast<float>(perColumn) * rowH + static_cast<float>(perColumn - 1) * s.rowSpacing.y;
  const float height = std::max(1.f, s.area.y - band);
  const float scale = std::min({1.f, s.area.x / std::max(1.f, blockW), height / std::max(1.f, blockH)});
  const float fromTop = s.area.y / 2 - (-band / 2 + scale * blockH / 2);
  const float fromLeft = s.area.x / 2 - scale * blockW / 2;
  reachesCorner = fromTop < s.keptCorner.y && fromLeft < s.keptCorner.x;
  return {columns, perColumn, {rowW, rowH}, scale, band / 2};
}

// Centred in the whole area, or below the kept corner's band when centred
// it would reach into the corner.
BoardRowsFit Best(const BoardRowsShape& s, int columns) {
  bool reaches = false;
  const BoardRowsFit centred = Place(s, columns, 0, reaches);
  if (!reaches) return centred;
  return Place(s, columns, s.keptCorner.y, reaches);
}

}  // namespace

BoardRowsFit FitBoardRows(const BoardRowsShape& shape) {
  if (shape.words <= 0 || shape.longest <= 0) return {};
  BoardRowsFit best = Best(shape, 1);
  if (shape.words >= 2) {
    const BoardRowsFit two = Best(shape, 2);
    // Two columns only when they show the letters clearly larger.
    if (two.scale > best.scale * 1.08f) best = two;
  }
  return best;
}
