#pragma once
// The two enumerations every text format of the model writes as numbers:
// keep the ordinals.

#include <cstdint>

namespace tallyfox {

// The takeoff window's mode and a cell's measurement kind. A cell's kind is
// one of taNone (a phantom cell), taCount, taContLine, taSecLine and taArea.
enum TTabletAction : std::uint8_t {
  taNone = 0,
  taScale = 1,
  taCount = 2,
  taContLine = 3,  // continuous length
  taSecLine = 4,   // section length
  taArea = 5,
  taPrint = 6,
  taDeskew = 7,
  taAnnotate = 8,
  taHighlight = 9,
  taMovePoint = 10,
  taRotateDeskew = 11,
  taMarkup = 12,
  taDisplay = 13,
};

// The symbol drawn at each counted point.
enum TOrskPointStyle : std::uint8_t {
  orskpsCross = 0,         // upright cross
  orskpsX = 1,             // diagonal cross
  orskpsBox = 2,           // square
  orskpsCircle = 3,
  orskpsTriangle = 4,
  orskpsDiamond = 5,
  orskpsBoxCross = 6,
  orskpsBoxX = 7,
  orskpsCircleCross = 8,
  orskpsCircleX = 9,
  orskpsDiamondCross = 10,
  orskpsDiamondX = 11,
  orskpsCustom = 12,       // the style's own point text (up to three characters)
};

}  // namespace tallyfox
