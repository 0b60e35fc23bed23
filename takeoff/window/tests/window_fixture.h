#pragma once
// The takeoff window over the engine's test takeoff: a tablet that always
// opens (unless told otherwise), a settings file of its own, and the points
// given in inches of the drawing.

#include "model/draw_list/jeb_draw_list_vb.h"
#include "platform/gfx/canvas.h"
#include "platform/ui/modal_result.h"
#include "takeoff/window/dig_ctrl_vb.h"
#include "takeoff/window/tests/flow_fixture.h"

#include <QLabel>
#include <QStatusBar>
#include <QTemporaryDir>

namespace tallyfox::testing {

// The window with a tablet that always opens (unless told otherwise) and
// keeps the first-point flag itself.
class TestTakeoffWindow : public TfrmDigCtrl_VB {
 public:
  bool GetFirstPoint() override { return firstPoint; }
  void SetFirstPoint(bool first) override { firstPoint = first; }
  void ShowPrompt(const QString& prompt) override { sbDigitizerPrompt->setText(prompt); }
  int OpenTablet() override {
    if (openResult == 0) {
      SetTabletOpen(true);
      firstPoint = true;
    }
    return openResult;
  }
  int CloseTablet() override {
    SetTabletOpen(false);
    return 0;
  }
  // Closes the tablet; a scale measurement ends the takeoff, as the tablet
  // window does.
  void StopDigitizing() override {
    ++stops;
    SetTabletOpen(false);
    if (TabletAction() == taScale) SetModalResult(ui::mrOk);
  }

  bool firstPoint = true;
  int openResult = 0;
  int stops = 0;
};

struct WindowTakeoff {
  RecordingWarningSink warnings;
  // Extents as large as the points need, so that each point draws as a piece.
  FixedViewSize view{40000, 30000};
  gfx::Canvas canvas{400, 300};
  Recording<TJebDrawListVB> engine{warnings};
  QTemporaryDir dir;
  TestTakeoffWindow window;

  explicit WindowTakeoff(TTabletAction kind, const QStringList& lines = {}) {
    engine.SetPaintBox(&canvas);
    SetUpTakeoff(engine, view, kind);
    for (const QString& line : lines) engine.CurrentList()->Add(line);
    window.SetDrawList(&engine);
    window.SetINIFile(dir.filePath("settings.ini"));
    window.SetINISection("Main");
  }

  QStringList Lines() const { return PointLines(engine); }
  // Points in inches of the drawing.
  void Point(double x, double y) { window.AddPoint(x * 1000, y * 1000, false); }
  QString Prompt() const { return window.sbDigitizerPrompt->text(); }
};

}  // namespace tallyfox::testing
