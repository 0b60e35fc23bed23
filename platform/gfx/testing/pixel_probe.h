#pragma once
// Pixel probes for rendering tests.

#include <QImage>
#include <QRect>
#include <QRgb>

namespace tallyfox::gfx::testing {

inline constexpr QRgb kWhite = 0xFFFFFFFFu;
inline constexpr QRgb kBlack = 0xFF000000u;

// The pixel's colour with the alpha byte forced opaque (RGB images may hold
// any alpha byte after raster operations).
inline QRgb ColorAt(const QImage& image, int x, int y) { return image.pixel(x, y) | 0xFF000000u; }

// Pixels of the colour inside the rectangle.
inline int CountColor(const QImage& image, const QRect& rect, QRgb color) {
  int n = 0;
  const QRect r = rect.intersected(image.rect());
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x) n += ColorAt(image, x, y) == (color | 0xFF000000u);
  return n;
}

// Pixels that are not white anywhere in the image.
inline int CountInk(const QImage& image) { return image.width() * image.height() - CountColor(image, image.rect(), kWhite); }

}  // namespace tallyfox::gfx::testing
