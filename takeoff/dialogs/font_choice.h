#pragma once
// The comment font as the windows use it: a plain font value (TFontSpec,
// the one FontInfo text stores) turned into a Qt font, the test whether the
// drawing can use a face, and the font dialog behind a replaceable chooser
// so that tests pick a font without a modal font dialog.

#include "model/records/font_info.h"

#include <QFont>

#include <functional>
#include <optional>

class QWidget;

namespace tallyfox {

// The font's face and styles at `points` points.
QFont FontAtPoints(const TFontSpec& font, int points);

// Whether comments can be drawn in the font's face: an installed scalable
// family, or one of the families installed in place of a Windows family.
bool FontUsable(const TFontSpec& font);

// Shows the font dialog (scalable fonts only) with `current`; the chosen
// font with the colour and character set of `current`, or none on Cancel.
using FontChooser = std::function<std::optional<TFontSpec>(const TFontSpec& current, QWidget* parent)>;
std::optional<TFontSpec> ChooseFont(const TFontSpec& current, QWidget* parent);
// Replaces the font dialog (an empty chooser puts it back); returns the old one.
FontChooser SetFontChooser(FontChooser chooser);

}  // namespace tallyfox
