#pragma once
// A canvas draw list on a 200 x 200 canvas whose current cell is A1, with
// helpers to give the cell its style and lines.

#include "model/render/testing/pixel_draw_list.h"
#include "platform/gfx/testing/pixel_probe.h"

#include <QStringList>

namespace tallyfox::testing {

using gfx::testing::ColorAt;
using gfx::testing::CountColor;
using gfx::testing::CountInk;
using gfx::testing::kBlack;
using gfx::testing::kWhite;

inline constexpr int kBlue = 0xFF0000;  // Windows colour value
inline constexpr QRgb kBlueArgb = 0xFF0000FFu;
inline constexpr QRgb kCyanArgb = 0xFF00FFFFu;
inline constexpr QRgb kRedArgb = 0xFFFF0000u;

struct RenderFixture {
  RecordingWarningSink warnings;
  TPixelDrawList view{warnings, 200, 200};

  // The current cell's kind, lines and style (blue, width 1, solid, the
  // fill style).
  void Cell(TTabletAction kind, const QStringList& lines, int fillStyle = 0) {
    view.SetCell(kind, lines);
    view.Cells().setStyleInfo(fillStyle, kBlue, 0, 1, orskpsCross);
  }
  const QImage& Image() { return view.Canvas().Image(); }
  QRgb At(int x, int y) { return ColorAt(Image(), x, y); }
};

}  // namespace tallyfox::testing
