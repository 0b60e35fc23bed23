#pragma once
// What the drawing benchmarks share: the offscreen application, and the
// cells of a large drawing as an estimator traces them.

#include "model/records/draw_action.h"
#include "model/base/takeoff_kinds.h"

#include <QGuiApplication>
#include <QString>
#include <QStringList>

#include <cmath>
#include <numbers>

namespace tallyfox::bench {

// Fonts and painting need the application object of the offscreen platform.
inline void EnsureGuiApplication() {
  static int argc = 1;
  static char name[] = "bench";
  static char* argv[] = {name, nullptr};
  if (QGuiApplication::instance()) return;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  new QGuiApplication(argc, argv);
}

// A cell's lines: `points` points round a wavy ellipse inside a 300 x 200
// window at (x0, y0), as an estimator traces a room; an area closes it, a
// count counts every point.
inline QStringList CellLines(TTabletAction kind, int points, int x0, int y0) {
  QStringList lines;
  for (int i = 0; i < points; ++i) {
    const double t = 2 * std::numbers::pi * i / points;
    const double wave = 1 + 0.05 * std::sin(9 * t);
    const int x = x0 + 150 + static_cast<int>(140 * wave * std::cos(t));
    const int y = y0 + 100 + static_cast<int>(90 * wave * std::sin(t));
    int action = daLine;
    if (kind == taCount)
      action = daPoint;
    else if (i == 0)
      action = daMove;
    else if (i == points - 1 && kind == taArea)
      action = daClose;
    lines << QStringLiteral("%1,%2,%3").arg(action).arg(x).arg(y);
  }
  return lines;
}

inline QString Address(int cell) { return QStringLiteral("Sheet1!A%1").arg(cell + 1); }

// The kinds of the large drawing's cells, in turn.
constexpr TTabletAction kCellKinds[] = {taArea, taContLine, taSecLine, taCount};
// Where cell c of the large drawing lies: six across, four down.
inline int CellLeft(int c) { return (c % 6) * 320; }
inline int CellTop(int c) { return (c / 6) % 4 * 260 + 20; }

}  // namespace tallyfox::bench
