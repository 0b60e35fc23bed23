#pragma once
// A pen for immediate drawing: an ARGB colour, a width in pixels and a dash
// pattern whose lengths are multiples of the width, dash first. Lines end
// flat at their end points and are not anti-aliased.

#include <QRgb>
#include <QtGlobal>

#include <vector>

namespace tallyfox::gfx {

struct Pen {
  QRgb color = 0xFF000000u;
  qreal width = 1;
  std::vector<qreal> dashPattern;  // empty: a solid line

  bool operator==(const Pen&) const = default;
};

}  // namespace tallyfox::gfx
