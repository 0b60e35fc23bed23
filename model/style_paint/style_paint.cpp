/*
 * Paints a style's look with the takeoff drawing primitives: a fill pattern, a rectangle's
 * outline, the palette swatch and the style preview. The swatch and the preview both go through
 * PaintClipped. It paints on a white local canvas the size of the rectangle and copies the result
 * in, so nothing lands outside it. Inside, PaintSymbolAndFrame draws the symbol and the frame. The
 * preview then adds a square painted by FillWithStyle and outlined with the same pen.
 */
#include "model/style_paint/style_paint.h"

#include <array>

#include "model/render/jeb_base_const.h"
#include "platform/gfx/color.h"

namespace tallyfox {
namespace {

constexpr int kSolidFill = 0;
constexpr int kNoFill = 1;

QRectF Area(const QRect& rect) { return QRectF(rect.left(), rect.top(), rect.width(), rect.height()); }

// Fill style 0 paints a solid brush and 1 paints nothing, leaving what is already there. Any other
// value paints the hatch brush, whose cell side is `cell` pixels.
void FillWithStyle(gfx::Graphics& g, const QRect& rect, int FillStyle, int Color, int cell = 1) {
  if (FillStyle == kSolidFill) {
    g.FillRectangle(gfx::Brush::Solid(gfx::ColorToARGB(Color)), Area(rect));
  } else if (FillStyle != kNoFill) {
    g.FillRectangle(CreateFillBrush(Color, FillStyle, false, cell), Area(rect));
  }
}

}  // namespace

void PaintFillPattern(gfx::Canvas& canvas, const QRect& rect, int FillStyle, int Color) {
  gfx::Graphics g(canvas);
  // The white ground shows through a no-fill and through a hatch's gaps, instead of whatever was
  // on the canvas before.
  g.FillRectangle(gfx::Brush::Solid(gfx::kOpaqueWhite), Area(rect));
  FillWithStyle(g, rect, FillStyle, Color);
}

void OutlineWithStylePen(gfx::Graphics& g, const QRect& rect, int Color, int Width, int LineStyle) {
  const std::array<QPoint, 4> corners = {rect.topLeft(), rect.topRight(), rect.bottomRight(), rect.bottomLeft()};
  g.DrawPolygon(CreateStylePen(Color, Width, LineStyle), corners);
}

namespace {

// Paints into a canvas of the rectangle's size and copies that in, so that
// symbols and pens wider than the rectangle stay inside it.
template <typename PaintLocal>
void PaintClipped(gfx::Canvas& canvas, const QRect& rect, PaintLocal paint) {
  // An empty or inverted rectangle paints nothing, rather than building a zero-sized canvas.
  if (rect.width() <= 0 || rect.height() <= 0) return;
  gfx::Canvas local(rect.width(), rect.height());
  // Copying the font makes text symbols measure as they would on the target canvas.
  local.SetFont(canvas.Font());
  {
    // The Graphics lives only in this block, so it has ended before local.Image() is read below.
    gfx::Graphics g(local);
    g.FillRectangle(gfx::Brush::Solid(gfx::kOpaqueWhite), QRectF(0, 0, rect.width(), rect.height()));
    paint(local, g, QRect(0, 0, rect.width(), rect.height()));
  }
  gfx::Graphics(canvas).DrawImage(rect.topLeft(), local.Image());
}

// The symbol at a quarter of the width and the frame in the line style.
void PaintSymbolAndFrame(gfx::Canvas& canvas, gfx::Graphics& g, const QRect& r, int size, TOrskPointStyle PointStyle,
                         const QString& PointText, int LineColor, int LineWidth, int LineStyle) {
  // The centre is a quarter across and halfway down: for (33, 3, 64, 24), x = 33 + 16 = 49 and y =
  // (3 + 3 + 24) / 2 = 15.
  const int x = r.left() + r.width() / 4, y = (r.top() + r.top() + r.height()) / 2;
  if (PointStyle == orskpsCustom) {
    // The text fills a box 3/2 of the size wide and the size high.
    DrawTextSymbol(g, x, y, size * 3 / 4, size / 2, PointText, canvas.Font(), LineColor);
  } else {
    DrawStyleSymbol(g, PointStyle, x, y, size, size, LineColor, LineWidth, PointText, canvas.Font());
  }
  OutlineWithStylePen(g, r, LineColor, LineWidth, LineStyle);
}

}  // namespace

void PaintStyleSwatch(gfx::Canvas& canvas, const QRect& rect, const TJebStyleInfo& style, int ScreenPixelsPerInch) {
  PaintClipped(canvas, rect, [&](gfx::Canvas& local, gfx::Graphics& g, const QRect& r) {
    // The symbol's half size is (LineWidth + 1) * ppi / 32, so a width of 1 at 96 ppi gives 6.
    PaintSymbolAndFrame(local, g, r, (style.LineWidth + 1) * ScreenPixelsPerInch / 32, style.PointStyle,
                        style.PointText, style.LineColor, style.LineWidth, style.LineStyle);
  });
}

void TJebStyleExample::PaintExample(gfx::Canvas& theCanvas, const QRect& theRect) const {
  PaintClipped(theCanvas, theRect, [this](gfx::Canvas& local, gfx::Graphics& g, const QRect& r) {
    const int left = r.left(), top = r.top(), width = r.width(), height = r.height();
    // A large example's symbol takes nearly half the height: a height of 40 gives 19.
    const int size = LargeExample ? height / 2 - 1 : (LineWidth + 1) * ScreenPixelsPerInch / 32;
    PaintSymbolAndFrame(local, g, r, size, PointStyle, PointText, LineColor, LineWidth, LineStyle);

    QRect square;
    if (LargeExample) {
      // The square starts one pixel right of the midline and one below the top, and ends one pixel
      // inside the bottom-right corner. For 80x40 it runs from (41, 1) to (78, 38).
      square = QRect(QPoint((left + left + width) / 2 + 1, top + 1), r.bottomRight() - QPoint(1, 1));
    } else {
      // For 80x40 the small square starts at (50, 10) and is 21 pixels on each side.
      square = QRect(left + width * 5 / 8, top + height / 4, width / 4 + 1, height / 2 + 1);
    }
    // HatchCell is used only here; PaintFillPattern always fills with a cell of 1.
    FillWithStyle(g, square, FillStyle, LineColor, HatchCell);
    OutlineWithStylePen(g, square, LineColor, LineWidth, LineStyle);
  });
}

void TJebStyleExample::showExample(gfx::Canvas& theCanvas) const {
  PaintExample(theCanvas, QRect(0, 0, theCanvas.Width(), theCanvas.Height()));
}

}  // namespace tallyfox
