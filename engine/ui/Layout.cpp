/*
 * Places a layout group's active children from the object's rectangle, padding and alignment.
 * LateUpdate() calls Arrange(), which works everything out afresh, so x and y set on a child by
 * hand are overwritten. The grid also sets its children's sizes, while the vertical stack reads
 * them.
 */
#include "engine/ui/Layout.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Describe.h"
#include "engine/core/GameObject.h"

namespace engine {
namespace {
// Hidden and destroyed children are left out, so the others close up without a gap.
std::vector<GameObject*> ActiveChildren(GameObject& g) {
  std::vector<GameObject*> out;
  for (auto& ch : g.children())
    if (ch->activeSelf() && !ch->IsDestroyed()) out.push_back(ch.get());
  return out;
}
// Fractions (0 left/top, 0.5 centre, 1 right/bottom) of an anchor.
float HorizontalFraction(TextAnchor a) {
  switch (a) {
    case TextAnchor::UpperLeft: case TextAnchor::MiddleLeft: case TextAnchor::LowerLeft: return 0;
    case TextAnchor::UpperCenter: case TextAnchor::MiddleCenter: case TextAnchor::LowerCenter: return 0.5f;
    default: return 1;
  }
}
float VerticalFraction(TextAnchor a) {
  switch (a) {
    case TextAnchor::UpperLeft: case TextAnchor::UpperCenter: case TextAnchor::UpperRight: return 0;
    case TextAnchor::MiddleLeft: case TextAnchor::MiddleCenter: case TextAnchor::MiddleRight: return 0.5f;
    default: return 1;
  }
}
}  // namespace

void LayoutGroup::DescribeVisible(nlohmann::ordered_json& out) const { out["layoutEnabled"] = enabled; }

void GridLayoutGroup::Arrange() {
  auto kids = ActiveChildren(gameObject());
  if (kids.empty()) return;
  const Vec2 rect = transform().sizeDelta;
  const float innerW = rect.x - padding.left - padding.right;
  const float innerH = rect.y - padding.top - padding.bottom;
  const int n = static_cast<int>(kids.size());
  int cols = 1, rows = 1;
  if (constraint == Constraint::FixedColumnCount) {
    cols = std::max(1, constraintCount);
    // Rounds up so that a part-filled last row counts: 7 children in 3 columns give (7 + 2) / 3 =
    // 3 rows.
    rows = (n + cols - 1) / cols;
  } else if (constraint == Constraint::FixedRowCount) {
    rows = std::max(1, constraintCount);
    cols = (n + rows - 1) / rows;
  } else {
    const float stepX = cellSize.x + spacing.x;
    // The last column has no spacing after it, so one spacing is added to the width first: 320
    // wide with cells of 100 and spacing 10 gives 330 / 110 = 3 columns. At least one column is
    // kept however narrow the rectangle.
    cols = stepX > 0 ? std::max(1, static_cast<int>(std::floor((innerW + spacing.x) / stepX))) : 1;
    rows = (n + cols - 1) / cols;
  }
  // Alignment uses the columns really filled: 2 children in a 3-column grid are centred as a block
  // 2 cells wide.
  const int usedCols = std::min(cols, n);
  const int usedRows = std::min(rows, (n + usedCols - 1) / usedCols);
  const float blockW = usedCols * cellSize.x + (usedCols - 1) * spacing.x;
  const float blockH = usedRows * cellSize.y + (usedRows - 1) * spacing.y;
  // Positions count from the object's centre, so the left edge is at -rect.x / 2. The fraction
  // shares out the free width: 320 inside, a block of 210 and a centred anchor shift it by 55.
  const float left = -rect.x / 2 + padding.left + (innerW - blockW) * HorizontalFraction(childAlignment);
  const float top = rect.y / 2 - padding.top - (innerH - blockH) * VerticalFraction(childAlignment);
  const bool fromRight = startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
  const bool fromBottom = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;
  for (int i = 0; i < n; ++i) {
    int c, r;
    if (startAxis == Axis::Horizontal) {
      c = i % cols;
      r = i / cols;
    } else {
      r = i % rows;
      c = i / rows;
    }
    // Mirrors the index within the filled block: with 3 used columns, column 0 becomes 2.
    if (fromRight) c = usedCols - 1 - c;
    if (fromBottom) r = usedRows - 1 - r;
    Transform& t = kids[static_cast<size_t>(i)]->transform();
    t.sizeDelta = cellSize;
    // left and top are edges, while a child is placed by its centre, hence the half cell.
    t.localPosition.x = left + c * (cellSize.x + spacing.x) + cellSize.x / 2;
    t.localPosition.y = top - r * (cellSize.y + spacing.y) - cellSize.y / 2;
  }
}

void GridLayoutGroup::DescribeVisible(nlohmann::ordered_json& out) const {
  LayoutGroup::DescribeVisible(out);
  out["cellSize"] = Describe(cellSize);
  out["spacing"] = Describe(spacing);
}

void VerticalLayoutGroup::Arrange() {
  auto kids = ActiveChildren(gameObject());
  if (kids.empty()) return;
  const Vec2 rect = transform().sizeDelta;
  const float innerW = rect.x - padding.left - padding.right;
  const float innerH = rect.y - padding.top - padding.bottom;
  float total = 0;
  for (auto* k : kids) total += k->transform().sizeDelta.y;
  // The return on an empty list above matters here: size() is unsigned, and 0 - 1 would wrap to a
  // huge number.
  total += spacing * static_cast<float>(kids.size() - 1);
  // y is the top edge of the next child. Two children 90 high with spacing 20, centred in 400
  // without padding, total 200, so y starts at 100 and their centres land at 55 and -55.
  float y = rect.y / 2 - padding.top - (innerH - total) * VerticalFraction(childAlignment);
  for (auto* k : kids) {
    Transform& t = k->transform();
    const float w = t.sizeDelta.x;
    // Each child is aligned by its own width, so children of different widths need not share a
    // left edge.
    t.localPosition.x = -rect.x / 2 + padding.left + (innerW - w) * HorizontalFraction(childAlignment) + w / 2;
    t.localPosition.y = y - t.sizeDelta.y / 2;
    y -= t.sizeDelta.y + spacing;
  }
}

void Scrollbar::DescribeVisible(nlohmann::ordered_json& out) const {
  out["value"] = value;
  out["size"] = size;
}

}  // namespace engine
