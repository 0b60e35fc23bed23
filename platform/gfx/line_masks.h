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
  // The masks of one pen shape, by run, then those of two short steps; not
  // yet made or made without one.
  using Masks = std::vector<std::optional<std::optional<LineMask>>>;

 public:
  // The masks of one pen's lines, for the many lines of a polyline: valid
  // while the pen stays as it is and no other pen's masks are asked for.
  class OfPen {
   public:
    // The mask of the line from `from` to `to`, drawn by the painter (see
    // DrawSegment) when first asked for; none for a line longer than the
    // masks keep, and for a line the painter draws with pixels that are
    // neither set nor left.
    const LineMask* Find(QPoint from, QPoint to);
    // The pixels of the two lines from `from` on by the first step, then by
    // the second, each a pixel or less along either axis: the union of
    // their masks, relative to `from`, made when first asked for; none when
    // either has none.
    const LineMask* FindSteps(QPoint first, QPoint second);

   private:
    friend class LineMasks;
    OfPen(const Pen& pen, Masks& masks) : pen_(pen), masks_(masks) {}
    const Pen& pen_;
    Masks& masks_;
  };

  // None for a pen too wide or not opaque.
  std::optional<OfPen> Of(const Pen& pen);

 private:
  struct Shape {
    qreal width;
    std::vector<qreal> dashPattern;
    auto operator<=>(const Shape&) const = default;
  };

  Masks& MasksOf(const Pen& pen);

  std::map<Shape, Masks> shapes_;
  const Shape* lastShape_ = nullptr;
  Masks* lastMasks_ = nullptr;
};

}  // namespace tallyfox::gfx
