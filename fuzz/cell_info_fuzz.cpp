// Cell-info strings: any text reads without a failure, and the string the
// record then writes reads back to the same string. A cell list of such
// lines survives choosing, purging and deleting cells.
#include "fuzz/fuzz_input.h"
#include "model/records/cell_list.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tallyfox;
  if (size == 0) return 0;
  const int version = data[0] % 4;
  const QString text = fuzz::Utf8Text(data + 1, size - 1);

  TJebCellList cells;
  cells.SetVersion(version);
  cells.SetText(text);
  for (int i = 0; i < cells.Count(); ++i) {
    TJebCellInfo info(1);
    info.ExtractFromString(version, cells.Strings(i));
    const QString written = info.MakeCellInfoString(3);
    TJebCellInfo again(1);
    // Written strings are version 3: no fill-style remapping on reading back.
    again.ExtractFromString(3, written);
    if (again.MakeCellInfoString(3) != written) std::abort();
    cells.SetObject(i, std::make_unique<TJebPointList>());
  }
  if (cells.Count() > 0) {
    cells.SetCellIndex(cells.Count() - 1);
    cells.findCellInfo(cells.CellRef());
    cells.newCellInfo("Z1");
    cells.PurgePhantoms();
    if (cells.Count() > 0) cells.Delete(0);
    cells.SetLineColor(1);
  }
  return 0;
}
