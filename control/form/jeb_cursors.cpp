/*
 * Shares one registration of the screen cursors among all holders through a process-wide count:
 * each TJebCursorsHold constructor raises gHolds and registers the cursors when it rises from
 * zero, and each destructor lowers it and removes them when it falls back to zero.
 */
#include "control/form/jeb_cursors.h"

#include "platform/ui/bitmaps.h"
#include "platform/ui/cursor_table.h"

#include <QString>

namespace tallyfox {
namespace {

// The bitmap pairs "<name>_MASK" and "<name>_XOR", in cursor-number order.
constexpr const char* kCursorNames[TJebCursorsHold::kCursorCount] = {
    "JEBCURSOR1",       "JEBCURSOR2",        "JEBCURSOR3",     "JEBCURSOR_SEL",
    "JEBCURSOR_ZOOMIN", "JEBCURSOR_ZOOMOUT", "JEBCURSOR_HAND", "JEBCURSOR_ZOOM_SEL",
};
constexpr QPoint kHotSpot(15, 15);

// With two forms, the second constructor finds 1 and registers nothing, and the first form's
// destructor leaves 1, so the cursors stay.
int gHolds = 0;

void RegisterCursors() {
  for (int i = 0; i < TJebCursorsHold::kCursorCount; ++i) {
    const QString name = QString::fromLatin1(kCursorNames[i]);
    // Cursor number kFirstCursor + i takes the pair named kCursorNames[i], so the array's order
    // fixes each cursor's number.
    ui::RegisterScreenCursor(TJebCursorsHold::kFirstCursor + i,
                             ui::CursorFromBitmaps(ui::BitmapResource(name + QStringLiteral("_MASK")),
                                                   ui::BitmapResource(name + QStringLiteral("_XOR")), kHotSpot));
  }
}

void RemoveCursors() {
  for (int i = 0; i < TJebCursorsHold::kCursorCount; ++i) ui::RemoveScreenCursor(TJebCursorsHold::kFirstCursor + i);
}

}  // namespace

TJebCursorsHold::TJebCursorsHold() {
  if (gHolds == 0) RegisterCursors();
  ++gHolds;
}

TJebCursorsHold::~TJebCursorsHold() {
  if (--gHolds == 0) RemoveCursors();
}

}  // namespace tallyfox
