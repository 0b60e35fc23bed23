// Point lines: whatever a line holds, it decodes without a failure, the
// decoded point is finite, and once written (coordinates keep three
// decimals) its text reads back to itself. A list of such lines survives
// figure search, deletion and extents.
#include "fuzz/fuzz_input.h"
#include "model/records/point_list.h"

#include <cmath>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tallyfox;
  const QString text = fuzz::Utf8Text(data, size);
  TJebPointList list;
  list.SetText(text);
  for (int i = 0; i < list.Count(); ++i) {
    const TPointLine decoded = ReadPointLineText(list.Strings(i));
    if (!std::isfinite(decoded.Point.X) || !std::isfinite(decoded.Point.Y)) std::abort();
    auto rewrite = [](const QString& line) {
      const TPointLine read = ReadPointLineText(line);
      return MakePointLineText(read.Action, read.Point);
    };
    const QString stored = rewrite(MakePointLineText(decoded.Action, decoded.Point));
    if (rewrite(stored) != stored) std::abort();
  }
  double minX = 0, minY = 0, maxX = 0, maxY = 0;
  list.GetMinMax(minX, minY, maxX, maxY);
  list.CurrentPointCount();
  for (int i = list.Count() - 1; i >= 0; i -= 2) {
    if (i >= list.Count()) continue;
    list.findFirst(i);
    list.findLast(i);
    const int before = list.Count();
    list.DeletePoint(i);
    if (list.Count() > before) std::abort();
  }
  return 0;
}
