#include "platform/gfx/polygon_fill.h"


#include <algorithm>
#include <array>
#include <numeric>

namespace tallyfox::gfx {

FixedPoint ToFixed(QPoint p) { return {std::int64_t{p.x()} * 64, std::int64_t{p.y()} * 64}; }

namespace {

constexpr std::int64_t kOne = 1 << 16;  // one pixel in 16.16
constexpr std::int64_t kHalf = kOne / 2;
// Beyond this the painter clips outlines to the device before it fills.
constexpr double kCoordLimit = (1 << 23) - 1;
// Larger polygons the painter may split in two.
constexpr std::size_t kMaxPoints = 0xffff;

std::int64_t FixedToScan(std::int64_t v) { return v * (kOne / 64); }

// An edge running down from y0 to y1 (26.6) crosses the rows whose centres
// lie past y0, up to and including y1.
int FirstRowPast(std::int64_t y0) { return static_cast<int>((y0 + 32) >> 6); }
int LastRowUpTo(std::int64_t y1) { return static_cast<int>((y1 - 32) >> 6); }

// Whether the painter fills a figure with these bounds as it is, in pixels.
bool WithinCoordLimit(double left, double top, double right, double bottom) {
  return left >= -kCoordLimit && right <= kCoordLimit && top >= -kCoordLimit && bottom <= kCoordLimit &&
         right - left <= kCoordLimit && bottom - top <= kCoordLimit;
}

}  // namespace

bool FillsLikePainter(std::span<const QPoint> points) {
  if (points.size() > kMaxPoints) return false;
  if (points.empty()) return true;
  QPoint min = points[0], max = min;
  for (const QPoint& p : points) {
    min = {std::min(min.x(), p.x()), std::min(min.y(), p.y())};
    max = {std::max(max.x(), p.x()), std::max(max.y(), p.y())};
  }
  return WithinCoordLimit(min.x(), min.y(), max.x(), max.y());
}

void PolygonSpans::Start(const QRect& clip) {
  clip_ = clip;
  left_ = std::int64_t{clip.left()} * kOne;
  right_ = (std::int64_t{clip.right()} + 1) * kOne;
  edges_.clear();
}

void PolygonSpans::AddContour(std::span<const FixedPoint> points) {
  if (points.empty()) return;
  for (std::size_t k = 1; k < points.size(); ++k) AddEdge(points[k - 1], points[k]);
  AddEdge(points.back(), points.front());
}

void PolygonSpans::AddEdge(FixedPoint a, FixedPoint b) {
  int winding = 1;
  if (a.y > b.y) {
    std::swap(a, b);
    winding = -1;
  }
  const int top = std::max(clip_.top(), FirstRowPast(a.y));
  const int bottom = std::min(clip_.bottom(), LastRowUpTo(b.y));
  if (top > bottom) return;
  // Half a pixel to the right, so that the whole part of x is the first
  // pixel whose centre lies past the edge.
  const std::int64_t x = kHalf + FixedToScan(a.x);
  if (a.x == b.x) {
    AddVertical(std::clamp(x, left_, right_), top, bottom, winding);
    return;
  }
  const double slope = static_cast<double>(b.x - a.x) / static_cast<double>(b.y - a.y);
  const auto step = static_cast<std::int64_t>(slope * kOne);
  const std::int64_t rise = std::int64_t{top} * kOne + kHalf - FixedToScan(a.y);
  Edge edge{x + ((step * rise) >> 16), step, top, bottom, winding};
  // Most edges lie between the sides, where clipping leaves them as they are.
  const std::int64_t last = edge.x + step * (bottom - top);
  const bool between = std::min(edge.x, last) > left_ && std::max(edge.x, last) < right_;
  if (between || (ClipToSide(edge, left_, false) && ClipToSide(edge, right_, true))) edges_.push_back(edge);
}

bool PolygonSpans::ClipToSide(Edge& edge, std::int64_t side, bool right) {
  // Outside lies left of the left side and right of the right one.
  const std::int64_t last = edge.x + edge.step * (edge.bottom - edge.top);
  if (edge.x == side || last == side) {
    const bool leaves = edge.x == side ? (edge.step > 0) != right : (edge.step < 0) != right;
    if (leaves) return true;
    AddVertical(side, edge.top, edge.bottom, edge.winding);
    return false;
  }
  const bool firstBefore = edge.x < side;
  if (firstBefore == (last < side)) {
    if (firstBefore == right) return true;
    AddVertical(side, edge.top, edge.bottom, edge.winding);
    return false;
  }
  // The rows, in 16.16, from the first one down to where the edge meets the side.
  const auto reach = static_cast<std::int64_t>(static_cast<double>(side - edge.x) /
                                               (static_cast<double>(edge.step) / kOne));
  if (firstBefore != right) {
    // The top part is outside, up to and including the row it meets the side.
    const int rows = static_cast<int>((reach + 1) >> 16);
    const int middle = edge.top + rows;
    AddVertical(side, edge.top, middle, edge.winding);
    if (middle == edge.bottom) return false;
    edge.x += edge.step * (rows + 1);
    edge.top = middle + 1;
  } else {
    const int middle = edge.top + static_cast<int>(reach >> 16);
    if (middle != edge.bottom) {
      AddVertical(side, middle + 1, edge.bottom, edge.winding);
      edge.bottom = middle;
    }
  }
  return true;
}

void PolygonSpans::AddVertical(std::int64_t x, int top, int bottom, int winding) {
  edges_.push_back({x, 0, top, bottom, winding});
}

void PolygonSpans::SortEdges() {
  next_ = 0;
  active_.clear();
  if (edges_.empty()) return;
  // By their first rows, which lie in the clip: a counting sort.
  const int top = clip_.top();
  rowStarts_.assign(static_cast<std::size_t>(clip_.height()) + 1, 0);
  for (const Edge& edge : edges_) ++rowStarts_[static_cast<std::size_t>(edge.top - top) + 1];
  std::partial_sum(rowStarts_.begin(), rowStarts_.end(), rowStarts_.begin());
  sorted_.resize(edges_.size());
  for (const Edge& edge : edges_) sorted_[rowStarts_[static_cast<std::size_t>(edge.top - top)]++] = edge;
  edges_.swap(sorted_);
}

void PolygonSpans::Cross(int y) {
  for (; next_ < edges_.size() && edges_[next_].top == y; ++next_) active_.push_back(&edges_[next_]);
  // The active edges are kept in order of x, which from one row to the next
  // changes little: an insertion sort.
  for (std::size_t k = 1; k < active_.size(); ++k) {
    Edge* const edge = active_[k];
    std::size_t j = k;
    for (; j > 0 && active_[j - 1]->x > edge->x; --j) active_[j] = active_[j - 1];
    active_[j] = edge;
  }
  // Every edge crosses the row and steps on; it stays active if it reaches
  // the next row.
  crossings_.resize(active_.size());
  std::size_t kept = 0;
  for (std::size_t k = 0; k < active_.size(); ++k) {
    Edge* const edge = active_[k];
    crossings_[k] = {static_cast<int>(edge->x >> 16), edge->winding};
    edge->x += edge->step;
    if (edge->bottom != y) active_[kept++] = edge;
  }
  active_.resize(kept);
}

namespace {

// Calls set(row, x0, x1, y) for the spans inside the image, `row` the start
// of image row y.
template <typename SetSpan>
void SetSpans(QImage& image, PolygonSpans& spans, SetSpan set) {
  auto* pixels = reinterpret_cast<QRgb*>(image.bits());
  const qsizetype stride = image.bytesPerLine() / 4;
  spans.ForEach([&](int y, int x0, int x1) { set(pixels + y * stride, x0, x1, y); });
}

// The polygon through the points by the odd-even rule, in the spans of
// this thread, kept from fill to fill for their buffers.
PolygonSpans& PolygonInside(const QImage& image, std::span<const QPoint> points) {
  thread_local std::vector<FixedPoint> fixed;
  thread_local PolygonSpans spans;
  fixed.resize(points.size());
  std::transform(points.begin(), points.end(), fixed.begin(), [](QPoint p) { return ToFixed(p); });
  spans.Start(image.rect());
  spans.AddContour(fixed);
  return spans;
}

// The columns a row of a hatch pattern sets, from the left.
struct HatchColumns {
  std::array<int, 8> columns;
  int count = 0;
};

std::array<HatchColumns, 8> ColumnsOf(const HatchPattern& pattern) {
  std::array<HatchColumns, 8> rows{};
  for (std::size_t y = 0; y < rows.size(); ++y)
    for (int column = 0; column < 8; ++column)
      if ((pattern[y] & (0x80u >> column)) != 0) rows[y].columns[static_cast<std::size_t>(rows[y].count++)] = column;
  return rows;
}

}  // namespace

void FillHatch(QImage& image, std::span<const QPoint> points, const HatchPattern& pattern, QRgb foreground,
               int cell) {
  if (cell > 1) {
    // Cells of several pixels: pixel by pixel.
    SetSpans(image, PolygonInside(image, points), [&](QRgb* row, int x0, int x1, int y) {
      const std::uint8_t bits = pattern[static_cast<std::size_t>(y / cell % 8)];
      for (int x = x0; x < x1; ++x)
        if ((bits & (0x80u >> (x / cell % 8))) != 0) row[x] = foreground;
    });
    return;
  }
  const std::array<HatchColumns, 8> rows = ColumnsOf(pattern);
  SetSpans(image, PolygonInside(image, points), [&](QRgb* row, int x0, int x1, int y) {
    // Only the pixels the pattern sets are touched: every eighth one from
    // the span's first pixel in each column the row sets.
    const HatchColumns& hatch = rows[static_cast<std::size_t>(y % 8)];
    for (int k = 0; k < hatch.count; ++k)
      for (int x = x0 + ((hatch.columns[static_cast<std::size_t>(k)] - x0) & 7); x < x1; x += 8) row[x] = foreground;
  });
}

}  // namespace tallyfox::gfx
