/*
 * Maps one puck button event to the step the takeoff window should run, without any window state.
 * The step depends only on the button's action, the tablet mode, whether the puck moved, the
 * previous action and whether the next point starts a figure.
 */
#include "takeoff/excel/puck_dispatch.h"

namespace tallyfox {
namespace {

// Modes in which a point is a single click: a held button takes one point.
bool ClickMode(TTabletAction mode) { return mode == taScale || mode == taCount || mode == taSecLine || mode == taPrint; }

// Modes in which a held button traces a line or area, so the figure buttons can apply.
bool TraceMode(TTabletAction mode) { return mode == taContLine || mode == taArea; }

}  // namespace

TPuckStep DecidePuckStep(const TPuckEvent& event) {
  // The figure buttons act only while tracing, that is, in a trace mode after the puck has moved.
  const bool tracing = event.moved && TraceMode(event.mode);
  switch (static_cast<TPuckAction>(event.action)) {
    case TPuckAction::Point:
      if (ClickMode(event.mode)) {
        // Example: in taCount, Point after NoButton gives AddPointOnly, but Point after Point
        // gives Nothing.
        return event.lastAction == static_cast<int>(TPuckAction::NoButton) ? TPuckStep::AddPointOnly
                                                                            : TPuckStep::Nothing;
      }
      return event.moved ? TPuckStep::TakePoint : TPuckStep::Nothing;
    case TPuckAction::StopDigitizing: return TPuckStep::Close;
    case TPuckAction::CloseAreaEndLine: return TPuckStep::CloseAreaEndLine;
    case TPuckAction::DeleteLastPoint: return TPuckStep::DeleteLast;
    case TPuckAction::SuspendTakeoff: return TPuckStep::Suspend;
    case TPuckAction::PositiveNegativeArea: return TPuckStep::ToggleNegative;
    case TPuckAction::Arc:
      // An arc starts only once the figure has a point, while circle and rectangle start a figure
      // and otherwise just take the point.
      return tracing && !event.figureStarts ? TPuckStep::ArcThenPoint : TPuckStep::Nothing;
    case TPuckAction::Circle:
      if (!tracing) return TPuckStep::Nothing;
      return event.figureStarts ? TPuckStep::CircleThenPoint : TPuckStep::TakePoint;
    case TPuckAction::Rectangle:
      if (!tracing) return TPuckStep::Nothing;
      return event.figureStarts ? TPuckStep::RectangleThenPoint : TPuckStep::TakePoint;
    case TPuckAction::PopupMenu: return TPuckStep::Popup;
    case TPuckAction::Annotate:
      return tracing && event.figureStarts ? TPuckStep::AnnotateThenPoint : TPuckStep::Nothing;
    case TPuckAction::NoButton: return event.moved ? TPuckStep::ResetOld : TPuckStep::Nothing;
    case TPuckAction::NoAction: break;
  }
  // NoAction, and any action value outside the enum, end here as Nothing.
  return TPuckStep::Nothing;
}

}  // namespace tallyfox
