// Drawing a cell whatever its point lines: DrawTakeoff, selection mode and
// the cursor mark never raise, never read or write outside the canvas, and
// the cursor mark drawn twice leaves the picture as it was.
//
// Input: one byte for the cell's kind, one for its style (fill style, line
// style, width, point style), then the cell's lines as UTF-8.
#include "fuzz/fuzz_input.h"
#include "model/render/testing/pixel_draw_list.h"

#include <QGuiApplication>

#include <cstdlib>

namespace {

using namespace tallyfox;

constexpr TTabletAction kKinds[] = {taCount, taContLine, taSecLine, taArea};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  new QGuiApplication(*argc, *argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  RecordingWarningSink warnings;
  testing::TPixelDrawList view(warnings, 128, 96);
  view.SetCell(kKinds[data[0] % 4], fuzz::Utf8Text(data + 2, size - 2).split(QLatin1Char('\n')));
  const int style = data[1];
  view.Cells().setStyleInfo(style % 56, 0x123456, style % 6, 1 + style % 4, static_cast<TOrskPointStyle>(style % 14));
  view.DrawTakeoff();
  view.SetShowPoints((data[0] & 4) != 0);
  view.SetCursor(40, 30);
  const QImage marked = view.Canvas().Image().copy();
  view.SetCursor(-1, -1);
  view.SetCursor(40, 30);
  if (view.Canvas().Image() != marked) std::abort();
  return 0;
}
