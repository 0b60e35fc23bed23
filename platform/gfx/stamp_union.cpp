#include "platform/gfx/stamp_union.h"

#include <algorithm>
#include <bit>

namespace tallyfox::gfx {

void StampUnion::Add(QImage& image, const Stamp& stamp, QPoint topLeft) {
  const QRgb color = *stamp.Color();
  if (Pending() && color != color_) SetOn(image);
  color_ = color;
  if (const QSize size = image.size(); size != size_) {
    size_ = size;
    wordsPerRow_ = size_.width() / 64 + 2;
    bits_.assign(static_cast<std::size_t>(wordsPerRow_ * size_.height()), 0);
    last_ = nullptr;
  }
  // Many count points fall on the same pixel as the one before: the same
  // stamp there again changes nothing.
  if (&stamp == last_ && topLeft == lastTopLeft_) return;
  last_ = &stamp;
  lastTopLeft_ = topLeft;
  const int x0 = topLeft.x(), y0 = topLeft.y(), width = stamp.Width(), height = stamp.Height();
  if (x0 < 0 || y0 < 0 || x0 > size_.width() - width || y0 > size_.height() - height) {
    stamp.SetOn(image, topLeft);
    return;
  }
  // The bits a word shifts out go to the next, shifted back in two steps:
  // by 64 at once, for no shift, is undefined.
  const int shift = x0 % 64, back = 63 - shift;
  const qsizetype first = x0 / 64, words = stamp.WordsPerRow();
  std::uint64_t* row = bits_.data() + y0 * wordsPerRow_ + first;
  const std::uint64_t* from = stamp.RowBits(0);
  if (words == 1) {
    // A symbol up to 64 pixels wide, the usual one: a word a row.
    for (int y = 0; y < height; ++y, row += wordsPerRow_) {
      const std::uint64_t marks = from[y];
      row[0] |= marks << shift;
      row[1] |= (marks >> 1) >> back;
    }
  } else {
    for (int y = 0; y < height; ++y, row += wordsPerRow_, from += words) {
      for (qsizetype k = 0; k < words; ++k) {
        const std::uint64_t marks = from[k];
        row[k] |= marks << shift;
        row[k + 1] |= (marks >> 1) >> back;
      }
    }
  }
  const bool pending = Pending();
  top_ = pending ? std::min(top_, y0) : y0;
  bottom_ = pending ? std::max(bottom_, y0 + height - 1) : y0 + height - 1;
  firstWord_ = pending ? std::min(firstWord_, first) : first;
  lastWord_ = pending ? std::max(lastWord_, first + words) : first + words;
}

void StampUnion::SetOn(QImage& image) {
  if (!Pending()) return;
  auto* pixels = reinterpret_cast<QRgb*>(image.bits());
  const qsizetype stride = image.bytesPerLine() / 4;
  for (int y = top_; y <= bottom_; ++y) {
    std::uint64_t* row = bits_.data() + y * wordsPerRow_;
    QRgb* out = pixels + y * stride;
    for (qsizetype k = firstWord_; k <= lastWord_; ++k) {
      // The marks of a word as runs of set bits.
      for (std::uint64_t word = row[k]; word != 0;) {
        const int start = std::countr_zero(word);
        const int length = std::countr_one(word >> start);
        FillPixels(out + k * 64 + start, length, color_);
        word &= length == 64 ? 0 : ~(((std::uint64_t{1} << length) - 1) << start);
      }
      row[k] = 0;
    }
  }
  top_ = 0;
  bottom_ = -1;
  firstWord_ = 0;
  lastWord_ = -1;
  last_ = nullptr;
}

}  // namespace tallyfox::gfx
