#pragma once
// Outlines of wide pens whose stroke is worked out on a thread of its own
// while drawing goes on. Stroking a large outline costs more than drawing
// most figures, and needs nothing of the canvas: only setting its pixels
// does. A canvas keeps its pending outlines, and sets them all, in the order
// they were drawn, before any call that may touch their pixels draws and
// before its pixels are read; the image is then the one drawing each in turn
// leaves. Whatever the thread has not begun when its pixels are needed the
// caller strokes itself, so drawing never waits for the thread to get to it.

#include "platform/gfx/pen.h"
#include "platform/gfx/pixel_runs.h"

#include <QImage>
#include <QPoint>
#include <QRect>

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace tallyfox::gfx {

// Pixels from (left, top) to (right, bottom), inclusive, anywhere in int
// and a pen's reach beyond.
struct PixelBox {
  std::int64_t left, top, right, bottom;
};

// Outlines queued for a canvas: each of an opaque pen wider than a pixel,
// stroked with flat caps and miter joins round a closed polygon that lies
// well inside the coordinates a fill takes, so that its stroke always comes
// out as contours.
class PendingOutlines {
 public:
  PendingOutlines() = default;
  PendingOutlines(PendingOutlines&&) = default;
  PendingOutlines& operator=(PendingOutlines&&) = default;
  // Drops the queued outlines unset.
  ~PendingOutlines();

  bool Empty() const { return queued_.empty(); }
  std::size_t Count() const { return queued_.size(); }
  // Queues the outline of the pen round the closed polygon through the
  // points, on an image of the size; its pixels lie within `box`.
  void Add(const Pen& pen, std::span<const QPoint> points, QSize image, const PixelBox& box);
  // Whether a queued outline may have pixels in the box.
  bool Meets(const PixelBox& box) const;
  // Sets every queued outline on the image in the order they were added,
  // and forgets them.
  void SetAll(QImage& image);

  class Job;

 private:
  void Drop();

  std::vector<std::shared_ptr<Job>> queued_;
  PixelBox reach_{};  // the union of the queued outlines' boxes
  // Jobs done with, kept for their buffers.
  std::vector<std::shared_ptr<Job>> spare_;
};

}  // namespace tallyfox::gfx
