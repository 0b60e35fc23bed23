#pragma once
// Rounding of a measured length to the step that a cell's rounding code
// stands for: whole feet, 6, 4, 3 or 8 inches in English units; whole metres,
// 50, 10 or 1 centimetres in metric units.

namespace tallyfox {

// Steps per real-world unit (foot or metre) of a rounding code, or 0 when the
// code rounds nothing in those units (code 0, unknown codes and units).
double RoundingDivisor(int units, int rounding);

// The length rounded to the nearest step (halves to even), or with roundUp to
// the next step at or above it: a length already on a step keeps its value,
// anything above a step goes to the next one.
double RoundLength(double value, int units, int rounding, bool roundUp);

}  // namespace tallyfox
