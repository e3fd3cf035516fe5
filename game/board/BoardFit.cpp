#include "game/board/BoardFit.h"

#include <algorithm>

namespace {

struct Candidate {
  BoardRowsFit fit;
  bool ok = false;
};

Candidate Try(const BoardRowsShape& s, int columns, float band) {
  Candidate c;
  const int perColumn = (s.words + columns - 1) / columns;
  const float rowW = static_cast<float>(s.longest) * s.cell.x + static_cast<float>(s.longest - 1) * s.cellSpacing.x;
  const float rowH = s.cell.y;
  const float blockW = static_cast<float>(columns) * rowW + static_cast<float>(columns - 1) * s.rowSpacing.x;
  const float blockH = static_cast<float>(perColumn) * rowH + static_cast<float>(perColumn - 1) * s.rowSpacing.y;
  const float height = s.area.y - band;
  if (blockW <= 0 || blockH <= 0 || height <= 0) return c;
  const float scale = std::min({1.f, s.area.x / blockW, height / blockH});
  // Centred in what is left below the band: does its top left reach into
  // the kept corner?
  const float fromTop = s.area.y / 2 - (-band / 2 + scale * blockH / 2);
  const float fromLeft = s.area.x / 2 - scale * blockW / 2;
  const bool intoCorner = fromTop < s.keptCorner.y && fromLeft < s.keptCorner.x;
  c.ok = !intoCorner;
  c.fit = {columns, perColumn, {rowW, rowH}, scale, band / 2};
  return c;
}

// One or the other way of placing `columns` columns: centred in the whole
// area, or under the kept corner when centred would reach into it.
Candidate Best(const BoardRowsShape& s, int columns) {
  Candidate centred = Try(s, columns, 0);
  if (centred.ok) return centred;
  Candidate below = Try(s, columns, s.keptCorner.y);
  below.ok = true;  // below the corner's band nothing reaches into it
  return below;
}

}  // namespace

BoardRowsFit FitBoardRows(const BoardRowsShape& shape) {
  if (shape.words <= 0 || shape.longest <= 0) return {};
  Candidate best = Best(shape, 1);
  if (shape.words >= 2) {
    const Candidate two = Best(shape, 2);
    // Two columns only when they show the letters clearly larger.
    if (two.ok && two.fit.scale > best.fit.scale * 1.08f) best = two;
  }
  return best.fit;
}
