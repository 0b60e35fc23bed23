/*
 * Holds an image for stamping. When every pixel is opaque or clear, its opaque runs are kept, and
 * SetOn copies just those runs at a top-left, clipped to the target. When the opaque pixels also
 * share one colour, that colour and a bit mask of them are kept as well.
 */
#include "platform/gfx/stamp.h"

#include <algorithm>

namespace tallyfox::gfx {

Stamp::Stamp(QImage image) : image_(std::move(image)), width_(image_.width()), height_(image_.height()) {
  std::optional<std::vector<PixelRun>> runs = OpaqueRuns(image_);
  if (!runs) return;
  runs_ = std::move(*runs);
  opaque_ = true;
  const auto* pixels = reinterpret_cast<const QRgb*>(image_.constBits());
  const qsizetype stride = image_.bytesPerLine() / 4;
  // With no runs the colour is 0 and the loop below finds no mismatch.
  const QRgb color = runs_.empty() ? 0 : pixels[runs_.front().y * stride + runs_.front().x];
  for (const PixelRun& run : runs_) {
    const QRgb* row = pixels + run.y * stride + run.x;
    // A differing pixel leaves the stamp opaque, with runs, but without a colour or mask.
    if (!std::all_of(row, row + run.length, [color](QRgb p) { return p == color; })) return;
  }
  color_ = color;
  // The count is rounded up; for example, a width of 65 takes 2 words.
  wordsPerRow_ = (image_.width() + 63) / 64;
  bits_.assign(static_cast<std::size_t>(wordsPerRow_ * image_.height()), 0);
  for (const PixelRun& run : runs_) {
    std::uint64_t* row = bits_.data() + run.y * wordsPerRow_;
    for (int x = run.x; x < run.x + run.length; ++x) row[x / 64] |= std::uint64_t{1} << (x % 64);
  }
}

void Stamp::SetOn(QImage& image, QPoint topLeft) const {
  const auto* source = reinterpret_cast<const QRgb*>(image_.constBits());
  const qsizetype stride = image_.bytesPerLine() / 4;
  ForEachRunInside(image, runs_, image_.rect(), topLeft, [&](QRgb* row, int x0, int x1, const PixelRun& run) {
    // The source column is the run's own x plus whatever clipping cut from its left.
    CopyPixels(row + x0, source + run.y * stride + (x0 - topLeft.x()), x1 - x0);
  });
}

}  // namespace tallyfox::gfx
