#pragma once
// A drawing-backed draw list on a 200 x 100 canvas: 1000 counts per inch,
// English units, cell A1 of Sheet1 current.

#include <QStringList>
#include <ostream>

#include "model/draw_list/jeb_draw_list_vb.h"

inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace tallyfox::testing {

struct DrawListFixture {
  DrawListFixture() {
    list.SetPaintBox(&canvas);
    list.SetXRes(1000);
    list.SetYRes(1000);
    list.XAxis()->axUnits = 1;
    list.YAxis()->axUnits = 1;
    list.ChangeSRC(QStringLiteral("Sheet1!$A$1"));
  }

  TJebCellList& Cells() { return *list.Drawings().celllist(); }
  // The current cell's kind and point lines.
  void SetCell(TTabletAction kind, const QStringList& lines) {
    list.SetTabletAction(kind);
    list.CurrentList()->Clear();
    for (const QString& line : lines) list.CurrentList()->Add(line);
  }

  RecordingWarningSink warnings;
  gfx::Canvas canvas{200, 100};
  TJebDrawListVB list{warnings};
};

}  // namespace tallyfox::testing
