#pragma once
// What the control needs of the process that creates it: a widget
// application and the popup-menu hook. A client that runs no Qt application
// (any client that only follows COM's calling sequence) gets one started on
// the creating thread; modal windows run their own event loops, so the
// client needs no loop of its own. Once it has started the application or
// installed the hook, the library stays loaded (a dlclose leaves it in
// place) and keeps both for the life of the process.

namespace tallyfox {

// Run before each control form is created. Raises when the process runs a
// Qt application without widgets.
void PrepareControlProcess();

}  // namespace tallyfox
