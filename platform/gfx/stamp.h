#pragma once
// An image drawn over canvases again and again, as a count symbol is at
// every point of a cell. An image of opaque and clear pixels only is set
// from the runs of its opaque pixels, which replace the canvas's (a thin
// symbol has far fewer of them than its box has pixels); any other image
// is blended.

#include "platform/gfx/pixel_runs.h"

#include <QImage>
#include <QPoint>
#include <QRgb>

#include <cstdint>
#include <optional>
#include <vector>

namespace tallyfox::gfx {

class Stamp {
 public:
  Stamp() = default;
  // A premultiplied ARGB image.
  explicit Stamp(QImage image);

  bool IsNull() const { return image_.isNull(); }
  const QImage& Image() const { return image_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  // Whether every pixel is opaque or clear: then setting the stamp leaves
  // an image as blending it would, and setting it again changes nothing.
  bool IsOpaque() const { return opaque_; }
  // Sets the opaque stamp's pixels on the part of an RGB32 or ARGB32 image
  // it covers with its top-left at the point.
  void SetOn(QImage& image, QPoint topLeft) const;

  // The colour of every opaque pixel of an opaque stamp that has but one,
  // and those pixels as bits, row by row, the leftmost the lowest bit of a
  // row's first word (see StampUnion).
  std::optional<QRgb> Color() const { return color_; }
  qsizetype WordsPerRow() const { return wordsPerRow_; }
  const std::uint64_t* RowBits(int y) const { return bits_.data() + y * wordsPerRow_; }

 private:
  QImage image_;
  int width_ = 0, height_ = 0;  // of the image, asked for at every stamp
  bool opaque_ = false;
  std::vector<PixelRun> runs_;  // of an opaque stamp
  std::optional<QRgb> color_;
  qsizetype wordsPerRow_ = 0;
  std::vector<std::uint64_t> bits_;
};

}  // namespace tallyfox::gfx
