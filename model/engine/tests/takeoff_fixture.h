#pragma once
// A takeoff in tablet counts as the calculations see it: 1000 counts per
// inch on both axes, English units, no skew, a scale of 1/4" (AdjFactor 4:
// one inch of drawing is four feet), one cell A1 of Sheet1.

#include "model/engine/headless_draw_list.h"

#include <QString>
#include <QStringList>

#include <ostream>

// Test failures show texts as text.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace tallyfox::testing {

// Gives any engine the test takeoff's settings, with cell A1 of kind `kind`.
inline void SetUpTakeoff(TJebCustomDrawList& engine, const ViewSize& view, TTabletAction kind) {
  engine.SetLinkedControl(&view);
  engine.SetXRes(1000);
  engine.SetYRes(1000);
  engine.XAxis()->axUnits = 1;
  engine.YAxis()->axUnits = 1;
  engine.SetAdjFactor(4);
  engine.SetAdjFactorY(4);
  engine.SetSRC(QStringLiteral("Sheet1!$A$1"));
  engine.SetTabletAction(kind);
}

struct Takeoff {
  RecordingWarningSink warnings;
  FixedViewSize view{400, 300};
  THeadlessDrawList engine{warnings};

  explicit Takeoff(TTabletAction kind = taArea, const QStringList& lines = {}) {
    SetUpTakeoff(engine, view, kind);
    Add(lines);
  }

  void Add(const QStringList& lines) {
    for (const QString& line : lines) engine.CurrentList()->Add(line);
  }

  QStringList WarningTexts() const {
    QStringList texts;
    for (const EngineMessage& m : warnings.messages) texts << m.text;
    return texts;
  }
};

}  // namespace tallyfox::testing
