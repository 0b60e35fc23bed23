/*
 * Turns the cells' integer style values into pens, hatch and solid brushes, and draws count
 * symbols. A line style indexes a table of dash patterns, and a point style indexes a table of one
 * or two shape functions drawn with one pen. The custom style instead fits bold text into the
 * symbol's box: it measures the text once at the font's size, then scales that size by the wider
 * proportion. The tables and font helpers are local to this file.
 */
#include "model/render/jeb_base_const.h"

#include "platform/gfx/color.h"

#include <array>
#include <cmath>

namespace tallyfox {

namespace {

using gfx::HatchStyle;

// Dash patterns of the line styles, in pen widths, dash first.
const std::array<std::vector<qreal>, 5> kDashPatterns{{
    {},
    {6, 2, 6, 2},
    {2, 2, 2, 2},
    {6, 2, 2, 2},
    {6, 2, 2, 2, 2, 2},
}};

using SymbolShape = void (*)(gfx::Graphics&, const gfx::Pen&, int, int, int, int);

// The shapes of each point style but the custom text, drawn in order.
struct StyleShapes {
  // Drawn first; never null in the table.
  SymbolShape first;
  // Null for a single shape; otherwise drawn over the first with the same pen.
  SymbolShape second;
};
// Sized by orskpsCustom, so a point style below the custom one indexes its row directly; the rows
// must follow the enum's order.
const std::array<StyleShapes, orskpsCustom> kStyleShapes{{
    {DrawCrossSymbol, nullptr},       // orskpsCross
    {DrawXSymbol, nullptr},           // orskpsX
    {DrawBoxSymbol, nullptr},         // orskpsBox
    {DrawCircleSymbol, nullptr},      // orskpsCircle
    {DrawTriangleSymbol, nullptr},    // orskpsTriangle
    {DrawDiamondSymbol, nullptr},     // orskpsDiamond
    {DrawBoxSymbol, DrawCrossSymbol},     // orskpsBoxCross
    {DrawBoxSymbol, DrawXSymbol},         // orskpsBoxX
    {DrawCircleSymbol, DrawCrossSymbol},  // orskpsCircleCross
    {DrawCircleSymbol, DrawXSymbol},      // orskpsCircleX
    {DrawDiamondSymbol, DrawCrossSymbol}, // orskpsDiamondCross
    {DrawDiamondSymbol, DrawXSymbol},     // orskpsDiamondX
}};

// The initializer list's array lives until the call returns, so the span over it stays valid while
// DrawLines runs.
void Lines(gfx::Graphics& g, const gfx::Pen& pen, std::initializer_list<QPoint> points) {
  g.DrawLines(pen, std::span<const QPoint>(points.begin(), points.size()));
}

// A bold font of the family, its size in pixels.
QFont BoldPixelFont(const QString& family, int size) {
  QFont font(family);
  font.setPixelSize(size);
  font.setBold(true);
  return font;
}

// The font's size in points.
int PointSize(const QFont& font) {
  // A font set in pixels reports a point size of -1; its pixel size is converted at 72 points per
  // 96 pixels, so 16 px gives 12.
  if (font.pointSize() > 0) return font.pointSize();
  return static_cast<int>(std::lround(font.pixelSize() * 72.0 / 96.0));
}

}  // namespace

gfx::Pen CreateStylePen(int Color, int Width, int Style) {
  gfx::Pen pen{gfx::ColorToARGB(Color), static_cast<qreal>(Width), {}};
  // A style outside the table keeps the empty pattern, which is a solid line.
  if (Style >= 0 && Style < static_cast<int>(kDashPatterns.size())) pen.dashPattern = kDashPatterns[Style];
  return pen;
}

gfx::HatchStyle HatchOfFillStyle(int FillStyle) {
  // Fill style 2 gives hatch 0 and 10 gives hatch 9, so hatch 8 is never produced by these two
  // ranges.
  if (FillStyle >= 2 && FillStyle <= 9) return static_cast<HatchStyle>(FillStyle - 2);
  if (FillStyle >= 10 && FillStyle <= 53) return static_cast<HatchStyle>(FillStyle - 1);
  if (FillStyle == kHighlightFillStyle) return HatchStyle::Percent20;
  return HatchStyle::Horizontal;
}

gfx::Brush CreateFillBrush(int Color, int FillStyle, bool bWhite, int cell) {
  // The transparent background lets whatever lies beneath show between the hatch lines.
  return gfx::Brush::Hatch(HatchOfFillStyle(FillStyle), bWhite ? gfx::kOpaqueWhite : gfx::ColorToARGB(Color),
                           gfx::kTransparentWhite, cell);
}

gfx::Brush CreateSolidStyleBrush(int Color, bool bWhite) {
  return gfx::Brush::Solid(bWhite ? gfx::kOpaqueWhite : gfx::ColorToARGB(Color));
}

void DrawCrossSymbol(gfx::Graphics& g, const gfx::Pen& pen, int X, int Y, int w, int h) {
  // The arm ends lie one pixel past X + w and Y + h.
  g.DrawLine(pen, {X - w, Y}, {X + w + 1, Y});
  g.DrawLine(pen, {X, Y - h}, {X, Y + h + 1});
}

void DrawXSymbol(gfx::Graphics& g, const gfx::Pen& pen, int X, int Y, int w, int h) {
  g.DrawLine(pen, {X - w, Y - h}, {X + w + 1, Y + h + 1});
  g.DrawLine(pen, {X + w, Y - h}, {X - w - 1, Y + h + 1});
}

void DrawBoxSymbol(gfx::Graphics& g, const gfx::Pen& pen, int X, int Y, int w, int h) {
  // The rectangle's corner is (X - w, Y - h) and it spans 2w by 2h.
  g.DrawRectangle(pen, QRectF(X - w, Y - h, 2 * w, 2 * h));
}

void DrawCircleSymbol(gfx::Graphics& g, const gfx::Pen& pen, int X, int Y, int w, int h) {
  g.DrawEllipse(pen, QRectF(X - w, Y - h, 2 * w, 2 * h));
}

void DrawTriangleSymbol(gfx::Graphics& g, const gfx::Pen& pen, int X, int Y, int w, int h) {
  // Apex at the top, base along Y + h, closed by repeating the apex.
  Lines(g, pen, {{X, Y - h}, {X + w, Y + h}, {X - w, Y + h}, {X, Y - h}});
}

void DrawDiamondSymbol(gfx::Graphics& g, const gfx::Pen& pen, int X, int Y, int w, int h) {
  Lines(g, pen, {{X, Y + h}, {X + w, Y}, {X, Y - h}, {X - w, Y}, {X, Y + h}});
}

void DrawTextSymbol(gfx::Graphics& g, int X, int Y, int w, int h, const QString& text, const QFont& font,
                    int Color) {
  // An empty text or a box with no area draws nothing.
  if (text.isEmpty() || w <= 0 || h <= 0) return;
  const QString family = gfx::FamilyOrArial(font.family());
  const int size = PointSize(font);
  if (size <= 0) return;
  // The point size is used as a pixel size here; the fit below is a ratio, so only the proportions
  // matter.
  const QSizeF measured = gfx::MeasureString(text, BoldPixelFont(family, size));
  const double W = measured.width(), H = measured.height();
  if (W <= 0 || H <= 0) return;
  // The size at which the text's wider proportion fills the box.
  const double fitted = W / (2.0 * w) > H / (2.0 * h) ? 2.0 * w * size / W : 2.0 * h * size / H;
  // Capping before the cast keeps a tiny measured size from giving a value beyond int.
  const int newSize = static_cast<int>(std::min(fitted, 1.0e6));
  if (newSize < 1) return;
  const QFont fit = BoldPixelFont(family, newSize);
  const QSizeF box = gfx::MeasureString(text, fit);
  // The text is measured again in the fitted font so its centre lands on (X, Y).
  g.DrawString(text, fit, QPointF(X - box.width() / 2, Y - box.height() / 2),
               gfx::Brush::Solid(gfx::ColorToARGB(Color)));
}

void DrawStyleSymbol(gfx::Graphics& g, TOrskPointStyle PointStyle, int X, int Y, int w, int h, int Color,
                     int LineWidth, const QString& text, const QFont& font) {
  // Handled before the bounds check, since orskpsCustom equals the table's size.
  if (PointStyle == orskpsCustom) {
    DrawTextSymbol(g, X, Y, w, h, text, font, Color);
    return;
  }
  if (PointStyle >= kStyleShapes.size()) return;
  // Style 0 makes the pen solid.
  const gfx::Pen pen = CreateStylePen(Color, LineWidth, 0);
  const StyleShapes& shapes = kStyleShapes[PointStyle];
  shapes.first(g, pen, X, Y, w, h);
  if (shapes.second) shapes.second(g, pen, X, Y, w, h);
}

}  // namespace tallyfox
