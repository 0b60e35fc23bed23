#pragma once
// The point lines of one cell: one line per digitised point, "action,X,Y" in
// tablet counts, in the order the points were taken. Choosing a line by
// Index decodes it into Action and RealPoint; setting those rewrites it.
// The list also knows where a figure begins and ends, deletes points figure
// by figure and computes the bounding box of the cell's points.

#include "model/base/real_point.h"
#include "model/records/draw_action.h"
#include "platform/text/string_list.h"

#include <QString>

#include <climits>
#include <cstdint>
#include <optional>
#include <vector>

namespace tallyfox {

// One decoded point line: the action and the point.
struct TPointLine {
  TDrawAction Action = daNone;
  TJebRealPoint Point{};
};

class TJebPointList final : public text::StringList {
 public:
  TJebPointList() = default;
  // A list of copies of `lines`, decoded as they are read.
  explicit TJebPointList(std::span<const QStringView> lines) { ReadLines(lines); }

  // The current line: -1 after Clear, 0 in a new list. Accepts -1 up to
  // Count() - 1 and raises eCellRefException otherwise; a line is decoded
  // when chosen, -1 keeps Action and RealPoint as they are.
  int Index() const { return fIndex; }
  void SetIndex(int value);

  TDrawAction Action() const { return fAction; }
  void SetAction(TDrawAction value);
  TJebRealPoint RealPoint() const { return fRealPoint; }
  void SetRealPoint(TJebRealPoint value);

  // Points of the figure being digitised; the draw list counts them.
  int PointCount() const { return fPointCount; }
  void SetPointCount(int value) { fPointCount = value; }
  // Lines of the figure left open at the end of the list.
  int CurrentPointCount();

  // Line i decoded (see ReadPointLineText). Each line is decoded once and
  // kept until its text changes, so that drawing and calculating a cell over
  // and over do not decode its lines again. Raises EStringListError for an
  // index outside the list.
  const TPointLine& PointLine(int index) const;
  // Every line decoded, in order; valid until the list changes.
  const std::vector<TPointLine>& PointLines() const {
    // Unchanged lines are not even compared with their decoded copies.
    return fDecodedRevision == Revision() ? fDecoded : DecodeChanged();
  }

  // The lines that may have changed since the lines were decoded at
  // `revision`, when that is the decode before the last one: what was
  // worked out from the other lines at that revision still holds. None when
  // the list cannot tell, and every line must be read again.
  using text::StringList::LineRange;
  std::optional<LineRange> LinesChangedSince(std::uint64_t revision) const {
    if (revision == Revision()) return LineRange{INT_MAX, -1};
    if (fDecodedRevision != Revision() || revision != fLastDecode.from) return std::nullopt;
    return fLastDecode.changed;
  }

  virtual void ReadPointLine();
  virtual void WritePointLine();
  // The bounding box of the points; -1 for all four on an empty list.
  virtual void GetMinMax(double& MinX, double& MinY, double& MaxX, double& MaxY);

  // From another point list also Index, RealPoint and Action.
  void Assign(const text::StringList& source) override;
  void Clear() override;
  // As Clear followed by adding the lines; they are decoded as they are read.
  void SetLines(std::span<const QStringView> lines) override;

  static QString CoordToStr(double value);
  // The coordinate in the text; 0 for text that is not a number.
  static double getCoord(const QString& text);

  int findFirst(int i);
  int findLast(int i);
  // Removes the point at line i, or the whole figure it belongs to.
  void DeletePoint(int i);

 private:
  bool HasCurrentLine() const { return HasIndex(fIndex); }
  // No line chosen, no figure counted, nothing decoded kept.
  void Restart();
  void RemoveRun(int start, int count);
  // Replaces the lines with copies of `lines`, decoding each line as it is
  // copied.
  void ReadLines(std::span<const QStringView> lines);

  // As many decoded lines as lines.
  void SizeDecoded() const {
    const auto count = static_cast<std::size_t>(Count());
    if (fDecoded.size() != count || fDecodedTexts.size() != count) [[unlikely]]
      ResizeDecoded();
  }
  void ResizeDecoded() const;
  // Whether decoded line i is up to date with its text, the decoded lines
  // sized; raises EStringListError for an index outside the list. The kept
  // copy shares the line's text until the line is replaced: the same
  // characters at the same address are the same text.
  bool LineDecoded(int index) const {
    const QString& line = Strings(index);
    const QString& decodedText = fDecodedTexts[static_cast<std::size_t>(index)];
    return decodedText.constData() == line.constData() && decodedText.size() == line.size();
  }
  // Brings the decoded lines from `first` to `last` up to date with their
  // texts.
  void DecodeLines(int first, int last) const;
  // Decodes the lines changed since the last decode; inline in PointLines,
  // which every calculation after an edit calls. A removed or inserted line
  // marks every line changed: the lines whose texts are kept are passed in
  // a loop that makes no call.
  const std::vector<TPointLine>& DecodeChanged() const {
    const LineRange changed = TakeChangedLines();
    SizeDecoded();
    for (int i = changed.first; i <= changed.last; ++i)
      if (!LineDecoded(i)) {
        DecodeLines(i, changed.last);
        break;
      }
    fLastDecode = {fDecodedRevision, changed};
    fDecodedRevision = Revision();
    return fDecoded;
  }

  // The decoded lines and copies of the texts they were decoded from; all of
  // them match the lines while the list's revision is fDecodedRevision. Lines
  // read whole have no copies until an edit calls for them.
  mutable std::vector<TPointLine> fDecoded;
  mutable std::vector<QString> fDecodedTexts;
  mutable std::uint64_t fDecodedRevision = 0;
  // The revision the last decode started from and the lines it decoded.
  mutable struct {
    std::uint64_t from = 0;
    LineRange changed{INT_MAX, -1};
  } fLastDecode;

  int fIndex = 0;
  TDrawAction fAction = daNone;
  TJebRealPoint fRealPoint{};
  int fPointCount = 0;
};

// Decodes one point line: the action and the first two coordinates; fields
// after the third are ignored.
TPointLine ReadPointLineText(QStringView line);
QString MakePointLineText(TDrawAction action, TJebRealPoint point);

}  // namespace tallyfox
