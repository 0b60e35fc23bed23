#pragma once
// An image drawn over canvases again and again, as a count symbol is at
// every point of a cell. An image of opaque and clear pixels only is set
// from its opaque runs; any other image is blended.

#include "platform/gfx/pixel_runs.h"

#include <QImage>

#include <optional>
#include <vector>

namespace tallyfox::gfx {

class Stamp {
 public:
  Stamp() = default;
  // A premultiplied ARGB image.
  explicit Stamp(QImage image) : image_(std::move(image)), runs_(OpaqueRuns(image_)) {}

  bool IsNull() const { return image_.isNull(); }
  const QImage& Image() const { return image_; }
  // Its opaque runs, when it has no pixel that is neither opaque nor clear.
  const std::optional<std::vector<PixelRun>>& Runs() const { return runs_; }

 private:
  QImage image_;
  std::optional<std::vector<PixelRun>> runs_;
};

}  // namespace tallyfox::gfx
