#pragma once
// The takeoff window's measurement flow as tables: what the window prompts
// after each step, which step an arc, circle or rectangle takes next, when
// the window may close, which commands are enabled, and the texts of the
// replace question and the scale labels. Nothing here holds state or knows
// widgets.

#include "model/base/takeoff_kinds.h"
#include "model/records/draw_action.h"

#include <QString>

#include <optional>

namespace tallyfox {

// What the figure of the three figure modes is called in prompts: "line",
// "perimeter of area", "perimeter of hightlight"; empty in other modes.
QString FigureWord(TTabletAction mode);

// The prompt after `action` was set in `mode`; none for steps that have none.
std::optional<QString> PromptFor(TTabletAction mode, TDrawAction action);

// An arc, circle or rectangle waits for its next point after these actions.
bool ShapeInProgress(TDrawAction last);
// A circle or rectangle (not an arc) waits for its next point.
bool CircleOrRectInProgress(TDrawAction last);
// The action the next point of the shape in progress takes; daNone when no
// shape is in progress. New circles and rectangles are deductions in
// negative mode.
TDrawAction NextShapeAction(TDrawAction last, bool negative);
// A circle or rectangle may start after these actions.
bool ShapeMayStartAfter(TDrawAction last);

// The name of a cell's kind of measurement in the replace question.
QString KindName(TTabletAction kind);
// Asked before a takeoff of kind `wanted` clears a cell holding `held`.
QString ReplaceQuestion(TTabletAction held, TTabletAction wanted);

// Whether OK may close the window now.
struct CloseCheckResult {
  // Why not: the start of the warning, completed by kCloseCheckEnding.
  QString text;
  // The open area is closed on its start point first.
  bool closeArea = false;
};
inline constexpr const char* kCloseCheckEnding = "takeoff or press the Cancel button to abort.";
// `openLines` is the number of lines of the figure left open.
CloseCheckResult CloseCheck(TTabletAction mode, TDrawAction last, bool firstPoint, int openLines);

// "Scale: " + scale, with "-" + the Y scale for a dual scale and the units'
// mark: "(Metric)" for 2, "(English)" for 3.
QString ScaleLabelText(const QString& scale, bool dualScale, const QString& yScale, int units);
// "Factor: " + the factor with 2 decimals in the user's number format, with
// "-" + the Y factor for a dual scale.
QString FactorLabelText(double factor, bool dualScale, double factorY);

// What UpdateControls reads.
struct FlowSnapshot {
  TTabletAction mode = taNone;
  TDrawAction last = daNone;
  bool firstPoint = true;
  int lines = 0;                // lines of the current cell
  bool hasPointList = true;     // the current cell has a point list
  bool showPoints = false;      // selection mode
  bool editEnabled = true;      // the Edit menu
  bool negative = false;
  bool highlightChecked = false;
  bool closeAreaByPoint = false;  // what AddPoint left Close Area/End Line at
};

struct CommandStates {
  bool selectObject = false;
  bool selectObjectChecked = false;
  bool deleteLast = false;
  bool closeArea = false;
  bool arc = false;
  bool circle = false;   // also Rectangle
  bool negative = false;
  bool negativeChecked = false;
  bool annotate = false;
  bool highlight = false;
  bool measurementTools = false;  // Measurement, Scale and Style toolbars
  bool roundingTools = false;

  bool operator==(const CommandStates&) const = default;
};

CommandStates ComputeCommandStates(const FlowSnapshot& s);

}  // namespace tallyfox
