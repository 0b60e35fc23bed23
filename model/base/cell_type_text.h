#pragma once
// The name a cell's measurement kind is shown and reported with.

#include "model/base/takeoff_kinds.h"

#include <QString>

namespace tallyfox {

// "Count", "Cont. Ln.", "Sec. Ln.", "Area", or "None" for any other kind.
QString CellTypeText(TTabletAction action);

}  // namespace tallyfox
