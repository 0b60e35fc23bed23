/*
 * Paints a `TAnnotation`'s comments, arrows and highlights onto a canvas through one
 * `gfx::Graphics`. Each drawing point is mapped to canvas pixels by the annotation's own
 * `OffsetScalePointEvent`. The `TAnnotationPainter` fields carry the settings (`Zoom`,
 * `PagePixel`, `Scale`, `KeepWithin`, resolutions) and the running `LineColor`, which each item
 * sets before it is drawn. Comments and highlights are copied out, drawn, and stored back, because
 * drawing may change their colour and comments record the box they were drawn in.
 * `SetTextForDrawing` rebuilds an annotation from text one block at a time, and the two font
 * helpers turn a `TFontSpec` into a `QFont`.
 */
#include "model/render/annotation_painter.h"

#include "foundation/strings/jeb_strings.h"
#include "model/geometry/g2d.h"
#include "model/render/jeb_base_const.h"
#include "platform/base/exception.h"
#include "platform/gfx/color.h"
#include "platform/gfx/graphics.h"
#include "platform/text/number_text.h"
#include "platform/text/rounding.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>
#include <vector>

namespace tallyfox {

namespace {

// Mode passed to `CircleEquation` when a highlight circle is drawn through its first three points.
constexpr int kCircumcircle = 1;
// Comment sizes below this are drawn as strokes instead of text.
constexpr int kSmallestTextSize = 6;
// The head length at a scale of 100 with equal page and screen resolutions. The shortest length is
// counted in page pixels.
constexpr double kArrowHeadLength = 25;
constexpr double kShortestArrowHead = 6;

// A selected record is drawn in magenta, or in cyan when it is magenta.
constexpr int kSelectionColor = 16711935;
constexpr int kSelectionColorOnMagenta = 16776960;

// A value that does not fit an `int32` becomes 0.
int Rounded(double value) { return text::RoundToInt32(value).value_or(0); }

int SelectionColor(int ownColor) { return ownColor == kSelectionColor ? kSelectionColorOnMagenta : kSelectionColor; }

bool IsSelected(const TAnnotation& annotation, TAnnotationSelection kind, int index) {
  return annotation.Selected() == kind && annotation.SelectedIndex() == index;
}

// A point mapper that passes the annotation itself as the event's last argument.
class Mapper {
 public:
  explicit Mapper(const TAnnotation& annotation) : annotation_(annotation) {}
  QPoint operator()(double X, double Y) const {
    TPoint p;
    annotation_.OffsetScalePointEvent(X, Y, p, &annotation_);
    return {p.X, p.Y};
  }
  QPoint operator()(TJebRealPoint p) const { return (*this)(p.X, p.Y); }

 private:
  const TAnnotation& annotation_;
};

// The lines broken between words, or within a word too long for a line of
// its own, so that none is wider than `width` pixels in the font.
QStringList WrappedLines(const QStringList& lines, const QFont& font, double width) {
  const QFontMetricsF metrics(font);
  QStringList wrapped;
  for (const QString& line : lines) {
    QString current;
    for (const QString& word : line.split(u' ')) {
      const QString joined = current.isEmpty() ? word : current + u' ' + word;
      // Accepting an empty join keeps empty words from splitting a line.
      if (metrics.horizontalAdvance(joined) <= width || joined.isEmpty()) {
        current = joined;
        continue;
      }
      if (!current.isEmpty()) wrapped << current;
      current = word;
      // A word wider than the line is broken where it must be.
      while (current.size() > 1 && metrics.horizontalAdvance(current) > width) {
        qsizetype fits = 1;
        while (fits < current.size() && metrics.horizontalAdvance(current.left(fits + 1)) <= width) ++fits;
        wrapped << current.left(fits);
        current = current.mid(fits);
      }
    }
    wrapped << current;
  }
  return wrapped;
}

// How far the box moves to stand within the area: to its left or top edge
// when it is larger than the area.
QPointF MoveWithin(const QRectF& box, const QRectF& area) {
  // For example, box 90..130 in area 0..100 moves by max(-30, -90) = -30, ending at 60..100. Box
  // 0..150 in area 10..100 moves by max(-50, 10) = 10, so its left edge lands on the area's edge.
  const auto along = [](double low, double high, double areaLow, double areaHigh) {
    if (high > areaHigh) return std::max(areaHigh - high, areaLow - low);
    return low < areaLow ? areaLow - low : 0.0;
  };
  return {along(box.left(), box.right(), area.left(), area.right()),
          along(box.top(), box.bottom(), area.top(), area.bottom())};
}

void DrawComment(TAnnotationPainter& state, TCommentInfo& comment, bool selected, const Mapper& map, int ppi,
                 gfx::Graphics& g) {
  // A selected comment is drawn in the selection colour without changing its own. In a cell
  // annotation, the comment takes the painter's colour. Otherwise the painter takes the comment's
  // colour.
  if (selected)
    state.LineColor = SelectionColor(comment.Font.Color);
  else if (state.CellAnnotation)
    comment.Font.Color = state.LineColor;
  else
    state.LineColor = comment.Font.Color;
  state.CADCanvas = false;
  // The size is truncated. For example, size 10 at zoom 0.5 gives 5, which is below 6, so the
  // comment is drawn as strokes.
  const int s = static_cast<int>(comment.Font.Size() * state.Zoom);
  QPoint anchor = map(comment.X, comment.Y);
  QString text = comment.Comment.join(QStringLiteral("\r\n"));
  const bool asText = s >= kSmallestTextSize;
  // The font keeps its point size at the canvas's resolution.
  const QFont font = FontOfSpecAt(comment.Font, asText ? s : comment.Font.Size(), ppi);
  const int k = state.PagePixel;
  // The margin leaves room for the frame's width plus two page pixels on each side. Stroke mode
  // has no margin.
  const double margin = asText ? (comment.Width + 2) * k : 0;
  QRectF box(anchor, gfx::MeasureString(text, font));
  // The text is wrapped only when it plus both margins would be wider than the area. The box is
  // then measured again.
  if (asText && !state.KeepWithin.isEmpty() && box.width() + 2 * margin > state.KeepWithin.width()) {
    text = WrappedLines(comment.Comment, font, state.KeepWithin.width() - 2 * margin).join(QStringLiteral("\r\n"));
    box = QRectF(anchor, gfx::MeasureString(text, font));
  }
  if (asText) {
    box.adjust(-margin, -margin, margin, margin);
  } else {
    // In stroke mode, the text is measured at its unzoomed size, so the box is scaled by the zoom
    // instead.
    box.setSize(box.size() * state.Zoom);
  }
  if (!state.KeepWithin.isEmpty()) {
    const QPointF by = MoveWithin(box, QRectF(state.KeepWithin));
    box.translate(by);
    // The text's anchor moves with the box so the two stay aligned.
    anchor += by.toPoint();
  }
  const gfx::Pen pen = CreateStylePen(state.LineColor, comment.Width * k, comment.Style);
  g.FillRectangle(gfx::Brush::Solid(gfx::kOpaqueWhite), box);
  g.DrawRectangle(pen, box);
  if (asText) {
    g.DrawString(text, font, anchor, gfx::Brush::Solid(gfx::ColorToARGB(state.LineColor)));
  } else {
    // Too small to read: a stroke for each line.
    const int lines = static_cast<int>(comment.Comment.size());
    // The box height is split into equal gaps. When a gap rounds to 0, no stroke is drawn.
    const int d = static_cast<int>(box.height() / (lines + 1));
    for (int i = 1; d > 0 && i <= lines + 1; ++i) {
      const int y = anchor.y() + d * i;
      g.DrawLine(pen, {anchor.x() + 4 * k, y}, {anchor.x() + static_cast<int>(box.width()) - 6 * k, y});
    }
  }
  // The drawn box is stored, in canvas pixels, in the comment that `Draw` writes back.
  comment.Box = {Rounded(box.left()), Rounded(box.top()), Rounded(box.right()), Rounded(box.bottom())};
}

void DrawArrowHead(const TArrowInfo& arrow, QPoint before, QPoint tip, double length, gfx::Graphics& g) {
  // In doubles: mapped points may lie anywhere in int.
  const double dx = double(tip.x()) - before.x(), dy = double(tip.y()) - before.y();
  const double e = std::hypot(dx, dy);
  // A last segment of zero length has no direction, so no head is drawn.
  if (e == 0) return;
  const double ux = dx / e, uy = dy / e;
  const double bx = tip.x() - length * ux, by = tip.y() - length * uy;
  const double half = length / 2;
  const std::array<QPoint, 3> head{QPoint(tip),
                                   QPoint(Rounded(bx - half * uy), Rounded(by + half * ux)),
                                   QPoint(Rounded(bx + half * uy), Rounded(by - half * ux))};
  g.FillPolygon(gfx::Brush::Solid(gfx::ColorToARGB(arrow.Color)), head);
}

void DrawArrow(TAnnotationPainter& state, const TAnnotation& annotation, const TArrowInfo& arrow, bool selected,
               const Mapper& map, gfx::Graphics& g) {
  state.LineColor = selected ? SelectionColor(arrow.Color) : arrow.Color;
  if (arrow.PointList.empty()) return;
  std::vector<QPoint> points;
  points.reserve(arrow.PointList.size());
  // An arrow tied to an existing comment starts at the point the annotation gives for that
  // comment. That point is used as it is, without mapping, and the arrow's own first point is
  // skipped.
  if (arrow.Associated >= 0 && arrow.Associated < annotation.CommentCount()) {
    const TPoint start = annotation.getArrowStart(arrow.Associated, arrow.AssociatedPosition);
    points.emplace_back(start.X, start.Y);
  } else {
    points.push_back(map(arrow.PointList.front()));
  }
  for (std::size_t k = 1; k < arrow.PointList.size(); ++k) points.push_back(map(arrow.PointList[k]));
  g.DrawLines(CreateStylePen(state.LineColor, arrow.Width * state.PagePixel, arrow.Style), points);
  if (points.size() < 2) return;
  // For example, with a scale of 200, a `DpiX` of 192 and 96 screen pixels per inch, the length is
  // 25 × 2 × 2 = 100. When the screen resolution is not positive, the ratio is 0 and only the
  // shortest length is left.
  const double ratio = state.ScreenPixelsPerInch > 0 ? double(state.DpiX) / state.ScreenPixelsPerInch : 0;
  const double length =
      std::max(kShortestArrowHead * state.PagePixel, kArrowHeadLength * (state.Scale / 100) * ratio);
  DrawArrowHead(arrow, points[points.size() - 2], points.back(), length, g);
}

// The bounds of a circle in drawing coordinates, corners rounded and mapped.
QRectF MappedBounds(RXYCoord centre, double radius, const Mapper& map) {
  const QPoint a = map(Rounded(centre.X - radius), Rounded(centre.Y - radius));
  const QPoint b = map(Rounded(centre.X + radius), Rounded(centre.Y + radius));
  // Normalising keeps the rectangle's width and height positive even when mapping flips an axis.
  return QRectF(QPointF(a), QPointF(b)).normalized();
}

RXYCoord Coord(TJebRealPoint p) { return {p.X, p.Y}; }

void DrawHighlight(TAnnotationPainter& state, THighlightInfo& highlight, bool selected, const Mapper& map,
                   gfx::Graphics& g) {
  // Follows the same colour rule as comments. The fill always uses the highlight's own colour,
  // even when it is selected.
  if (selected)
    state.LineColor = SelectionColor(highlight.Color);
  else if (state.CellAnnotation)
    highlight.Color = state.LineColor;
  else
    state.LineColor = highlight.Color;
  const gfx::Pen pen = CreateStylePen(state.LineColor, highlight.Width * state.PagePixel, highlight.Style);
  const gfx::Brush brush = CreateFillBrush(highlight.Color, kHighlightFillStyle, false, state.PagePixel);
  const std::vector<TJebRealPoint>& p = highlight.PointList;
  auto polygon = [&](const std::vector<QPoint>& points) {
    g.FillPolygon(brush, points);
    g.DrawPolygon(pen, points);
  };
  auto ellipse = [&](const QRectF& bounds) {
    g.FillEllipse(brush, bounds);
    g.DrawEllipse(pen, bounds);
  };
  switch (highlight.Action) {
    case daHighlightStart: {
      std::vector<QPoint> points;
      for (const TJebRealPoint& q : p) points.push_back(map(q));
      polygon(points);
      break;
    }
    case daCircle1: {
      // A circle through the first three points is drawn only when the equation gives a positive
      // radius.
      if (p.size() < 3) break;
      CircleEq circle;
      CircleEquation(kCircumcircle, Coord(p[0]), Coord(p[1]), Coord(p[2]), circle);
      if (circle.Rad > 0) ellipse(MappedBounds(circle.CP, circle.Rad, map));
      break;
    }
    case daCircleCtr: {
      if (p.size() < 2) break;
      // The circle is centred on the first point and passes through the second.
      ellipse(MappedBounds(Coord(p[0]), std::hypot(p[1].X - p[0].X, p[1].Y - p[0].Y), map));
      break;
    }
    case daRect1: {
      if (p.size() < 3) break;
      const QPoint p1 = map(p[0]), p2 = map(p[1]), p3 = map(p[2]);
      // The outline runs from the first point to the second, to the third, to the corner with the
      // third point's x and the first point's y, and back to the first point.
      polygon({p1, p2, p3, QPoint(p3.x(), p1.y()), p1});
      break;
    }
    default:
      break;
  }
}

}  // namespace

void TAnnotationPainter::Draw(TAnnotation& annotation, gfx::Canvas& canvas) {
  // Without a mapping event, nothing can be placed, so nothing is drawn.
  if (!annotation.OffsetScalePointEvent) return;
  const Mapper map(annotation);
  {
    gfx::Graphics g(canvas);
    // Comments are drawn and stored back first, so their boxes and colours are set before any
    // arrow is drawn.
    for (int i = 0; i < annotation.CommentCount(); ++i) {
      TCommentInfo comment = annotation.getCommentInfo(i);
      DrawComment(*this, comment, IsSelected(annotation, ats_Comment, i), map, canvas.PixelsPerInch(), g);
      annotation.setCommentInfo(i, comment);
    }
    for (int i = 0; i < annotation.ArrowCount(); ++i) {
      DrawArrow(*this, annotation, annotation.getArrowInfo(i), IsSelected(annotation, ats_Arrow, i), map, g);
    }
    for (int i = 0; i < annotation.HighlightCount(); ++i) {
      THighlightInfo highlight = annotation.getHighlightInfo(i);
      DrawHighlight(*this, highlight, IsSelected(annotation, ats_Highlight, i), map, g);
      annotation.setHighlightInfo(i, highlight);
    }
  }
  canvas.Pen().width = 1;
}

namespace {

bool StartsBlock(const QString& line) {
  QString rest = line;
  // The first comma field read as an integer, with 0 when it is not a number.
  const int action = text::ReadInt(NextComma(rest), 0);
  return action == daCircle1 || action == daRect1 || action == daHighlightStart || action == daCircleCtr ||
         action == daAnnotateStart || action == daArrowStart;
}

}  // namespace

// For example, the lines annotate-start, text, arrow-start and point form two blocks, each read on
// its own and added in order. A block whose text throws adds nothing, and the other blocks are
// still read.
void SetTextForDrawing(TAnnotation& annotation, const QStringList& lines) {
  annotation.Clear();
  TAnnotation block;
  // Each block is read on its own, with the lines after it up to the next
  // block, exactly as the whole text would read it.
  for (qsizetype first = 0; first < lines.size();) {
    qsizetype next = first + 1;
    while (next < lines.size() && !StartsBlock(lines[next])) ++next;
    try {
      block.SetText(lines.mid(first, next - first).join(QStringLiteral("\r\n")));
    } catch (const Exception&) {
      block.Clear();  // a line of the block holds no integer action
    }
    for (int i = 0; i < block.CommentCount(); ++i) annotation.AddComment(block.getCommentInfo(i));
    for (int i = 0; i < block.ArrowCount(); ++i) annotation.AddArrow(block.getArrowInfo(i));
    for (int i = 0; i < block.HighlightCount(); ++i) annotation.AddHighlight(block.getHighlightInfo(i));
    first = next;
  }
}

// Points are converted to pixels at the given resolution and rounded. For example, 12 points at 96
// ppi gives 16 pixels.
QFont FontOfSpecAt(const TFontSpec& spec, double points, int ppi) {
  return FontOfSpec(spec, static_cast<int>(std::lround(points * ppi / 72.0)));
}

// The pixel size is at least 1. Because the style goes through a single GDI+ style, bold with
// underline, for example, comes out as underline alone.
QFont FontOfSpec(const TFontSpec& spec, int pixelSize) {
  QFont font(gfx::FamilyOrArial(spec.Name));
  font.setPixelSize(std::max(pixelSize, 1));
  switch (FontStyleToGPStyle(spec.Style)) {
    case FontStyleBold: font.setBold(true); break;
    case FontStyleItalic: font.setItalic(true); break;
    case FontStyleBoldItalic: font.setBold(true); font.setItalic(true); break;
    case FontStyleUnderline: font.setUnderline(true); break;
    case FontStyleStrikeout: font.setStrikeOut(true); break;
    default: break;
  }
  return font;
}

}  // namespace tallyfox
