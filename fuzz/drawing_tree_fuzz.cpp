// The drawing manager's tree over any drawing records: every line goes into
// the working list as the add-in would hand it over, then the tree's rows
// are made, the names that clash are found and every name checked, every
// drawing hidden and shown again, without a failure or a hang; every row and
// every clash names a drawing of the list.
#include "fuzz/fuzz_input.h"
#include "takeoff/manager/drawing_names.h"
#include "takeoff/manager/drawing_tree_rows.h"
#include "takeoff/manager/drawing_visibility.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tallyfox;
  text::StringList lines;
  lines.SetText(fuzz::Utf8Text(data, size));

  TJebDrawingList list;
  for (int i = 0; i < lines.Count() && i < 256; ++i) list.setDrawingInfo(i, lines.Strings(i));
  for (bool showHidden : {true, false}) {
    for (const TDrawingTreeRow& row : DrawingTreeRows(list, showHidden)) {
      if (row.DrawingNo <= 0 || row.DrawingNo >= list.Count()) std::abort();
    }
  }
  for (int i : ClashingDrawings(list)) {
    if (i <= 0 || i >= list.Count()) std::abort();
  }
  for (int i = 0; i < list.Count(); ++i) CheckDrawingName(list, list.getDrawingName(i), -1, i);
  HideAllDrawings(list, [](int i) { return i % 3; });
  DrawingTreeRows(list, false);
  ShowAllDrawings(list);
  DrawingTreeRows(list, true);
  return 0;
}
