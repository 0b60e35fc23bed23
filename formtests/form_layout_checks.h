#pragma once
// What a person sees of an open top-level form, as a list of faults: the
// whole frame must lie on the screen; every visible named control must lie
// inside its parent (and so inside the form's client area), be at least as
// tall as its size hint asks, and not lie under a sibling drawn above it;
// every visible toolbar action must have its button shown (not hidden behind
// an overflow arrow) and every tab of a tab bar must be in view.

#include <QRect>
#include <QStringList>

class QWidget;

namespace tallyfox::testing {

QStringList LayoutFaults(const QWidget& form, const QRect& screen);

}  // namespace tallyfox::testing
