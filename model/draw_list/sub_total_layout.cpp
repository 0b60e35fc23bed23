/*
 * Keeps sub-total label boxes from overlapping. Place leaves a box where it lies if IsFree finds
 * no kept box meeting it. Otherwise it searches the lattice for the box's size, outward from the
 * lattice place nearest the box. Keep then records whatever results in fBoxes and the grid, whose
 * cell side the first non-empty box fixes. Each lattice remembers places found taken and nearest
 * places whose search failed, which holds only because boxes are added and never removed.
 */
#include "model/draw_list/sub_total_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace tallyfox {
namespace {

// How many lattice steps a label may move from its nearest place each way;
// a label with no free place that near stays on its figure.
constexpr int kSearchSteps = 24;
// Places are remembered in tiles of 64 x 64, which a search's 49 x 49
// places span at most two of each way.
constexpr int kTileSide = 64;

// Rounds toward minus infinity for a positive `by`, so FloorDiv(-1, 64) is -1 where -1 / 64 is 0,
// keeping negative coordinates out of cell 0.
int FloorDiv(int value, int by) { return value >= 0 ? value / by : -((-value + by - 1) / by); }

// The row goes through uint32 so a negative row sets no bits over the column: (1, -1) gives
// 0x1FFFFFFFF.
std::int64_t Key(int column, int row) {
  return (static_cast<std::int64_t>(column) << 32) ^ static_cast<std::uint32_t>(row);
}

// The point of the rectangle's edge nearest to `p`.
QPoint NearestOnEdge(const QRect& r, QPoint p) {
  return {std::clamp(p.x(), r.left(), r.right()), std::clamp(p.y(), r.top(), r.bottom())};
}

}  // namespace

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

TSubTotalLayout::Lattice& TSubTotalLayout::LatticeFor(QSize size) {
  Lattice& lattice = fLattices[Key(size.width(), size.height())];
  if (!lattice.Order.empty()) return lattice;
  lattice.StepX = std::max(1, size.width() / 4);
  lattice.StepY = std::max(1, size.height() / 2);
  for (int j = -kSearchSteps; j <= kSearchSteps; ++j)
    for (int i = -kSearchSteps; i <= kSearchSteps; ++i) lattice.Order.emplace_back(i, j);
  // Nearest in pixels first: with steps 10 and 6, (0, 1) at 6 comes before (1, 0) at 10. The
  // stable sort leaves ties in the order made above, so (0, -1) precedes (0, 1).
  std::stable_sort(lattice.Order.begin(), lattice.Order.end(), [&lattice](QPoint a, QPoint b) {
    return std::hypot(a.x() * lattice.StepX, a.y() * lattice.StepY) <
           std::hypot(b.x() * lattice.StepX, b.y() * lattice.StepY);
  });
  return lattice;
}

std::optional<QPoint> TSubTotalLayout::NearestFree(QPoint nearest, QSize size, Lattice& lattice) const {
  // The tiles of taken places the search reaches, fetched once.
  const int firstColumn = FloorDiv(nearest.x() - kSearchSteps, kTileSide);
  const int firstRow = FloorDiv(nearest.y() - kSearchSteps, kTileSide);
  std::array<std::array<std::uint64_t, 64>*, 4> tiles{};
  for (int k = 0; k < 4; ++k) tiles[k] = &lattice.Taken[Key(firstColumn + k % 2, firstRow + k / 2)];
  for (const QPoint step : lattice.Order) {
    const QPoint place = nearest + step;
    const int column = place.x() - firstColumn * kTileSide, row = place.y() - firstRow * kTileSide;
    std::uint64_t& taken = (*tiles[column / kTileSide + 2 * (row / kTileSide)])[row % kTileSide];
    const std::uint64_t bit = std::uint64_t{1} << (column % kTileSide);
    if (taken & bit) continue;
    if (IsFree(QRect(QPoint(place.x() * lattice.StepX, place.y() * lattice.StepY), size))) return place;
    taken |= bit;
  }
  return std::nullopt;
}

TSubTotalLayout::Placed TSubTotalLayout::Place(QPoint anchor, const QRect& box) {
  if (box.isEmpty()) return {box, std::nullopt};
  if (fCellSize == 0) fCellSize = std::max({8, box.width(), box.height()});
  Placed placed{box, std::nullopt};
  if (!IsFree(box)) {
    Lattice& lattice = LatticeFor(box.size());
    // With StepX 10 a left edge of 47 rounds to place 5, as (47 + 5) / 10 = 5, while a left edge
    // of 44 gives 4.
    const QPoint nearest(FloorDiv(box.left() + lattice.StepX / 2, lattice.StepX),
                         FloorDiv(box.top() + lattice.StepY / 2, lattice.StepY));
    const std::int64_t around = Key(nearest.x(), nearest.y());
    if (!lattice.Full.contains(around)) {
      if (const std::optional<QPoint> place = NearestFree(nearest, box.size(), lattice)) {
        placed.Box.moveTopLeft(QPoint(place->x() * lattice.StepX, place->y() * lattice.StepY));
        const QPoint offset = placed.Box.topLeft() - box.topLeft();
        // A 12 high box moved by (10, 6), about 11.7 pixels, gets no leader; moved by (20, 0) it
        // gets one.
        if (std::hypot(offset.x(), offset.y()) > box.height())
          placed.Leader = QLine(anchor, NearestOnEdge(placed.Box, anchor));
      } else {
        lattice.Full.insert(around);
      }
    }
  }
  Keep(placed.Box);
  return placed;
}

}  // namespace tallyfox
