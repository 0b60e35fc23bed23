#include "model/style_paint/style_paint.h"

#include <array>

#include "model/render/jeb_base_const.h"
#include "platform/gfx/color.h"

namespace tallyfox {
namespace {

constexpr int kSolidFill = 0;
constexpr int kNoFill = 1;

QRectF Area(const QRect& rect) { return QRectF(rect.left(), rect.top(), rect.width(), rect.height()); }

void FillWithStyle(gfx::Graphics& g, const QRect& rect, int FillStyle, int Color) {
  if (FillStyle == kSolidFill) {
    g.FillRectangle(gfx::Brush::Solid(gfx::ColorToARGB(Color)), Area(rect));
  } else if (FillStyle != kNoFill) {
    g.FillRectangle(CreateFillBrush(Color, FillStyle, false), Area(rect));
  }
}

}  // namespace

void PaintFillPattern(gfx::Canvas& canvas, const QRect& rect, int FillStyle, int Color) {
  gfx::Graphics g(canvas);
  g.FillRectangle(gfx::Brush::Solid(gfx::kOpaqueWhite), Area(rect));
  FillWithStyle(g, rect, FillStyle, Color);
}

void OutlineWithStylePen(gfx::Graphics& g, const QRect& rect, int Color, int Width, int LineStyle) {
  const std::array<QPoint, 4> corners = {rect.topLeft(), rect.topRight(), rect.bottomRight(), rect.bottomLeft()};
  g.DrawPolygon(CreateStylePen(Color, Width, LineStyle), corners);
}

void TJebStyleExample::PaintExample(gfx::Canvas& theCanvas, const QRect& theRect) const {
  gfx::Graphics g(theCanvas);
  g.FillRectangle(gfx::Brush::Solid(gfx::kOpaqueWhite), Area(theRect));

  const int left = theRect.left(), top = theRect.top();
  const int width = theRect.width(), height = theRect.height();
  const int size = LargeExample ? height / 2 - 1 : (LineWidth + 1) * ScreenPixelsPerInch / 32;
  const int x = left + width / 4, y = (top + top + height) / 2;
  if (PointStyle == orskpsCustom) {
    // The text fills a box 3/2 of the size wide and the size high.
    DrawTextSymbol(g, x, y, size * 3 / 4, size / 2, PointText, theCanvas.Font(), LineColor);
  } else {
    DrawStyleSymbol(g, PointStyle, x, y, size, size, LineColor, LineWidth, PointText, theCanvas.Font());
  }
  OutlineWithStylePen(g, theRect, LineColor, LineWidth, LineStyle);

  QRect square;
  if (LargeExample) {
    square = QRect(QPoint((left + left + width) / 2 + 1, top + 1), theRect.bottomRight() - QPoint(1, 1));
  } else {
    square = QRect(left + width * 5 / 8, top + height / 4, width / 4 + 1, height / 2 + 1);
  }
  FillWithStyle(g, square, FillStyle, LineColor);
  OutlineWithStylePen(g, square, LineColor, LineWidth, LineStyle);
}

void TJebStyleExample::showExample(gfx::Canvas& theCanvas) const {
  PaintExample(theCanvas, QRect(0, 0, theCanvas.Width(), theCanvas.Height()));
}

}  // namespace tallyfox
