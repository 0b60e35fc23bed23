/*
 * Keeps one line of a string list current. SetCellIndex or findCellInfo chooses the line,
 * extractCellInfo decodes it into the single TJebCellInfo, and the setters change that record and
 * write it back through UpdateCellString. The record finds its points through this list as its
 * TPointListSource, so it always reaches the point list held as the current line's object.
 * TJebCellList adds style-change marking and the scale and rounding setters.
 */
#include "model/records/cell_list.h"

#include "model/records/record_errors.h"
#include "model/records/record_fields.h"

#include <tuple>

namespace tallyfox {

namespace {
const QString kNoCurrentCell = QStringLiteral("Sheet List entry does not exist");
// Placeholder address: PurgePhantoms removes such cells and MeasuredCellCount skips them.
const QString kPhantomAddress = QStringLiteral("**");

// Only A to Z fold; every other character is returned unchanged.
char16_t AsciiLower(char16_t c) { return c >= u'A' && c <= u'Z' ? c + (u'a' - u'A') : c; }

// Whether the line's address (the text up to its first "=", or the whole
// line) is `address`, which holds no "=", ignoring case. Lines of another
// length or another last ASCII letter are passed over without the full
// comparison, so that looking a cell up among thousands stays cheap.
bool HasAddress(const QString& line, QStringView address) {
  const qsizetype n = address.size();
  // For address "A1" (n = 2), "A1=..." and "A1" pass this test, "A10=..." fails because line[2] is
  // '0', and "A" fails by length.
  if (line.size() < n || (line.size() > n && line[n] != u'=')) return false;
  if (n > 0) {
    const char16_t a = line[n - 1].unicode(), b = address[n - 1].unicode();
    // This early exit applies only when both characters are ASCII; other pairs go on to the full
    // comparison.
    if (a < 0x80 && b < 0x80 && AsciiLower(a) != AsciiLower(b)) return false;
  }
  return QStringView(line).first(n).compare(address, Qt::CaseInsensitive) == 0;
}
}  // namespace

// The record gets default units 0 and this list as its point source.
TJebCustomCellList::TJebCustomCellList() : fCellInfo(std::make_unique<TJebCellInfo>(0, *this)) {}

// The record goes first; the lines free their point lists after it.
TJebCustomCellList::~TJebCustomCellList() = default;

void TJebCustomCellList::RaiseBadIndex(int index) {
  throw eCellRefException(QStringLiteral("Invalid Cell List index: %1").arg(index));
}

// -1 drops the current cell but leaves the record holding the last decoded values.
void TJebCustomCellList::SetCellIndex(int value) {
  if (value < -1 || value >= Count()) RaiseBadIndex(value);
  fCellIndex = value;
  if (fCellIndex < 0) return;
  extractCellInfo();
  // Only a non-empty point list has its index reset.
  if (TJebPointList* points = pointlist(); points && points->Count() > 0) points->SetIndex(0);
}

int TJebCustomCellList::findCellInfo(const QString& address) {
  // Cleared first, so a failed search leaves no current cell even when one was current before.
  fCellIndex = -1;
  // An address ends at the first "=", so one holding "=" is no line's.
  if (address.contains(u'=')) return fCellIndex;
  for (int i = 0; i < Count(); ++i) {
    if (HasAddress(Strings(i), address)) {
      fCellIndex = i;
      extractCellInfo();
      break;
    }
  }
  return fCellIndex;
}

void TJebCustomCellList::extractCellInfo() {
  if (!HasCurrentCell()) throw eCellRefException(kNoCurrentCell);
  fCellInfo->ExtractFromString(fVersion, Strings(fCellIndex));
}

QString TJebCustomCellList::CellString() const { return HasCurrentCell() ? Strings(fCellIndex) : QString(); }

// Without a current cell the value is dropped; otherwise the line is decoded at once, so the
// record matches it.
void TJebCustomCellList::SetCellString(const QString& value) {
  if (!HasCurrentCell()) return;
  SetStrings(fCellIndex, value);
  extractCellInfo();
}

void TJebCustomCellList::SetCellRef(const QString& value) { Change(fCellInfo->CellRef, value); }
void TJebCustomCellList::SetTabletAction(TTabletAction value) { Change(fCellInfo->TabletAction, value); }
void TJebCustomCellList::SetStyle(int value) { Change(fCellInfo->Style, value); }
void TJebCustomCellList::SetRounding(int value) { Change(fCellInfo->Rounding, value); }
void TJebCustomCellList::SetScale(const QString& value) { Change(fCellInfo->Scale, value); }
void TJebCustomCellList::SetFactor(double value) { Change(fCellInfo->Factor, value); }
void TJebCustomCellList::SetScaleY(const QString& value) { Change(fCellInfo->ScaleY, value); }
void TJebCustomCellList::SetFactorY(double value) { Change(fCellInfo->FactorY, value); }
void TJebCustomCellList::SetScaleSkew(double value) { Change(fCellInfo->ScaleSkew, value); }
void TJebCustomCellList::SetDualScale(bool value) { Change(fCellInfo->DualScale, value); }
void TJebCustomCellList::SetUnits(int value) { Change(fCellInfo->Units, value); }
void TJebCustomCellList::SetMinX(double value) { Change(fCellInfo->MinX, value); }
void TJebCustomCellList::SetMaxX(double value) { Change(fCellInfo->MaxX, value); }
void TJebCustomCellList::SetMinY(double value) { Change(fCellInfo->MinY, value); }
void TJebCustomCellList::SetMaxY(double value) { Change(fCellInfo->MaxY, value); }
void TJebCustomCellList::SetLineColor(int value) { Change(fCellInfo->LineColor, value); }
void TJebCustomCellList::SetPointStyle(TOrskPointStyle value) { Change(fCellInfo->PointStyle, value); }
void TJebCustomCellList::SetLineStyle(int value) { Change(fCellInfo->LineStyle, value); }
void TJebCustomCellList::SetLineWidth(int value) { Change(fCellInfo->LineWidth, value); }
void TJebCustomCellList::SetFillStyle(int value) { Change(fCellInfo->FillStyle, value); }

void TJebCustomCellList::Setpointlist(std::unique_ptr<TJebPointList> value) {
  // A null list or no current cell leaves everything unchanged; otherwise the line is rewritten
  // after the object is replaced.
  if (!HasCurrentCell() || !value) return;
  SetObject(fCellIndex, std::move(value));
  UpdateCellString();
}

void TJebCustomCellList::UpdateCellString() {
  // Writes at kVersion while decoding uses fVersion, so lines read at an older version come back
  // in the current layout one at a time.
  if (HasCurrentCell()) SetStrings(fCellIndex, fCellInfo->MakeCellInfoString(TJebCustomCellInfo::kVersion));
}

// The fields are set directly, bypassing the virtual style setters, so TJebCellList does not mark
// StyleModified, and the line is rewritten once for all five.
void TJebCustomCellList::setStyleInfo(int FillStyle, int LineColor, int LineStyle, int LineWidth,
                                      TOrskPointStyle PointStyle) {
  fCellInfo->FillStyle = FillStyle;
  fCellInfo->LineColor = LineColor;
  fCellInfo->LineStyle = LineStyle;
  fCellInfo->LineWidth = LineWidth;
  fCellInfo->PointStyle = PointStyle;
  UpdateCellString();
}

void TJebCustomCellList::updateMinMax() {
  TJebPointList* points = pointlist();
  // No current cell means no points, and the record stays as it is.
  if (!points) return;
  double minX = 0, minY = 0, maxX = 0, maxY = 0;
  points->GetMinMax(minX, minY, maxX, maxY);
  // The four extents in one rewrite of the cell's line.
  if (std::tie(fCellInfo->MinX, fCellInfo->MinY, fCellInfo->MaxX, fCellInfo->MaxY) == std::tie(minX, minY, maxX, maxY))
    return;
  std::tie(fCellInfo->MinX, fCellInfo->MinY, fCellInfo->MaxX, fCellInfo->MaxY) = std::tie(minX, minY, maxX, maxY);
  UpdateCellString();
}

void TJebCustomCellList::newCellInfo(const QString& address) {
  // The line is built from the record's present values, so it inherits the previous cell's style
  // and scale; SetCellIndex then decodes it, and the fields the default string leaves out take the
  // values of missing fields.
  const int line = AddObject(fCellInfo->MakeDefaultString(TJebCustomCellInfo::kVersion, address),
                             std::make_unique<TJebPointList>());
  SetCellIndex(line);
}

void TJebCustomCellList::AddCell(TJebCustomCellList& other, const QString& address) {
  // Refused because newCellInfo would change this list's current cell before the other list's
  // record is copied.
  if (&other == this) throw eCellRefException(QStringLiteral("Can not addCell within the same TJebCustomCellList"));
  newCellInfo(address);
  // The values and points of the other list's cell go into the new line's point list through this
  // list's source.
  fCellInfo->assign(other.CellInfo());
  // assign copied the other cell's address, so it is overwritten before the line is rewritten.
  fCellInfo->CellRef = address;
  UpdateCellString();
}

void TJebCustomCellList::Assign(const text::StringList& source) {
  if (&source == this) return;
  if (const auto* cells = dynamic_cast<const TJebCustomCellList*>(&source)) {
    // The current line's text is not rewritten here, so it lags behind the record until
    // UpdateCellString.
    fCellInfo->assign(cells->CellInfo());
    return;
  }
  StringList::Assign(source);
}

void TJebCustomCellList::Delete(int index) {
  if (index < 0 || index >= Count()) RaiseBadIndex(index);
  StringList::Delete(index);
  fCellIndex = PositionAfterDelete(fCellIndex, index);
}

void TJebCustomCellList::Clear() {
  StringList::Clear();
  fCellIndex = -1;
}

int TJebCustomCellList::MeasuredCellCount(const QString& except) const {
  // A separate stand-alone record decodes each line, so counting leaves the current cell and the
  // list's record untouched; unlike findCellInfo, the address tests here are case-sensitive.
  TJebCellInfo probe(0);
  int measured = 0;
  for (int i = 0; i < Count(); ++i) {
    probe.ExtractFromString(fVersion, Strings(i));
    if (probe.CellRef != kPhantomAddress && probe.TabletAction != taNone && probe.CellRef != except) ++measured;
  }
  return measured;
}

void TJebCustomCellList::PurgePhantoms() {
  if (Count() == 0) return;
  int current = fCellIndex;
  int i = 0;
  // Each SetCellIndex replaces the record's values; i advances only past kept lines, because a
  // deletion shifts the next line into position i.
  while (i < Count()) {
    SetCellIndex(i);
    if (fCellInfo->CellRef != kPhantomAddress && fCellInfo->TabletAction != taNone) {
      ++i;
      continue;
    }
    // The base Delete does not shift fCellIndex; the list's current cell is set again below.
    StringList::Delete(i);
    // current follows the line that was current: each deletion at or before it moves it up one, so
    // if that line is removed current lands on the line before it, or -1.
    if (i <= current) --current;
  }
  // When current is -1 no cell remains current.
  fCellIndex = -1;
  if (current < Count()) SetCellIndex(current);
}

void TJebCellList::SetDrawingIndex(int value) {
  if (CellInfo().CellRef.isEmpty()) return;
  Change(CellInfo().DrawingIndex, value);
}

void TJebCellList::MarkStyleChange(bool changes) {
  // Only sets the flag; clearing it is left to SetStyleModified.
  if (changes) CellInfo().StyleModified = true;
}

void TJebCellList::SetLineColor(int value) {
  // The test runs before the base setter stores the value, so it compares against the old one.
  MarkStyleChange(value != LineColor());
  TJebCustomCellList::SetLineColor(value);
}

void TJebCellList::SetPointStyle(TOrskPointStyle value) {
  MarkStyleChange(value != PointStyle());
  TJebCustomCellList::SetPointStyle(value);
}

void TJebCellList::SetLineStyle(int value) {
  MarkStyleChange(value != LineStyle());
  TJebCustomCellList::SetLineStyle(value);
}

void TJebCellList::SetLineWidth(int value) {
  MarkStyleChange(value != LineWidth());
  TJebCustomCellList::SetLineWidth(value);
}

void TJebCellList::SetFillStyle(int value) {
  MarkStyleChange(value != FillStyle());
  TJebCustomCellList::SetFillStyle(value);
}

// No change test: the three fields are stored and the line is rewritten even when nothing differs.
void TJebCellList::setScaleInfo(int Units, const QString& Scale, double Factor) {
  CellInfo().Units = Units;
  CellInfo().Scale = Scale;
  CellInfo().Factor = Factor;
  UpdateCellString();
}

void TJebCellList::setRoundingInfo(int Rounding, bool RoundUp) {
  CellInfo().Rounding = Rounding;
  CellInfo().RoundUp = RoundUp;
  UpdateCellString();
}

void TJebCellList::SetRoundUp(bool value) { Change(CellInfo().RoundUp, value); }
void TJebCellList::SetStyleModified(bool value) { Change(CellInfo().StyleModified, value); }

}  // namespace tallyfox
