#pragma once
// The spreadsheet takeoff window's status texts for the current drawing and
// the length rounding.

#include <QString>

namespace tallyfox {

// "Dwg: " and the drawing's name when the project uses drawings, else empty.
QString DrawingStatusText(bool useDrawings, const QString& drawingName);

// "Rounding: Off" for code 0 or a code the units do not list, else
// "Rounding: " and the rounding entry's text, with ", Up" when rounding up.
QString RoundingStatusText(int units, int code, bool roundUp);

}  // namespace tallyfox
