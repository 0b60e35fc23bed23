#pragma once
// The pixels of short lines, kept by run and pen. A short line of a wide or
// dashed pen costs the painter far more in setting up than in pixels, and
// which pixels it covers depends only on its run (end minus start) and on
// the pen's width and dashes, not on where it lies. So each run and pen is
// drawn by the painter once, into a mask, and every further line of it
// sets the mask's pixels.

#include "platform/gfx/pen.h"
#include "platform/gfx/pixel_runs.h"

#include <QPoint>
#include <QRect>

#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace tallyfox::gfx {

// The pixels a line covers, relative to its start point.
struct LineMask {
  std::vector<PixelRun> runs;
  QRect bounds;
};

class LineMasks {
 public:
  // The mask of the line from `from` to `to`, drawn by the painter (see
  // DrawSegment) when first asked for; none for a line longer than the
  // masks keep, for a pen too wide or not opaque, and for a line the
  // painter draws with pixels that are neither set nor left.
  const LineMask* Find(const Pen& pen, QPoint from, QPoint to);

 private:
  struct Shape {
    qreal width;
    std::vector<qreal> dashPattern;
    auto operator<=>(const Shape&) const = default;
  };
  // The masks of one pen shape, by run; not yet drawn or drawn without one.
  using Masks = std::vector<std::optional<std::optional<LineMask>>>;

  Masks& MasksOf(const Pen& pen);

  std::map<Shape, Masks> shapes_;
  const Shape* lastShape_ = nullptr;
  Masks* lastMasks_ = nullptr;
};

}  // namespace tallyfox::gfx
