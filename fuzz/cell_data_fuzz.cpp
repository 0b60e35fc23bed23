// The cell data text reader: whatever the text, Load and Append raise at
// most the format error and leave a drawing list every calculation can
// measure; a cell read whole writes a text that reads back to the same text.
// The point lines of every cell read are decoded as each line alone.
#include "fuzz/decoded_lines.h"
#include "fuzz/fuzz_input.h"
#include "model/engine/cell_data_text.h"
#include "model/engine/headless_draw_list.h"
#include "model/records/record_errors.h"

#include <cstdlib>

namespace {

using namespace tallyfox;

struct Takeoff {
  RecordingWarningSink warnings;
  FixedViewSize view{800, 600};
  THeadlessDrawList engine{warnings};

  Takeoff() {
    engine.SetLinkedControl(&view);
    engine.SetXRes(1000);
    engine.SetYRes(1000);
    engine.XAxis()->axUnits = 1;
    engine.YAxis()->axUnits = 2;
    engine.SetAdjFactor(4);
    engine.SetAdjFactorY(4);
  }

  // False when the text is malformed.
  bool Append(const QString& text) {
    try {
      AppendCellData(engine, text, QStringLiteral("B7"));
      return true;
    } catch (const eDrawListException&) {
      return false;
    }
  }

  void MeasureCurrentCell() {
    engine.CalcCount();
    engine.CalcSecLength();
    engine.CalcContLength();
    engine.CalcArea(true);
    engine.digCount();
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QString text = tallyfox::fuzz::Utf8Text(data, size);

  Takeoff loaded;
  try {
    loaded.engine.Load(text);
  } catch (const eDrawListException&) {
  }
  TJebCellList* cells = loaded.engine.Drawings().getCells(0);
  for (int i = 0; cells && i < cells->Count(); ++i) {
    cells->SetCellIndex(i);
    if (const TJebPointList* points = cells->pointlist()) fuzz::CheckDecodedAsAlone(*points);
    loaded.MeasureCurrentCell();
  }

  Takeoff appended;
  appended.engine.SetSRC(QStringLiteral("Sheet1!$B$7"));
  if (!appended.Append(text)) return 0;
  if (const TJebPointList* points = appended.engine.CurrentList()) fuzz::CheckDecodedAsAlone(*points);
  appended.MeasureCurrentCell();
  const QString written = appended.engine.compressDrawing();

  Takeoff first, second;
  if (!first.Append(written)) std::abort();
  const QString again = first.engine.compressDrawing();
  if (!second.Append(again) || second.engine.compressDrawing() != again) std::abort();
  return 0;
}
