#pragma once
// Colours as the takeoff records hold them: Windows colour values, the red
// byte lowest ($00BBGGRR). Drawing takes opaque ARGB values.

#include <QRgb>

namespace tallyfox::gfx {

// The opaque ARGB colour of a Windows colour value: red from the low byte,
// green from the second, blue from the third. System colour values (with a
// high byte set) are not resolved: their low three bytes are taken as they
// are.
constexpr QRgb ColorToARGB(int windowsColor) {
  const auto value = static_cast<unsigned>(windowsColor);
  const unsigned red = value & 0xFFu;
  const unsigned green = (value >> 8) & 0xFFu;
  const unsigned blue = (value >> 16) & 0xFFu;
  return 0xFF000000u + red * 65536u + green * 256u + blue;
}

inline constexpr QRgb kOpaqueWhite = 0xFFFFFFFFu;
inline constexpr QRgb kTransparentWhite = 0x00FFFFFFu;

}  // namespace tallyfox::gfx
