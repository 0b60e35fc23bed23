#pragma once
// Where the sub-total labels of a drawing go. A label stays centred on its
// figure unless its box would overlap a label already placed; it then moves
// to the nearest free place of the page's lattice for boxes of its size (a
// quarter of the box across, half of it down), and when it moves further
// than its own height a leader line runs from the box back to the figure.
//
// Boxes are looked up in a grid. A place once taken stays taken, as boxes
// are only ever added; so the layout remembers every lattice place it found
// taken and every lattice point around which no place was free. Labels
// crowded by the thousand, as the sections of a long line are, then cost
// one look-up each rather than a search.

#include <QLine>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <array>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace tallyfox {

class TSubTotalLayout {
 public:
  struct Placed {
    QRect Box;
    std::optional<QLine> Leader;  // from the figure to the box's nearest edge
  };

  // Places the box, given as it lies centred on its figure at `anchor`.
  Placed Place(QPoint anchor, const QRect& box);

 private:
  // The lattice of places for boxes of one size: place (a, b) has its
  // top-left at (a * StepX, b * StepY).
  struct Lattice {
    int StepX = 1, StepY = 1;
    std::vector<QPoint> Order;  // steps from the nearest place, nearest first
    // Places found taken, in tiles of 64 x 64 places.
    std::unordered_map<std::int64_t, std::array<std::uint64_t, 64>> Taken;
    // Nearest places around which no place was free.
    std::unordered_set<std::int64_t> Full;
  };

  bool IsFree(const QRect& box) const;
  // The free place nearest to the box's nearest place, if there is one.
  std::optional<QPoint> NearestFree(QPoint nearest, QSize size, Lattice& lattice) const;
  void Keep(const QRect& box);
  Lattice& LatticeFor(QSize size);

  int fCellSize = 0;
  std::vector<QRect> fBoxes;
  std::unordered_map<std::int64_t, std::vector<std::size_t>> fGrid;
  std::unordered_map<std::int64_t, Lattice> fLattices;
};

}  // namespace tallyfox
