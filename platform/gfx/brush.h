#pragma once
// A brush for immediate drawing: one solid colour, or a hatch: an 8 x 8
// pattern with a foreground and a background colour (a transparent
// background leaves what lies beneath).

#include "platform/gfx/hatch_patterns.h"

#include <QBrush>
#include <QRgb>

namespace tallyfox::gfx {

class Brush {
 public:
  static Brush Solid(QRgb color);
  static Brush Hatch(HatchStyle style, QRgb foreground, QRgb background);

  const QBrush& ToQBrush() const { return brush_; }

 private:
  explicit Brush(QBrush brush) : brush_(std::move(brush)) {}
  QBrush brush_;
};

}  // namespace tallyfox::gfx
