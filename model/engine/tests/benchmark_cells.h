#pragma once
// The cells the engine's benchmarks measure (bench/engine_bench.cpp). The
// calculation regression test checks the engine's quantities on the same
// cells bit for bit, so that speed work cannot change a result.
//
// Cells are made of whole figures on a grid, 2 inches apart, at 1000 counts
// per inch on both axes, English units, no skew, a scale of 1/4" (four feet
// per inch of drawing), in cell A1 of Sheet1.

#include "model/engine/headless_draw_list.h"
#include "model/records/point_list.h"

#include <QString>

#include <vector>

namespace tallyfox::benchmark_cells {

constexpr double kAdjFactor = 4;
constexpr double kCountsPerInch = 1000;
// The largest cell data text the spreadsheet keeps with a cell.
constexpr int kDrawingDataLimit = 32760;

using FigureLines = std::vector<QString>;

inline QString Line(TDrawAction a, double x, double y) { return MakePointLineText(a, RealPoint(x, y)); }

// An outline of two sides, a half-circle arc and two more sides (6 lines).
inline FigureLines Outline(double x, double y) {
  return {Line(daMove, x, y),           Line(daLine, x + 1000, y),       Line(daArc2, x + 1500, y + 500),
          Line(daArc3, x + 1000, y + 1000), Line(daLine, x, y + 1000), Line(daClose, x, y)};
}

// A deducted square inside an outline (5 lines).
inline FigureLines Deduction(double x, double y) {
  return {Line(daNegMove, x + 100, y + 100), Line(daLine, x + 400, y + 100), Line(daLine, x + 400, y + 400),
          Line(daLine, x + 100, y + 400), Line(daClose, x + 100, y + 100)};
}

// A pentagon of straight sides only (6 lines).
inline FigureLines Pentagon(double x, double y) {
  return {Line(daMove, x, y),           Line(daLine, x + 1000, y),      Line(daLine, x + 1000, y + 700),
          Line(daLine, x + 500, y + 1000), Line(daLine, x, y + 700), Line(daClose, x, y)};
}

inline double GridX(int k) { return (k % 100) * 2000.0; }
inline double GridY(int k) { return (k / 100) * 2000.0; }

// Outlines with arcs until the cell holds at least `lines` lines, every
// third outline followed by a deducted square.
inline std::vector<FigureLines> MixedFigures(int lines) {
  std::vector<FigureLines> figures;
  int count = 0;
  for (int k = 0; count < lines; ++k) {
    figures.push_back(Outline(GridX(k), GridY(k)));
    count += 6;
    if (k % 3 == 2) {
      figures.push_back(Deduction(GridX(k), GridY(k)));
      count += 5;
    }
  }
  return figures;
}

// Pentagons until the cell holds at least `lines` lines: no arcs, circles
// or deductions.
inline std::vector<FigureLines> PolygonFigures(int lines) {
  std::vector<FigureLines> figures;
  for (int k = 0; static_cast<int>(figures.size()) * 6 < lines; ++k) figures.push_back(Pentagon(GridX(k), GridY(k)));
  return figures;
}

// The benchmark takeoff's settings, with cell A1 of kind `kind` holding the
// figures' lines.
inline void SetUpCell(THeadlessDrawList& engine, const ViewSize& view, TTabletAction kind,
                      const std::vector<FigureLines>& figures) {
  engine.SetLinkedControl(&view);
  engine.SetXRes(kCountsPerInch);
  engine.SetYRes(kCountsPerInch);
  engine.XAxis()->axUnits = 1;
  engine.YAxis()->axUnits = 1;
  engine.SetAdjFactor(kAdjFactor);
  engine.SetAdjFactorY(kAdjFactor);
  engine.SetSRC(QStringLiteral("Sheet1!$A$1"));
  engine.SetTabletAction(kind);
  for (const FigureLines& f : figures)
    for (const QString& line : f) engine.CurrentList()->Add(line);
}

// Cell B7 of a continuous length, filled with runs of ten points until its
// cell data text is as long as the spreadsheet keeps.
inline void FillFullCell(THeadlessDrawList& engine) {
  engine.SetSRC(QStringLiteral("Sheet1!$B$7"));
  engine.SetTabletAction(taContLine);
  for (int i = 0;; ++i) {
    const QString line = Line(i % 10 == 0 ? daMove : daLine, 12000 + i * 7 % 9000, 24000 + i * 13 % 7000);
    if (engine.compressDrawing().size() + line.size() + 4 > kDrawingDataLimit) break;
    engine.CurrentList()->Add(line);
  }
}

}  // namespace tallyfox::benchmark_cells
