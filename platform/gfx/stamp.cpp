#include "platform/gfx/stamp.h"

#include <cstring>

namespace tallyfox::gfx {

Stamp::Stamp(QImage image) : image_(std::move(image)) {
  if (std::optional<std::vector<PixelRun>> runs = OpaqueRuns(image_)) {
    runs_ = std::move(*runs);
    opaque_ = true;
  }
}

void Stamp::SetOn(QImage& image, QPoint topLeft) const {
  const auto* source = reinterpret_cast<const QRgb*>(image_.constBits());
  const qsizetype stride = image_.bytesPerLine() / 4;
  // Runs are a few pixels long: inline copies, four pixels at a time, beat
  // a call to copy them.
  auto copy = [&](QRgb* row, int x0, int x1, const PixelRun& run) {
    const QRgb* from = source + run.y * stride + (x0 - topLeft.x());
    int x = x0;
    for (; x + 4 <= x1; x += 4, from += 4) std::memcpy(row + x, from, 4 * sizeof(QRgb));
    for (; x < x1; ++x) row[x] = *from++;
  };
  ForEachRunInside(image, runs_, image_.rect(), topLeft, copy);
}

}  // namespace tallyfox::gfx
