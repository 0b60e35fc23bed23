/*
 * Converts a drawing's cell data to and from line-based text. compressDrawing writes a sheet line
 * tagged 1, the current cell's info line tagged 2 and its point lines tagged 3. ParseCellData
 * reads that layout back into a TJebDrawingList, after an optional header line tagged 0. Each 2
 * line and the 3 lines after it become one cell in the drawing its info names: a new cell, or the
 * existing cell AppendCell names, which is overwritten. AppendCellData either parses a buffer or,
 * when the buffer is empty, deletes the named cell.
 */
#include "model/engine/cell_data_text.h"

#include "model/engine/jeb_draw_list_base.h"
#include "model/records/record_errors.h"
#include "platform/text/number_text.h"
#include "platform/text/text_lines.h"

#include <memory>
#include <vector>

namespace tallyfox {

namespace {

// Every written line ends in these two characters, which kFrame below counts.
constexpr QLatin1String kLineEnd("\r\n");
// Written after an empty field at the end of the sheet line; ReadSheetLine reads only three values
// after "=", so both are ignored when read back.
constexpr QLatin1String kSourceTag("XL");
// The DrawingIndex is the 14th value of a cell-info string.
constexpr int kDrawingIndexValue = 14;
// Lines shorter than this hold no payload and are skipped between blocks.
constexpr int kShortLine = 3;

// An empty line matches no kind.
bool IsKind(QStringView line, char16_t kind) { return !line.isEmpty() && line.front() == kind; }

// Drops the kind character and its separator: "3,1,2000,4000" gives "1,2000,4000"; a line under
// two characters gives an empty view.
QStringView Payload(QStringView line) { return line.size() >= 2 ? line.sliced(2) : QStringView(); }

// The text before the first `delim`, leaving the text after it in `rest`;
// all of `rest` when it holds no `delim`.
QStringView NextField(QStringView& rest, char16_t delim) {
  const qsizetype at = rest.indexOf(delim);
  const QStringView field = at < 0 ? rest : rest.first(at);
  rest = at < 0 ? QStringView() : rest.sliced(at + 1);
  return field;
}

// Skips the name up to "=", then keeps the 14th comma-separated value; with fewer values NextField
// leaves it empty.
int DrawingIndexOf(QStringView cellInfo) {
  QStringView rest = cellInfo;
  NextField(rest, u'=');
  QStringView value;
  for (int n = 0; n < kDrawingIndexValue; ++n) value = NextField(rest, u',');
  return text::ReadInt(value, 0);
}

QString AddressPart(const QString& cellRef) {
  QString sheet, address;
  TJebCustomDrawList::ParseCellRef(cellRef, sheet, address);
  return address;
}

// The payload is split on "|" into job, location and version; absent fields come back empty from
// NextField.
TCellDataHeader ReadHeader(QStringView line) {
  QStringView rest = Payload(line);
  TCellDataHeader header;
  header.Job = NextField(rest, u'|').toString();
  header.Location = NextField(rest, u'|').toString();
  header.Version = text::ReadInt(NextField(rest, u'|'), 1);
  return header;
}

// The sheet line's scale: the sheet name up to the first "=" is not used.
struct SheetScale {
  // Views into the parsed line, so that line's text must outlive the SheetScale.
  QStringView units, scale, factor;
};

SheetScale ReadSheetLine(QStringView line) {
  QStringView rest = Payload(line);
  NextField(rest, u'=');
  SheetScale s;
  s.units = NextField(rest, u',');
  s.scale = NextField(rest, u',');
  s.factor = NextField(rest, u',');
  return s;
}

// Reads the cell line and the payloads of its point lines into its drawing:
// a new cell, or the cell AppendCell replaced whole.
void ReadCell(TJebDrawingList& drawings, QStringView line, std::span<const QStringView> pointLines,
              const SheetScale& sheet, const QString& AppendCell) {
  const QStringView payload = Payload(line);
  // An unknown drawing index falls back to the first drawing; with no cell list there, the cell is
  // dropped silently.
  int position = drawings.IndexOfDrawingIndex(DrawingIndexOf(payload));
  if (position < 0) position = 0;
  TJebCellList* cells = drawings.getCells(position);
  if (!cells) return;
  // A new cell is added and made current when AppendCell is empty or names no cell in this
  // drawing.
  if (AppendCell.isEmpty() || cells->findCellInfo(AppendCell) < 0) {
    cells->SetCellIndex(cells->AddObject(payload.toString(), std::make_unique<TJebPointList>(pointLines)));
    // The sheet line's units, scale and factor replace the list's own only when its scale is
    // present and differs.
    if (!sheet.scale.isEmpty() && sheet.scale != cells->Scale()) {
      cells->SetUnits(text::ReadInt(sheet.units, 1));
      cells->SetScale(sheet.scale.toString());
      cells->SetFactor(text::ReadReal(sheet.factor, 0));
    }
  } else {
    cells->SetCellString(payload.toString());
    // The replaced points' texts take the new ones where they fit.
    if (TJebPointList* points = cells->pointlist()) points->SetLines(pointLines);
  }
  if (!AppendCell.isEmpty()) cells->SetCellRef(AddressPart(AppendCell));
}

[[noreturn]] void RaiseFormatError(std::span<const QStringView> theList, int i, const QString& AppendCell) {
  throw EDrawingFormatError(AddressPart(AppendCell), i + 1, static_cast<int>(theList.size()),
                            theList[static_cast<std::size_t>(i)].toString());
}

}  // namespace

EDrawingFormatError::EDrawingFormatError(QString cell, int line, int lineCount, QString text)
    : eDrawListException(QStringLiteral("Invalid drawing format in cell %1 on line %2 of %3 - \"%4\".")
                             .arg(cell)
                             .arg(line)
                             .arg(lineCount)
                             .arg(text)),
      cell_(std::move(cell)),
      line_(line),
      lineCount_(lineCount),
      text_(std::move(text)) {}

QString compressDrawing(const TJebCustomDrawingList& drawings, const QString& sheet) {
  const TJebCellList* cells = drawings.celllist();
  if (!cells) return QString();
  const TJebCellInfo& cell = cells->CellInfo();
  const QString units = QString::number(cell.Units);
  const QString factor = text::RealToText(cell.Factor);
  const TJebPointList* points = cells->Count() > 0 ? cells->pointlist() : nullptr;
  const QString cellInfo = cells->Count() > 0 ? cell.MakeCellInfoString(TJebCustomCellInfo::kVersion) : QString();
  // "k," and CR LF around every line's text.
  constexpr qsizetype kFrame = 4;
  // The total equals the appended text exactly, so reserve allocates once: the sheet line's "="
  // and two commas add 1 each, ",," adds 2, and kFrame covers "1," plus CR LF.
  qsizetype size = kFrame + sheet.size() + 1 + units.size() + 1 + cell.Scale.size() + 1 + factor.size() + 2 +
                   kSourceTag.size();
  if (cells->Count() > 0) size += kFrame + cellInfo.size();
  if (points)
    for (int i = 0; i < points->Count(); ++i) size += kFrame + points->Strings(i).size();

  QString out;
  out.reserve(size);
  const auto line = [&out](QLatin1StringView kind, QStringView text) {
    out.append(kind);
    out.append(text);
    out.append(kLineEnd);
  };
  out.append(QLatin1StringView("1,"));
  out.append(sheet);
  out.append(u'=');
  out.append(units);
  out.append(u',');
  out.append(cell.Scale);
  out.append(u',');
  out.append(factor);
  out.append(QLatin1StringView(",,"));
  out.append(kSourceTag);
  out.append(kLineEnd);
  if (cells->Count() > 0) line(QLatin1StringView("2,"), cellInfo);
  if (points)
    for (int i = 0; i < points->Count(); ++i) line(QLatin1StringView("3,"), points->Strings(i));
  return out;
}

std::optional<TCellDataHeader> ParseCellData(TJebDrawingList& drawings, std::span<const QStringView> theList,
                                             const QString& AppendCell) {
  const int n = static_cast<int>(theList.size());
  const auto at = [&theList](int i) { return theList[static_cast<std::size_t>(i)]; };
  // An empty list or one opening with "Scale=" is another format; drawings stay untouched.
  if (n == 0 || at(0).startsWith(QLatin1StringView("Scale="))) return std::nullopt;
  std::optional<TCellDataHeader> header;
  int i = 0;
  // Without this header the result is nullopt even when cells are read.
  if (IsKind(at(0), u'0')) {
    header = ReadHeader(at(0));
    i = 1;
  }
  const auto skipShortLines = [&] {
    while (i < n && at(i).size() < kShortLine) ++i;
  };
  // One cell's point lines, read before they replace the cell's points.
  std::vector<QStringView> pointLines;
  // No cell can have more point lines than the list holds, so pushes never reallocate.
  pointLines.reserve(theList.size());
  while (i < n) {
    if (at(i).size() < kShortLine) {
      ++i;
      continue;
    }
    // Each block must open with a sheet line; any other line here, such as a 3 line with no 2 line
    // before it, throws.
    if (!IsKind(at(i), u'1')) RaiseFormatError(theList, i, AppendCell);
    const SheetScale sheet = ReadSheetLine(at(i));
    ++i;
    skipShortLines();
    while (i < n && IsKind(at(i), u'2')) {
      const QStringView cellLine = at(i);
      ++i;
      pointLines.clear();
      // Short lines are skipped only after a point line, so they may sit between a cell's points
      // or before the next cell.
      while (i < n && IsKind(at(i), u'3')) {
        pointLines.push_back(Payload(at(i)));
        ++i;
        skipShortLines();
      }
      ReadCell(drawings, cellLine, pointLines, sheet, AppendCell);
    }
  }
  return header;
}

void AppendCellData(TJebCustomDrawList& drawList, const QString& buffer, const QString& AppendCell) {
  if (!buffer.isEmpty()) {
    drawList.ParseDrawing(text::SplitLines(buffer), AppendCell);
    return;
  }
  // An empty buffer removes the cell AppendCell names; with no drawing list or cell list nothing
  // happens.
  TJebCustomDrawingList* drawings = drawList.drawinglist();
  TJebCellList* cells = drawings ? drawings->celllist() : nullptr;
  if (!cells) return;
  if (const int cell = cells->findCellInfo(AppendCell); cell >= 0) cells->Delete(cell);
}

}  // namespace tallyfox
