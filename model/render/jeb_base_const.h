#pragma once
// The shared drawing primitives of the takeoff views and pages: pens with
// the cells' line styles, the fill brushes of the cells' fill styles, and
// the count symbols. Colours are Windows colour values.

#include "model/base/takeoff_kinds.h"
#include "platform/gfx/brush.h"
#include "platform/gfx/graphics.h"
#include "platform/gfx/pen.h"

#include <QFont>
#include <QString>

namespace tallyfox {

// A pen of the colour and width with the dash pattern of the line style
// (0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot, any other solid).
gfx::Pen CreateStylePen(int Color, int Width, int Style);
// The same pen: a deduction keeps its normal outline.
inline gfx::Pen CreateStylePenEx(int Color, int Width, int Style, bool /*bWhite*/) {
  return CreateStylePen(Color, Width, Style);
}

// The hatch of a fill style: fill styles 2 to 9 are hatches 0 to 7, 10 to
// 53 are hatches 9 to 52, the highlight fill 255 is the 20 per cent
// pattern; every other value gives hatch 0.
gfx::HatchStyle HatchOfFillStyle(int FillStyle);
inline constexpr int kHighlightFillStyle = 255;

// The hatch brush of a fill style, over a transparent background, in opaque
// white for a deduction (bWhite), else in the colour; its pattern cells are
// `cell` pixels square (the page pixel on a printed page).
gfx::Brush CreateFillBrush(int Color, int FillStyle, bool bWhite, int cell = 1);
gfx::Brush CreateSolidStyleBrush(int Color, bool bWhite);

// Count symbols around the centre (X, Y) with half width w and half height h.
void DrawCrossSymbol(gfx::Graphics& g, const gfx::Pen& pen, int X, int Y, int w, int h);
void DrawXSymbol(gfx::Graphics& g, const gfx::Pen& pen, int X, int Y, int w, int h);
void DrawBoxSymbol(gfx::Graphics& g, const gfx::Pen& pen, int X, int Y, int w, int h);
void DrawCircleSymbol(gfx::Graphics& g, const gfx::Pen& pen, int X, int Y, int w, int h);
void DrawTriangleSymbol(gfx::Graphics& g, const gfx::Pen& pen, int X, int Y, int w, int h);
void DrawDiamondSymbol(gfx::Graphics& g, const gfx::Pen& pen, int X, int Y, int w, int h);
// The text in the largest bold size of the font's family that fits the
// 2w x 2h box, centred; nothing for an empty text or one that measures 0.
void DrawTextSymbol(gfx::Graphics& g, int X, int Y, int w, int h, const QString& text, const QFont& font,
                    int Color);

// The symbol (or pair of symbols) of a point style; the custom style draws
// the text in the font; any other value draws nothing.
void DrawStyleSymbol(gfx::Graphics& g, TOrskPointStyle PointStyle, int X, int Y, int w, int h, int Color,
                     int LineWidth, const QString& text, const QFont& font);

}  // namespace tallyfox
