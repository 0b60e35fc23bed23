/*
 * Keeps a project's drawings as text lines, one record per line, each owning a TJebCellList
 * object. One position, fDrawingNo, is current. SetDrawingNo and SetDrawingIndex decode that line
 * into fDrawing, and the setters change fDrawing and then WriteDrawingRecord encodes it back into
 * the same line. Style and scale getters prefer the current drawing's cells over fDrawing.
 * TJebDrawingList supplies the record decoding, hiding through the deleted flag and the parent
 * chain, and the loading of stored drawing texts.
 */
#include "model/records/drawing_list.h"

#include "foundation/strings/jeb_strings.h"
#include "model/records/record_errors.h"
#include "model/records/record_fields.h"
#include "platform/text/number_text.h"
#include "platform/text/rounding.h"

#include <algorithm>
#include <climits>

namespace tallyfox {

namespace {
// The message ChangeDrawingIndex throws with when the current drawing has no valid current cell.
const QString kNoCurrentCell = QStringLiteral("Sheet List entry does not exist");
// setDrawingInfo pads the list with empty records up to the position it is
// given, but never by more than this many.
constexpr int kMaxPaddingRecords = 4096;

// True when the record's dvIsDetail field reads as set.
bool IsDetailRecord(const QString& record) { return ReadFlag(DrawingRecordValue(record, dvIsDetail)); }
}  // namespace

// ---- creating and filling ----

TJebCellList* TJebCustomDrawingList::AddDrawing(const QString& name, int version) {
  // Each new drawing gets a fresh cell list of the requested version.
  auto cells = std::make_unique<TJebCellList>();
  cells->SetVersion(version);
  // Taken before the unique_ptr is moved into the list; the list owns the cells from then on.
  TJebCellList* added = cells.get();
  // The next identifier is one above the largest seen, saturating at INT_MAX. After Empty, -1
  // gives the "(none)" drawing identifier 0.
  const int drawingIndex = fLastDrawingIndex < INT_MAX ? fLastDrawingIndex + 1 : INT_MAX;
  fLastDrawingIndex = drawingIndex;
  AddObject(NewDrawingRecordText(name, drawingIndex), std::move(cells));
  // Decodes the new record and fires OnChangeDrawing when the position moved.
  SetDrawingNo(Count() - 1);
  return added;
}

void TJebCustomDrawingList::AddDrawingString(const QString& record) {
  // The record is not parsed here; SetDrawingNo decodes it, and ReadDrawingRecord raises
  // fLastDrawingIndex to its identifier.
  AddObject(record, std::make_unique<TJebCellList>());
  SetDrawingNo(Count() - 1);
}

void TJebCustomDrawingList::CopyDrawingInfo(TJebCustomDrawingList& destination) const {
  // Copying onto itself would let Empty wipe the source before it is read.
  if (&destination == this) return;
  destination.Empty();
  if (Count() == 0) return;
  // Record 0 replaces the destination's own "(none)", so that every drawing
  // keeps its position and the details' Parent positions stay true.
  destination.SetStrings(0, Strings(0));
  for (int i = 1; i < Count(); ++i) destination.AddDrawingString(Strings(i));
  destination.SetDrawingNo(destination.Count() - 1);
}

void TJebCustomDrawingList::Delete(int index) {
  StringList::Delete(index);
  // Only the position is adjusted; fDrawing keeps what was last decoded.
  fDrawingNo = PositionAfterDelete(fDrawingNo, index);
}

void TJebCustomDrawingList::Clear() {
  StringList::Clear();
  // fDrawing and fLastDrawingIndex are left as they were; Empty is what also resets the identifier
  // counter.
  fDrawingNo = -1;
}

// ---- reading records without choosing them ----

int TJebCustomDrawingList::getCellCount(int i) const {
  // Zero for a position with no cell list, including one out of range.
  const TJebCellList* cells = CellsAt(i);
  return cells ? cells->Count() : 0;
}

QString TJebCustomDrawingList::getDrawingComments(int i) const {
  const TJebCellList* cells = CellsAt(i);
  return cells ? cells->DrawingComments : QString();
}

void TJebCustomDrawingList::setDrawingComments(int i, const QString& text) {
  if (auto* cells = dynamic_cast<TJebCellList*>(Objects(i))) cells->DrawingComments = text;
}

QString TJebCustomDrawingList::getDrawingName(int i) const {
  return InRange(i) ? DrawingRecordName(Strings(i)) : QString();
}

void TJebCustomDrawingList::setDrawingName(int i, const QString& name) {
  if (!InRange(i)) return;
  // The new record is the name, '=', and what NextEquals leaves of the old record, so the values
  // after the name survive a rename.
  QString values = Strings(i);
  NextEquals(values);
  SetStrings(i, name + u'=' + values);
  // Keeps the decoded name of the current drawing in step without decoding the record again.
  if (i == fDrawingNo) fDrawing.Name = name;
}

QString TJebCustomDrawingList::GetDrawingBaseName(int i) const {
  if (!InRange(i)) return QString();
  QString name, rest;
  int a = 0, b = 0;
  // The rest and both numbers are parsed but discarded.
  ParseNameNumbers(getDrawingName(i), name, rest, a, b);
  return name;
}

int TJebCustomDrawingList::IndexOfDrawingName(const QString& name) const {
  // Details are skipped, so a detail that shares a drawing's name never matches it; the first
  // drawing of that name wins.
  for (int i = 0; i < Count(); ++i)
    if (DrawingRecordName(Strings(i)) == name && !IsDetailRecord(Strings(i))) return i;
  return -1;
}

int TJebCustomDrawingList::IndexOfDetail(const QString& name, int parent) const {
  for (int i = 0; i < Count(); ++i) {
    const QString& record = Strings(i);
    // A detail matches only under the given parent position. -1 is the fallback handed to ReadInt
    // for the parent field.
    if (DrawingRecordName(record) == name && IsDetailRecord(record) &&
        text::ReadInt(DrawingRecordValue(record, dvParent), -1) == parent)
      return i;
  }
  return -1;
}

int TJebCustomDrawingList::IndexOfDrawingIndex(int id) const {
  // Refreshes the mutable cache first, which is why a const lookup can change state.
  UpdateIdentifiers();
  const auto found = fFirstOfIdentifier.find(id);
  return found != fFirstOfIdentifier.end() ? found->second : -1;
}

void TJebCustomDrawingList::UpdateIdentifiers() const {
  // Nothing has changed since the last refresh, so the table is still valid.
  if (fIdentifiersRevision == Revision()) return;
  // Growing adds empty entries and shrinking drops the trailing ones; the changed range below
  // fills in the new ones.
  fIdentifiers.resize(static_cast<std::size_t>(Count()));
  // Only the lines reported as changed since the last call are decoded again; an empty range
  // leaves every entry as it was.
  const LineRange changed = TakeChangedLines();
  for (int i = changed.first; i <= changed.last; ++i) {
    const QString& record = Strings(i);
    std::int32_t value = 0;
    // An empty record, or one whose identifier does not read as an integer, gets no identifier.
    const bool known = !record.isEmpty() && text::TryReadInt(DrawingRecordValue(record, dvDrawingIndex), value);
    fIdentifiers[static_cast<std::size_t>(i)] = known ? std::optional<std::int32_t>(value) : std::nullopt;
  }
  // The position map is rebuilt whole, because any change can move which line first holds an
  // identifier.
  fFirstOfIdentifier.clear();
  for (int i = 0; i < Count(); ++i) {
    if (const auto& id = fIdentifiers[static_cast<std::size_t>(i)]) fFirstOfIdentifier.try_emplace(*id, i);
  }
  fIdentifiersRevision = Revision();
}

int TJebCustomDrawingList::FindDrawingNo(const QString& address) const {
  for (int i = 0; i < Count(); ++i)
    if (TJebCellList* cells = CellsAt(i); cells && cells->findCellInfo(address) >= 0) return i;
  return -1;
}

int TJebCustomDrawingList::VisibleDrawingCount() const {
  int visible = 0;
  for (int i = 0; i < Count(); ++i)
    if (!getHidden(i)) ++visible;
  return visible;
}

int TJebCustomDrawingList::AbsoluteToVisible(int absolute) const {
  // Negative positions pass through unchanged.
  if (absolute < 0) return absolute;
  int hidden = 0;
  // Subtracts the hidden drawings at or before the position. With only 0 hidden, absolute 3
  // becomes 2 and absolute 0 becomes -1. Positions past the end count only the hidden drawings
  // that exist.
  for (int j = 0; j <= absolute && j < Count(); ++j)
    if (getHidden(j)) ++hidden;
  return absolute - hidden;
}

int TJebCustomDrawingList::VisibleToAbsolute(int visible) const {
  // long long, so that pushing the target past INT_MAX cannot overflow before the cap at the end.
  long long absolute = visible;
  // Each hidden drawing at or before the growing target pushes it one further. With 0 and 2
  // hidden, visible 1 goes to 2 at j=0, to 3 at j=2, and ends at 3.
  for (int j = 0; j <= absolute && j < Count(); ++j)
    if (getHidden(j)) ++absolute;
  return static_cast<int>(std::min<long long>(absolute, INT_MAX));
}

// ---- the current drawing ----

void TJebCustomDrawingList::SetDrawingNo(int value) {
  // Out-of-range values, -1 included, are ignored here; SetDrawingIndex(-1) is the way to have no
  // current drawing.
  if (!InRange(value)) return;
  // Decoded before the equality test, so setting the same position again refreshes fDrawing from a
  // rewritten line.
  ReadDrawingRecord(Strings(value));
  if (value == fDrawingNo) return;
  fDrawingNo = value;
  if (OnChangeDrawing) OnChangeDrawing(this);
}

void TJebCustomDrawingList::NoteDrawingIndex(int drawingIndex) {
  // Only ever raises the counter, so AddDrawing's next identifier stays above every identifier
  // decoded so far.
  fLastDrawingIndex = std::max(fLastDrawingIndex, drawingIndex);
}

TJebCellList* TJebCustomDrawingList::CellRecordOwner() const {
  TJebCellList* cells = celllist();
  // Requires at least one cell, but not a valid current cell index.
  return cells && cells->Count() > 0 ? cells : nullptr;
}

TJebCellList* TJebCustomDrawingList::CurrentCellOwner() const {
  TJebCellList* cells = CellRecordOwner();
  // Further requires the cell index to point at an existing cell.
  return cells && cells->CellIndex() >= 0 && cells->CellIndex() < cells->Count() ? cells : nullptr;
}

void TJebCustomDrawingList::Forward(const std::function<void(TJebCellList&)>& set) {
  TJebCellList* cells = celllist();
  // Without a current drawing's cells, neither the cells nor the record are touched, even though
  // SetAndForward has already changed fDrawing.
  if (!cells) return;
  set(*cells);
  WriteDrawingRecord();
}

void TJebCustomDrawingList::SetShared(const std::function<void(TDrawingRecord&)>& set) {
  if (!fDrawing.IsDetail) {
    set(fDrawing);
    WriteDrawingRecord();
    return;
  }
  // For a detail the value is written into the parent's record: switch to the parent, apply,
  // write, then switch back. Returning to the detail makes ReadDrawingRecord copy the parent's
  // shared values. OnChangeDrawing fires on both switches. If the parent position is out of range,
  // the first switch is ignored and the detail's own record is written.
  const int detail = fDrawingNo;
  SetDrawingNo(fDrawing.Parent);
  set(fDrawing);
  WriteDrawingRecord();
  SetDrawingNo(detail);
}

template <typename T, typename Cells>
T TJebCustomDrawingList::CellOrDrawing(T (Cells::*get)() const, T TDrawingRecord::*field) const {
  // The current cell's value when there is a valid current cell, else the drawing's own field.
  if (const TJebCellList* cells = CurrentCellOwner()) return (cells->*get)();
  return fDrawing.*field;
}

template <typename T, typename Cells>
T TJebCustomDrawingList::RecordOrDrawing(T (Cells::*get)() const, T TDrawingRecord::*field) const {
  // Unlike CellOrDrawing, any non-empty cell list is enough, with or without a current cell.
  if (const TJebCellList* cells = CellRecordOwner()) return (cells->*get)();
  return fDrawing.*field;
}

// Each getter pairs a cell list getter with the matching record field; PointStyle alone uses
// RecordOrDrawing.
QString TJebCustomDrawingList::Scale() const { return CellOrDrawing(&TJebCellList::Scale, &TDrawingRecord::Scale); }
double TJebCustomDrawingList::Factor() const { return CellOrDrawing(&TJebCellList::Factor, &TDrawingRecord::Factor); }
QString TJebCustomDrawingList::ScaleY() const { return CellOrDrawing(&TJebCellList::ScaleY, &TDrawingRecord::ScaleY); }
double TJebCustomDrawingList::FactorY() const { return CellOrDrawing(&TJebCellList::FactorY, &TDrawingRecord::FactorY); }
double TJebCustomDrawingList::ScaleSkew() const { return CellOrDrawing(&TJebCellList::ScaleSkew, &TDrawingRecord::ScaleSkew); }
bool TJebCustomDrawingList::DualScale() const { return CellOrDrawing(&TJebCellList::DualScale, &TDrawingRecord::DualScale); }
int TJebCustomDrawingList::LineStyle() const { return CellOrDrawing(&TJebCellList::LineStyle, &TDrawingRecord::LineStyle); }
int TJebCustomDrawingList::LineColor() const { return CellOrDrawing(&TJebCellList::LineColor, &TDrawingRecord::LineColor); }
int TJebCustomDrawingList::LineWidth() const { return CellOrDrawing(&TJebCellList::LineWidth, &TDrawingRecord::LineWidth); }
int TJebCustomDrawingList::FillStyle() const { return CellOrDrawing(&TJebCellList::FillStyle, &TDrawingRecord::FillStyle); }
int TJebCustomDrawingList::Style() const { return CellOrDrawing(&TJebCellList::Style, &TDrawingRecord::Style); }
int TJebCustomDrawingList::Rounding() const { return CellOrDrawing(&TJebCellList::Rounding, &TDrawingRecord::Rounding); }
bool TJebCustomDrawingList::RoundUp() const { return CellOrDrawing(&TJebCellList::RoundUp, &TDrawingRecord::RoundUp); }
int TJebCustomDrawingList::GetCurrentUnits() const { return CellOrDrawing(&TJebCellList::Units, &TDrawingRecord::Units); }

TOrskPointStyle TJebCustomDrawingList::PointStyle() const {
  return RecordOrDrawing(&TJebCellList::PointStyle, &TDrawingRecord::PointStyle);
}

template <typename T, typename Cells, typename V>
void TJebCustomDrawingList::SetAndForward(T TDrawingRecord::*field, void (Cells::*set)(V),
                                          std::type_identity_t<V> value) {
  // A value the drawing already holds reaches the cells only: the record
  // stays as it is stored, byte for byte.
  if (fCellValuesOnly > 0 || fDrawing.*field == value) {
    // The drawing keeps its value and its line stays exactly as stored.
    if (TJebCellList* cells = celllist()) (cells->*set)(value);
    return;
  }
  // Stored in fDrawing first, so that Forward's WriteDrawingRecord encodes the new value.
  fDrawing.*field = value;
  Forward([&](TJebCellList& cells) { (cells.*set)(value); });
}

void TJebCustomDrawingList::SetScale(const QString& value) { SetAndForward(&TDrawingRecord::Scale, &TJebCellList::SetScale, value); }
void TJebCustomDrawingList::SetFactor(double value) { SetAndForward(&TDrawingRecord::Factor, &TJebCellList::SetFactor, value); }
void TJebCustomDrawingList::SetScaleY(const QString& value) { SetAndForward(&TDrawingRecord::ScaleY, &TJebCellList::SetScaleY, value); }
void TJebCustomDrawingList::SetFactorY(double value) { SetAndForward(&TDrawingRecord::FactorY, &TJebCellList::SetFactorY, value); }
void TJebCustomDrawingList::SetScaleSkew(double value) { SetAndForward(&TDrawingRecord::ScaleSkew, &TJebCellList::SetScaleSkew, value); }
void TJebCustomDrawingList::SetDualScale(bool value) { SetAndForward(&TDrawingRecord::DualScale, &TJebCellList::SetDualScale, value); }
void TJebCustomDrawingList::SetLineStyle(int value) { SetAndForward(&TDrawingRecord::LineStyle, &TJebCellList::SetLineStyle, value); }
void TJebCustomDrawingList::SetLineColor(int value) { SetAndForward(&TDrawingRecord::LineColor, &TJebCellList::SetLineColor, value); }
void TJebCustomDrawingList::SetLineWidth(int value) { SetAndForward(&TDrawingRecord::LineWidth, &TJebCellList::SetLineWidth, value); }
void TJebCustomDrawingList::SetFillStyle(int value) { SetAndForward(&TDrawingRecord::FillStyle, &TJebCellList::SetFillStyle, value); }
void TJebCustomDrawingList::SetPointStyle(TOrskPointStyle value) { SetAndForward(&TDrawingRecord::PointStyle, &TJebCellList::SetPointStyle, value); }
void TJebCustomDrawingList::SetUnits(int value) { SetAndForward(&TDrawingRecord::Units, &TJebCellList::SetUnits, value); }
void TJebCustomDrawingList::SetStyle(int value) { SetAndForward(&TDrawingRecord::Style, &TJebCellList::SetStyle, value); }
void TJebCustomDrawingList::SetRounding(int value) { SetAndForward(&TDrawingRecord::Rounding, &TJebCellList::SetRounding, value); }
void TJebCustomDrawingList::SetRoundUp(bool value) { SetAndForward(&TDrawingRecord::RoundUp, &TJebCellList::SetRoundUp, value); }

void TJebCustomDrawingList::SetLastTakeoffCell(const QString& value) {
  // This value never reaches the cells, and an unchanged value writes nothing.
  if (value == fDrawing.LastTakeoffCell) return;
  fDrawing.LastTakeoffCell = value;
  WriteDrawingRecord();
}

void TJebCustomDrawingList::SetDeleted(bool value) {
  // Unlike the value setters, this rewrites the record even when the flag is unchanged.
  fDrawing.Deleted = value;
  WriteDrawingRecord();
}

void TJebCustomDrawingList::SetIsDetail(bool value) {
  fDrawing.IsDetail = value;
  WriteDrawingRecord();
}

QString TJebCustomDrawingList::ParentName() const {
  // -1 gives an empty name, and so does any other out-of-range parent, through getDrawingName.
  return fDrawing.Parent == -1 ? QString() : getDrawingName(fDrawing.Parent);
}

void TJebCustomDrawingList::SetOrigin(TJebRealPoint value) {
  const auto x = text::RoundToInt32(value.X);
  const auto y = text::RoundToInt32(value.Y);
  // If either coordinate cannot be rounded to a 32-bit integer, neither is stored.
  if (!x || !y) return;
  SetShared([x = *x, y = *y](TDrawingRecord& d) {
    d.OriginX = x;
    d.OriginY = y;
  });
}

void TJebCustomDrawingList::SetSkew(double value) {
  // Goes to the parent's record for a detail, like SetOrigin and SetRegistered.
  SetShared([value](TDrawingRecord& d) { d.Skew = value; });
}

void TJebCustomDrawingList::SetRegistered(bool value) {
  SetShared([value](TDrawingRecord& d) { d.Registered = value; });
}

bool TJebCustomDrawingList::StyleModified() const {
  const TJebCellList* cells = celllist();
  // Reports modified when there is no current drawing's cell list.
  return cells ? cells->StyleModified() : true;
}

void TJebCustomDrawingList::SetStyleModified(bool value) {
  if (TJebCellList* cells = celllist()) cells->SetStyleModified(value);
}

bool TJebCustomDrawingList::HavePoints() const {
  const TJebCellList* cells = celllist();
  if (!cells) return false;
  for (int i = 0; i < cells->Count(); ++i)
    if (const auto* points = dynamic_cast<const TJebPointList*>(cells->Objects(i)); points && points->Count() > 0)
      return true;
  return false;
}

bool TJebCustomDrawingList::MultipleScales() const {
  const TJebCellList* cells = celllist();
  if (!cells) return false;
  // Decoding in order from the current record reproduces the scale each cell
  // has (an empty scale keeps the one decoded before) without moving the
  // current cell.
  TJebCellInfo probe(0);
  // Seeded from the list so that the first cells with an empty scale decode to the list's scale
  // and factor.
  probe.Scale = cells->Scale();
  probe.Factor = cells->Factor();
  for (int i = 0; i < cells->Count(); ++i) {
    probe.ExtractFromString(cells->Version(), cells->Strings(i));
    if (probe.Scale != cells->Scale()) return true;
  }
  return false;
}

void TJebCustomDrawingList::MinMax(double& MinX, double& MaxX, double& MinY, double& MaxY) {
  const TJebCellList* cells = celllist();
  if (!cells) return;
  // The caller must seed the four values, since each one is only narrowed or widened against the
  // cells' bounds.
  for (int i = 0; i < cells->Count(); ++i) {
    auto* points = dynamic_cast<TJebPointList*>(cells->Objects(i));
    if (!points) continue;
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    points->GetMinMax(minX, minY, maxX, maxY);
    // A reported minimum of exactly -1 is left out, while the maxima are always folded in.
    if (minX != -1) MinX = std::min(MinX, minX);
    if (minY != -1) MinY = std::min(MinY, minY);
    MaxX = std::max(MaxX, maxX);
    MaxY = std::max(MaxY, maxY);
  }
}

void TJebCustomDrawingList::PurgePhantoms() {
  // Purges the cells of every drawing, not only the current one.
  for (int i = 0; i < Count(); ++i)
    if (TJebCellList* cells = CellsAt(i)) cells->PurgePhantoms();
}

void TJebCustomDrawingList::ChangeDrawingIndex(int position) {
  TJebCellList* from = celllist();
  // Throws when there is no valid current cell; a target without a cell list just returns, leaving
  // everything as it was.
  if (!from || from->CellIndex() < 0 || from->CellIndex() >= from->Count()) throw eCellRefException(kNoCurrentCell);
  if (!CellsAt(position)) return;
  const int cell = from->CellIndex();
  const QString line = from->Strings(cell);
  // The points are taken out before Delete so that ownership moves with the line instead of being
  // dropped with it.
  std::unique_ptr<text::ListObject> points = from->TakeObject(cell);
  from->Delete(cell);
  // Makes the target current, so fDrawing below is the target's record.
  SetDrawingNo(position);
  TJebCellList* to = CellsAt(position);
  // The cell is appended at the end of the target's cells and becomes its current cell. When the
  // target is the source drawing, the cell simply moves to the end.
  to->SetCellIndex(to->AddObject(line, std::move(points)));
  // The cell names its drawing by the drawing's identifier.
  to->SetDrawingIndex(fDrawing.DrawingIndex);
}

// ---- TJebDrawingList ----

TJebDrawingList::TJebDrawingList() { AddDrawing(QStringLiteral("(none)"), 3); }

// This subclass reads these values from the cells whenever the drawing has any cell, even with no
// valid current cell.
int TJebDrawingList::GetCurrentUnits() const { return RecordOrDrawing(&TJebCellList::Units, &TDrawingRecord::Units); }
int TJebDrawingList::Style() const { return RecordOrDrawing(&TJebCellList::Style, &TDrawingRecord::Style); }
int TJebDrawingList::Rounding() const { return RecordOrDrawing(&TJebCellList::Rounding, &TDrawingRecord::Rounding); }
bool TJebDrawingList::RoundUp() const { return RecordOrDrawing(&TJebCellList::RoundUp, &TDrawingRecord::RoundUp); }

bool TJebDrawingList::getDrawingDualScale(int i) const {
  // Read straight from the stored line, not from the decoded current drawing.
  return InRange(i) && ReadFlag(DrawingRecordValue(Strings(i), dvDualScale));
}

QString TJebDrawingList::getDrawingScale(int i) const {
  return InRange(i) ? DrawingRecordValue(Strings(i), dvScale) : QString();
}

void TJebDrawingList::ReadDrawingRecord(const QString& record) {
  fDrawing = ReadDrawingRecordText(record);
  // A detail with an in-range parent takes origin, skew and registration from the parent's line,
  // each falling back to 0 or unset.
  if (fDrawing.IsDetail && InRange(fDrawing.Parent)) {
    const QString& parent = Strings(fDrawing.Parent);
    fDrawing.OriginX = text::ReadInt(DrawingRecordValue(parent, dvOriginX), 0);
    fDrawing.OriginY = text::ReadInt(DrawingRecordValue(parent, dvOriginY), 0);
    fDrawing.Skew = text::ReadReal(DrawingRecordValue(parent, dvSkew), 0);
    fDrawing.Registered = ReadFlag(DrawingRecordValue(parent, dvRegistered));
  }
  NoteDrawingIndex(fDrawing.DrawingIndex);
}

void TJebDrawingList::SetHide(bool value) {
  // Writes the record only when the hidden state actually changes.
  if (value != Deleted()) SetDeleted(value);
}

bool TJebDrawingList::getHidden(int i) const {
  if (i == 0) return true;
  // A detail is hidden with its parent; a chain of parents that leads back
  // to itself is not hidden.
  int position = i;
  // Bounded by Count() steps. Example: detail 5 under drawing 3, with 3 deleted, is hidden; an
  // out-of-range parent leaves the drawing shown.
  for (int step = 0; step < Count(); ++step) {
    if (position == 0) return true;
    if (!InRange(position)) return false;
    const QString& record = Strings(position);
    if (ReadFlag(DrawingRecordValue(record, dvDeleted))) return true;
    if (!IsDetailRecord(record)) return false;
    position = text::ReadInt(DrawingRecordValue(record, dvParent), -1);
  }
  return false;
}

// A position past the end gives an empty text.
QString TJebDrawingList::getDrawingInfo(int i) const { return i >= Count() ? QString() : Strings(i); }

void TJebDrawingList::setDrawingInfo(int i, const QString& text) {
  if (i < 0 || i - Count() >= kMaxPaddingRecords) throw text::EStringListError(i);
  while (Count() <= i) AddObject(QString(), std::make_unique<TJebCellList>());
  SetStrings(i, TrimCRLF(text));
  // Decodes fresh defaults, then the stored line at i. Neither call fires OnChangeDrawing, unlike
  // SetDrawingNo.
  SetDrawingIndex(-1);
  SetDrawingIndex(i);
}

void TJebDrawingList::SetDrawingIndex(int position) {
  if (position == -1) {
    // Decodes a fresh "(None)" record carrying fLastDrawingIndex as its identifier, so the getters
    // still see defaults while no drawing is current.
    ReadDrawingRecord(NewDrawingRecordText(QStringLiteral("(None)"), fLastDrawingIndex));
    fDrawingNo = -1;
    return;
  }
  // Other out-of-range positions are ignored; a valid one becomes current without OnChangeDrawing.
  if (!InRange(position)) return;
  fDrawingNo = position;
  ReadDrawingRecord(Strings(position));
}

void TJebDrawingList::WriteDrawingRecord() {
  // With no current drawing, fDrawing stays only in memory.
  if (InRange(fDrawingNo)) SetStrings(fDrawingNo, MakeDrawingRecordText(fDrawing));
}

void TJebDrawingList::ClearCellLists() {
  for (int i = 0; i < Count(); ++i)
    if (TJebCellList* cells = CellsAt(i)) cells->Clear();
}

void TJebDrawingList::Empty() {
  Clear();
  // Reset so that the new "(none)" at position 0 gets identifier 0.
  fLastDrawingIndex = -1;
  AddDrawing(QStringLiteral("(none)"), 3);
}

namespace {

// A drawing text: its record line, and its comment lines (each non-empty one
// followed by CR LF).
struct TDrawingText {
  QString record;
  QString comments;
};

TDrawingText SplitDrawingText(const QString& text) {
  text::StringList lines;
  lines.SetText(text);
  TDrawingText split;
  // Lines "rec", "", "note" give record "rec" and comments "note\r\n"; blank lines after the first
  // are dropped.
  split.record = lines.IsEmpty() ? QString() : lines.Strings(0);
  for (int i = 1; i < lines.Count(); ++i)
    if (!lines.Strings(i).isEmpty()) split.comments += lines.Strings(i) + QStringLiteral("\r\n");
  return split;
}

}  // namespace

void TJebDrawingList::PlaceDrawingText(const QString& text, int position) {
  const TDrawingText split = SplitDrawingText(text);
  if (InRange(position)) {
    // Overwriting keeps the line's existing cell list and cells; only the record and comments
    // change.
    SetStrings(position, split.record);
  } else {
    // Out of range, -1 included, appends a new drawing.
    AddDrawingString(split.record);
    position = Count() - 1;
  }
  if (TJebCellList* cells = CellsAt(position)) cells->DrawingComments = split.comments;
  // The last drawing becomes current even when an earlier line was replaced, and it is decoded
  // again.
  SetDrawingNo(Count() - 1);
}

void TJebDrawingList::LoadDrawingInfo(const QString& text) {
  // No drawing of that name gives -1, which PlaceDrawingText appends.
  PlaceDrawingText(text, IndexOfDrawingName(DrawingRecordName(SplitDrawingText(text).record)));
}

void TJebDrawingList::LoadDrawingInfos(const text::StringList& texts, int first, int count) {
  // The list always holds at least as many lines as i, so each out-of-range i equals Count and
  // appends exactly at i. Lines already past count are left in place.
  for (int i = 0; i < count; ++i) PlaceDrawingText(texts.Strings(first + i), i);
}

int TJebDrawingList::VisibleToAbsolute(int visible) const {
  // Capped at the last position when the visible index runs past the shown drawings.
  return std::min(TJebCustomDrawingList::VisibleToAbsolute(visible), Count() - 1);
}

int TJebDrawingList::AbsoluteToVisible(int absolute) const {
  // Hidden drawing 0 maps to -1 in the base class; this clamps it to 0.
  return std::max(TJebCustomDrawingList::AbsoluteToVisible(absolute), 0);
}

}  // namespace tallyfox
