// The project texts' readers: whatever the text, the header put never
// raises and the header then written reads back to itself; the data put
// raises at most the list index error and then has loaded no record; the
// takeoff-cell test never raises.
#include "control/project/cell_text.h"
#include "control/project/drawing_data_text.h"
#include "control/project/project_header.h"
#include "control/project/testing/memory_project_takeoff.h"
#include "fuzz/fuzz_input.h"
#include "platform/text/string_list.h"

#include <cstdlib>
#include <optional>

namespace {

using namespace tallyfox;

void CheckHeader(const QString& text) {
  testing::MemoryProjectTakeoff takeoff;
  TProjectHeader header(takeoff);
  header.SetDefaultHeader(text);
  const QString written = header.GetDefaultHeader(header.fLastDrawing);
  text::StringList lines;
  lines.SetText(written);
  if (lines.Count() != 17 && lines.Count() != 20) std::abort();
  if (written.count(QStringLiteral("\r\n")) != lines.Count()) std::abort();

  testing::MemoryProjectTakeoff again;
  TProjectHeader reread(again);
  reread.SetDefaultHeader(written);
  if (reread.GetDefaultHeader(reread.fLastDrawing) != written) std::abort();
}

void CheckData(const QString& text) {
  testing::MemoryProjectTakeoff takeoff;
  TProjectHeader header(takeoff);
  try {
    header.SetDefaultData(text);
  } catch (const text::EStringListError&) {
    if (takeoff.drawings->Count() != 1) std::abort();
  }
  if (!text.startsWith(header.GetDefaultData())) std::abort();
}

void CheckCell(const QString& text) {
  TJebDrawingList drawings;
  TCellOutputs outputs;
  const bool taken = IsTallyfoxCell(text, {drawings, 1, 2}, outputs);
  // The control's Append merges the same cell data the check and the header
  // strip give.
  const std::optional<QString> data = TallyfoxCellData(text);
  if (data.has_value() != taken || (data && *data != StripDataHeader(text))) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QString text = tallyfox::fuzz::Utf8Text(data, size);
  CheckHeader(text);
  CheckData(text);
  CheckCell(text);
  return 0;
}
