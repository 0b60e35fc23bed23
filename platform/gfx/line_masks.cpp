#include "platform/gfx/line_masks.h"

#include "platform/gfx/painter_pen.h"
#include "platform/gfx/segment.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdlib>

namespace tallyfox::gfx {

namespace {

// Runs up to this many pixels along either axis are kept, for pens up to
// this width; beyond them the pixels cost more than setting up the line.
constexpr int kReach = 32;
constexpr qreal kMaxWidth = 8;
// Pen shapes kept at once; more are rare (a drawing uses a few widths and
// styles), and then the masks start again.
constexpr std::size_t kMaxShapes = 16;

constexpr int kSide = 2 * kReach + 1;
// Pairs of steps of -1, 0 or 1 pixel along each axis.
constexpr int kStepPairs = 81;

// The union of two masks, the second's origin at `offset` from the first's.
LineMask Union(const LineMask& a, const LineMask& b, QPoint offset) {
  const QRect bounds = a.bounds | b.bounds.translated(offset);
  LineMask joined{{}, bounds};
  if (bounds.isEmpty()) return joined;
  std::vector<char> set(static_cast<std::size_t>(bounds.width() * bounds.height()), 0);
  const auto mark = [&](const LineMask& mask, QPoint at) {
    for (const PixelRun& run : mask.runs) {
      char* row = set.data() + (run.y + at.y() - bounds.top()) * bounds.width() - bounds.left();
      std::fill(row + run.x + at.x(), row + run.x + at.x() + run.length, char{1});
    }
  };
  mark(a, QPoint());
  mark(b, offset);
  for (int y = 0; y < bounds.height(); ++y) {
    const char* row = set.data() + y * bounds.width();
    for (int x = 0; x < bounds.width();) {
      if (!row[x]) {
        ++x;
        continue;
      }
      const int start = x;
      while (x < bounds.width() && row[x]) ++x;
      joined.runs.push_back({bounds.top() + y, bounds.left() + start, x - start});
    }
  }
  return joined;
}

std::optional<LineMask> DrawMask(const Pen& pen, QPoint run) {
  // The start point in the middle, with room for the pen on every side.
  const int margin = kReach + static_cast<int>(kMaxWidth) + 2;
  QImage image(2 * margin + 1, 2 * margin + 1, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(PainterPen(Pen{0xFF000000u, pen.width, pen.dashPattern}));
    DrawSegment(painter, QPoint(margin, margin), QPoint(margin, margin) + run);
  }
  std::optional<std::vector<PixelRun>> runs = OpaqueRuns(image);
  if (!runs) return std::nullopt;
  LineMask mask;
  for (PixelRun r : *runs) {
    r.x -= margin;
    r.y -= margin;
    mask.bounds |= QRect(r.x, r.y, r.length, 1);
    mask.runs.push_back(r);
  }
  return mask;
}

}  // namespace

LineMasks::Masks& LineMasks::MasksOf(const Pen& pen) {
  if (lastShape_ && lastShape_->width == pen.width && lastShape_->dashPattern == pen.dashPattern)
    return *lastMasks_;
  if (shapes_.size() >= kMaxShapes) shapes_.clear();
  auto [at, added] = shapes_.try_emplace(Shape{pen.width, pen.dashPattern});
  if (added) at->second.resize(static_cast<std::size_t>(kSide * kSide + kStepPairs));
  lastShape_ = &at->first;
  lastMasks_ = &at->second;
  return *lastMasks_;
}

std::optional<LineMasks::OfPen> LineMasks::Of(const Pen& pen) {
  if (!(pen.width <= kMaxWidth) || qAlpha(pen.color) != 255) return std::nullopt;
  return OfPen(pen, MasksOf(pen));
}

const LineMask* LineMasks::OfPen::Find(QPoint from, QPoint to) {
  // Far-apart points overflow an int difference.
  const qint64 dx = qint64{to.x()} - from.x(), dy = qint64{to.y()} - from.y();
  if (std::abs(dx) > kReach || std::abs(dy) > kReach) return nullptr;
  const QPoint run(static_cast<int>(dx), static_cast<int>(dy));
  std::optional<std::optional<LineMask>>& slot =
      masks_[static_cast<std::size_t>((run.y() + kReach) * kSide + run.x() + kReach)];
  if (!slot) slot = DrawMask(pen_, run);
  return *slot ? &**slot : nullptr;
}

const LineMask* LineMasks::OfPen::FindSteps(QPoint first, QPoint second) {
  const auto step = [](QPoint p) { return (p.y() + 1) * 3 + p.x() + 1; };
  std::optional<std::optional<LineMask>>& slot =
      masks_[static_cast<std::size_t>(kSide * kSide + step(first) * 9 + step(second))];
  if (!slot) {
    const LineMask* a = Find(QPoint(), first);
    const LineMask* b = Find(QPoint(), second);
    slot = a && b ? std::optional<LineMask>(Union(*a, *b, first)) : std::nullopt;
  }
  return *slot ? &**slot : nullptr;
}

}  // namespace tallyfox::gfx
