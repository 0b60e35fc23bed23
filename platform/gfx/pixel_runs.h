#pragma once
// Images of fully opaque and fully clear pixels only, as aliased drawing in
// opaque colours leaves them, held as the runs of their opaque pixels: set
// on a canvas run by run, they leave it as blending the image would.

#include <QImage>
#include <QPoint>
#include <QRect>

#include <algorithm>
#include <optional>
#include <vector>

namespace tallyfox::gfx {

// Opaque pixels x to x + length - 1 of row y.
struct PixelRun {
  int y, x, length;
};

// The opaque runs of a premultiplied ARGB image, row by row; none when a
// pixel is neither opaque nor clear.
std::optional<std::vector<PixelRun>> OpaqueRuns(const QImage& image);

// Images whose pixels opaque pixels simply replace when blended over them.
bool TakesOpaquePixels(const QImage& image);

// Calls set(row, from, to, run) for the part of every run, placed with its
// origin at `origin`, that lies inside the image: pixels from to to - 1 of
// the image row, which starts at `row`. `bounds` holds every run.
template <typename SetPixels>
void ForEachRunInside(QImage& image, const std::vector<PixelRun>& runs, const QRect& bounds, QPoint origin,
                      SetPixels set) {
  const int width = image.width(), height = image.height();
  const qsizetype stride = image.bytesPerLine() / 4;
  auto* pixels = reinterpret_cast<QRgb*>(image.bits());
  if (image.rect().contains(bounds.translated(origin))) {
    for (const PixelRun& run : runs) {
      const int from = origin.x() + run.x;
      set(pixels + (origin.y() + run.y) * stride, from, from + run.length, run);
    }
    return;
  }
  for (const PixelRun& run : runs) {
    const int y = origin.y() + run.y;
    if (y < 0 || y >= height) continue;
    const int from = std::max(origin.x() + run.x, 0);
    const int to = std::min(origin.x() + run.x + run.length, width);
    if (from < to) set(pixels + y * stride, from, to, run);
  }
}

}  // namespace tallyfox::gfx
