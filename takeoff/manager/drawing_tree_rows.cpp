/*
 * Builds the tree rows in three passes over positions 1 on: read each record once into an entry,
 * file each detail under its drawing, then emit each shown drawing followed by its filed details.
 */
#include "takeoff/manager/drawing_tree_rows.h"

#include "model/records/drawing_record.h"

namespace tallyfox {

namespace {

struct TTreeEntry {
  bool IsDetail = false;
  bool Hidden = false;
  int Parent = -1;
};

}  // namespace

std::vector<TDrawingTreeRow> DrawingTreeRows(const TJebCustomDrawingList& drawings, bool showHidden) {
  const int count = drawings.Count();
  std::vector<TTreeEntry> entries(static_cast<std::size_t>(count));
  // The details of each drawing, in position order: each record is read once.
  std::vector<std::vector<int>> details(static_cast<std::size_t>(count));
  for (int i = 1; i < count; ++i) {
    const TDrawingRecord record = ReadDrawingRecordText(drawings.Strings(i));
    entries[i] = {record.IsDetail, record.Deleted, record.Parent};
  }
  for (int i = 1; i < count; ++i) {
    const TTreeEntry& entry = entries[i];
    // A detail is filed only under a drawing at 1 to count-1 other than itself. With 7 entries, a
    // parent of 40, 0, -3 or another detail's position files nothing, and the last pass never
    // emits an unfiled detail.
    if (!entry.IsDetail || entry.Parent <= 0 || entry.Parent >= count || entry.Parent == i) continue;
    if (entries[entry.Parent].IsDetail) continue;
    details[entry.Parent].push_back(i);
  }

  std::vector<TDrawingTreeRow> rows;
  for (int i = 1; i < count; ++i) {
    const TTreeEntry& entry = entries[i];
    // A hidden drawing left out takes all its details with it.
    if (entry.IsDetail || (entry.Hidden && !showHidden)) continue;
    rows.push_back({i, false, entry.Hidden ? dtiHidden : dtiDrawing, drawings.getDrawingName(i)});
    for (int detail : details[i]) {
      if (entries[detail].Hidden && !showHidden) continue;
      rows.push_back({detail, true, entries[detail].Hidden ? dtiHidden : dtiDetail, drawings.getDrawingName(detail)});
    }
  }
  return rows;
}

}  // namespace tallyfox
