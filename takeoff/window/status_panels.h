#pragma once
// The top status bar's panels keep their share of the bar: with W the bar's
// width integer-divided by 10, they are 3W, 2W, 2W and 3W wide. The panels
// are children of the bar, not in its layout.

class QLabel;
class QStatusBar;

namespace tallyfox {

void KeepPanelsInTenths(QStatusBar& bar, QLabel* const (&panels)[4]);

}  // namespace tallyfox
