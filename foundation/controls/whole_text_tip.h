#pragma once
// A read-only box that shows a fact which may be longer than the box (an
// operating system's or a kernel's name): the text shows from its start, and
// while it is wider than the box its tool tip holds the whole text.

class QLineEdit;

namespace tallyfox {

void ShowWholeTextAsToolTip(QLineEdit& edit);

}  // namespace tallyfox
