#pragma once
// Where the sub-total labels of a drawing go. A label stays centred on its
// figure unless its box would overlap a label already placed; it then moves
// to the nearest free place around the figure, and when it moves further
// than its own height a leader line runs from the box back to the figure.
// Boxes are looked up in a grid, so that tens of thousands of labels place
// in about linear time.

#include <QLine>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <cstdint>
#include <optional>
#include <unordered_map>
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
  bool IsFree(const QRect& box) const;
  void Keep(const QRect& box);
  std::int64_t Key(int column, int row) const;
  // Offsets from the figure to try, nearest first, for boxes of the size.
  const std::vector<QPoint>& Offsets(QSize size);

  int fCellSize = 0;
  std::vector<QRect> fBoxes;
  std::unordered_map<std::int64_t, std::vector<std::size_t>> fGrid;
  std::unordered_map<std::int64_t, std::vector<QPoint>> fOffsets;
};

}  // namespace tallyfox
