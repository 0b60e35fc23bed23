#include "model/records/point_list.h"

#include "model/geometry/g2d.h"
#include "model/geometry/gkernel.h"
#include "model/records/record_errors.h"
#include "platform/text/number_text.h"
#include "platform/text/rounding.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <optional>

namespace tallyfox {

namespace {

// A set of actions as a bit mask over their ordinals.
class ActionSet {
 public:
  constexpr ActionSet(std::initializer_list<TDrawAction> actions) {
    for (TDrawAction a : actions) bits_ |= std::uint64_t{1} << a;
  }
  constexpr bool Has(TDrawAction a) const { return (bits_ >> a) & 1U; }

 private:
  std::uint64_t bits_ = 0;
};

// Actions that begin a figure when searching backwards.
constexpr ActionSet kFigureStarts{daMove,       daNegMove,  daCircle1,       daRect1,
                                  daNegCircle1, daNegRect1, daAnnotateStart, daHighlightStart};
// Actions that begin the next figure when searching forwards: a counted
// point ends a figure too.
constexpr ActionSet kNextFigureStarts{daMove,     daPoint,         daNegMove,        daCircle1,
                                      daRect1,    daNegCircle1,    daNegRect1,       daAnnotateStart,
                                      daHighlightStart, daNegPoint};
constexpr ActionSet kNoExtent{daNone,          daAnnotateLine,  daAnnotateEnd,
                              daHighlightLine, daHighlightEnd,  daAnnotateFont};
constexpr ActionSet kClosed{daNone, daClose, daCircle3, daRect3, daAnnotateEnd, daHighlightEnd};
constexpr ActionSet kOpenFigureStarts{daMove,       daNegMove,  daCircle1,       daRect1,
                                      daNegCircle1, daNegRect1, daHighlightStart};

// Deletion by the action of the chosen line.
constexpr ActionSet kDeleteSingle{daNone, daPoint, daNegPoint};
constexpr ActionSet kDeleteFigure{daMove,          daLine,          daClose,          daNegMove,
                                  daArc2,          daArc3,          daAnnotateStart,  daAnnotateLine,
                                  daAnnotateEnd,   daHighlightStart, daHighlightLine, daHighlightEnd};
constexpr ActionSet kDeleteThreeFromHere{daCircle1, daRect1, daNegCircle1, daNegRect1};
constexpr ActionSet kDeleteThreeFromPrevious{daCircle2, daRect2};
constexpr ActionSet kDeleteThreeFromTwoBack{daCircle3, daRect3};

RXYCoord ToCoord(TJebRealPoint p) { return RXYCoord{p.X, p.Y}; }

struct Square {
  double MinX, MinY, MaxX, MaxY;
};

// The bounding square of the circle through three points, centre and radius
// rounded to integers; none when the points define no circle or the
// rounded values do not fit an integer.
std::optional<Square> CircleSquare(TJebRealPoint p1, TJebRealPoint p2, TJebRealPoint p3) {
  CircleEq circle{};
  CircleEquation(1, ToCoord(p1), ToCoord(p2), ToCoord(p3), circle);
  if (GetGeomError() != geNone) return std::nullopt;
  const auto cx = text::RoundToInt32(circle.CP.X);
  const auto cy = text::RoundToInt32(circle.CP.Y);
  const auto r = text::RoundToInt32(circle.Rad);
  if (!cx || !cy || !r) return std::nullopt;
  const double x = *cx, y = *cy, rad = *r;
  return Square{x - rad, y - rad, x + rad, y + rad};
}

// A line of three or more whole numbers, as the points of a tablet are
// written, read in one pass: what the field by field reading gives for it.
// False for any other line.
bool ReadWholeNumberLine(QStringView line, TPointLine& decoded) {
  const auto* p = reinterpret_cast<const char16_t*>(line.utf16());
  const char16_t* const end = p + line.size();
  // The next number and the comma after it, which the last one may go
  // without.
  const auto next = [&p, end](double& value, bool last) {
    p = text::ReadExactIntegerPrefix(p, end, value);
    if (!p) return false;
    return p == end ? last : *p++ == u',';
  };
  double action = 0, x = 0, y = 0;
  if (!next(action, false) || !next(x, false) || !next(y, true)) return false;
  decoded.Action = DrawActionFromOrdinal(static_cast<std::int64_t>(action));
  decoded.Point = {x, y};
  return true;
}

// Any line, field by field.
TPointLine ReadPointLineFields(QStringView line) {
  // A line is a dozen characters: a plain scan finds its commas sooner
  // than a search made for long texts.
  const auto* rest = reinterpret_cast<const char16_t*>(line.utf16());
  const char16_t* const end = rest + line.size();
  // The text up to the next comma; the rest after it, or nothing.
  auto nextField = [&rest, end] {
    const char16_t* const comma = std::find(rest, end, u',');
    const QStringView field(rest, comma);
    rest = comma == end ? end : comma + 1;
    return field;
  };
  TPointLine decoded;
  decoded.Action = DrawActionFromText(nextField());
  decoded.Point.X = text::ReadReal(nextField(), 0);
  decoded.Point.Y = text::ReadReal(nextField(), 0);
  return decoded;
}

// ReadPointLineText into `decoded`, in place: a reader of many lines that
// copied each returned line would read it back before the separate stores
// of its action and point had landed, and wait for them.
void DecodePointLine(QStringView line, TPointLine& decoded) {
  if (!ReadWholeNumberLine(line, decoded)) decoded = ReadPointLineFields(line);
}

}  // namespace

TPointLine ReadPointLineText(QStringView line) {
  TPointLine decoded;
  DecodePointLine(line, decoded);
  return decoded;
}

QString MakePointLineText(TDrawAction action, TJebRealPoint point) {
  return QString::number(static_cast<int>(action)) + u',' + TJebPointList::CoordToStr(point.X) + u',' +
         TJebPointList::CoordToStr(point.Y);
}

void TJebPointList::SetIndex(int value) {
  if (value < -1 || value >= Count()) throw eCellRefException(QStringLiteral("Invalid Point List index"));
  fIndex = value;
  if (fIndex >= 0) ReadPointLine();
}

void TJebPointList::SetAction(TDrawAction value) {
  if (!HasCurrentLine() || value == fAction) return;
  fAction = value;
  WritePointLine();
}

void TJebPointList::SetRealPoint(TJebRealPoint value) {
  if (!HasCurrentLine() || (value.X == fRealPoint.X && value.Y == fRealPoint.Y)) return;
  fRealPoint = value;
  WritePointLine();
}

void TJebPointList::ResizeDecoded() const {
  const auto count = static_cast<std::size_t>(Count());
  fDecoded.resize(count);
  // Lines decoded as they were read have no copies yet: a text of no line
  // stands in for them, so that they are decoded again once, when they may
  // have changed.
  static const QChar kNoLine[1] = {};
  fDecodedTexts.resize(count, QString::fromRawData(kNoLine, 1));
}

void TJebPointList::DecodeLines(int first, int last) const {
  for (int i = first; i <= last; ++i) {
    if (LineDecoded(i)) continue;
    const auto at = static_cast<std::size_t>(i);
    const QString& line = Strings(i);
    fDecodedTexts[at] = line;
    DecodePointLine(line, fDecoded[at]);
  }
}

const TPointLine& TJebPointList::PointLine(int index) const {
  if (fDecodedRevision != Revision()) {
    SizeDecoded();
    DecodeLines(index, index);
  } else if (!HasIndex(index)) {
    throw text::EStringListError(index);
  }
  return fDecoded[static_cast<std::size_t>(index)];
}

void TJebPointList::ReadPointLine() {
  if (!HasCurrentLine()) return;
  const TPointLine& decoded = PointLine(fIndex);
  fAction = decoded.Action;
  fRealPoint = decoded.Point;
}

void TJebPointList::WritePointLine() {
  if (!HasCurrentLine()) return;
  SetStrings(fIndex, MakePointLineText(fAction, fRealPoint));
}

QString TJebPointList::CoordToStr(double value) { return text::CoordToText(value); }

double TJebPointList::getCoord(const QString& text) { return text::ReadReal(text, 0); }

void TJebPointList::Assign(const text::StringList& source) {
  if (&source == this) return;
  // The string-list copy clears first; the figure count stays this list's.
  const int pointCount = fPointCount;
  StringList::Assign(source);
  fPointCount = pointCount;
  if (const auto* points = dynamic_cast<const TJebPointList*>(&source)) {
    fIndex = points->fIndex;
    fRealPoint = points->fRealPoint;
    fAction = points->fAction;
  }
}

void TJebPointList::Restart() {
  fDecoded.clear();
  fDecodedTexts.clear();
  fIndex = -1;
  fPointCount = 0;
}

void TJebPointList::Clear() {
  StringList::Clear();
  Restart();
}

void TJebPointList::SetLines(std::span<const QStringView> lines) {
  // The decoded copies go first, so that the texts they shared can take
  // the new lines in place.
  Restart();
  ReadLines(lines);
}

void TJebPointList::ReadLines(std::span<const QStringView> lines) {
  fDecoded.clear();
  fDecoded.reserve(lines.size());
  // Each line is decoded from the text it was just copied from.
  StringList::SetLines(lines, [this](QStringView line) { DecodePointLine(line, fDecoded.emplace_back()); });
  const LineRange changed = TakeChangedLines();
  // No copies of the texts are kept: taking them costs a reader more than
  // decoding the lines again once after the list's first edit.
  fDecodedTexts.clear();
  fLastDecode = {fDecodedRevision, changed};
  fDecodedRevision = Revision();
}

int TJebPointList::findFirst(int i) {
  int result = i;
  if (i > 0) {
    result = 0;
    for (int j = i; j >= 1; --j) {
      SetIndex(j);
      if (kFigureStarts.Has(fAction)) {
        result = j;
        break;
      }
    }
  }
  SetIndex(i);
  return result;
}

int TJebPointList::findLast(int i) {
  // The last line is examined too, so that a figure never runs into the
  // first point of the next one.
  int result = Count() - 1;
  for (int j = i; j < Count(); ++j) {
    SetIndex(j);
    if (fAction == daClose) {
      result = j;
      break;
    }
    if (j > i && kNextFigureStarts.Has(fAction)) {
      result = j - 1;
      break;
    }
  }
  SetIndex(i);
  return result;
}

void TJebPointList::RemoveRun(int start, int count) {
  if (start < 0) {
    count += start;
    start = 0;
  }
  count = std::min(count, Count() - start);
  for (int k = 0; k < count; ++k) Delete(start);
}

void TJebPointList::DeletePoint(int i) {
  SetIndex(i);
  if (i < 0) return;
  const TDrawAction action = fAction;
  if (kDeleteSingle.Has(action)) {
    Delete(i);
    fPointCount = std::max(fPointCount - 1, 0);
    return;
  }
  if (kDeleteFigure.Has(action)) {
    const int first = findFirst(i);
    const int last = findLast(i);
    RemoveRun(first, last - first + 1);
  } else if (kDeleteThreeFromHere.Has(action)) {
    RemoveRun(i, 3);
  } else if (kDeleteThreeFromPrevious.Has(action)) {
    RemoveRun(i - 1, 3);
  } else if (kDeleteThreeFromTwoBack.Has(action)) {
    RemoveRun(i - 2, 3);
  } else {
    return;  // pending states and arrow, font and circle-by-centre lines
  }
  fPointCount = 0;
}

void TJebPointList::GetMinMax(double& MinX, double& MinY, double& MaxX, double& MaxY) {
  if (Count() == 0) {
    MinX = MinY = MaxX = MaxY = -1;
    return;
  }
  MaxX = MaxY = 0;
  MinX = MinY = 2147483647.0;
  auto widen = [&](double loX, double loY, double hiX, double hiY) {
    MinX = std::min(MinX, loX);
    MinY = std::min(MinY, loY);
    MaxX = std::max(MaxX, hiX);
    MaxY = std::max(MaxY, hiY);
  };
  // Reading the decoded lines leaves Index, Action and RealPoint alone.
  TPointLine older{}, previous{};
  for (int j = 0; j < Count(); ++j) {
    const TPointLine& line = PointLine(j);
    if (kNoExtent.Has(line.Action)) {
      // contributes nothing
    } else if (const auto square = line.Action == daCircle3 && j >= 2
                                       ? CircleSquare(older.Point, previous.Point, line.Point)
                                       : std::nullopt) {
      widen(square->MinX, square->MinY, square->MaxX, square->MaxY);
    } else {
      // A plain point, also a circle's third point without two points before
      // it or on a line with them.
      widen(line.Point.X, line.Point.Y, line.Point.X, line.Point.Y);
    }
    older = previous;
    previous = line;
  }
}

int TJebPointList::CurrentPointCount() {
  if (Count() == 0) return 0;
  const int last = Count() - 1;
  SetIndex(last);
  if (kClosed.Has(fAction)) return 0;
  const int first = findFirst(last);
  SetIndex(first);
  return kOpenFigureStarts.Has(fAction) ? Count() - first : 0;
}

}  // namespace tallyfox
