#include "platform/gfx/brush.h"

#include <QColor>
#include <QImage>

namespace tallyfox::gfx {

Brush Brush::Solid(QRgb color) { return Brush(QBrush(QColor::fromRgba(color)), color, nullptr, color); }

Brush Brush::Hatch(HatchStyle style, QRgb foreground, QRgb background) {
  QImage tile(8, 8, QImage::Format_ARGB32);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) tile.setPixel(x, y, HatchCovers(style, x, y) ? foreground : background);
  // The painter's brush origin stays at the image's top-left, so the
  // pattern is aligned to the image, not to the figure.
  return Brush(QBrush(tile.convertToFormat(QImage::Format_ARGB32_Premultiplied)), foreground, &PatternOf(style),
               background);
}

}  // namespace tallyfox::gfx
