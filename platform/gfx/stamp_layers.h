#pragma once
// Opaque stamps set on an image in one go, leaving it as setting them one
// by one in the order they came would: every pixel takes the last stamp
// that covers it. So they are set from the last to the first, each only
// where no later one lies, and a pixel is written once however many stamps
// overlap it (the sub-total boxes of a large cell overlap many times).

#include "platform/gfx/stamp.h"

#include <QImage>
#include <QPoint>
#include <QSize>

#include <cstdint>
#include <vector>

namespace tallyfox::gfx {

class StampLayers {
 public:
  // The opaque stamp (Stamp::IsOpaque) with its top-left at the point; the
  // caller keeps it until SetOn.
  void Add(const Stamp& stamp, QPoint topLeft) { layers_.push_back({&stamp, topLeft}); }
  bool IsEmpty() const { return layers_.empty(); }
  // Sets the stamps added since the last SetOn on an RGB32 or ARGB32 image.
  void SetOn(QImage& image);

 private:
  struct Layer {
    const Stamp* stamp;
    QPoint topLeft;
  };
  std::vector<Layer> layers_;
  // A bit for each image pixel a later stamp has set, rows of whole words.
  QSize size_;
  qsizetype wordsPerRow_ = 0;
  std::vector<std::uint64_t> set_;
};

}  // namespace tallyfox::gfx
