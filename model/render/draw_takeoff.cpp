// DrawTakeoff: the whole current cell, an area cell as filled polygons and
// any other cell step by step, then its annotations and, in selection mode,
// the marks at its points.
#include "model/render/canvas_draw_list.h"

#include "model/engine/line_kinds.h"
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
  for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
    const TPointLine& line = lines[static_cast<std::size_t>(i)];
    const double X = line.Point.X, Y = line.Point.Y;
    switch (line.Action) {
      case daMove:
      case daNegMove:
        if (!buffer.empty()) flush(true);
        add(X, Y);
        negative = line.Action == daNegMove;
        break;
      case daLine:
        add(X, Y);
        break;
      case daClose:
        add(X, Y);
        flush(true);
        break;
      case daArc3:
        for (const QPoint& p : ArcInterior(i, true)) buffer.push_back(p);
        add(X, Y);
        break;
      default:
        DrawShapeLine(line, true, negative);
        if (IsAnnotationLine(line.Action)) annotationLines << list->Strings(i);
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
  for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
    const TPointLine& line = lines[static_cast<std::size_t>(i)];
    const double X = line.Point.X, Y = line.Point.Y;
    if ((line.Action != daLine && line.Action != daClose) || ShowPoints()) DrawQueuedLines();
    if (ShowPoints()) DrawPointMarker(X, Y, false);
    if (cell.Joined && line.Action != daPoint) {
      SetJoinedSymbols();
      // What the line draws may make other stamps: the next point looks its
      // stamp up again.
      cell.Joined = nullptr;
    }
    switch (line.Action) {
      case daMove:
      case daNegMove:
        negative = line.Action == daNegMove;
        MoveToPoint(X, Y);
        break;
      case daPoint:
        DrawCountPoint(X, Y);
        break;
      case daLine:
      case daClose:
        DrawNextLine(X, Y, negative);
        break;
      case daArc3:
        DrawArcEnd(X, Y, i, negative);
        break;
      default:
        DrawShapeLine(line, false, negative);
        if (IsAnnotationLine(line.Action)) annotationLines << list->Strings(i);
        break;
    }
  }
}

void TJebCanvasDrawList::DrawShapeLine(const TPointLine& line, bool filled, bool& negative) {
  const double X = line.Point.X, Y = line.Point.Y;
  switch (line.Action) {
    case daArc2:
    case daCircle2:
    case daRect2:
      SetArcPoint(X, Y);
      break;
    case daCircle1:
    case daRect1:
    case daNegCircle1:
    case daNegRect1:
      negative = line.Action == daNegCircle1 || line.Action == daNegRect1;
      MoveToPoint(X, Y);
      break;
    case daCircle3:
      DrawCircleFrom3(X, Y, filled, negative);
      break;
    case daRect3:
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
