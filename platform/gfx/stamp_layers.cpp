#include "platform/gfx/stamp_layers.h"

#include "platform/gfx/pixel_runs.h"

#include <algorithm>
#include <bit>

namespace tallyfox::gfx {
namespace {

// The bits from..to - 1 of a word, within it.
std::uint64_t Bits(int from, int to) {
  const std::uint64_t upTo = to == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << to) - 1;
  return upTo & ~((std::uint64_t{1} << from) - 1);
}

// Pixels x0..x1 - 1 (x1 > x0 >= 0) of an image row from the stamp's row
// `line` (whose pixel 0 lies at image x `left`), where no mark is set; then
// marked.
inline void SetUnmarked(QRgb* row, const QRgb* line, int left, std::uint64_t* marks, int x0, int x1) {
  const int first = x0 / 64, last = (x1 - 1) / 64;
  for (int word = first; word <= last; ++word) {
    std::uint64_t span = ~std::uint64_t{0};
    if (word == first) span &= span << (x0 % 64);
    if (word == last) span &= ~std::uint64_t{0} >> (63 - (x1 - 1) % 64);
    std::uint64_t open = span & ~marks[word];
    marks[word] |= span;
    while (open != 0) {
      const int start = std::countr_zero(open);
      const int p = word * 64 + start;
      CopyPixels(row + p, line + (p - left), std::countr_one(open >> start));
      open &= open + (open & -open);  // clears the lowest run of set bits
    }
  }
}

}  // namespace

void StampLayers::SetOn(QImage& image) {
  if (layers_.empty()) return;
  if (image.size() != size_) {
    size_ = image.size();
    wordsPerRow_ = (size_.width() + 63) / 64;
    set_.assign(static_cast<std::size_t>(wordsPerRow_ * size_.height()), 0);
  }
  auto* pixels = reinterpret_cast<QRgb*>(image.bits());
  const qsizetype stride = image.bytesPerLine() / 4;
  std::uint64_t* const set = set_.data();
  const qsizetype wordsPerRow = wordsPerRow_;
  int top = size_.height(), bottom = -1;
  for (auto layer = layers_.rbegin(); layer != layers_.rend(); ++layer) {
    const Stamp& stamp = *layer->stamp;
    const auto* source = reinterpret_cast<const QRgb*>(stamp.Image().constBits());
    const qsizetype sourceStride = stamp.Image().bytesPerLine() / 4;
    const QPoint at = layer->topLeft;
    const auto setRow = [&](int y, int x0, int x1, int stampRow) {
      top = std::min(top, y);
      bottom = std::max(bottom, y);
      SetUnmarked(pixels + y * stride, source + stampRow * sourceStride, at.x(), set + y * wordsPerRow, x0, x1);
    };
    if (stamp.IsSolid()) {
      // A box: every row whole, clipped to the image. Most rows of boxes
      // that overlap many times lie wholly under later ones, which the
      // marks of its first and last word and the words between tell.
      // In 64 bits: a point far outside the image overflows an int sum.
      const auto x0 = static_cast<int>(std::max<qint64>(at.x(), 0));
      const auto x1 = static_cast<int>(std::min<qint64>(qint64(at.x()) + stamp.Width(), size_.width()));
      const auto y0 = static_cast<int>(std::max<qint64>(at.y(), 0));
      const auto y1 = static_cast<int>(std::min<qint64>(qint64(at.y()) + stamp.Height(), size_.height()));
      if (x0 >= x1 || y0 >= y1) continue;
      const int first = x0 / 64, last = (x1 - 1) / 64;
      const std::uint64_t firstBits = Bits(x0 % 64, first == last ? (x1 - 1) % 64 + 1 : 64);
      const std::uint64_t lastBits = Bits(0, (x1 - 1) % 64 + 1);
      for (int y = y0; y < y1; ++y) {
        const std::uint64_t* marks = set + y * wordsPerRow;
        const bool covered = (marks[first] & firstBits) == firstBits && (marks[last] & lastBits) == lastBits &&
                             std::all_of(marks + first + 1, marks + last, [](std::uint64_t m) { return ~m == 0; });
        if (!covered) setRow(y, x0, x1, y - at.y());
      }
    } else {
      ForEachRunInside(image, stamp.Runs(), stamp.Image().rect(), at,
                       [&](QRgb*, int x0, int x1, const PixelRun& run) { setRow(at.y() + run.y, x0, x1, run.y); });
    }
  }
  layers_.clear();
  if (bottom >= top)
    std::fill(set_.begin() + top * wordsPerRow_, set_.begin() + (bottom + 1) * wordsPerRow_, std::uint64_t{0});
}

}  // namespace tallyfox::gfx
