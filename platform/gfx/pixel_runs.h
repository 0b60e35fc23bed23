#pragma once
// Images of fully opaque and fully clear pixels only, as aliased drawing in
// opaque colours leaves them, held as the runs of their opaque pixels: set
// on a canvas run by run, they leave it as blending the image would.

#include <QImage>
#include <QPoint>
#include <QRect>

#include <algorithm>
#include <cstring>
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
bool TakesOpaquePixels(QImage::Format format);
inline bool TakesOpaquePixels(const QImage& image) { return TakesOpaquePixels(image.format()); }

// Sets `count` pixels from `out` on to the colour: runs of lines and stamps
// are short or long, so four pixels at a time, inline.
inline void FillPixels(QRgb* out, qsizetype count, QRgb color) {
  const QRgb four[4] = {color, color, color, color};
  qsizetype x = 0;
  for (; x + 4 <= count; x += 4) std::memcpy(out + x, four, sizeof four);
  for (; x < count; ++x) out[x] = color;
}

// Copies `count` pixels: a run of a symbol is a few pixels long, copied
// inline four at a time; a box's row is long, copied by the C library.
inline void CopyPixels(QRgb* out, const QRgb* from, qsizetype count) {
  constexpr qsizetype kLongRun = 32;
  if (count >= kLongRun) {
    std::memcpy(out, from, static_cast<std::size_t>(count) * sizeof(QRgb));
    return;
  }
  qsizetype x = 0;
  for (; x + 4 <= count; x += 4) std::memcpy(out + x, from + x, 4 * sizeof(QRgb));
  for (; x < count; ++x) out[x] = from[x];
}

// Calls set(row, from, to, run) for the part of every run, placed with its
// origin at `origin`, that lies inside the image: pixels from to to - 1 of
// the image row, which starts at `row`. `bounds` holds every run.
template <typename SetPixels>
void ForEachRunInside(QImage& image, const std::vector<PixelRun>& runs, const QRect& bounds, QPoint origin,
                      SetPixels set) {
  const qint64 width = image.width(), height = image.height();
  const qsizetype stride = image.bytesPerLine() / 4;
  auto* pixels = reinterpret_cast<QRgb*>(image.bits());
  // In 64 bits: an origin far outside the image overflows an int sum.
  const qint64 x0 = origin.x(), y0 = origin.y();
  if (x0 + bounds.left() >= 0 && y0 + bounds.top() >= 0 && x0 + bounds.right() < width &&
      y0 + bounds.bottom() < height) {
    for (const PixelRun& run : runs) {
      const int from = origin.x() + run.x;
      set(pixels + (origin.y() + run.y) * stride, from, from + run.length, run);
    }
    return;
  }
  for (const PixelRun& run : runs) {
    const qint64 y = y0 + run.y;
    if (y < 0 || y >= height) continue;
    const qint64 from = std::max<qint64>(x0 + run.x, 0);
    const qint64 to = std::min<qint64>(x0 + run.x + run.length, width);
    if (from < to) set(pixels + y * stride, static_cast<int>(from), static_cast<int>(to), run);
  }
}

}  // namespace tallyfox::gfx
