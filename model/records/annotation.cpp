/*
 * Reads and writes an annotation's comments, arrows and highlights as comma-separated lines. Each
 * record is one block of lines, and each line is led by its draw action. SetText walks the lines
 * and lets BlockReader turn each block into a record, dropping blocks that are cut short; Text
 * writes the records back as comments, then arrows, then highlights. The add, set and delete
 * methods keep the three lists and the selection (kind, index, point) in step, and report changes
 * through OnSelectionChange. CommentBox places a comment through the mapping and measuring events,
 * and getArrowStart picks one of eight points on a comment's Box.
 */
#include "model/records/annotation.h"

#include "foundation/strings/jeb_strings.h"
#include "model/base/drawn_width.h"
#include "platform/base/exception.h"
#include "platform/text/number_text.h"
#include "platform/text/rounding.h"
#include "platform/text/string_list.h"

#include <cmath>
#include <cstdint>
#include <optional>

namespace tallyfox {

namespace {

using text::ReadInt;
using text::RealToText;

// How each highlight shape is written: the action of its first line, of the
// points between, and of its last point.
struct THighlightShape {
  TDrawAction Shape, Start, Middle, End;
};
// A centre-and-radius circle uses daCircleRad for both its middle and its end points.
constexpr THighlightShape kHighlightShapes[] = {
    {daCircle1, daCircle1, daCircle2, daCircle3},
    {daRect1, daRect1, daRect2, daRect3},
    {daHighlightStart, daHighlightStart, daHighlightLine, daHighlightEnd},
    {daCircleCtr, daCircleCtr, daCircleRad, daCircleRad},
};

const THighlightShape& ShapeOf(TDrawAction shape) {
  for (const auto& s : kHighlightShapes)
    if (s.Shape == shape) return s;
  // Any other action is written as a stroke.
  return kHighlightShapes[2];  // anything else is written as a stroke
}

bool StartsHighlight(int action) {
  return action == daCircle1 || action == daRect1 || action == daHighlightStart || action == daCircleCtr;
}
bool StartsBlock(int action) { return StartsHighlight(action) || action == daAnnotateStart || action == daArrowStart; }
// The end actions also add a point, so the last line of a highlight block carries its final point.
// daCircleRad both adds and ends, so a centre-radius block ends at its first radius line.
bool AddsHighlightPoint(int action) {
  return action == daCircle2 || action == daCircle3 || action == daRect2 || action == daRect3 ||
         action == daHighlightLine || action == daHighlightEnd || action == daCircleRad;
}
bool EndsHighlight(int action) {
  return action == daCircle3 || action == daRect3 || action == daHighlightEnd || action == daCircleRad;
}

QString FirstField(const QString& line) {
  QString rest = line;
  return NextComma(rest);
}

// The action of a line inside a block, which must be an integer.
int BlockAction(const QString& line) {
  const QString field = FirstField(line);
  std::int32_t action = 0;
  // Inside a block, a line whose action is not an integer throws and aborts SetText; between
  // blocks, SetText reads it as 0 and skips it.
  if (!text::TryReadInt(field, action))
    throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(field));
  return action;
}

// The text after the first three fields.
QString TextAfterPoint(const QString& line) {
  QString rest = line;
  for (int i = 0; i < 3; ++i) NextComma(rest);
  return rest;
}

// The fields of a block's line after its action.
class Fields {
 public:
  // Skips the action field, so the first read gives the line's second field.
  explicit Fields(const QString& line) : rest_(line) { NextComma(rest_); }
  double Real() { return text::ReadReal(NextComma(rest_), 0); }
  int Int(int fallback) { return ReadInt(NextComma(rest_), fallback); }
  TJebRealPoint Point() {
    // X is read in its own statement because the order in which function arguments are evaluated
    // is unspecified.
    const double x = Real();
    return RealPoint(x, Real());
  }

 private:
  QString rest_;
};

// Reads one block from its first line. The block ends after its end line;
// one that ends before it, at the start of another block or at the end of
// the text, is truncated and its record is not kept.
class BlockReader {
 public:
  explicit BlockReader(const text::StringList& lines) : lines_(lines) {}

  // Each returns the line after the block.
  int ReadComment(int first, std::vector<TCommentInfo>& out) const {
    TCommentInfo c;
    Fields start(lines_.Strings(first));
    c.X = start.Real();
    c.Y = start.Real();
    // Missing fields fall back to a width of 2 (through DrawnWidth) and a style of 0.
    c.Width = DrawnWidth(start.Int(2));
    c.Style = start.Int(0);
    return ReadBody(first, [&](int action, const QString& line) {
      if (action == daAnnotateLine) c.Comment << TextAfterPoint(line);
      if (action == daAnnotateFont) FontInfoToFont(c.Font, TextAfterPoint(line));
      if (action != daAnnotateEnd) return false;
      out.push_back(c);
      return true;
    });
  }

  int ReadArrow(int first, std::vector<TArrowInfo>& out) const {
    TArrowInfo a;
    Fields start(lines_.Strings(first));
    a.PointList.push_back(start.Point());
    a.Width = DrawnWidth(start.Int(2));
    a.Style = start.Int(0);
    // An arrow without a colour gets 255, and one without an association gets -1.
    a.Color = start.Int(255);
    a.Associated = start.Int(-1);
    a.AssociatedPosition = start.Int(0);
    return ReadBody(first, [&](int action, const QString& line) {
      if (action == daArrowPoint) a.PointList.push_back(Fields(line).Point());
      if (action != daArrowEnd) return false;
      out.push_back(a);
      return true;
    });
  }

  int ReadHighlight(int first, int startAction, std::vector<THighlightInfo>& out) const {
    THighlightInfo h;
    h.Action = static_cast<TDrawAction>(startAction);
    Fields start(lines_.Strings(first));
    h.PointList.push_back(start.Point());
    h.Width = DrawnWidth(start.Int(2));
    h.Style = start.Int(0);
    h.Color = start.Int(255);
    return ReadBody(first, [&](int action, const QString& line) {
      if (AddsHighlightPoint(action)) h.PointList.push_back(Fields(line).Point());
      if (!EndsHighlight(action)) return false;
      out.push_back(h);
      return true;
    });
  }

 private:
  // Hands each line after the first to `take` until it reports the block's
  // end, the next block starts or the text ends.
  template <typename Take>
  int ReadBody(int first, Take take) const {
    for (int i = first + 1; i < lines_.Count(); ++i) {
      const QString& line = lines_.Strings(i);
      const int action = BlockAction(line);
      // The next block's first line is returned, so SetText reads it as a block of its own and the
      // unfinished record is dropped.
      if (StartsBlock(action)) return i;
      if (take(action, line)) return i + 1;
    }
    // A block still open at the end of the text is dropped as well.
    return lines_.Count();
  }

  const text::StringList& lines_;
};

QString PointLine(TDrawAction action, TJebRealPoint p) {
  return QString::number(static_cast<int>(action)) + u',' + RealToText(p.X) + u',' + RealToText(p.Y);
}

// Record i of a list; raises EStringListError outside it.
template <typename List>
auto& At(List& list, int i) {
  // The index is checked as an int before the size_t cast, so a negative index throws instead of
  // wrapping.
  if (i < 0 || i >= static_cast<int>(list.size())) throw text::EStringListError(i);
  return list[static_cast<std::size_t>(i)];
}

int RoundedEdge(double value, int fallback) {
  const std::optional<std::int32_t> rounded = text::RoundToInt32(value);
  // A value outside the int32 range takes the fallback.
  return rounded ? *rounded : fallback;
}

}  // namespace

void TAnnotation::SetText(const QString& value) {
  text::StringList lines;
  lines.SetText(value);
  std::vector<TCommentInfo> comments;
  std::vector<TArrowInfo> arrows;
  std::vector<THighlightInfo> highlights;
  const BlockReader reader(lines);
  int i = 0;
  while (i < lines.Count()) {
    // Lines outside any block, or with an unreadable action, count as 0 and are skipped.
    const int action = ReadInt(FirstField(lines.Strings(i)), 0);
    if (StartsHighlight(action))
      i = reader.ReadHighlight(i, action, highlights);
    else if (action == daAnnotateStart)
      i = reader.ReadComment(i, comments);
    else if (action == daArrowStart)
      i = reader.ReadArrow(i, arrows);
    else
      ++i;
  }
  // The lists change only after the whole text has been read, so a throw leaves the old records in
  // place.
  fComments = std::move(comments);
  fArrows = std::move(arrows);
  fHighlights = std::move(highlights);
}

QString TAnnotation::Text() const {
  text::StringList lines;
  for (const TCommentInfo& c : fComments) {
    lines.Add(QStringLiteral("%1,%2,%3,%4,%5")
                  .arg(int(daAnnotateStart))
                  .arg(RealToText(c.X), RealToText(c.Y))
                  .arg(c.Width)
                  .arg(c.Style));
    // The two zero fields fill the point's place, so TextAfterPoint returns exactly the font info,
    // or the comment line below.
    lines.Add(QStringLiteral("%1,0,0,").arg(int(daAnnotateFont)) + FontToFontInfo(c.Font));
    for (const QString& line : c.Comment) lines.Add(QStringLiteral("%1,0,0,").arg(int(daAnnotateLine)) + line);
    lines.Add(QString::number(int(daAnnotateEnd)));
  }
  for (const TArrowInfo& a : fArrows) {
    // An arrow with no points is skipped, because its block has to begin with a point.
    if (a.PointList.empty()) continue;
    lines.Add(PointLine(daArrowStart, a.PointList.front()) +
              QStringLiteral(",%1,%2,%3,%4,%5").arg(a.Width).arg(a.Style).arg(a.Color).arg(a.Associated).arg(
                  a.AssociatedPosition));
    // Inner arrow points end with an empty field, as do stroke points below.
    for (std::size_t k = 1; k < a.PointList.size(); ++k) lines.Add(PointLine(daArrowPoint, a.PointList[k]) + u',');
    lines.Add(QString::number(int(daArrowEnd)));
  }
  for (const THighlightInfo& h : fHighlights) {
    if (h.PointList.empty()) continue;
    const THighlightShape& shape = ShapeOf(h.Action);
    lines.Add(PointLine(shape.Start, h.PointList.front()) +
              QStringLiteral(",%1,%2,%3").arg(h.Width).arg(h.Style).arg(h.Color));
    // Points between the first and the last, then the last on the end line
    // (the only point once more for a shape of one point), so that writing
    // and reading again gives the same points.
    const std::size_t n = h.PointList.size();
    for (std::size_t k = 1; k + 1 < n; ++k) {
      const QString line = PointLine(shape.Middle, h.PointList[k]);
      lines.Add(shape.Middle == daHighlightLine ? line + u',' : line);
    }
    lines.Add(PointLine(shape.End, h.PointList.back()));
  }
  return lines.Text();
}

QString TAnnotation::CommentLines() const {
  QString out;
  for (const TCommentInfo& c : fComments)
    out += QString::number(c.Font.Color) + u',' + (c.Comment.isEmpty() ? QString() : c.Comment.front()) +
           QStringLiteral("\r\n");
  return out;
}

void TAnnotation::Clear() {
  fComments.clear();
  fArrows.clear();
  fHighlights.clear();
}

void TAnnotation::AddComment(const TCommentInfo& comment) {
  fComments.push_back(comment);
  // The selection is cleared and reported even when nothing was selected, since indices may now
  // refer to other records.
  ClearSelection();
  if (OnSelectionChange) OnSelectionChange(this);
}

void TAnnotation::AddArrow(const TArrowInfo& arrow) {
  fArrows.push_back(arrow);
  ClearSelection();
  if (OnSelectionChange) OnSelectionChange(this);
}

void TAnnotation::AddHighlight(const THighlightInfo& highlight) {
  fHighlights.push_back(highlight);
  ClearSelection();
  if (OnSelectionChange) OnSelectionChange(this);
}

const TCommentInfo& TAnnotation::getCommentInfo(int i) const { return At(fComments, i); }
void TAnnotation::setCommentInfo(int i, const TCommentInfo& comment) { At(fComments, i) = comment; }
const TArrowInfo& TAnnotation::getArrowInfo(int i) const { return At(fArrows, i); }
void TAnnotation::setArrowInfo(int i, const TArrowInfo& arrow) { At(fArrows, i) = arrow; }
const THighlightInfo& TAnnotation::getHighlightInfo(int i) const { return At(fHighlights, i); }
void TAnnotation::setHighlightInfo(int i, const THighlightInfo& highlight) { At(fHighlights, i) = highlight; }

TPoint TAnnotation::getArrowStart(int commentIndex, int position) const {
  // An index outside the comments gives a default point, as does any position outside 0 to 7.
  if (commentIndex < 0 || commentIndex >= CommentCount()) return {};
  const TRect& box = fComments[static_cast<std::size_t>(commentIndex)].Box;
  // The sum is made in 64 bits so large edges do not overflow. For example, Left 10 and Right 21
  // give 15.
  const int midX = static_cast<int>((std::int64_t{box.Left} + box.Right) / 2);
  const int midY = static_cast<int>((std::int64_t{box.Top} + box.Bottom) / 2);
  switch (position) {
    // Positions run from the top-left corner down the left side (0 to 2), along the bottom (3, 4),
    // up the right side (5, 6) and end at the top middle (7).
    case 0: return {box.Left, box.Top};
    case 1: return {box.Left, midY};
    case 2: return {box.Left, box.Bottom};
    case 3: return {midX, box.Bottom};
    case 4: return {box.Right, box.Bottom};
    case 5: return {box.Right, midY};
    case 6: return {box.Right, box.Top};
    case 7: return {midX, box.Top};
    default: return {};
  }
}

TRect TAnnotation::CommentBox(const TCommentInfo& comment) const {
  // Without a mapping the box is empty, and without a measurer it has no size.
  if (!OffsetScalePointEvent) return {};
  TPoint anchor;
  OffsetScalePointEvent(comment.X, comment.Y, anchor, this);
  const QSizeF size = MeasureTextEvent ? MeasureTextEvent(comment.Font, comment.Comment.join(u"\r\n")) : QSizeF();
  // An edge that does not fit an int32 falls back to the anchor, giving that side no extent.
  return TRect{anchor.X, anchor.Y, RoundedEdge(anchor.X + size.width(), anchor.X),
               RoundedEdge(anchor.Y + size.height(), anchor.Y)};
}

void TAnnotation::ClearSelection() {
  fSelected = ats_None;
  fSelectedIndex = -1;
  fSelectedPoint = -1;
}

void TAnnotation::Select(TAnnotationSelection kind, int index, int point) {
  // Choosing the same kind and index again keeps the old point and sends no notice.
  if (kind == fSelected && index == fSelectedIndex) return;
  fSelected = kind;
  fSelectedIndex = index;
  fSelectedPoint = point;
  if (OnSelectionChange) OnSelectionChange(this);
}

namespace {

// The index of the first point in the square, -1 for none.
int PointInSquare(const std::vector<TJebRealPoint>& points, TJebRealPoint centre, double radius) {
  for (std::size_t k = 0; k < points.size(); ++k) {
    // The hit area is a square of half-side radius around centre, not a circle.
    if (std::abs(points[k].X - centre.X) <= radius && std::abs(points[k].Y - centre.Y) <= radius) {
      return static_cast<int>(k);
    }
  }
  return -1;
}

}  // namespace

void TAnnotation::TestSelection(TJebRealPoint point, TJebRealPoint) {
  const double r = SelectionRadius;
  // Arrows are tested first, then comment anchors, then highlights, so an arrow point wins over
  // anything beneath it.
  for (std::size_t i = 0; i < fArrows.size(); ++i) {
    if (const int hit = PointInSquare(fArrows[i].PointList, point, r); hit >= 0) {
      return Select(ats_Arrow, static_cast<int>(i), hit);
    }
  }
  for (std::size_t i = 0; i < fComments.size(); ++i) {
    // A comment is hit only near its anchor point, not anywhere in its box.
    if (PointInSquare({TJebRealPoint{fComments[i].X, fComments[i].Y}}, point, r) == 0) {
      return Select(ats_Comment, static_cast<int>(i), 0);
    }
  }
  for (std::size_t i = 0; i < fHighlights.size(); ++i) {
    if (const int hit = PointInSquare(fHighlights[i].PointList, point, r); hit >= 0) {
      return Select(ats_Highlight, static_cast<int>(i), hit);
    }
  }
  // A miss clears the selection, and sends a notice only when something was selected.
  Select(ats_None, -1, -1);
}

void TAnnotation::DeleteSelected() {
  const auto index = static_cast<std::size_t>(fSelectedIndex);
  switch (fSelected) {
    case ats_None:
      return;
    case ats_Comment:
      if (fSelectedIndex >= 0 && index < fComments.size()) {
        // Arrows tied to the deleted comment go with it, and higher Associated indices drop by one
        // to match the shorter list. For example, deleting comment 1 removes arrows tied to 1 and
        // moves those tied to 3 onto 2.
        std::erase_if(fArrows, [&](const TArrowInfo& arrow) { return arrow.Associated == fSelectedIndex; });
        for (TArrowInfo& arrow : fArrows) {
          if (arrow.Associated > fSelectedIndex) --arrow.Associated;
        }
        fComments.erase(fComments.begin() + fSelectedIndex);
      }
      break;
    case ats_Arrow:
      if (fSelectedIndex >= 0 && index < fArrows.size()) fArrows.erase(fArrows.begin() + fSelectedIndex);
      break;
    case ats_Highlight:
      if (fSelectedIndex >= 0 && index < fHighlights.size()) {
        fHighlights.erase(fHighlights.begin() + fSelectedIndex);
      }
      break;
  }
  // Every path that deletes a record ends with the selection cleared.
  Select(ats_None, -1, -1);
}

}  // namespace tallyfox
