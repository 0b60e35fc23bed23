#include "takeoff/manager/drawing_visibility.h"

#include "model/records/drawing_record.h"
#include "model/records/record_fields.h"

namespace tallyfox {

namespace {

// Sets the hidden mark of every drawing from position 1 that `applies`
// chooses, then makes the drawing current that was.
void MarkHidden(TJebDrawingList& drawings, bool hidden, const std::function<bool(int)>& applies) {
  const int current = drawings.DrawingNo();
  for (int i = 1; i < drawings.Count(); ++i) {
    if (!applies(i)) continue;
    drawings.SetDrawingIndex(i);
    drawings.SetHide(hidden);
  }
  drawings.SetDrawingIndex(current);
}

}  // namespace

void HideAllDrawings(TJebDrawingList& drawings, const std::function<int(int DrawingNo)>& cellCount) {
  MarkHidden(drawings, true, [&](int i) {
    return !ReadFlag(DrawingRecordValue(drawings.Strings(i), dvIsDetail)) && cellCount(i) == 0;
  });
}

void ShowAllDrawings(TJebDrawingList& drawings) {
  MarkHidden(drawings, false, [](int) { return true; });
}

}  // namespace tallyfox
