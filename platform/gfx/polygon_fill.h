#pragma once
// Hatched polygons filled without the painter, pixel for pixel as the
// painter's aliased odd-even fill leaves them: a pixel is inside when its
// centre is. A row is sampled at its centre; an edge crosses it where its x,
// held in 16.16 fixed point from the vertex and a slope truncated to 16.16,
// is reached, and the pixel is inside from the first whole x past that
// point. Only the pixels the hatch sets are written, which spares the
// painter's blending of the whole pattern tile over every span.

#include "platform/gfx/hatch_patterns.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRgb>

#include <cstdint>
#include <span>
#include <vector>

namespace tallyfox::gfx {

// A point in 26.6 fixed point (1/64 pixel), as the rasterizer places
// vertices: a coordinate rounded to the nearest 64th.
struct FixedPoint {
  std::int64_t x, y;
};

FixedPoint ToFixed(QPoint p);

// Whether the polygon through the points is filled as the painter fills
// it: the painter may split larger ones, and clips far-reaching ones to a
// rectangle first.
bool FillsLikePainter(std::span<const QPoint> points);

// The spans of closed outlines inside a clip rectangle by the odd-even rule.
// One object may serve fill after fill: Start keeps the memory of its buffers.
class PolygonSpans {
 public:
  // Begins anew, without outlines.
  void Start(const QRect& clip);

  // An outline closed from its last point to its first.
  void AddContour(std::span<const FixedPoint> points);

  // Calls set(y, x0, x1) for pixels x0 to x1 - 1 of row y inside the
  // outlines, row by row from the top.
  template <typename SetSpan>
  void ForEach(SetSpan set);

 private:
  // An edge between two rows: x at the centre of row `top`, its step a row.
  struct Edge {
    std::int64_t x, step;
    int top, bottom, winding;
  };
  struct Crossing {
    int x, winding;
  };

  void AddEdge(FixedPoint a, FixedPoint b);
  // Clips the edge to one side of the clip rectangle; the parts outside run
  // along that side. False when nothing of it is left inside.
  bool ClipToSide(Edge& edge, std::int64_t side, bool right);
  void AddVertical(std::int64_t x, int top, int bottom, int winding);
  void SortEdges();
  // The crossings of the row, in order of x.
  void Cross(int y);

  QRect clip_;
  std::int64_t left_ = 0, right_ = 0;  // the clip's sides in 16.16
  std::vector<Edge> edges_;
  std::vector<Edge> sorted_;
  std::vector<std::size_t> rowStarts_;
  std::vector<Edge*> active_;
  std::vector<Crossing> crossings_;
  std::size_t next_ = 0;  // the first edge not yet active
};

// Sets the pixels of the polygon through the points, filled by the
// odd-even rule, in the hatch's opaque foreground, leaving the other pixels
// (a clear background). The image is RGB32 or ARGB32, premultiplied or not.
void FillHatch(QImage& image, std::span<const QPoint> points, const HatchPattern& pattern, QRgb foreground,
               int cell = 1);

// ---------------------------------------------------------------------------

template <typename SetSpan>
void PolygonSpans::ForEach(SetSpan set) {
  SortEdges();
  if (edges_.empty()) return;
  for (int y = edges_.front().top; next_ < edges_.size() || !active_.empty(); ++y) {
    Cross(y);
    int winding = 0;
    for (std::size_t k = 0; k + 1 < crossings_.size(); ++k) {
      winding += crossings_[k].winding;
      if ((winding & 1) != 0 && crossings_[k].x < crossings_[k + 1].x) set(y, crossings_[k].x, crossings_[k + 1].x);
    }
  }
}

}  // namespace tallyfox::gfx
