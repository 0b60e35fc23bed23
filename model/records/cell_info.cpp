/*
 * Decodes and encodes the cell-info string for the two record classes. ExtractFromString takes
 * fields off the front of a working copy of the text, and the subclass reads its own fields from
 * the rest the base returns. MakeCellInfoString joins the base values with the subclass's
 * MakeExtraString. A record either owns its points or looks them up through a TPointListSource on
 * every use, so pointlist, SetOwnedPointList and assign branch on OwnsPointList. Both constructors
 * and Initialize share ResetFields.
 */
#include "model/records/cell_info.h"

#include "foundation/strings/jeb_strings.h"
#include "model/base/drawn_width.h"
#include "model/records/record_fields.h"
#include "platform/text/number_text.h"

namespace tallyfox {

namespace {

using text::ReadInt;
using text::ReadReal;
using text::RealToText;

QString Int(int value) { return QString::number(value); }

}  // namespace

// Negative styles shift down as well: -3 gives -4.
int RemapVersion1FillStyle(int fillStyle) {
  if (fillStyle == 0) return 52;
  if (fillStyle == 1) return 0;
  return fillStyle - 1;
}

TJebCustomCellInfo::TJebCustomCellInfo(int DefaultUnits) { ResetFields(DefaultUnits); }

// Only a pointer to the source is kept, so the source must outlive the record; the cell list
// passes itself.
TJebCustomCellInfo::TJebCustomCellInfo(int DefaultUnits, const TPointListSource& source) : fSource(&source) {
  ResetFields(DefaultUnits);
}

// For a list's record fOwnedPoints is already empty, since SetOwnedPointList ignores it there;
// DrawingIndex starts at -1 here and TJebCellInfo sets 0 afterwards.
void TJebCustomCellInfo::ResetFields(int DefaultUnits) {
  fOwnedPoints.reset();
  CellRef.clear();
  MinX = MaxX = MinY = MaxY = -1;
  LineColor = 0;
  TabletAction = taNone;
  PointStyle = orskpsCross;
  LineStyle = 0;
  FillStyle = 0;
  Rounding = 0;
  RoundUp = false;
  Scale.clear();
  Factor = 0;
  Units = DefaultUnits;
  LineWidth = 1;
  Style = 1;
  StyleModified = false;
  DrawingIndex = -1;
  DualScale = false;
  ScaleSkew = 0;
  ScaleY.clear();
  FactorY = 0;
}

void TJebCustomCellInfo::Initialize(int DefaultUnits) { ResetFields(DefaultUnits); }

// A list's record gets a fresh answer on each call, so the pointer changes when the list's current
// cell changes and should not be kept across that.
TJebPointList* TJebCustomCellInfo::pointlist() const {
  return fSource ? fSource->CurrentPointList() : fOwnedPoints.get();
}

void TJebCustomCellInfo::SetOwnedPointList(std::unique_ptr<TJebPointList> points) {
  if (OwnsPointList()) fOwnedPoints = std::move(points);
}

void TJebCustomCellInfo::assign(const TJebCustomCellInfo& source) {
  if (&source == this) return;
  CellRef = source.CellRef;
  // All four extents: they describe the points copied below.
  MinX = source.MinX;
  MaxX = source.MaxX;
  MinY = source.MinY;
  MaxY = source.MaxY;
  LineColor = source.LineColor;
  TabletAction = source.TabletAction;
  Style = source.Style;
  PointStyle = source.PointStyle;
  LineStyle = source.LineStyle;
  FillStyle = source.FillStyle;
  Rounding = source.Rounding;
  RoundUp = source.RoundUp;
  Units = source.Units;
  Scale = source.Scale;
  Factor = source.Factor;
  DualScale = source.DualScale;
  ScaleY = source.ScaleY;
  FactorY = source.FactorY;
  ScaleSkew = source.ScaleSkew;
  LineWidth = source.LineWidth;
  DrawingIndex = source.DrawingIndex;
  StyleModified = source.StyleModified;

  // A stand-alone record gets a new list, empty when the source has none. A list's record
  // overwrites the current line's list in place and does nothing when both share that list or
  // there is no current cell. The qualified call uses the string list's own Assign, not any
  // override in TJebPointList.
  const TJebPointList* from = source.pointlist();
  if (OwnsPointList()) {
    auto copy = std::make_unique<TJebPointList>();
    if (from) copy->StringList::Assign(*from);
    fOwnedPoints = std::move(copy);
  } else if (TJebPointList* to = pointlist(); to && to != from) {
    if (from)
      to->StringList::Assign(*from);
    else
      to->StringList::Clear();
  }
}

// The reads must stay in the order MakeBaseValues writes; each call removes one field from rest.
QString TJebCustomCellInfo::ExtractFromString(int version, const QString& text) {
  QString rest = text;
  CellRef = NextEquals(rest);
  // Extents are reals; -1 stands for "no extent yet".
  MinX = ReadReal(NextComma(rest), -1);
  MaxX = ReadReal(NextComma(rest), -1);
  MinY = ReadReal(NextComma(rest), -1);
  MaxY = ReadReal(NextComma(rest), -1);
  LineColor = ReadInt(NextComma(rest), 0);
  TabletAction = ReadTabletAction(NextComma(rest));
  PointStyle = ReadPointStyle(NextComma(rest));
  LineStyle = ReadInt(NextComma(rest), 0);
  FillStyle = ReadInt(NextComma(rest), 0);
  // Strings of version 0 and 1 are both remapped; version 2 and later keep the style as read.
  if (version < 2) FillStyle = RemapVersion1FillStyle(FillStyle);
  Rounding = ReadInt(NextComma(rest), 0);
  // Both fields are taken off rest before the test, so the fields after them stay aligned even
  // when the scale is empty.
  const QString scale = NextComma(rest);
  const QString factor = NextComma(rest);
  // An empty scale keeps the scale and factor decoded before.
  if (!scale.isEmpty()) {
    Scale = scale;
    Factor = ReadReal(factor, 0);
  }
  LineWidth = DrawnWidth(ReadInt(NextComma(rest), 1));
  return rest;
}

// Factor is written even after an empty Scale, and the reader then skips it.
QString TJebCustomCellInfo::MakeBaseValues(bool defaultKind) const {
  const int kind = defaultKind ? static_cast<int>(taNone) : static_cast<int>(TabletAction);
  return RealToText(MinX) + u',' + RealToText(MaxX) + u',' + RealToText(MinY) + u',' + RealToText(MaxY) + u',' +
         Int(LineColor) + u',' + Int(kind) + u',' + Int(PointStyle) + u',' + Int(LineStyle) + u',' +
         Int(FillStyle) + u',' + Int(Rounding) + u',' + Scale + u',' + RealToText(Factor) + u',' + Int(LineWidth);
}

// The version argument is not read, so the output always has the current field layout.
QString TJebCustomCellInfo::MakeCellInfoString(int /*version*/) const {
  return CellRef + u'=' + MakeBaseValues(false) + MakeExtraString();
}

// Only the 13 base values; a subclass appends its own fields after them.
QString TJebCustomCellInfo::MakeDefaultString(int /*version*/, const QString& address) const {
  return address + u'=' + MakeBaseValues(true);
}

// A cell's record starts at drawing 0 rather than the base's -1.
TJebCellInfo::TJebCellInfo(int DefaultUnits) : TJebCustomCellInfo(DefaultUnits) { DrawingIndex = 0; }

TJebCellInfo::TJebCellInfo(int DefaultUnits, const TPointListSource& source)
    : TJebCustomCellInfo(DefaultUnits, source) {
  DrawingIndex = 0;
}

// Re-applied because the base reset sets -1.
void TJebCellInfo::Initialize(int DefaultUnits) {
  TJebCustomCellInfo::Initialize(DefaultUnits);
  DrawingIndex = 0;
}

// Each value carries its leading comma, so the result follows the 13th base value directly; the
// order must match TJebCellInfo::ExtractFromString.
QString TJebCellInfo::MakeExtraString() const {
  return u',' + Int(DrawingIndex) + u',' + Int(Style) + u',' + FlagText(RoundUp) + u',' + Int(Units) + u',' +
         FlagText(DualScale) + u',' + RealToText(ScaleSkew) + u',' + ScaleY + u',' + RealToText(FactorY);
}

// Reading resumes where the base stopped; Units defaults to 1 here, not to the constructor's
// DefaultUnits.
QString TJebCellInfo::ExtractFromString(int version, const QString& text) {
  QString rest = TJebCustomCellInfo::ExtractFromString(version, text);
  DrawingIndex = ReadInt(NextComma(rest), 0);
  Style = ReadInt(NextComma(rest), 1);
  RoundUp = ReadFlag(NextComma(rest));
  Units = ReadInt(NextComma(rest), 1);
  DualScale = ReadFlag(NextComma(rest));
  ScaleSkew = ReadReal(NextComma(rest), 0);
  ScaleY = NextComma(rest);
  FactorY = ReadReal(NextComma(rest), 0);
  return rest;
}

// Only the first four extra fields, so decoding this string leaves DualScale, ScaleSkew, ScaleY
// and FactorY at the values of missing fields.
QString TJebCellInfo::MakeDefaultString(int version, const QString& address) const {
  return TJebCustomCellInfo::MakeDefaultString(version, address) + u',' + Int(DrawingIndex) + u',' + Int(Style) +
         u',' + FlagText(RoundUp) + u',' + Int(Units);
}

}  // namespace tallyfox
