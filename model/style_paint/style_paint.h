#pragma once
// Painting a style's look: a fill pattern in a rectangle, a rectangle's
// outline with a style pen, and the style preview of TJebStyleExample. All
// of it goes through the takeoff drawing primitives, so a preview looks
// like the takeoff it stands for. Rectangles are given as QRect; their
// right and bottom edges are QRect's right() and bottom().

#include <QRect>
#include <QString>

#include "model/base/takeoff_kinds.h"
#include "model/styles/style_line.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/graphics.h"

namespace tallyfox {

// Fills the rectangle white, then with the fill style in the colour: 0
// solid, 1 nothing more, any other the fill style's hatch.
void PaintFillPattern(gfx::Canvas& canvas, const QRect& rect, int FillStyle, int Color);

// The closed outline of the rectangle with the style pen.
void OutlineWithStylePen(gfx::Graphics& g, const QRect& rect, int Color, int Width, int LineStyle);

// The palette's swatch of a style into the rectangle: white ground, the
// count symbol in the line colour with a solid pen of the line width at a
// quarter of the width (half size (LineWidth + 1) x ppi / 32), then the
// rectangle outlined in the line style. No fill. Nothing lands outside it.
void PaintStyleSwatch(gfx::Canvas& canvas, const QRect& rect, const TJebStyleInfo& style, int ScreenPixelsPerInch);

// The values of a style preview and its painting. Setting a value does not
// repaint; the host repaints.
class TJebStyleExample {
 public:
  int LineStyle = 0;
  TOrskPointStyle PointStyle = orskpsCross;
  int LineColor = 0;
  int LineWidth = 1;
  int FillStyle = 0;
  bool LargeExample = false;
  QString PointText;
  // Sizes the symbol of a small example.
  int ScreenPixelsPerInch = 96;
  // The side in pixels of a hatch pattern's cell: 1 on the screen, what a
  // screen pixel is on a printed page, so the fill matches the page's
  // figures.
  int HatchCell = 1;

  // The preview into the rectangle: white ground, the count symbol in the
  // left quarter, the rectangle outlined in the line style, and a square of
  // the fill style (the right half with LargeExample). Nothing lands
  // outside the rectangle, however wide the line.
  void PaintExample(gfx::Canvas& theCanvas, const QRect& theRect) const;
  // The preview over the whole canvas.
  void showExample(gfx::Canvas& theCanvas) const;
};

}  // namespace tallyfox
