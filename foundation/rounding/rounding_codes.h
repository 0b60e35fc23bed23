#pragma once
// The entries of the length rounding list and the rounding codes they stand
// for. English units (codes 1 and 3, and any code but metric) list "None",
// "1'", "8\"", "6\"", "4\"", "3\"" for codes 0, 1, 5, 2, 3, 4; metric units
// list "None", "1m", "50cm", "10cm", "1cm" for codes 0 to 4.

#include <QLatin1String>

#include <span>

namespace tallyfox {

struct RoundingEntry {
  QLatin1String Text;
  int Code = 0;
};

// The list's entries for a units code, in list order.
std::span<const RoundingEntry> RoundingEntries(int units);

// The rounding code of the entry at selection; -1 when no entry is selected
// or the selection lies outside the list.
int GetRoundingCode(int selection, int units);

// The list position of a rounding code's entry; -1 when the list has none.
int SetRoundingCode(int code, int units);

}  // namespace tallyfox
