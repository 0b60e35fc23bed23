#include "platform/gfx/stamp_union.h"

#include <algorithm>
#include <bit>
#include <cstdlib>

namespace tallyfox::gfx {

namespace {

// Ors the row of `words` words into `to`, its bits `shift` (0 or 1) places
// on; `to` has room for them.
void OrShifted(std::uint64_t* to, const std::uint64_t* row, qsizetype words, int shift) {
  for (qsizetype k = 0; k < words; ++k) {
    to[k] |= row[k] << shift;
    if (shift != 0) to[k + 1] |= row[k] >> (64 - shift);
  }
}

}  // namespace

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
  const int x0 = topLeft.x(), y0 = topLeft.y();
  if (x0 < 0 || y0 < 0 || x0 > size_.width() - stamp.Width() || y0 > size_.height() - stamp.Height()) {
    stamp.SetOn(image, topLeft);
    return;
  }
  // Most of the others lie a pixel from the one before: the two are marked
  // at once, as their union.
  if (held_) {
    const QPoint step = topLeft - heldAt_;
    if (held_ == &stamp && step.isNull()) return;
    if (held_ == &stamp && std::abs(step.x()) <= 1 && std::abs(step.y()) <= 1) {
      const QPoint corner(std::min(x0, heldAt_.x()), std::min(y0, heldAt_.y()));
      const QPoint a = heldAt_ - corner, b = topLeft - corner;
      const int kind = a.y() == b.y() ? 0 : a.x() == b.x() ? 1 : (a.y() == 0) == (a.x() == 0) ? 2 : 3;
      const Marks& pair = PairOf(stamp, kind);
      Mark(pair.bits.data(), pair.words, pair.height, corner);
      held_ = nullptr;
      return;
    }
    MarkHeld();
  }
  held_ = &stamp;
  heldAt_ = topLeft;
}

void StampUnion::MarkHeld() {
  if (!held_) return;
  Mark(held_->RowBits(0), held_->WordsPerRow(), held_->Height(), heldAt_);
  held_ = nullptr;
}

const StampUnion::Marks& StampUnion::PairOf(const Stamp& stamp, int kind) {
  if (pairsOf_ != &stamp) {
    for (Marks& pair : pairs_) pair.height = 0;
    pairsOf_ = &stamp;
  }
  Marks& pair = pairs_[static_cast<std::size_t>(kind)];
  if (pair.height != 0) return pair;
  // The two stamps' places from the pair's top-left.
  static constexpr QPoint kPlaces[4][2] = {
      {{0, 0}, {1, 0}}, {{0, 0}, {0, 1}}, {{0, 0}, {1, 1}}, {{1, 0}, {0, 1}}};
  const bool across = kind != 1, down = kind != 0;
  pair.words = (stamp.Width() + (across ? 1 : 0) + 63) / 64;
  pair.height = stamp.Height() + (down ? 1 : 0);
  // A spare word for the shifted end.
  pair.bits.assign(static_cast<std::size_t>((pair.words + 1) * pair.height), 0);
  const qsizetype stride = pair.words + 1;
  for (const QPoint place : kPlaces[kind])
    for (int y = 0; y < stamp.Height(); ++y)
      OrShifted(pair.bits.data() + (y + place.y()) * stride, stamp.RowBits(y), stamp.WordsPerRow(), place.x());
  // Rows of `words` words, as Mark takes them.
  for (int y = 0; y < pair.height; ++y)
    std::copy_n(pair.bits.data() + y * stride, pair.words, pair.bits.data() + y * pair.words);
  pair.bits.resize(static_cast<std::size_t>(pair.words * pair.height));
  return pair;
}

void StampUnion::Mark(const std::uint64_t* from, qsizetype words, int height, QPoint topLeft) {
  const int x0 = topLeft.x(), y0 = topLeft.y();
  // The bits a word shifts out go to the next, shifted back in two steps:
  // by 64 at once, for no shift, is undefined.
  const int shift = x0 % 64, back = 63 - shift;
  const qsizetype first = x0 / 64;
  std::uint64_t* row = bits_.data() + y0 * wordsPerRow_ + first;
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
  const bool marked = top_ <= bottom_;
  top_ = marked ? std::min(top_, y0) : y0;
  bottom_ = marked ? std::max(bottom_, y0 + height - 1) : y0 + height - 1;
  firstWord_ = marked ? std::min(firstWord_, first) : first;
  lastWord_ = marked ? std::max(lastWord_, first + words) : first + words;
}

void StampUnion::SetOn(QImage& image) {
  MarkHeld();
  // The image may be drawn anew after this: a stamp added next at the place
  // of the last one, also one set at once across the edge, changes it again.
  last_ = nullptr;
  pairsOf_ = nullptr;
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
}

}  // namespace tallyfox::gfx
