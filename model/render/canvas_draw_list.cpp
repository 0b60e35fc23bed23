/*
 * Draws takeoff figures on a retained canvas in screen pixels, caching count symbols as cropped
 * stamp images and the last line pen, so long runs of one look cost little. Drawing steps arrive
 * in tablet counts, map through PointToScreen, then update the base class's figure state, which is
 * kept even without a canvas. While DrawTakeoff draws a cell, fCellSteps holds its look read once,
 * queues consecutive lines for one call and gathers joinable count symbols into fSymbols, which
 * must be set before anything else draws. The cursor mark is xor-drawn, so drawing it twice at one
 * point erases it.
 */
#include "model/render/canvas_draw_list.h"

#include "model/geometry/g2d.h"
#include "model/render/canvas_point_run.h"
#include "model/render/jeb_base_const.h"
#include "platform/gfx/color.h"
#include "platform/gfx/graphics.h"
#include "platform/gfx/pixel_runs.h"
#include "platform/text/rounding.h"

#include <QLineF>

#include <algorithm>
#include <climits>
#include <array>
#include <cmath>

namespace tallyfox {

namespace {

constexpr int kCircumcircle = 1;
constexpr int kSelectionColor = 0xFFFF00;  // cyan
constexpr int kSelectedMarkColor = 0x0000FF;  // red
constexpr int kMarkColor = 0x000000;
constexpr int kCursorReach = 15;
// Count symbols up to this half size are stamped.
constexpr int kMaxStampReach = 200;

// Values for which the rounding yields nothing become 0.
int Rounded(double value) { return text::RoundToInt32(value).value_or(0); }

// Sizes above kMaxStampReach or a negative pen width bypass the stamp cache and are drawn directly
// by DrawPointSymbol.
bool Stampable(int HalfWidth, int HalfHeight, int LineWidth) {
  return HalfWidth <= kMaxStampReach && HalfHeight <= kMaxStampReach && LineWidth <= kMaxStampReach && LineWidth >= 0;
}

// The smallest part of a premultiplied image that holds all its visible
// pixels; stamping it leaves the canvas as the whole image would, at a
// fraction of the pixels to blend. Empty for a fully transparent image.
QRect VisibleRect(const QImage& image) {
  const int width = image.width(), height = image.height();
  // Starts as an inverted box, so any visible pixel narrows it; right stays -1 when none is found.
  int left = width, right = -1, top = height, bottom = -1;
  for (int y = 0; y < height; ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < width; ++x) {
      if (qAlpha(row[x]) == 0) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      // Rows are scanned in order, so the last row with a visible pixel is the bottom.
      bottom = y;
    }
  }
  return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

// The fill of a closed figure: 0 solid, 1 none, any other the hatch.
void FillFigure(int decidingStyle, int Color, int FillStyle, bool bWhite, int cell,
                const std::function<void(const gfx::Brush&)>& fill) {
  // cell is the hatch cell size; callers pass PagePixel(), so hatches scale on a printed page as
  // pens do.
  if (decidingStyle == 0)
    fill(CreateSolidStyleBrush(Color, bWhite));
  else if (decidingStyle != 1)
    fill(CreateFillBrush(Color, FillStyle, bWhite, cell));
}

}  // namespace

TJebCanvasDrawList::TJebCanvasDrawList(WarningSink& warnings) : TJebCustomDrawList(warnings) {
  // Comments and highlights of the cell annotation take the painter's LineColor.
  fPainter.CellAnnotation = true;
  // Text is measured at the font's own size at TFontSpec::kPixelsPerInch, not at a canvas's
  // resolution, so the measure is the same whichever canvas draws.
  Annotation().MeasureTextEvent = [](const TFontSpec& font, const QString& text) {
    return gfx::MeasureString(text, FontOfSpecAt(font, font.Size(), TFontSpec::kPixelsPerInch));
  };
}

void TJebCanvasDrawList::SetScreenPixelsPerInch(int value) {
  fScreenPixelsPerInch = value;
  // The painter keeps its own copy, so both are set together.
  fPainter.ScreenPixelsPerInch = value;
}

int TJebCanvasDrawList::DrawColor() const { return fSelectionColors ? kSelectionColor : LineColor(); }
int TJebCanvasDrawList::DrawWidth() const { return fSelectionColors ? 1 : LineWidth(); }

TJebCanvasDrawList::LineLook TJebCanvasDrawList::CurrentLineLook() const {
  return {DrawColor(), LineStyle(), DrawWidth()};
}

TJebCanvasDrawList::SymbolLook TJebCanvasDrawList::CurrentSymbolLook() {
  SymbolLook look{0, DrawColor(), DrawWidth(), PointStyle(), QString()};
  if (!fDrawCanvas) return look;
  // Symbol half size follows the canvas font: 1.5 times the width of "G", e.g. a 10-pixel "G"
  // gives 15. Without a canvas it stays 0.
  look.HalfSize = Rounded(fDrawCanvas->TextWidth(QStringLiteral("G")) * 1.5);
  const TJebCellList* cells = WithCurrentCell(CurrentCells());
  // Only a custom point style asks for text, and only with a handler and a current cell; otherwise
  // Text stays empty.
  if (look.Style == orskpsCustom && OnGetPointText && cells) OnGetPointText(cells->Style(), look.Text, this);
  return look;
}

const gfx::Pen& TJebCanvasDrawList::StylePen(int Color, int Width, int Style, bool bWhite) {
  // One pen is cached; a change in any of the four values builds a new one, so alternating looks
  // rebuild it each time.
  if (!fLinePen || fLinePen->Color != Color || fLinePen->Width != Width || fLinePen->Style != Style ||
      fLinePen->White != bWhite)
    fLinePen = LinePen{Color, Width, Style, bWhite, CreateStylePenEx(Color, Width, Style, bWhite)};
  return fLinePen->Pen;
}

// ---- Drawing operations

void TJebCanvasDrawList::SetupPen(gfx::Canvas& Canvas, bool bNotXor, int Color, int Width, int Style) {
  // Width and style go to the canvas pen as given; only the mode is chosen here.
  Canvas.Pen() = {gfx::ColorToARGB(Color), Width, Style, bNotXor ? gfx::PenMode::NotXor : gfx::PenMode::Copy};
}

bool TJebCanvasDrawList::SymbolStamp::Fits(int w, int h, int color, TOrskPointStyle style, int width,
                                            const QString& text, const QFont& font) const {
  // The font is compared too, so a change of canvas font makes a new stamp even for the same look.
  return HalfWidth == w && HalfHeight == h && Color == color && PointStyle == style && LineWidth == width &&
         Text == text && Font == font;
}

void TJebCanvasDrawList::DrawPointSymbol(int X, int Y, int HalfWidth, int HalfHeight, int Color,
                                         TOrskPointStyle PointStyle, int LineWidth, gfx::Canvas& Canvas,
                                         const QString& Text) {
  // Symbols too large for a stamp are drawn at once.
  if (!Stampable(HalfWidth, HalfHeight, LineWidth)) {
    gfx::Graphics g(Canvas);
    DrawStyleSymbol(g, PointStyle, X, Y, HalfWidth, HalfHeight, Color, LineWidth, Text, Canvas.Font());
    return;
  }
  // A miss builds a new stamp in the oldest slot; a hit reuses its image as is.
  int slot = FittingStamp(HalfWidth, HalfHeight, Color, PointStyle, LineWidth, Text, Canvas.Font());
  if (slot < 0) {
    // The one used longest ago.
    slot = static_cast<int>(std::min_element(fStamps.begin(), fStamps.end(),
                                             [](const SymbolStamp& a, const SymbolStamp& b) { return a.Use < b.Use; }) -
                            fStamps.begin());
    // Room for the symbol, its pen and the text's overhang.
    const int reachX = 2 * HalfWidth + 2 * LineWidth + 4, reachY = 2 * HalfHeight + 2 * LineWidth + 4;
    QImage image(2 * reachX + 1, 2 * reachY + 1, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    gfx::Canvas stamp(std::move(image));
    {
      gfx::Graphics g(stamp);
      DrawStyleSymbol(g, PointStyle, reachX, reachY, HalfWidth, HalfHeight, Color, LineWidth, Text, Canvas.Font());
    }
    // The image is cropped to its visible pixels and Centre moved by the crop's corner: a crop
    // starting at (9, 9) of a centre at (16, 16) leaves Centre (7, 7).
    const QRect visible = VisibleRect(stamp.Image());
    fStamps[slot] = {HalfWidth,     HalfHeight,   Color, LineWidth, PointStyle, Text, Canvas.Font(),
                     gfx::Stamp(stamp.Image().copy(visible)), QPoint(reachX, reachY) - visible.topLeft(), 0};
  }
  fLastStamp = slot;
  fStamps[slot].Use = ++fStampUses;
  const SymbolStamp& stamp = fStamps[slot];
  // A fully transparent symbol leaves a null image; its slot still counts as used, so a later hit
  // draws nothing without redrawing it.
  if (stamp.Image.IsNull()) return;
  gfx::Graphics g(Canvas);
  g.DrawStamp(QPoint(X, Y) - stamp.Centre, stamp.Image);
}

int TJebCanvasDrawList::FittingStamp(int w, int h, int color, TOrskPointStyle style, int width, const QString& text,
                                     const QFont& font) const {
  // The slot used last is checked before the full scan, which hits at once for a run of points of
  // one look.
  if (fStamps[fLastStamp].Fits(w, h, color, style, width, text, font)) return fLastStamp;
  for (int slot = 0; slot < static_cast<int>(fStamps.size()); ++slot)
    if (fStamps[slot].Fits(w, h, color, style, width, text, font)) return slot;
  return -1;
}

const TJebCanvasDrawList::SymbolStamp* TJebCanvasDrawList::JoinableStamp(const SymbolLook& look,
                                                                         const gfx::Canvas* canvas) const {
  // Joining needs a canvas whose format takes opaque pixels and a look small enough to be stamped.
  if (!canvas || !gfx::TakesOpaquePixels(canvas->Format()) || !Stampable(look.HalfSize, look.HalfSize, look.Width))
    return nullptr;
  const int slot =
      FittingStamp(look.HalfSize, look.HalfSize, look.Color, look.Style, look.Width, look.Text, canvas->Font());
  // The stamp must hold pixels and report a colour; otherwise each symbol is drawn on its own.
  if (slot < 0 || fStamps[slot].Image.IsNull() || !fStamps[slot].Image.Color()) return nullptr;
  return &fStamps[slot];
}

void TJebCanvasDrawList::SetJoinedSymbols() {
  if (fDrawCanvas) SetJoinedSymbolsOn(*fDrawCanvas);
}

void TJebCanvasDrawList::AddJoinedSymbol(gfx::Canvas& Canvas, const SymbolStamp& stamp, QPoint p) {
  // Placed as DrawPointSymbol places a stamp, with Centre at p.
  const QPoint topLeft = p - stamp.Centre;
  fSymbols.Add(Canvas.ImageFor(topLeft, stamp.Image.Image().size()), stamp.Image, topLeft);
}

void TJebCanvasDrawList::SetJoinedSymbolsOn(gfx::Canvas& Canvas) {
  // Each symbol's pixels were damaged as it was added.
  fSymbols.SetOn(Canvas.DamagedImage());
}

void TJebCanvasDrawList::DrawJoinedSymbol(int X, int Y, int HalfSize, int Color, TOrskPointStyle PointStyle,
                                          int LineWidth, gfx::Canvas& Canvas, const QString& Text) {
  // Once the cell's first symbol found a joinable stamp, the rest only join the union and draw
  // nothing until SetJoinedSymbols.
  if (fJoinedSymbol) {
    AddJoinedSymbol(Canvas, *fJoinedSymbol, QPoint(X, Y));
    return;
  }
  DrawPointSymbol(X, Y, HalfSize, HalfSize, Color, PointStyle, LineWidth, Canvas, Text);
  // Asked after drawing, since DrawPointSymbol has by then made or found the stamp.
  fJoinedSymbol = JoinableStamp({HalfSize, Color, LineWidth, PointStyle, Text}, &Canvas);
}

void TJebCanvasDrawList::SetJoinedSymbols(gfx::Canvas& Canvas) {
  SetJoinedSymbolsOn(Canvas);
  // Cleared so the next cell's first symbol is drawn and checked afresh.
  fJoinedSymbol = nullptr;
}

void TJebCanvasDrawList::DrawLine(int X, int Y, int Color, int LineStyle, int LineWidth, gfx::Canvas& Canvas,
                                  bool bWhite) {
  gfx::Graphics g(Canvas);
  // Starts at the last screen point, which FigureGrowsTo moves on after the step.
  g.DrawLine(StylePen(Color, LineWidth, LineStyle, bWhite), {fLastX, fLastY}, {X, Y});
}

void TJebCanvasDrawList::DrawPolyline(std::span<const QPoint> Points, int Color, int LineStyle, int LineWidth,
                                      gfx::Canvas& Canvas, bool bWhite) {
  if (Points.size() < 2) return;
  gfx::Graphics g(Canvas);
  g.DrawLines(StylePen(Color, LineWidth, LineStyle, bWhite), Points);
}

void TJebCanvasDrawList::DrawPolygon(std::span<const QPoint> Points, int Color, bool bWhite, bool bFill,
                                     int LineStyle, int FillStyle, int LineWidth, gfx::Canvas& Canvas) {
  // RectFrom3Points passes five points, its last repeating the first, so its outline passes this
  // check.
  if (Points.size() <= 3) return;
  gfx::Graphics g(Canvas);
  if (bFill)
    FillFigure(this->FillStyle(), Color, FillStyle, bWhite, PagePixel(),
               [&](const gfx::Brush& b) { g.FillPolygon(b, Points); });
  g.DrawPolygon(CreateStylePen(Color, LineWidth, LineStyle), Points);
}

void TJebCanvasDrawList::DrawCircle(int X1, int Y1, int X2, int Y2, int X3, int Y3, int Color, int LineStyle,
                                    int LineWidth, gfx::Canvas& Canvas, int& CX, int& CY, int& Rad, bool bFill,
                                    bool bWhite, int FillStyle) {
  CircleEq circle;
  // kCircumcircle asks CircleEquation for the circle through all three points.
  CircleEquation(kCircumcircle, {double(X1), double(Y1)}, {double(X2), double(Y2)}, {double(X3), double(Y3)},
                 circle);
  // The outputs are set even when no circle is drawn, so the caller always gets a centre and
  // radius.
  CX = Rounded(circle.CP.X);
  CY = Rounded(circle.CP.Y);
  Rad = Rounded(circle.Rad);
  if (circle.Rad <= 0) return;  // the three points lie in a line
  // The diameter is rounded to whole pixels while the corner stays fractional: a radius of 10.4
  // gives a 21-pixel box.
  const double side = Rounded(2 * circle.Rad);
  const QRectF bounds(circle.CP.X - circle.Rad, circle.CP.Y - circle.Rad, side, side);
  gfx::Graphics g(Canvas);
  if (bFill)
    FillFigure(FillStyle, Color, FillStyle, bWhite, PagePixel(), [&](const gfx::Brush& b) { g.FillEllipse(b, bounds); });
  g.DrawEllipse(CreateStylePenEx(Color, LineWidth, LineStyle, bWhite), bounds);
}

// ---- The cursor mark

void TJebCanvasDrawList::DrawCursor() {
  // Both coordinates at -1 mean the mark is hidden.
  if (!fDrawCanvas || (fCursorX == -1 && fCursorY == -1)) return;
  gfx::Canvas& canvas = *fDrawCanvas;
  gfx::CanvasPen& pen = canvas.Pen();
  pen.style = gfx::psSolid;
  pen.color = gfx::kOpaqueWhite;
  // Xor makes the mark its own eraser: drawn twice at one place it restores the pixels. The mode
  // goes back to Copy at the end so later drawing is not xored.
  pen.mode = gfx::PenMode::Xor;
  const int X = fCursorX, Y = fCursorY, r = kCursorReach;
  // Selection mode, except while moving a point, shows a square; otherwise a cross.
  if (ShowPoints() && ShowPointAction() != taMovePoint) {
    canvas.MoveTo({X - r, Y - r});
    canvas.LineTo({X + r, Y - r});
    canvas.LineTo({X + r, Y + r});
    canvas.LineTo({X - r, Y + r});
    canvas.LineTo({X - r, Y - r});
  } else {
    canvas.MoveTo({X, Y - r});
    // The cross's lines end one pixel past r, which CursorRect's 2r+2 extent counts.
    canvas.LineTo({X, Y + r + 1});
    canvas.MoveTo({X - r, Y});
    canvas.LineTo({X + r + 1, Y});
  }
  pen.mode = gfx::PenMode::Copy;
}

void TJebCanvasDrawList::SetCursor(double X, double Y) {
  const bool shown = fCursorX != -1 || fCursorY != -1;
  const bool show = X != -1 && Y != -1;
  // Hidden and staying hidden: nothing to erase or draw.
  if (!shown && !show) return;
  const QPoint p = show ? PointToScreen(X, Y) : QPoint(-1, -1);
  // A mark that stays on its pixel is left as it is: a packet with the puck
  // held still draws nothing.
  if (shown && p == QPoint(fCursorX, fCursorY)) return;
  // The mark's lines flip their pixels without a painter (gfx::Canvas).
  if (shown) DrawCursor();
  // The old mark has been xored away; the new one is drawn and its point kept so the next call can
  // erase it.
  if (show) {
    fCursorX = p.x();
    fCursorY = p.y();
    DrawCursor();
  } else {
    fCursorX = fCursorY = -1;
  }
}

QRect TJebCanvasDrawList::CursorRect() const {
  if (fCursorX == -1 && fCursorY == -1) return {};
  // Both marks reach kCursorReach around the point, the cross one pixel more.
  return {fCursorX - kCursorReach, fCursorY - kCursorReach, 2 * kCursorReach + 2, 2 * kCursorReach + 2};
}

void TJebCanvasDrawList::ClearCanvas() {
  if (fDrawCanvas) {
    const ViewSize* view = LinkedControl();
    // A linked view's size takes precedence: a canvas larger than its view is cleared only over
    // the view's area.
    const int width = view ? view->Width() : fDrawCanvas->Width();
    const int height = view ? view->Height() : fDrawCanvas->Height();
    fDrawCanvas->FillRect({0, 0, width, height}, gfx::kOpaqueWhite);
  }
  // The fill wiped the mark, so it is only marked hidden; xoring it again would draw it back.
  fCursorX = fCursorY = -1;
}

// ---- Drawing steps

void TJebCanvasDrawList::DrawCountPoint(double X, double Y) {
  const QPoint p = PointToScreen(X, Y);
  // Outside DrawTakeoff each point reads the look afresh.
  if (!fCellSteps) {
    CountStep(p, CurrentSymbolLook(), CurrentList());
    return;
  }
  CellSteps& cell = *fCellSteps;
  if (cell.Joined) {
    // Joined symbols are only added to fSymbols; the figure state still moves on.
    AddJoinedSymbol(*fDrawCanvas, *cell.Joined, p);
    FigureStartsAt(p, cell.List);
    return;
  }
  if (!cell.Symbol) cell.Symbol = CurrentSymbolLook();
  CountStep(p, *cell.Symbol, cell.List);
  // The symbol has made or found its stamp; selection mode draws a mark
  // before every symbol.
  if (!ShowPoints()) cell.Joined = JoinableStamp(*cell.Symbol, fDrawCanvas);
}

void TJebCanvasDrawList::CountStep(QPoint p, const SymbolLook& look, TJebPointList* list) {
  if (fDrawCanvas)
    DrawPointSymbol(p.x(), p.y(), look.HalfSize, look.HalfSize, look.Color, look.Style, look.Width, *fDrawCanvas,
                    look.Text);
  FigureStartsAt(p, list);
}

void TJebCanvasDrawList::DrawNextLine(double X, double Y, bool bNegative) {
  const QPoint p = PointToScreen(X, Y);
  if (!fCellSteps) {
    LineStep(p, CurrentLineLook(), bNegative, CurrentList());
    return;
  }
  CellSteps& cell = *fCellSteps;
  if (fDrawCanvas) {
    // Queued, to be drawn with the lines after it in one call.
    if (!cell.Lines.empty() && cell.LinesWhite != bNegative) DrawQueuedLines();
    if (cell.Lines.empty()) {
      // The first queued point is the start of the first line, the last screen point before it.
      cell.Lines.push_back({fLastX, fLastY});
      cell.LinesWhite = bNegative;
    }
    cell.Lines.push_back(p);
  }
  // The figure state moves on even without a canvas.
  FigureGrowsTo(p, cell.List);
}

void TJebCanvasDrawList::DrawQueuedLines() {
  if (!fCellSteps || fCellSteps->Lines.empty()) return;
  CellSteps& cell = *fCellSteps;
  if (fDrawCanvas) {
    gfx::Graphics g(*fDrawCanvas);
    // The queued points are drawn in one call with the cached pen.
    g.DrawLineSteps(StylePen(cell.Line.Color, cell.Line.Width, cell.Line.Style, cell.LinesWhite), cell.Lines);
  }
  cell.Lines.clear();
}

void TJebCanvasDrawList::LineStep(QPoint p, const LineLook& look, bool negative, TJebPointList* list) {
  if (fDrawCanvas) DrawLine(p.x(), p.y(), look.Color, look.Style, look.Width, *fDrawCanvas, negative);
  FigureGrowsTo(p, list);
}

int TJebCanvasDrawList::CanvasPointCount(const ThreePointArc& arc) const {
  const auto onScreen = [this](double rX, double rY) {
    double x = 0, y = 0;
    // unRXY turns the arc's coordinates back into tablet counts, which PointToScreen maps.
    unRXY(rX, rY, x, y);
    return QPointF(PointToScreen(x, y));
  };
  const RXYCoord centre = arc.circle.CP;
  const double rad = arc.circle.Rad;
  const QPointF c = onScreen(centre.X, centre.Y);
  // The larger of the radius's lengths across and down, as scales may differ.
  const double radius = std::max(QLineF(c, onScreen(centre.X + rad, centre.Y)).length(),
                                 QLineF(c, onScreen(centre.X, centre.Y + rad)).length());
  // Without a canvas the calculation's count is the only bound.
  const int width = fDrawCanvas ? fDrawCanvas->Width() : arc.count;
  const int height = fDrawCanvas ? fDrawCanvas->Height() : arc.count;
  // CanvasArcPointCount takes the screen radius, the sweep, the calculation's count and the canvas
  // size.
  return CanvasArcPointCount(radius, arc.sweep, arc.count, width, height);
}

std::vector<QPoint> TJebCanvasDrawList::ArcInterior(int i, bool wholeCounts) const {
  std::vector<QPoint> points;
  // An arc end needs the two lines before it.
  if (i < 2 || i >= CurrentList()->Count()) return points;
  const ThreePointArc arc = ArcFromLines(i);
  if (arc.IsStraight()) return points;
  const int count = CanvasPointCount(arc);
  // count-1 steps span the sweep and k runs from 1 to count-2, leaving out both ends. With count 5
  // and a 90-degree sweep the step is 22.5, giving interior points at 22.5, 45 and 67.5 degrees.
  const double step = arc.sweep / (count - 1);
  // Without a canvas every point is kept.
  const int reach = DrawWidth() + 2;
  // The canvas area reaches past each edge by the pen's width plus 2.
  const QRect area = fDrawCanvas ? QRect(0, 0, fDrawCanvas->Width(), fDrawCanvas->Height()).adjusted(-reach, -reach, reach, reach)
                                 : QRect(INT_MIN / 2, INT_MIN / 2, INT_MAX, INT_MAX);
  TCanvasPointRun run(points, area);
  for (int k = 1; k <= count - 2; ++k) {
    const RXYCoord c = arc.PointAt(NormalizedAngle(arc.startAngle + k * step));
    double x = 0, y = 0;
    unRXY(c.X, c.Y, x, y);
    if (wholeCounts) {
      // Half-even rounding puts each point on whole tablet counts before mapping.
      x = text::RoundHalfEven(x);
      y = text::RoundHalfEven(y);
    }
    run.Add(PointToScreen(x, y));
  }
  run.Finish();
  return points;
}

void TJebCanvasDrawList::DrawArcEnd(double X, double Y, int i, bool bNegative) {
  if (fDrawCanvas && i >= 2) {
    // The arc starts at the point of line i-2, two lines before its end.
    const TJebRealPoint first = CurrentList()->PointLine(i - 2).Point;
    std::vector<QPoint> points{PointToScreen(first.X, first.Y)};
    const std::vector<QPoint> interior = ArcInterior(i, false);
    points.insert(points.end(), interior.begin(), interior.end());
    points.push_back(PointToScreen(X, Y));
    // Arcs are drawn solid whatever the cell's line style.
    DrawPolyline(points, DrawColor(), gfx::psSolid, DrawWidth(), *fDrawCanvas, bNegative);
  }
  // The base class updates the figure state whether or not a canvas drew.
  TJebCustomDrawList::DrawArcEnd(X, Y, i, bNegative);
}

void TJebCanvasDrawList::DrawCircleFrom3(double X, double Y, bool bFill, bool bNegative) {
  if (fDrawCanvas) {
    const QPoint p = PointToScreen(X, Y);
    int CX = 0, CY = 0, Rad = 0;
    // The circle runs through the last point, the middle point fArcX, fArcY and the new point.
    DrawCircle(fLastX, fLastY, fArcX, fArcY, p.x(), p.y(), DrawColor(), LineStyle(), DrawWidth(), *fDrawCanvas, CX,
               CY, Rad, bFill, bNegative, FillStyle());
  }
  TJebCustomDrawList::DrawCircleFrom3(X, Y, bFill, bNegative);
}

void TJebCanvasDrawList::RectFrom3Points(double X, double Y, bool bFill, bool bWhite) {
  if (fDrawCanvas) {
    const QPoint P0(fLastX, fLastY), P1(fArcX, fArcY), P3 = PointToScreen(X, Y);
    // Three consecutive corners; the fourth completes the parallelogram.
    const std::array<QPoint, 5> outline{P0, P1, P3, P0 + P3 - P1, P0};
    if (bFill)
      DrawPolygon(outline, DrawColor(), bWhite, true, LineStyle(), FillStyle(), DrawWidth(), *fDrawCanvas);
    else
      DrawPolyline(outline, DrawColor(), LineStyle(), DrawWidth(), *fDrawCanvas, bWhite);
  }
  TJebCustomDrawList::RectFrom3Points(X, Y, bFill, bWhite);
}

void TJebCanvasDrawList::DrawPointMarker(double X, double Y, bool bSelected) {
  if (!fDrawCanvas) return;
  // Marks scale with the screen: 96 pixels per inch gives a half size of 6. Selected marks take
  // kSelectedMarkColor, others kMarkColor, with a 1-pixel pen.
  const int s = fScreenPixelsPerInch / 16;
  const QPoint p = PointToScreen(X, Y);
  DrawPointSymbol(p.x(), p.y(), s, s, bSelected ? kSelectedMarkColor : kMarkColor, orskpsCross, 1, *fDrawCanvas,
                  QString());
}

}  // namespace tallyfox
