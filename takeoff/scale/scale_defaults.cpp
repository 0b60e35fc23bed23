/*
 * Keeps one fixed set of fallbacks for each of metric and engineering and returns it by reference;
 * every other units code, unknown ones included, gets the architectural set.
 */
#include "takeoff/scale/scale_defaults.h"

#include "model/base/units.h"

namespace tallyfox {

namespace {
constexpr TScaleDefaults kArchitectural{QLatin1String("1/8\""), 96, QLatin1String("1/8\""), 96};
constexpr TScaleDefaults kMetric{QLatin1String("1:1000"), 1000, QLatin1String("1:250"), 250};
constexpr TScaleDefaults kEngineering{QLatin1String("1:100"), 1200, QLatin1String("1:20"), 240};
}  // namespace

const TScaleDefaults& ScaleDefaults(int units) {
  switch (units) {
    case unMetric: return kMetric;
    case unEngineering: return kEngineering;
    default: return kArchitectural;
  }
}

}  // namespace tallyfox
