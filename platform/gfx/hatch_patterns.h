#pragma once
// The hatch styles of the takeoff fills, by their numbers, each an 8 x 8
// pattern of our own. A pattern repeats from the image's top-left pixel, so
// neighbouring fills of one style line up.

#include <array>
#include <cstdint>

namespace tallyfox::gfx {

enum class HatchStyle : std::uint8_t {
  Horizontal,
  Vertical,
  ForwardDiagonal,
  BackwardDiagonal,
  Cross,
  DiagonalCross,
  Percent05,
  Percent10,
  Percent20,
  Percent25,
  Percent30,
  Percent40,
  Percent50,
  Percent60,
  Percent70,
  Percent75,
  Percent80,
  Percent90,
  LightDownwardDiagonal,
  LightUpwardDiagonal,
  DarkDownwardDiagonal,
  DarkUpwardDiagonal,
  WideDownwardDiagonal,
  WideUpwardDiagonal,
  LightVertical,
  LightHorizontal,
  NarrowVertical,
  NarrowHorizontal,
  DarkVertical,
  DarkHorizontal,
  DashedDownwardDiagonal,
  DashedUpwardDiagonal,
  DashedHorizontal,
  DashedVertical,
  SmallConfetti,
  LargeConfetti,
  ZigZag,
  Wave,
  DiagonalBrick,
  HorizontalBrick,
  Weave,
  Plaid,
  Divot,
  DottedGrid,
  DottedDiamond,
  Shingle,
  Trellis,
  Sphere,
  SmallGrid,
  SmallCheckerBoard,
  LargeCheckerBoard,
  OutlinedDiamond,
  SolidDiamond,
};

inline constexpr int kHatchStyleCount = static_cast<int>(HatchStyle::SolidDiamond) + 1;

// Eight rows from the top; in each row the highest bit is the leftmost pixel.
using HatchPattern = std::array<std::uint8_t, 8>;

const HatchPattern& PatternOf(HatchStyle style);

// Whether the pattern sets the pixel (x, y) of the image (any x, y >= 0),
// each of its cells `cell` pixels square.
bool HatchCovers(HatchStyle style, int x, int y, int cell = 1);

}  // namespace tallyfox::gfx
