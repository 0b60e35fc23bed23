#pragma once
// "Hide All" and "Show All" of the drawing manager on its drawing list. The
// current drawing is current again afterwards.

#include "model/records/drawing_list.h"

#include <functional>

namespace tallyfox {

// Hides every drawing from position 1 on that is not a detail and has no
// takeoff cells.
void HideAllDrawings(TJebDrawingList& drawings, const std::function<int(int DrawingNo)>& cellCount);
// Shows every drawing and detail from position 1 on.
void ShowAllDrawings(TJebDrawingList& drawings);

}  // namespace tallyfox
