#pragma once
// How long a cell's drawing data text may be.

#include <QtGlobal>

namespace tallyfox {

// The most UTF-16 code units a cell's drawing data text may hold, its
// header line included: the spreadsheet keeps no more with a cell.
inline constexpr qsizetype kMaxDrawingData = 32760;

}  // namespace tallyfox
