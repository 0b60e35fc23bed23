/*
 * Maps a measurement kind to its display name with one switch; taNone, taScale and every mode
 * ordinal fall to "None".
 */
#include "model/base/cell_type_text.h"

namespace tallyfox {

QString CellTypeText(TTabletAction action) {
  switch (action) {
    case taCount:
      return QStringLiteral("Count");
    case taContLine:
      return QStringLiteral("Cont. Ln.");
    case taSecLine:
      return QStringLiteral("Sec. Ln.");
    case taArea:
      return QStringLiteral("Area");
    default:
      return QStringLiteral("None");
  }
}

}  // namespace tallyfox
