// Drawing records: any text reads without a failure and the record written
// from it reads back to the same record. A drawing list loaded with such
// texts answers every position question without a failure or a hang.
#include "fuzz/fuzz_input.h"
#include "model/records/drawing_list.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tallyfox;
  const QString text = fuzz::Utf8Text(data, size);
  text::StringList lines;
  lines.SetText(text);

  TJebDrawingList list;
  for (int i = 0; i < lines.Count() && i < 64; ++i) {
    const QString written = MakeDrawingRecordText(ReadDrawingRecordText(lines.Strings(i)));
    if (MakeDrawingRecordText(ReadDrawingRecordText(written)) != written) std::abort();
    list.LoadDrawingInfo(lines.Strings(i));
  }
  list.LoadDrawingInfo(text);
  for (int i = -1; i <= list.Count(); ++i) {
    list.getHidden(i);
    list.AbsoluteToVisible(i);
    list.VisibleToAbsolute(i);
    list.GetDrawingBaseName(i);
    list.SetDrawingNo(i);
    list.SetOrigin(RealPoint(1.5, 2.5));
    list.SetUnits(2);
  }
  list.IndexOfDrawingIndex(0);
  list.VisibleDrawingCount();
  TJebDrawingList copy;
  list.CopyDrawingInfo(copy);
  if (copy.Count() != list.Count()) std::abort();
  return 0;
}
