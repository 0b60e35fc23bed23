#pragma once
// One takeoff's measurement flow, without widgets: each digitised point
// becomes point lines of the current cell through the draw list, figures are
// opened and closed, points deleted, quantities recalculated, and the window
// is told what to prompt and show. The window (TfrmDigCtrl_VB) owns the flow
// and is its host; the tablet-specific parts (first-point flag, tablet
// enabling) stay with the host's subclasses.

#include "model/engine/jeb_draw_list_base.h"
#include "takeoff/window/command_sequencer.h"
#include "takeoff/window/flow_tables.h"

#include <QString>
#include <QStringList>

#include <exception>

namespace tallyfox {

// The window's three read-outs: "Count:", "Length:" and "Area:" (which
// reads "Last:" in section mode and then shows the last segment).
enum class TQuantityBox { Count, Length, Area };

class TTakeoffHost {
 public:
  virtual ~TTakeoffHost() = default;
  // True when the next point starts a new figure.
  virtual bool GetFirstPoint() = 0;
  virtual void SetFirstPoint(bool first) = 0;
  virtual void ShowPrompt(const QString& prompt) = 0;
  virtual int EnableTablet(bool enable) = 0;
  virtual void ShowQuantity(TQuantityBox box, const QString& text) = 0;
  // Negative mode changed: labels and buttons follow.
  virtual void ShowNegative(bool negative) = 0;
  virtual void UpdateControls() = 0;
  // The comment of mode taAnnotate at a point.
  virtual void AddAnnotation(double X, double Y) = 0;
  // Both points of a scale measurement are in and pending messages have
  // run: the window stops digitizing from its message loop.
  virtual void ScaleMeasured() = 0;
  virtual void ProcessMessages() = 0;
  virtual void ShowFailure(std::exception_ptr failure) = 0;
};

class TTakeoffFlow {
 public:
  explicit TTakeoffFlow(TTakeoffHost& host);

  TJebCustomDrawList* DrawList() const { return fDrawList; }
  void SetDrawList(TJebCustomDrawList* drawList) { fDrawList = drawList; }

  TTabletAction TabletAction() const { return fTabletAction; }
  void SetTabletAction(TTabletAction mode) { fTabletAction = mode; }
  // The mode a comment, a highlight or a point move returns to.
  TTabletAction SavedTabletAction() const { return fSavedTabletAction; }
  void SetSavedTabletAction(TTabletAction mode) { fSavedTabletAction = mode; }
  // The first point of the open figure, where an area is closed.
  double First_X() const { return fFirst_X; }
  double First_Y() const { return fFirst_Y; }
  bool HighlightChecked() const { return fHighlightChecked; }
  // A new takeoff starts with highlighting off and no figure being ended.
  void ResetHighlight();

  // ---- Commands. Each runs in arrival order with the points (see
  // TCommandSequencer); without a draw list they do nothing.
  void AddPoint(double X, double Y, bool bClose);
  void CloseAreaEndLine();
  void Arc();
  void Circle();
  void Rectangle();
  void Highlight();
  void DeleteLast();
  // `editEnabled`: the Edit menu is enabled.
  void DeleteAll(bool editEnabled);
  // Any other command of the window, kept in order the same way.
  void RunCommand(std::function<void()> command);

  // ---- Steps the window's operations call
  void AddCountPoint(double X, double Y) { AddActionPoint(X, Y, daPoint); }
  void AddNegCountPoint(double X, double Y) { AddActionPoint(X, Y, daNegPoint); }
  void AddMovePoint(double X, double Y) { AddActionPoint(X, Y, daMove); }
  void AddNegMovePoint(double X, double Y) { AddActionPoint(X, Y, daNegMove); }
  void AddLinePoint(double X, double Y) { AddActionPoint(X, Y, daLine); }
  void AddClosePoint(double X, double Y) { AddActionPoint(X, Y, daClose); }
  // The comment: its anchor, the font line, one line per comment line and
  // the end; then the mode returns to the saved one.
  void AddAnnotation(double X, double Y, const QString& fontInfo, const QStringList& lines);
  // Replaces the comment whose anchor is line `start` with the font and
  // lines, in place and at the same point; without lines it is removed.
  void ReplaceAnnotation(int start, const QString& fontInfo, const QStringList& lines);
  // Sets the draw list's last draw action and prompts for the next step.
  void SetDrawAction(TDrawAction action);
  void SetNegative(bool negative);
  void ReCalculate(TTabletAction mode);
  // The current cell's quantity for its kind, recalculated.
  double ReScale();
  // Why OK may not close the window now (empty: it may); an open area of
  // more than two lines is closed on its start point first.
  QString CloseCheck();
  // Lets pending messages run once; commands arriving meanwhile wait.
  void RunPendingMessages();

  FlowSnapshot Snapshot(bool editEnabled) const;
  CommandStates Commands(bool editEnabled) const { return ComputeCommandStates(Snapshot(editEnabled)); }

 private:
  void DoAddPoint(double X, double Y, bool bClose);
  void DoCloseAreaEndLine();
  void DoHighlight();
  void DoDeleteLast();
  void AddFigurePoint(double X, double Y, bool bClose);
  void AddSectionPoint(double X, double Y);
  void AddHighlightPoint(double X, double Y, bool bClose);
  bool ContinueShape(double X, double Y);
  void DeleteLastFigurePoint();
  void AddActionPoint(double X, double Y, TDrawAction action);
  // The draw list's addPoint, which lets pending messages run.
  void AppendPoint(double X, double Y, TDrawAction action);
  void RememberFirst(double X, double Y);
  int Lines() const;
  TDrawAction LineAction(int line) const;
  void ShowContLength();
  void ShowSecLength();
  void ShowArea(bool showErrors);
  void ShowCount();
  // Length, and for an area cell the area, after a deletion.
  void RecalculateFigure();

  TTakeoffHost& fHost;
  TJebCustomDrawList* fDrawList = nullptr;
  TCommandSequencer fSequencer;
  double fFirst_X = 0;
  double fFirst_Y = 0;
  TTabletAction fTabletAction = taNone;
  TTabletAction fSavedTabletAction = taNone;
  bool fEndingHighlight = false;
  bool fHighlightChecked = false;
  // Close Area/End Line as the points of the line modes left it.
  bool fCloseAreaEnabled = false;
};

}  // namespace tallyfox
