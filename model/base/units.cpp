/*
 * Converts between units codes and radio-button positions with two switches; unknown values map to
 * architectural or to index 0.
 */
#include "model/base/units.h"

namespace tallyfox {

int UnitsFromIndex(int index) {
  switch (index) {
    case 1: return unEngineering;
    case 2: return unMetric;
    default: return unArchitectural;
  }
}

int IndexFromUnits(int units) {
  switch (units) {
    case unMetric: return 2;
    case unEngineering: return 1;
    default: return 0;
  }
}

}  // namespace tallyfox
