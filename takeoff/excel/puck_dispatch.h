#pragma once
// What a puck-button event does in the takeoff window outside point
// selection: a table of the button's action, the mode, whether the puck
// moved and what the button did before, decided without a window.

#include "model/base/takeoff_kinds.h"

namespace tallyfox {

// The cursor buttons' actions.
enum class TPuckAction {
  NoAction = 0,
  Point = 1,
  StopDigitizing = 2,
  CloseAreaEndLine = 3,
  DeleteLastPoint = 4,
  SuspendTakeoff = 5,
  PositiveNegativeArea = 6,
  Arc = 7,
  Circle = 8,
  Rectangle = 9,
  PopupMenu = 10,
  Annotate = 11,
  NoButton = 12,
};

enum class TPuckStep {
  Nothing,
  // Adds the point and marks it as the old position.
  TakePoint,
  // Adds the point, keeping the old position (a fresh press).
  AddPointOnly,
  Close,
  CloseAreaEndLine,
  DeleteLast,
  Suspend,
  ToggleNegative,
  ArcThenPoint,
  CircleThenPoint,
  RectangleThenPoint,
  Popup,
  AnnotateThenPoint,
  // The release: the old position is put out of reach, so that the next
  // press counts as moved.
  ResetOld,
};

struct TPuckEvent {
  int action = 0;
  int lastAction = 0;
  bool moved = false;
  TTabletAction mode = taNone;
  // The current point list holds no point, or the next point starts a figure.
  bool figureStarts = false;
};

TPuckStep DecidePuckStep(const TPuckEvent& event);

}  // namespace tallyfox
