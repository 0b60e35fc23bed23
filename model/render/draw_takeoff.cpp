// DrawTakeoff: the whole current cell, an area cell as filled polygons and
// any other cell step by step, then its annotations and, in selection mode,
// the marks at its points.
#include "model/render/canvas_draw_list.h"

#include "model/engine/figure_walk.h"
#include "platform/text/rounding.h"

#include <QScopeGuard>
#include <QStringList>

#include <optional>

namespace tallyfox {

namespace {

// A value set for a scope: it ends with the scope, even when that fails.
template <typename T>
class ScopedValue {
 public:
  ScopedValue(T& value, T during) : value_(value), previous_(value) { value_ = during; }
  ~ScopedValue() { value_ = previous_; }
  ScopedValue(const ScopedValue&) = delete;
  ScopedValue& operator=(const ScopedValue&) = delete;

 private:
  T& value_;
  T previous_;
};

}  // namespace

void TJebCanvasDrawList::DrawTakeoff() {
  TJebPointList* list = CurrentList();
  if (!list || !WithCurrentCell(CurrentCells()) || list->IsEmpty()) return;
  // Selection mode draws the cell in its own colours while it draws.
  const ScopedValue<bool> colors(fSelectionColors, ShowPoints());
  // Every piece of the cell shares one painter.
  std::optional<gfx::CanvasBatch> batch;
  if (fDrawCanvas) batch.emplace(*fDrawCanvas);
  QStringList annotationLines;
  if (TabletAction() == taArea)
    DrawAreaLines(annotationLines);
  else
    DrawStepLines(annotationLines);
  if (!annotationLines.isEmpty()) DrawAnnotations(annotationLines);
  if (ShowPoints()) MarkEveryPoint();
}

void TJebCanvasDrawList::DrawAreaLines(QStringList& annotationLines) {
  TJebPointList* list = CurrentList();
  std::vector<QPoint> buffer;
  buffer.reserve(static_cast<std::size_t>(list->Count()) + 3);
  bool negative = false;
  auto add = [&](double X, double Y) {
    if (buffer.empty()) SetStartPoint(RealPoint(X, Y));
    buffer.push_back(PointToScreen(X, Y));
  };
  // The buffered outline as a filled polygon or as an open line.
  auto flush = [&](bool polygon) {
    if (fDrawCanvas) {
      if (polygon)
        DrawPolygon(buffer, DrawColor(), negative, true, LineStyle(), FillStyle(), DrawWidth(), *fDrawCanvas);
      else
        DrawPolyline(buffer, DrawColor(), LineStyle(), DrawWidth(), *fDrawCanvas, negative);
    }
    fLastX = buffer.back().x();
    fLastY = buffer.back().y();
    list->SetPointCount(static_cast<int>(buffer.size()));
    buffer.clear();
  };
  // The lines decoded once per revision of the cell, not on every draw.
  const std::vector<TPointLine>& lines = list->PointLines();
  FigureWalk walk(lines);
  for (FigurePiece piece; walk.Next(piece);) {
    const int i = piece.line;
    const TPointLine& line = lines[static_cast<std::size_t>(i)];
    const double X = line.Point.X, Y = line.Point.Y;
    switch (piece.kind) {
      case FigurePieceKind::kStart:
        if (!buffer.empty()) flush(true);
        add(X, Y);
        negative = piece.Deducted();
        break;
      case FigurePieceKind::kSegment:
        add(X, Y);
        break;
      case FigurePieceKind::kClose:
        add(X, Y);
        flush(true);
        break;
      case FigurePieceKind::kArc:
        for (const QPoint& p : ArcInterior(i, true)) buffer.push_back(p);
        add(X, Y);
        break;
      default:
        DrawShapeLine(piece, line.Point, true, negative);
        if (IsAnnotationPiece(piece.kind)) annotationLines << list->Strings(i);
        break;
    }
  }
  if (!buffer.empty()) flush(false);
}

void TJebCanvasDrawList::DrawStepLines(QStringList& annotationLines) {
  TJebPointList* list = CurrentList();
  CellSteps cell{list, CurrentLineLook(), std::nullopt, nullptr, {}, false};
  const ScopedValue<CellSteps*> steps(fCellSteps, &cell);
  // Joined count symbols are set before any other line draws and at the
  // end, even when drawing fails.
  const auto setSymbols = qScopeGuard([this] { SetJoinedSymbols(); });
  // So are queued lines, before any other step draws.
  const auto drawLines = qScopeGuard([this] { DrawQueuedLines(); });
  bool negative = false;
  const std::vector<TPointLine>& lines = list->PointLines();
  FigureWalk walk(lines);
  for (FigurePiece piece; walk.Next(piece);) {
    const int i = piece.line;
    const TPointLine& line = lines[static_cast<std::size_t>(i)];
    const double X = line.Point.X, Y = line.Point.Y;
    const bool segment = piece.kind == FigurePieceKind::kSegment || piece.kind == FigurePieceKind::kClose;
    if (!segment || ShowPoints()) DrawQueuedLines();
    if (ShowPoints()) DrawPointMarker(X, Y, false);
    if (cell.Joined && line.Action != daPoint) {
      SetJoinedSymbols();
      // What the line draws may make other stamps: the next point looks its
      // stamp up again.
      cell.Joined = nullptr;
    }
    switch (piece.kind) {
      case FigurePieceKind::kStart:
        negative = piece.Deducted();
        MoveToPoint(X, Y);
        break;
      case FigurePieceKind::kSegment:
      case FigurePieceKind::kClose:
        DrawNextLine(X, Y, negative);
        break;
      case FigurePieceKind::kArc:
        DrawArcEnd(X, Y, i, negative);
        break;
      case FigurePieceKind::kCount:
        // A deducted count point is drawn by no step.
        if (piece.action == daPoint) DrawCountPoint(X, Y);
        break;
      default:
        DrawShapeLine(piece, line.Point, false, negative);
        if (IsAnnotationPiece(piece.kind)) annotationLines << list->Strings(i);
        break;
    }
  }
}

void TJebCanvasDrawList::DrawShapeLine(const FigurePiece& piece, TJebRealPoint point, bool filled, bool& negative) {
  const double X = point.X, Y = point.Y;
  switch (piece.kind) {
    case FigurePieceKind::kArcMiddle:
    case FigurePieceKind::kShapeMiddle:
      SetArcPoint(X, Y);
      break;
    case FigurePieceKind::kShapeStart:
      negative = piece.Deducted();
      MoveToPoint(X, Y);
      break;
    case FigurePieceKind::kCircle:
      DrawCircleFrom3(X, Y, filled, negative);
      break;
    case FigurePieceKind::kRectangle:
      RectFrom3Points(X, Y, filled, negative);
      break;
    default:
      break;
  }
}

void TJebCanvasDrawList::DrawAnnotations(const QStringList& lines) {
  if (!fDrawCanvas) return;
  SetTextForDrawing(Annotation(), lines);
  fPainter.CADCanvas = fIsCAD;
  fPainter.LineColor = DrawColor();
  fPainter.Draw(Annotation(), *fDrawCanvas);
}

void TJebCanvasDrawList::MarkEveryPoint() {
  const TJebPointList* list = CurrentList();
  for (int i = 0; i < list->Count(); ++i) {
    const TJebRealPoint p = list->PointLine(i).Point;
    DrawPointMarker(p.X, p.Y, false);
  }
}

}  // namespace tallyfox
