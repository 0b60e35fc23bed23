#pragma once
// One axis of the digitizer tablet as the tablet server reports it.

#include <cstdint>

namespace tallyfox {

struct TAXIS {
  std::int32_t axMin = 0;         // smallest count on the axis
  std::int32_t axMax = 0;         // largest count on the axis
  std::uint16_t axUnits = 0;      // unit of the resolution: 1 inches, 2 centimetres
  std::int32_t axResolution = 0;  // counts per axUnits
};
using pTAxis = TAXIS*;

}  // namespace tallyfox
