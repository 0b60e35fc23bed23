/*
 * Builds the status texts for the current drawing and the rounding setting.
 */
#include "takeoff/excel/status_texts.h"

#include "foundation/rounding/rounding_codes.h"

namespace tallyfox {

QString DrawingStatusText(bool useDrawings, const QString& drawingName) {
  return useDrawings ? QStringLiteral("Dwg: ") + drawingName : QString();
}

QString RoundingStatusText(int units, int code, bool roundUp) {
  const int entry = SetRoundingCode(code, units);
  // A rounding entry of 0 or less reads as off; otherwise the entry's text is used, with ", Up"
  // appended when rounding up.
  if (entry <= 0) return QStringLiteral("Rounding: Off");
  QString text = QStringLiteral("Rounding: ") + RoundingEntries(units)[entry].Text;
  if (roundUp) text += QStringLiteral(", Up");
  return text;
}

}  // namespace tallyfox
