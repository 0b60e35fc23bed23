#pragma once
// The draw list that draws: the engine's drawing operations and drawing
// steps on a retained canvas, the whole current cell (DrawTakeoff), the
// point marks of selection mode and the xor cursor mark. Points reach the
// canvas through PointToScreen, which the concrete draw list supplies.
//
// Every operation draws nothing without a canvas; the figure state (last
// point, middle point, point count) is kept either way.

#include "model/engine/figure_walk.h"
#include "model/engine/jeb_draw_list_base.h"
#include "model/render/annotation_painter.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/pen.h"
#include "platform/gfx/stamp.h"
#include "platform/gfx/stamp_union.h"

#include <QPoint>
#include <QRect>
#include <QString>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace tallyfox {

class TJebCanvasDrawList : public TJebCustomDrawList {
 public:
  // The text of a custom count symbol for the cell's style index.
  using TOnGetPointText = std::function<void(int StyleIndex, QString& sPointText, TJebCanvasDrawList* Sender)>;

  explicit TJebCanvasDrawList(WarningSink& warnings);

  gfx::Canvas* DrawCanvas() const { return fDrawCanvas; }
  virtual void SetDrawCanvas(gfx::Canvas* value) { fDrawCanvas = value; }
  // The screen's pixels per inch, which size the point marks and arrowheads;
  // the window sets it from its screen.
  int ScreenPixelsPerInch() const { return fScreenPixelsPerInch; }
  void SetScreenPixelsPerInch(int value);
  // Handed to the annotation painter as its CAD-canvas flag.
  bool IsCAD() const { return fIsCAD; }
  void SetIsCAD(bool value) { fIsCAD = value; }
  TAnnotationPainter& AnnotationPainter() { return fPainter; }
  // What a fixed screen pixel is on the canvas drawn on now: 1 on the
  // screen, more on a printed page of a higher resolution.
  virtual int PagePixel() const { return 1; }
  // A mapped coordinate, truncated toward zero and held within 2^28 pixels
  // of the view's origin (NaN maps to 0): far outside any canvas, and far
  // enough inside int that a symbol's or a pen's offset from a mapped point
  // cannot overflow. Every PointToScreen maps through it.
  static int ScreenPixel(double value) {
    constexpr double kFarthestPixel = 1 << 28;
    if (std::isnan(value)) return 0;
    return static_cast<int>(std::clamp(value, -kFarthestPixel, kFarthestPixel));
  }
  TOnGetPointText OnGetPointText;

  // ---- Drawing operations (screen pixels)
  // The canvas pen: colour, style and width, not-xor or copy mode.
  virtual void SetupPen(gfx::Canvas& Canvas, bool bNotXor, int Color, int Width, int Style);
  virtual void DrawPointSymbol(int X, int Y, int HalfWidth, int HalfHeight, int Color, TOrskPointStyle PointStyle,
                               int LineWidth, gfx::Canvas& Canvas, const QString& Text);
  // A segment from the last screen point to (X, Y).
  virtual void DrawLine(int X, int Y, int Color, int LineStyle, int LineWidth, gfx::Canvas& Canvas, bool bWhite);
  // The open line through the points; nothing for fewer than 2.
  virtual void DrawPolyline(std::span<const QPoint> Points, int Color, int LineStyle, int LineWidth,
                            gfx::Canvas& Canvas, bool bWhite);
  // The closed polygon, filled by the FillStyle property when bFill (a
  // deduction, bWhite, in white) and outlined; nothing for 3 points or
  // fewer.
  virtual void DrawPolygon(std::span<const QPoint> Points, int Color, bool bWhite, bool bFill, int LineStyle,
                           int FillStyle, int LineWidth, gfx::Canvas& Canvas);
  // The circle through three pixel points; CX, CY and Rad return its centre
  // and radius rounded.
  virtual void DrawCircle(int X1, int Y1, int X2, int Y2, int X3, int Y3, int Color, int LineStyle, int LineWidth,
                          gfx::Canvas& Canvas, int& CX, int& CY, int& Rad, bool bFill, bool bWhite, int FillStyle);
  virtual void DrawCursor();
  void ClearCanvas() override;
  // Moves the cursor mark to the tablet point; (-1, -1) hides it.
  void SetCursor(double X, double Y);
  // The pixels the cursor mark covers; empty while it is hidden.
  QRect CursorRect() const;
  void DrawTakeoff() override;

  // ---- Drawing steps (tablet counts). While DrawTakeoff draws a cell they
  // draw in its look as it stood when the drawing began, and count symbols
  // of one opaque colour are set together, from the stamp DrawPointSymbol
  // made for the first of them, at the cell's next other line or its end;
  // its lines one after the other are drawn together likewise.
  void DrawCountPoint(double X, double Y) override;
  void DrawNextLine(double X, double Y, bool bNegative) override;
  void DrawArcEnd(double X, double Y, int i, bool bNegative) override;
  void DrawCircleFrom3(double X, double Y, bool bFill, bool bNegative) override;
  void RectFrom3Points(double X, double Y, bool bFill, bool bWhite) override;
  void DrawPointMarker(double X, double Y, bool bSelected) override;

 protected:
  int fCursorX = -1, fCursorY = -1;

  // The count symbols of one cell on a canvas of its own (a printed page),
  // joined as DrawTakeoff joins them on the screen: the first drawn by
  // DrawPointSymbol and, when its stamp can be joined, the others marked,
  // to be set by SetJoinedSymbols before anything else draws on the canvas.
  void DrawJoinedSymbol(int X, int Y, int HalfSize, int Color, TOrskPointStyle PointStyle, int LineWidth,
                        gfx::Canvas& Canvas, const QString& Text);
  void SetJoinedSymbols(gfx::Canvas& Canvas);

 private:
  // The cell's line colour and width as drawn now: cyan and 1 while
  // DrawTakeoff draws in selection mode. The cell itself keeps its values.
  int DrawColor() const;
  int DrawWidth() const;
  // What the steps of the current cell draw with, as drawn now: read once
  // for a whole cell by DrawTakeoff, and at every step while digitising.
  struct LineLook {
    int Color, Style, Width;
  };
  struct SymbolLook {
    int HalfSize, Color, Width;
    TOrskPointStyle Style;
    QString Text;  // of a custom symbol
  };
  LineLook CurrentLineLook() const;
  SymbolLook CurrentSymbolLook();
  struct SymbolStamp;
  // While DrawTakeoff draws a cell step by step: its point list and look,
  // read once for all its steps, and the stamp of its count symbols when
  // they are joined (see JoinableStamp).
  // Its lines, one after the other, are drawn together (see
  // DrawQueuedLines): the points from the first one's start, and whether
  // they are deducted.
  struct CellSteps {
    TJebPointList* List;
    LineLook Line;
    std::optional<SymbolLook> Symbol;  // read at the first count point
    const SymbolStamp* Joined = nullptr;
    std::vector<QPoint> Lines;
    bool LinesWhite = false;
  };
  // The line and count steps to the screen point p: the piece drawn, then
  // the figure state of the list kept.
  void LineStep(QPoint p, const LineLook& look, bool negative, TJebPointList* list);
  void CountStep(QPoint p, const SymbolLook& look, TJebPointList* list);
  // The stamp of the look's count symbols when they can be joined in
  // fSymbols, to be set together before anything else draws: when they are
  // stamped from opaque pixels of one colour, and nothing draws between
  // them. Asked for after a symbol of the look has been drawn.
  const SymbolStamp* JoinableStamp(const SymbolLook& look, const gfx::Canvas* canvas) const;
  void SetJoinedSymbols();
  // Adds the stamp with its centre at p to fSymbols, damaging only its own
  // box; SetJoinedSymbolsOn sets every symbol added on the canvas.
  void AddJoinedSymbol(gfx::Canvas& Canvas, const SymbolStamp& stamp, QPoint p);
  void SetJoinedSymbolsOn(gfx::Canvas& Canvas);
  // Draws the lines DrawTakeoff's cell has queued, each as DrawLine draws
  // it: before anything else draws, and at the cell's end.
  void DrawQueuedLines();
  // The slot of the stamp that fits, the last one used first; -1 for none.
  int FittingStamp(int w, int h, int color, TOrskPointStyle style, int width, const QString& text,
                   const QFont& font) const;
  // The pen of CreateStylePenEx, kept for the next line of the same look.
  const gfx::Pen& StylePen(int Color, int Width, int Style, bool bWhite);
  // The interior points of the arc that ends at line i, on the screen,
  // optionally through whole tablet counts; none for a straight arc.
  std::vector<QPoint> ArcInterior(int i, bool wholeCounts) const;
  // The points that trace `arc` on the canvas (three_point_arc.h).
  int CanvasPointCount(const ThreePointArc& arc) const;
  // The area cell as filled polygons; the plain cell step by step. Both
  // collect the annotation lines.
  void DrawAreaLines(QStringList& annotationLines);
  void DrawStepLines(QStringList& annotationLines);
  // The middle and end points of arcs, circles and rectangles and the first
  // points of circles and rectangles, which set whether they are deducted.
  void DrawShapeLine(const FigurePiece& piece, TJebRealPoint point, bool filled, bool& negative);
  void DrawAnnotations(const QStringList& lines);
  void MarkEveryPoint();

  // The count symbols of the looks drawn last, as images to stamp at every
  // further point of the same look: a count cell has thousands of points,
  // in selection mode each with its mark as well, and a view redraws all
  // its cells again and again.
  struct SymbolStamp {
    int HalfWidth = -1, HalfHeight = -1, Color = 0, LineWidth = 0;
    TOrskPointStyle PointStyle = orskpsCross;
    QString Text;
    QFont Font;
    gfx::Stamp Image;
    QPoint Centre;
    std::uint64_t Use = 0;  // when last used
    bool Fits(int w, int h, int color, TOrskPointStyle style, int width, const QString& text, const QFont& font) const;
  };
  std::array<SymbolStamp, 32> fStamps;
  int fLastStamp = 0;
  std::uint64_t fStampUses = 0;  // counts the uses, which date the stamps
  struct LinePen {
    int Color, Width, Style;
    bool White;
    gfx::Pen Pen;
  };
  std::optional<LinePen> fLinePen;
  CellSteps* fCellSteps = nullptr;  // while DrawTakeoff draws step by step
  gfx::StampUnion fSymbols;          // the joined count symbols not yet set
  const SymbolStamp* fJoinedSymbol = nullptr;  // of DrawJoinedSymbol's cell

  gfx::Canvas* fDrawCanvas = nullptr;
  int fScreenPixelsPerInch = 96;
  bool fIsCAD = false;
  bool fSelectionColors = false;
  TAnnotationPainter fPainter;
};

}  // namespace tallyfox
