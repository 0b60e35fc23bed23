#pragma once
// Fonts by the names and heights the forms give them. The Windows families
// the forms name are substituted by installed metric-compatible families
// (Liberation, DejaVu), so layouts keep their widths.

#include <QFont>
#include <QString>
#include <QStringList>

namespace tallyfox::ui {

// The families tried, in order, for a Windows family name (empty for others).
QStringList FontSubstitutes(const QString& family);

// Registers the substitutions with Qt; the Application does it at start.
void InstallFontSubstitutions();

// A font of `family` at `height`: a negative height is the character height
// in pixels, a positive one the cell height (character height plus the
// internal leading), 0 the default size.
QFont MakeFont(const QString& family, int height);

}  // namespace tallyfox::ui
