#pragma once
// The scale and factor each units code falls back to in the scale dialog:
// after a change of units, for a scale set empty and for a factor set to 0.

#include <QLatin1String>

namespace tallyfox {

struct TScaleDefaults {
  QLatin1String ChangedScale;  // after a change of units
  double ChangedFactor;
  QLatin1String EmptyScale;  // a scale set empty
  double ZeroFactor;         // a factor set to 0
};

// Architectural for any code but 2 (metric) and 3 (engineering).
const TScaleDefaults& ScaleDefaults(int units);

}  // namespace tallyfox
