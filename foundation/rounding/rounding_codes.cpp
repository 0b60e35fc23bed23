/*
 * Maps between positions in a length rounding list and the rounding codes stored for them. Units
 * code 2 selects the metric table and every other units code the English one, and both directions
 * use that table, giving -1 when nothing matches.
 */
#include "foundation/rounding/rounding_codes.h"

#include <algorithm>

namespace tallyfox {
namespace {

// The metric units code; every other code lists the English entries.
constexpr int kMetricUnits = 2;

// Positions are not in code order: position 2 holds code 5, so GetRoundingCode(2, 1) is 5 and
// SetRoundingCode(5, 1) is 2.
constexpr RoundingEntry EnglishEntries[] = {
    {QLatin1String("None"), 0}, {QLatin1String("1'"), 1}, {QLatin1String("8\""), 5},
    {QLatin1String("6\""), 2},  {QLatin1String("4\""), 3}, {QLatin1String("3\""), 4},
};

constexpr RoundingEntry MetricEntries[] = {
    {QLatin1String("None"), 0}, {QLatin1String("1m"), 1},   {QLatin1String("50cm"), 2},
    {QLatin1String("10cm"), 3}, {QLatin1String("1cm"), 4},
};

}  // namespace

std::span<const RoundingEntry> RoundingEntries(int units) {
  if (units == kMetricUnits) return MetricEntries;
  return EnglishEntries;
}

int GetRoundingCode(int selection, int units) {
  const auto entries = RoundingEntries(units);
  if (selection < 0 || selection >= static_cast<int>(entries.size())) return -1;
  return entries[selection].Code;
}

int SetRoundingCode(int code, int units) {
  const auto entries = RoundingEntries(units);
  const auto found = std::ranges::find(entries, code, &RoundingEntry::Code);
  return found == entries.end() ? -1 : static_cast<int>(found - entries.begin());
}

}  // namespace tallyfox
