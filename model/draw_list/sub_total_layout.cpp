#include "model/draw_list/sub_total_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace tallyfox {
namespace {

// How many steps of the search lattice a label may move from its figure
// each way; a label with no free place that near stays on its figure.
constexpr int kSearchSteps = 24;

int FloorDiv(int value, int by) { return value >= 0 ? value / by : -((-value + by - 1) / by); }

// The point of the rectangle's edge nearest to `p`.
QPoint NearestOnEdge(const QRect& r, QPoint p) {
  return {std::clamp(p.x(), r.left(), r.right()), std::clamp(p.y(), r.top(), r.bottom())};
}

}  // namespace

std::int64_t TSubTotalLayout::Key(int column, int row) const {
  return (static_cast<std::int64_t>(column) << 32) ^ static_cast<std::uint32_t>(row);
}

bool TSubTotalLayout::IsFree(const QRect& box) const {
  for (int row = FloorDiv(box.top(), fCellSize); row <= FloorDiv(box.bottom(), fCellSize); ++row) {
    for (int column = FloorDiv(box.left(), fCellSize); column <= FloorDiv(box.right(), fCellSize); ++column) {
      const auto cell = fGrid.find(Key(column, row));
      if (cell == fGrid.end()) continue;
      for (const std::size_t i : cell->second)
        if (fBoxes[i].intersects(box)) return false;
    }
  }
  return true;
}

void TSubTotalLayout::Keep(const QRect& box) {
  const std::size_t index = fBoxes.size();
  fBoxes.push_back(box);
  for (int row = FloorDiv(box.top(), fCellSize); row <= FloorDiv(box.bottom(), fCellSize); ++row)
    for (int column = FloorDiv(box.left(), fCellSize); column <= FloorDiv(box.right(), fCellSize); ++column)
      fGrid[Key(column, row)].push_back(index);
}

const std::vector<QPoint>& TSubTotalLayout::Offsets(QSize size) {
  std::vector<QPoint>& offsets = fOffsets[Key(size.width(), size.height())];
  if (!offsets.empty()) return offsets;
  // Steps of a quarter of the box across and half of it up and down.
  const int stepX = std::max(1, size.width() / 4), stepY = std::max(1, size.height() / 2);
  for (int j = -kSearchSteps; j <= kSearchSteps; ++j)
    for (int i = -kSearchSteps; i <= kSearchSteps; ++i)
      if (i != 0 || j != 0) offsets.emplace_back(i * stepX, j * stepY);
  std::stable_sort(offsets.begin(), offsets.end(), [](QPoint a, QPoint b) {
    return std::hypot(a.x(), a.y()) < std::hypot(b.x(), b.y());
  });
  return offsets;
}

TSubTotalLayout::Placed TSubTotalLayout::Place(QPoint anchor, const QRect& box) {
  if (box.isEmpty()) return {box, std::nullopt};
  if (fCellSize == 0) fCellSize = std::max({8, box.width(), box.height()});
  Placed placed{box, std::nullopt};
  if (!IsFree(box)) {
    for (const QPoint offset : Offsets(box.size())) {
      const QRect moved = box.translated(offset);
      if (!IsFree(moved)) continue;
      placed.Box = moved;
      if (std::hypot(offset.x(), offset.y()) > box.height()) placed.Leader = QLine(anchor, NearestOnEdge(moved, anchor));
      break;
    }
  }
  Keep(placed.Box);
  return placed;
}

}  // namespace tallyfox
