#include "platform/gfx/brush.h"

#include <QColor>
#include <QImage>

#include <algorithm>

namespace tallyfox::gfx {

Brush Brush::Solid(QRgb color) { return Brush(QBrush(QColor::fromRgba(color)), color, nullptr, color, 1); }

Brush Brush::Hatch(HatchStyle style, QRgb foreground, QRgb background, int cell) {
  cell = std::max(cell, 1);
  const int side = 8 * cell;
  QImage tile(side, side, QImage::Format_ARGB32);
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) tile.setPixel(x, y, HatchCovers(style, x, y, cell) ? foreground : background);
  // The painter's brush origin stays at the image's top-left, so the
  // pattern is aligned to the image, not to the figure.
  return Brush(QBrush(tile.convertToFormat(QImage::Format_ARGB32_Premultiplied)), foreground, &PatternOf(style),
               background, cell);
}

}  // namespace tallyfox::gfx
