#include "platform/gfx/stamp.h"

#include <algorithm>
#include <cstring>

namespace tallyfox::gfx {
namespace {

// Runs at least this long are copied by the C library.
constexpr int kLongRun = 32;

}  // namespace

Stamp::Stamp(QImage image) : image_(std::move(image)), width_(image_.width()), height_(image_.height()) {
  std::optional<std::vector<PixelRun>> runs = OpaqueRuns(image_);
  if (!runs) return;
  runs_ = std::move(*runs);
  opaque_ = true;
  const auto* pixels = reinterpret_cast<const QRgb*>(image_.constBits());
  const qsizetype stride = image_.bytesPerLine() / 4;
  const QRgb color = runs_.empty() ? 0 : pixels[runs_.front().y * stride + runs_.front().x];
  for (const PixelRun& run : runs_) {
    const QRgb* row = pixels + run.y * stride + run.x;
    if (!std::all_of(row, row + run.length, [color](QRgb p) { return p == color; })) return;
  }
  color_ = color;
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
  // A symbol's runs are a few pixels long: inline copies, four pixels at a
  // time, beat a call to copy them; a box's rows are long, copied whole.
  auto copy = [&](QRgb* row, int x0, int x1, const PixelRun& run) {
    const QRgb* from = source + run.y * stride + (x0 - topLeft.x());
    if (x1 - x0 >= kLongRun) {
      std::memcpy(row + x0, from, static_cast<std::size_t>(x1 - x0) * sizeof(QRgb));
      return;
    }
    int x = x0;
    for (; x + 4 <= x1; x += 4, from += 4) std::memcpy(row + x, from, 4 * sizeof(QRgb));
    for (; x < x1; ++x) row[x] = *from++;
  };
  ForEachRunInside(image, runs_, image_.rect(), topLeft, copy);
}

}  // namespace tallyfox::gfx
