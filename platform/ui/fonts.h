#pragma once
// Fonts by the names and heights the forms give them. The Windows families
// the forms name are substituted by installed metric-compatible families
// (Liberation, DejaVu), so layouts keep their widths.

#include <QFont>
#include <QString>
#include <QStringList>

class QWidget;

namespace tallyfox::ui {

// The families tried, in order, for a Windows family name (empty for others).
QStringList FontSubstitutes(const QString& family);

// Registers the substitutions with Qt; the Application does it at start.
void InstallFontSubstitutions();

// A font of `family` at `height`: a negative height is the character height
// in pixels, a positive one the cell height (character height plus the
// internal leading), 0 the default size.
QFont MakeFont(const QString& family, int height);

// Lays `widget`'s text out without shaping, in the font it inherits: only
// the strategy is set, so family and size still come from its parent. For
// read-outs of numbers, which need no shaping and are laid out anew at every
// tablet packet or point.
void LayOutUnshaped(QWidget& widget);

}  // namespace tallyfox::ui
