// PrintTakeoff: the current cell on the page, through the page transform,
// with the drawing operations of the screen.
#include "model/print/print_draw_list.h"

#include "model/engine/line_kinds.h"
#include "model/engine/three_point_arc.h"
#include "model/render/canvas_point_run.h"
#include "platform/gfx/canvas.h"
#include "platform/text/rounding.h"

#include <QScopeGuard>
#include <QStringList>

#include <array>
#include <utility>
#include <vector>

namespace tallyfox {

namespace {

// Rounds half to even and clamps to plus or minus 2^29, so a far-off arc point still fits in an
// int, with room for later pixel sums. For example, 2.5 gives 2.
int RoundedPixel(double value) {
  constexpr double limit = 1 << 29;
  return static_cast<int>(std::clamp(text::RoundHalfEven(value), -limit, limit));
}

}  // namespace

void TJebPrintDrawList::PrintTakeoff(double OffX, double OffY, int OrgX, int OrgY, int PageHeight, bool Rotate,
                                     double PixelX, double PixelY, gfx::Canvas& Canvas) {
  TJebPointList* list = CurrentList();
  // Nothing is printed without a drawing list, a current cell and its point list.
  if (!drawinglist() || !WithCurrentCell(CurrentCells()) || !list) return;
  // The cell's annotation maps its points onto the page while it prints.
  TAnnotation& annotation = Annotation();
  // Restore puts the screen mapping back on every exit from this method, including a throw.
  const auto screenMapping = annotation.OffsetScalePointEvent;
  struct Restore {
    TAnnotation& annotation;
    TAnnotation::TOffsetScalePointEvent mapping;
    ~Restore() { annotation.OffsetScalePointEvent = mapping; }
  } restore{annotation, screenMapping};
  // The mapping reads the page fields stored on this list rather than this call's arguments, and
  // shifts each point by fMinX and fMinY first.
  annotation.OffsetScalePointEvent = [this](double X, double Y, TPoint& p, const TAnnotation*) {
    int px = 0, py = 0;
    PointToPage(px, py, X - fMinX, Y - fMinY, fPageHeight, iPOrgX, iPOrgY, fPixelX, fPixelY, fPrintRotate);
    p = {px, py};
  };

  // Every piece of the cell shares one painter.
  gfx::CanvasBatch batch(Canvas);
  const int color = PrintColor();
  // Line widths are in screen units and grow by the page's pixel factor.
  const int width = LineWidth() * fPagePixel;
  const bool area = TabletAction() == taArea;
  // The page, grown by what the pen reaches beyond it.
  const QRect pageArea = QRect(0, 0, Canvas.Width(), Canvas.Height()).adjusted(-width - 2, -width - 2, width + 2, width + 2);
  std::vector<QPoint> buffer;
  // The 5 spare slots hold a rectangle's five points.
  buffer.reserve(static_cast<std::size_t>(list->Count()) + 5);
  bool negative = false;
  QPoint previous;
  QStringList annotationLines;
  const auto add = [&](QPoint p) {
    buffer.push_back(p);
    previous = p;
  };
  // The count symbols are joined while nothing else draws; they are set
  // before any other piece and at the end, even when drawing fails.
  const auto setSymbols = qScopeGuard([&] { SetJoinedSymbols(Canvas); });
  const auto flush = [&] {
    if (area)
      DrawPolygon(buffer, color, negative, true, LineStyle(), FillStyle(), width, Canvas);
    else
      DrawPolyline(buffer, color, LineStyle(), width, Canvas, negative);
    buffer.clear();
  };
  // For example, LineWidth 3 and fPointUnitLength 64 give (4 * 64) / 32 = 8 pixels.
  const int half = ((LineWidth() + 1) * fPointUnitLength) / 32;
  QString pointText;
  if (PointStyle() == orskpsCustom && OnGetPointText) {
    OnGetPointText(WithCurrentCell(CurrentCells())->Style(), pointText, this);
  }
  const auto pageAt = [&](int line) {
    int px = 0, py = 0;
    LineToPage(px, py, line, PageHeight, OrgX, OrgY, OffX, OffY, PixelX, PixelY, Rotate);
    return QPoint(px, py);
  };
  FigureWalk walk(list->PointLines());
  for (FigurePiece piece; walk.Next(piece);) {
    const int i = piece.line;
    const QPoint p = pageAt(i);
    const int px = p.x(), py = p.y();
    // An arc, circle or rectangle bends through the middle point before it,
    // whichever kind of line set it.
    const auto middle = [&] { return piece.middle >= 0 ? pageAt(piece.middle) : QPoint(); };
    // Any piece that is not a count point first ends the run of joined symbols.
    if (piece.action != daPoint) SetJoinedSymbols(Canvas);
    switch (piece.kind) {
      case FigurePieceKind::kStart:
        // A new figure first draws the one still in the buffer.
        if (!buffer.empty()) flush();
        add(p);
        negative = piece.Deducted();
        break;
      case FigurePieceKind::kCount:
        if (piece.action == daPoint) DrawJoinedSymbol(px, py, half, color, PointStyle(), width, Canvas, pointText);
        break;
      case FigurePieceKind::kSegment:
        add(p);
        break;
      case FigurePieceKind::kClose:
        add(p);
        flush();
        break;
      case FigurePieceKind::kArc: {
        // Only a line at index 2 or later asks ArcFromLines for a count. A count above 1 is then
        // recomputed for the arc's radius, its sweep and the canvas size.
        const int calculated = i >= 2 ? ArcFromLines(i).count : 1;
        const QPoint m = middle();
        const ThreePointArc arc = ArcThrough({double(previous.x()), double(previous.y())},
                                             {double(m.x()), double(m.y())}, {double(px), double(py)}, 1);
        const int n = calculated > 1 ? CanvasArcPointCount(arc.circle.Rad, arc.sweep, calculated, Canvas.Width(),
                                                           Canvas.Height())
                                     : calculated;
        if (!arc.IsStraight() && n > 1) {
          // The arc's two ends come from previous and p, so only the n - 2 inner points are added.
          // For example, n = 5 adds the points at start + step, + 2 step and + 3 step.
          const double step = arc.sweep / (n - 1);
          TCanvasPointRun run(buffer, pageArea);
          for (int k = 1; k <= n - 2; ++k) {
            const RXYCoord c = arc.PointAt(arc.startAngle + k * step);
            run.Add({RoundedPixel(c.X), RoundedPixel(c.Y)});
          }
          run.Finish();
        }
        add(p);
        break;
      }
      case FigurePieceKind::kShapeStart:
        if (!buffer.empty()) flush();
        // A shape start adds no point; it only becomes the first corner or circle point for the
        // next piece.
        previous = p;
        negative = piece.Deducted();
        break;
      case FigurePieceKind::kCircle: {
        int cx = 0, cy = 0, rad = 0;
        const QPoint m = middle();
        DrawCircle(previous.x(), previous.y(), m.x(), m.y(), px, py, color, LineStyle(), width, Canvas, cx, cy, rad,
                   area, negative, FillStyle());
        break;
      }
      case FigurePieceKind::kRectangle: {
        const QPoint m = middle();
        // The fourth corner completes a parallelogram. For example, previous (0,0), m (10,0) and p
        // (10,5) give (0,5), and the outline closes back on previous.
        buffer.assign({previous, m, p, previous + p - m, previous});
        flush();
        break;
      }
      default:
        if (IsAnnotationPiece(piece.kind)) annotationLines << list->Strings(i);
        break;
    }
  }
  SetJoinedSymbols(Canvas);
  // This draws a figure left open when the walk ends.
  if (!buffer.empty()) flush();
  if (!annotationLines.isEmpty()) {
    SetTextForDrawing(annotation, annotationLines);
    TAnnotationPainter& painter = AnnotationPainter();
    painter.LineColor = color;
    // Its fixed pixel sizes scale as the page's do, for this page only.
    const int screenPixel = std::exchange(painter.PagePixel, fPagePixel);
    const QRect screenArea = std::exchange(painter.KeepWithin, fCommentArea);
    const auto restorePixel = qScopeGuard([&] {
      painter.PagePixel = screenPixel;
      painter.KeepWithin = screenArea;
    });
    painter.Draw(annotation, Canvas);
  }
}

}  // namespace tallyfox
