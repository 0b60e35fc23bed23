#pragma once
// The count of a cell's points: its lines other than comment and highlighter
// lines. Kept between counts, so that counting after every puck point reads
// only the lines added since; any other change counts the cell again.

#include "model/records/point_list.h"

#include <cstdint>

namespace tallyfox {

class CountedLines {
 public:
  int Of(const TJebPointList& list);

 private:
  const TJebPointList* list_ = nullptr;
  std::uint64_t revision_ = 0;
  int lines_ = 0;
  int count_ = 0;
};

}  // namespace tallyfox
