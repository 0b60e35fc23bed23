#pragma once
// Markup of a cell's takeoff: comments (a text box anchored at a point),
// arrows (a polyline with a head, optionally starting at a comment's box)
// and highlights (a freehand stroke, a circle through three points, a circle
// by centre and radius, a rectangle). They are stored among the cell's point
// lines with the annotation actions and extra fields; TAnnotation turns such
// lines (its Text) into records and back, and keeps a selection of one
// record for editing.

#include "model/base/real_point.h"
#include "model/records/draw_action.h"
#include "model/records/font_info.h"

#include <QSizeF>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace tallyfox {

struct TPoint {
  int X = 0;
  int Y = 0;
  bool operator==(const TPoint&) const = default;
};

struct TRect {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
  bool operator==(const TRect&) const = default;
};

enum TAnnotationSelection { ats_None, ats_Comment, ats_Arrow, ats_Highlight };

struct TCommentInfo {
  TDrawAction Action = daAnnotateStart;
  double X = 0, Y = 0;  // anchor: top-left of the text, drawing coordinates
  int Style = 0;        // pen style of the box outline
  int Width = 2;        // width of the box outline
  TFontSpec Font;
  TRect Box;            // the box on the canvas as last drawn
  QStringList Comment;  // the text lines
};

struct TArrowInfo {
  TDrawAction Action = daArrowStart;
  std::vector<TJebRealPoint> PointList;  // the last point is the tip
  int Color = 255;
  int Style = 0;
  int Width = 2;
  int Associated = -1;          // the comment the arrow starts from
  int AssociatedPosition = 0;   // anchor on that comment's box (getArrowStart)
};

struct THighlightInfo {
  // daCircle1, daRect1, daHighlightStart or daCircleCtr.
  TDrawAction Action = daHighlightStart;
  std::vector<TJebRealPoint> PointList;
  int Color = 255;
  int Style = 0;
  int Width = 2;
};

class TAnnotation {
 public:
  // Maps a drawing point to a canvas point.
  using TOffsetScalePointEvent =
      std::function<void(double X, double Y, TPoint& thePoint, const TAnnotation* Sender)>;
  // Measures text in a font at its own size, in canvas pixels.
  using TMeasureTextEvent = std::function<QSizeF(const TFontSpec& font, const QString& text)>;

  TOffsetScalePointEvent OffsetScalePointEvent;
  TMeasureTextEvent MeasureTextEvent;
  // Fired when the selection changes or a record is added.
  std::function<void(TAnnotation* Sender)> OnSelectionChange;
  // Half the side of the square TestSelection hits, in drawing units.
  double SelectionRadius = 0;

  // The annotation lines, CR LF after each. Setting replaces every record;
  // a line inside a block whose action is not an integer raises
  // EConvertError and leaves the records as they were.
  QString Text() const;
  void SetText(const QString& value);
  // One line per comment: its font colour, ",", its first text line.
  QString CommentLines() const;

  void Clear();
  // Append a copy, clear the selection and fire OnSelectionChange.
  void AddComment(const TCommentInfo& comment);
  void AddArrow(const TArrowInfo& arrow);
  void AddHighlight(const THighlightInfo& highlight);
  int CommentCount() const { return static_cast<int>(fComments.size()); }
  int ArrowCount() const { return static_cast<int>(fArrows.size()); }
  int HighlightCount() const { return static_cast<int>(fHighlights.size()); }
  // Record i; raises EStringListError outside the list.
  const TCommentInfo& getCommentInfo(int i) const;
  void setCommentInfo(int i, const TCommentInfo& comment);
  const TArrowInfo& getArrowInfo(int i) const;
  void setArrowInfo(int i, const TArrowInfo& arrow);
  const THighlightInfo& getHighlightInfo(int i) const;
  void setHighlightInfo(int i, const THighlightInfo& highlight);

  // A point on the comment's Box: 0 top-left, then counter-clockwise round
  // the box to 7 top-middle; (0, 0) for any other position or comment.
  TPoint getArrowStart(int commentIndex, int position) const;
  // The rectangle the comment's text takes on the canvas at its font's own
  // size; empty without OffsetScalePointEvent.
  TRect CommentBox(const TCommentInfo& comment) const;

  // The selected record: its kind, index and point (none, -1, -1 when
  // nothing is selected; a comment's point is 0).
  TAnnotationSelection Selected() const { return fSelected; }
  int SelectedIndex() const { return fSelectedIndex; }
  int SelectedPoint() const { return fSelectedPoint; }
  // Selects nothing, without OnSelectionChange.
  void ClearSelection();
  // Selects what lies in the square of half side SelectionRadius round
  // `point` (edges included): the first arrow with a point in it, else the
  // first comment whose anchor is in it, else the first highlight with a
  // point in it, else nothing. OnSelectionChange fires unless the kind and
  // index stay the same. `otherPoint` is not used.
  void TestSelection(TJebRealPoint point, TJebRealPoint otherPoint);
  // Removes the selected record (a comment with the arrows that start from
  // it, the later comments' arrows following their comment) and selects
  // nothing; does nothing when nothing is selected.
  void DeleteSelected();

 private:
  void Select(TAnnotationSelection kind, int index, int point);

  std::vector<TCommentInfo> fComments;
  std::vector<TArrowInfo> fArrows;
  std::vector<THighlightInfo> fHighlights;
  TAnnotationSelection fSelected = ats_None;
  int fSelectedIndex = -1;
  int fSelectedPoint = -1;
};

}  // namespace tallyfox
