#pragma once
// What a person sees of an open top-level form, as lists of faults.
// LayoutFaults: the whole frame must lie on the screen; every visible control
// (named or not; the inner parts of Qt's compound widgets aside) must lie
// inside its parent unless a scrolled view holds it, be as tall and as wide
// as its size hint asks and wide enough for its text (a label that elides,
// or a read-only box whose tool tip holds the whole text, may be narrower),
// and not lie under any sibling drawn above it; each tab of a tab bar must
// be in view; each control the form's state must show must be shown.
// ContrastFaults: every enabled text the picture shows, the menus' included,
// must stand against the colour behind it at a contrast of 4.5 : 1 or more,
// apart from the read-outs, which keep colours of their own; so must the
// indicator (its outline at least) of every check box and radio button.

#include <QImage>
#include <QRect>
#include <QStringList>

class QWidget;

namespace tallyfox::testing {

QStringList LayoutFaults(const QWidget& form, const QRect& screen, const QStringList& mustShow);

QStringList ContrastFaults(const QWidget& form, const QImage& picture);

// The contrast of two colours by their relative luminance, from 1 to 21.
double ContrastRatio(const QColor& a, const QColor& b);

}  // namespace tallyfox::testing
