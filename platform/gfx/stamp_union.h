#pragma once
// Many stamps of one opaque image in one colour, set on an image at once.
// Setting them one by one leaves every pixel that any of them covers in the
// colour and every other pixel as it was, in whatever order they come; so
// the union marks their pixels in a bit per image pixel and then sets each
// marked pixel once. The count symbols of a cell overlap many times over.

#include "platform/gfx/stamp.h"

#include <QImage>
#include <QPoint>
#include <QRgb>
#include <QSize>

#include <array>
#include <cstdint>
#include <vector>

namespace tallyfox::gfx {

class StampUnion {
 public:
  // The stamp, which has a colour (Stamp::Color), with its top-left at the
  // point on an RGB32 or ARGB32 image: marked when it lies wholly inside
  // the image, else set at once.
  // Every stamp until the next SetOn is for this image, and nothing else
  // draws on it in the meantime; the stamps stay as they are until then.
  void Add(QImage& image, const Stamp& stamp, QPoint topLeft);
  // Sets the pixels of the stamps added since the last SetOn.
  void SetOn(QImage& image);

 private:
  // Marks of a stamp's shape: `words` a row.
  struct Marks {
    qsizetype words = 0;
    int height = 0;  // none yet
    std::vector<std::uint64_t> bits;
  };

  bool Pending() const { return top_ <= bottom_ || held_; }
  // Marks the rows of marks with their top-left at the point, inside the
  // image.
  void Mark(const std::uint64_t* marks, qsizetype words, int height, QPoint topLeft);
  // Marks the stamp held back for a pair.
  void MarkHeld();
  // The union of two of the stamps a pixel apart, with its top-left at
  // theirs: side by side, one under the other, or diagonally down to the
  // right (2) or to the left (3).
  const Marks& PairOf(const Stamp& stamp, int kind);

  QSize size_;
  qsizetype wordsPerRow_ = 0;  // with a spare word for a stamp's shifted end
  std::vector<std::uint64_t> bits_;
  QRgb color_ = 0;
  // The rows and words that hold marks.
  int top_ = 0, bottom_ = -1;
  qsizetype firstWord_ = 0, lastWord_ = -1;
  // The stamp added last and where, until the next SetOn.
  const Stamp* last_ = nullptr;
  QPoint lastTopLeft_;
  // The stamp inside the image not yet marked, for a pair with the next.
  const Stamp* held_ = nullptr;
  QPoint heldAt_;
  // The pairs of the stamp, made when first needed, until the next SetOn.
  const Stamp* pairsOf_ = nullptr;
  std::array<Marks, 4> pairs_;
};

}  // namespace tallyfox::gfx
