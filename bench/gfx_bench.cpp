// Each hand-written drawing routine of platform/gfx beside QPainter doing
// the same drawing, at the sizes a takeoff cell has: a 1,000-point area's
// hatch, a 1,000-point line drawn step by step, 1,000 count symbols and
// 1,000 sub-total boxes. The "ours" row of a pair goes through the entry
// point the drawing lists call (Graphics, the stamps); the "painter" row
// hands the same pen, brush or image to a QPainter. A routine stays while
// it beats the painter by a clear margin; the others were replaced by it.
#include "bench/takeoff_cells.h"
#include "platform/gfx/brush.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/color.h"
#include "platform/gfx/graphics.h"
#include "platform/gfx/painter_pen.h"
#include "platform/gfx/segment.h"
#include "platform/gfx/stamp.h"
#include "platform/gfx/stamp_union.h"

#include <QPainter>
#include <QPolygon>

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

using namespace tallyfox;
using namespace tallyfox::gfx;

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kPoints = 1000;

// The cell's screen points: a room traced round a wavy ellipse in a
// 300 x 200 window, as the full-redraw benchmark draws it.
std::vector<QPoint> Room() {
  std::vector<QPoint> points;
  for (int i = 0; i < kPoints; ++i) {
    const double t = 2 * std::numbers::pi * i / kPoints;
    const double wave = 1 + 0.05 * std::sin(9 * t);
    points.emplace_back(400 + 150 + static_cast<int>(140 * wave * std::cos(t)),
                        300 + 100 + static_cast<int>(90 * wave * std::sin(t)));
  }
  return points;
}

const std::vector<qreal> kDashes{6, 2, 6, 2};

QPainter& Aliased(QPainter& painter) {
  painter.setRenderHint(QPainter::Antialiasing, false);
  return painter;
}

// Runs `draw` on a white view each iteration. Every routine here costs the
// same drawn over its own pixels again, so the view is not cleared between.
template <typename Draw>
void OnView(benchmark::State& state, Draw draw) {
  bench::EnsureGuiApplication();
  Canvas canvas(kWidth, kHeight);
  for (auto _ : state) {
    draw(canvas);
    benchmark::ClobberMemory();
  }
}

// ---- polygon_fill: an area's hatch.

void BM_HatchArea_Ours(benchmark::State& state) {
  const std::vector<QPoint> room = Room();
  const Brush brush = Brush::Hatch(HatchStyle::DiagonalCross, 0xFF203040u, kTransparentWhite);
  OnView(state, [&](Canvas& canvas) { Graphics(canvas).FillPolygon(brush, room); });
}
void BM_HatchArea_Painter(benchmark::State& state) {
  const std::vector<QPoint> room = Room();
  const Brush brush = Brush::Hatch(HatchStyle::DiagonalCross, 0xFF203040u, kTransparentWhite);
  OnView(state, [&](Canvas& canvas) {
    QPainter painter(&canvas.Image());
    Aliased(painter).setPen(Qt::NoPen);
    painter.setBrush(brush.ToQBrush());
    painter.drawPolygon(room.data(), kPoints, Qt::OddEvenFill);
  });
}
BENCHMARK(BM_HatchArea_Ours)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HatchArea_Painter)->Unit(benchmark::kMicrosecond);

// ---- graphics' thin lines and line_masks: a length's 1,000-point line
// drawn step by step, each step a line of its own: width 1 solid
// (argument 1), or width 3 dashed (3).

Pen StepPen(const benchmark::State& state) {
  return state.range(0) == 1 ? Pen{0xFF203040u, 1, {}} : Pen{0xFF203040u, 3, kDashes};
}
void BM_LineSteps_Ours(benchmark::State& state) {
  const std::vector<QPoint> room = Room();
  const Pen pen = StepPen(state);
  OnView(state, [&](Canvas& canvas) { Graphics(canvas).DrawLineSteps(pen, room); });
}
void BM_LineSteps_Painter(benchmark::State& state) {
  const std::vector<QPoint> room = Room();
  const Pen pen = StepPen(state);
  OnView(state, [&](Canvas& canvas) {
    QPainter painter(&canvas.Image());
    Aliased(painter).setPen(PainterPen(pen));
    for (std::size_t k = 1; k < room.size(); ++k) DrawSegment(painter, room[k - 1], room[k]);
  });
}
BENCHMARK(BM_LineSteps_Ours)->Arg(1)->Arg(3)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LineSteps_Painter)->Arg(1)->Arg(3)->Unit(benchmark::kMicrosecond);

// ---- stamp and stamp_union: a count cell's 1,000 symbols, a box-cross of
// width 2 and half size 12, one at each point.

Stamp SymbolStamp() {
  bench::EnsureGuiApplication();
  QImage image(29, 29, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  Canvas canvas(std::move(image));
  {
    Graphics g(canvas);
    const Pen pen{0xFF203040u, 2, {}};
    g.DrawRectangle(pen, QRectF(2, 2, 24, 24));
    g.DrawLine(pen, {2, 14}, {27, 14});
    g.DrawLine(pen, {14, 2}, {14, 27});
  }
  return Stamp(canvas.Image());
}
void BM_CountSymbols_OursOneByOne(benchmark::State& state) {
  const std::vector<QPoint> room = Room();
  const Stamp stamp = SymbolStamp();
  OnView(state, [&](Canvas& canvas) {
    Graphics g(canvas);
    for (const QPoint p : room) g.DrawStamp(p - QPoint(14, 14), stamp);
  });
}
void BM_CountSymbols_OursJoined(benchmark::State& state) {
  const std::vector<QPoint> room = Room();
  const Stamp stamp = SymbolStamp();
  StampUnion joined;
  OnView(state, [&](Canvas& canvas) {
    for (const QPoint p : room) joined.Add(canvas.Image(), stamp, p - QPoint(14, 14));
    joined.SetOn(canvas.Image());
  });
}
void BM_CountSymbols_Painter(benchmark::State& state) {
  const std::vector<QPoint> room = Room();
  const Stamp stamp = SymbolStamp();
  OnView(state, [&](Canvas& canvas) {
    QPainter painter(&canvas.Image());
    for (const QPoint p : room) painter.drawImage(p - QPoint(14, 14), stamp.Image());
  });
}
BENCHMARK(BM_CountSymbols_OursOneByOne)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CountSymbols_OursJoined)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CountSymbols_Painter)->Unit(benchmark::kMicrosecond);

// ---- stamp: a section length's 1,000 sub-total boxes, 40 x 16 opaque
// pixels each, one at each point.

Stamp BoxStamp() {
  bench::EnsureGuiApplication();
  QImage image(40, 16, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    painter.setPen(Qt::black);
    painter.drawText(image.rect(), Qt::AlignCenter, QStringLiteral("12.50"));
  }
  // Opaque throughout, as a box drawn on white is.
  return Stamp(image.convertToFormat(QImage::Format_RGB32).convertToFormat(QImage::Format_ARGB32_Premultiplied));
}
void BM_SubTotalBoxes_Ours(benchmark::State& state) {
  const std::vector<QPoint> room = Room();
  const Stamp box = BoxStamp();
  OnView(state, [&](Canvas& canvas) {
    for (const QPoint p : room) box.SetOn(canvas.Image(), p - QPoint(20, 8));
  });
}
void BM_SubTotalBoxes_Painter(benchmark::State& state) {
  const std::vector<QPoint> room = Room();
  const Stamp box = BoxStamp();
  OnView(state, [&](Canvas& canvas) {
    QPainter painter(&canvas.Image());
    for (const QPoint p : room) painter.drawImage(p - QPoint(20, 8), box.Image());
  });
}
BENCHMARK(BM_SubTotalBoxes_Ours)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SubTotalBoxes_Painter)->Unit(benchmark::kMicrosecond);

}  // namespace
