#pragma once
// A takeoff flow over the engine's test takeoff (1000 counts per inch,
// 1/4" scale, cell A1 of Sheet1) with a host that records what the window
// would show, and a draw list that records what it draws.

#include "model/engine/tests/takeoff_fixture.h"
#include "takeoff/window/takeoff_flow.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <map>

namespace tallyfox::testing {

// A draw list that records the drawing steps as "move x,y", "line x,y" and
// "redraw", and then draws as its base does.
template <typename DrawList>
class Recording : public DrawList {
 public:
  using DrawList::DrawList;
  void MoveToPoint(double X, double Y) override {
    steps << QStringLiteral("move %1,%2").arg(X).arg(Y);
    DrawList::MoveToPoint(X, Y);
  }
  void DrawNextLine(double X, double Y, bool bNegative) override {
    steps << QStringLiteral("line %1,%2").arg(X).arg(Y);
    DrawList::DrawNextLine(X, Y, bNegative);
  }
  void Draw() override {
    steps << QStringLiteral("redraw");
    DrawList::Draw();
  }
  QStringList steps;
};
using RecordingDrawList = Recording<THeadlessDrawList>;

// The current cell's point lines.
inline QStringList PointLines(const TJebCustomDrawList& engine) {
  QStringList lines;
  const TJebPointList* list = engine.CurrentList();
  for (int i = 0; list && i < list->Count(); ++i) lines << list->Strings(i);
  return lines;
}

class RecordingHost : public TTakeoffHost {
 public:
  bool GetFirstPoint() override { return firstPoint; }
  void SetFirstPoint(bool first) override { firstPoint = first; }
  void ShowPrompt(const QString& prompt) override { prompts << prompt; }
  int EnableTablet(bool enable) override {
    tabletEnabled = enable;
    return 0;
  }
  void ShowQuantity(TQuantityBox box, const QString& text) override { boxes[box] = text; }
  void ShowNegative(bool negative) override { shownNegative = negative; }
  void UpdateControls() override { ++updates; }
  void AddAnnotation(double X, double Y) override { annotations << QStringLiteral("%1,%2").arg(X).arg(Y); }
  void ScaleMeasured() override { ++scaleMeasured; }
  void ProcessMessages() override { QCoreApplication::processEvents(); }
  void ShowFailure(std::exception_ptr) override { ++failures; }

  QString LastPrompt() const { return prompts.isEmpty() ? QString() : prompts.last(); }

  bool firstPoint = true;
  bool tabletEnabled = true;
  bool shownNegative = false;
  int updates = 0;
  int scaleMeasured = 0;
  int failures = 0;
  QStringList prompts;
  QStringList annotations;
  std::map<TQuantityBox, QString> boxes;
};

struct FlowTakeoff {
  RecordingWarningSink warnings;
  // Large enough that the test points keep inside the first point's extents:
  // each point is then drawn as a piece, not by a redraw.
  FixedViewSize view{40000, 30000};
  RecordingDrawList engine{warnings};
  RecordingHost host;
  TTakeoffFlow flow{host};

  explicit FlowTakeoff(TTabletAction mode, const QStringList& lines = {}) {
    // Comments and highlights are made in cells of another kind.
    SetUpTakeoff(engine, view, mode == taHighlight || mode == taAnnotate ? taArea : mode);
    for (const QString& line : lines) engine.CurrentList()->Add(line);
    flow.SetDrawList(&engine);
    flow.SetTabletAction(mode);
  }

  QStringList Lines() const { return PointLines(engine); }
  // Points in inches of the drawing (1000 counts each).
  void Point(double x, double y, bool close = false) { flow.AddPoint(x * 1000, y * 1000, close); }
};

}  // namespace tallyfox::testing
