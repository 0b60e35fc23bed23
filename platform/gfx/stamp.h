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

#include <vector>

namespace tallyfox::gfx {

class Stamp {
 public:
  Stamp() = default;
  // A premultiplied ARGB image.
  explicit Stamp(QImage image);

  bool IsNull() const { return image_.isNull(); }
  const QImage& Image() const { return image_; }
  // Whether every pixel is opaque or clear: then setting the stamp leaves
  // an image as blending it would, and setting it again changes nothing.
  bool IsOpaque() const { return opaque_; }
  // Sets the opaque stamp's pixels on the part of an RGB32 or ARGB32 image
  // it covers with its top-left at the point.
  void SetOn(QImage& image, QPoint topLeft) const;

 private:
  QImage image_;
  bool opaque_ = false;
  std::vector<PixelRun> runs_;  // of an opaque stamp
};

}  // namespace tallyfox::gfx
