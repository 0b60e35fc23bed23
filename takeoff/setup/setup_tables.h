#pragma once
// The setup dialog's choices without widgets: the movement items, the cursor
// the dialog starts on, the names of the button tabs and the recommended
// button actions.

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace tallyfox {

// "Movement": item 0 "100ppi (40ppc)" = 10, 1 "50ppi (20ppc)" = 20,
// 2 "20ppi (8ppc)" = 50, 3 "10ppi (4ppc)" = 100. Any other movement shows
// item 2; no item reads as 50.
int MovementItem(int movement);
int MovementOfItem(int item);

// "Default Units": item 0 = 1 (English architectural), 1 = 3 (English
// engineering), 2 = 2 (metric); -1 / 0 for anything else.
int UnitsItem(int units);
int UnitsOfItem(int item);

// The cursor the Cursor Style page starts on: the last active cursor; else
// the persisted selection when it names one of the `count` cursors; else the
// first; -1 when there are none.
int ChooseCursor(int lastActive, int persisted, int count);

// A cursor's number of buttons as the pages use it: 2 to 32.
int UsableButtonCount(int reported);

// The cursor list's item: the name, then " with N buttons" unless the name
// says "button" already.
QString CursorItemText(const QString& name, int buttons);

// The captions of the Buttons page's tabs for `buttons` buttons.
// `tabletName` gives the tablet's name of a button ("From Wintab").
enum class TButtonNaming { VirtualTablet, DefaultNames, FromWintab };
QStringList ButtonTabNames(TButtonNaming naming, int buttons, const std::function<QString(int)>& tabletName);

// The recommended actions of the first min(buttons, 16) buttons.
enum class TPointingDevice { VirtualTablet, GtcoCalcomp, OtherTablet };
TPointingDevice DeviceKind(bool virtualTablet, const QString& deviceName, const QString& wintabId);
std::vector<int> RecommendedActions(TPointingDevice device, int buttons);

}  // namespace tallyfox
