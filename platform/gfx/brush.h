#pragma once
// A brush for immediate drawing: one solid colour, or a hatch: an 8 x 8
// pattern with a foreground and a background colour (a transparent
// background leaves what lies beneath), each of its cells a square of
// pixels (one on the screen, more on a printed page).

#include "platform/gfx/hatch_patterns.h"

#include <QBrush>
#include <QRgb>

namespace tallyfox::gfx {

class Brush {
 public:
  static Brush Solid(QRgb color);
  static Brush Hatch(HatchStyle style, QRgb foreground, QRgb background, int cell = 1);

  const QBrush& ToQBrush() const { return brush_; }

  // A solid brush's colour, or a hatch's foreground.
  QRgb Color() const { return color_; }
  // A hatch's pattern and background; a solid brush has no pattern and
  // its colour as background.
  const HatchPattern* Pattern() const { return pattern_; }
  QRgb Background() const { return background_; }
  // The side in pixels of a hatch's pattern cell.
  int Cell() const { return cell_; }

 private:
  Brush(QBrush brush, QRgb color, const HatchPattern* pattern, QRgb background, int cell)
      : brush_(std::move(brush)), color_(color), pattern_(pattern), background_(background), cell_(cell) {}
  QBrush brush_;
  QRgb color_;
  const HatchPattern* pattern_;
  QRgb background_;
  int cell_;
};

}  // namespace tallyfox::gfx
