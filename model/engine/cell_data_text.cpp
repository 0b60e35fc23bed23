#include "model/engine/cell_data_text.h"

#include "foundation/strings/jeb_strings.h"
#include "model/engine/jeb_draw_list_base.h"
#include "model/records/record_errors.h"
#include "platform/text/number_text.h"

#include <memory>

namespace tallyfox {

namespace {

constexpr QLatin1String kLineEnd("\r\n");
constexpr QLatin1String kSourceTag("XL");
// The DrawingIndex is the 14th value of a cell-info string.
constexpr int kDrawingIndexValue = 14;
// Lines shorter than this hold no payload and are skipped between blocks.
constexpr int kShortLine = 3;

bool IsKind(const QString& line, char16_t kind) { return !line.isEmpty() && line.front() == kind; }

QString Payload(const QString& line) { return line.mid(2); }

int DrawingIndexOf(const QString& cellInfo) {
  QString rest = cellInfo;
  NextEquals(rest);
  QString value;
  for (int n = 0; n < kDrawingIndexValue; ++n) value = NextComma(rest);
  return text::ReadInt(value, 0);
}

QString AddressPart(const QString& cellRef) {
  QString sheet, address;
  TJebCustomDrawList::ParseCellRef(cellRef, sheet, address);
  return address;
}

TCellDataHeader ReadHeader(const QString& line) {
  QString rest = Payload(line);
  TCellDataHeader header;
  header.Job = NextBar(rest);
  header.Location = NextBar(rest);
  header.Version = text::ReadInt(NextBar(rest), 1);
  return header;
}

// The sheet line's scale: the sheet name up to the first "=" is not used.
struct SheetScale {
  QString units, scale, factor;
};

SheetScale ReadSheetLine(const QString& line) {
  QString rest = Payload(line);
  NextEquals(rest);
  SheetScale s;
  s.units = NextComma(rest);
  s.scale = NextComma(rest);
  s.factor = NextComma(rest);
  return s;
}

// Reads the cell line at `line` into its drawing: a new cell, or the cell
// AppendCell replaced whole. Returns the cell's points.
TJebPointList* ReadCellLine(TJebDrawingList& drawings, const QString& line, const SheetScale& sheet,
                            const QString& AppendCell) {
  const QString payload = Payload(line);
  int position = drawings.IndexOfDrawingIndex(DrawingIndexOf(payload));
  if (position < 0) position = 0;
  TJebCellList* cells = drawings.getCells(position);
  if (!cells) return nullptr;
  if (AppendCell.isEmpty() || cells->findCellInfo(AppendCell) < 0) {
    cells->SetCellIndex(cells->AddObject(payload, std::make_unique<TJebPointList>()));
    if (!sheet.scale.isEmpty() && sheet.scale != cells->Scale()) {
      cells->SetUnits(text::ReadInt(sheet.units, 1));
      cells->SetScale(sheet.scale);
      cells->SetFactor(text::ReadReal(sheet.factor, 0));
    }
  } else {
    cells->SetCellString(payload);
    if (TJebPointList* points = cells->pointlist()) points->Clear();
  }
  if (!AppendCell.isEmpty()) cells->SetCellRef(AddressPart(AppendCell));
  return cells->pointlist();
}

[[noreturn]] void RaiseFormatError(const text::StringList& theList, int i, const QString& AppendCell) {
  throw EDrawingFormatError(AddressPart(AppendCell), i + 1, theList.Count(), theList.Strings(i));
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
  QString out = QStringLiteral("1,") + sheet + u'=' + QString::number(cell.Units) + u',' + cell.Scale + u',' +
                text::RealToText(cell.Factor) + QStringLiteral(",,") + kSourceTag + kLineEnd;
  if (cells->Count() > 0) {
    out += QStringLiteral("2,") + cell.MakeCellInfoString(TJebCustomCellInfo::kVersion) + kLineEnd;
    if (const TJebPointList* points = cells->pointlist())
      for (int i = 0; i < points->Count(); ++i) out += QStringLiteral("3,") + points->Strings(i) + kLineEnd;
  }
  return out;
}

std::optional<TCellDataHeader> ParseCellData(TJebDrawingList& drawings, const text::StringList& theList,
                                             const QString& AppendCell) {
  const int n = theList.Count();
  if (n == 0 || theList.Strings(0).startsWith(QLatin1String("Scale="))) return std::nullopt;
  std::optional<TCellDataHeader> header;
  int i = 0;
  if (IsKind(theList.Strings(0), u'0')) {
    header = ReadHeader(theList.Strings(0));
    i = 1;
  }
  const auto skipShortLines = [&] {
    while (i < n && theList.Strings(i).size() < kShortLine) ++i;
  };
  while (i < n) {
    if (theList.Strings(i).size() < kShortLine) {
      ++i;
      continue;
    }
    if (!IsKind(theList.Strings(i), u'1')) RaiseFormatError(theList, i, AppendCell);
    const SheetScale sheet = ReadSheetLine(theList.Strings(i));
    ++i;
    skipShortLines();
    while (i < n && IsKind(theList.Strings(i), u'2')) {
      TJebPointList* points = ReadCellLine(drawings, theList.Strings(i), sheet, AppendCell);
      ++i;
      while (i < n && IsKind(theList.Strings(i), u'3')) {
        if (points) points->Add(Payload(theList.Strings(i)));
        ++i;
        skipShortLines();
      }
    }
  }
  return header;
}

void AppendCellData(TJebCustomDrawList& drawList, const QString& buffer, const QString& AppendCell) {
  if (!buffer.isEmpty()) {
    text::StringList lines;
    lines.SetText(buffer);
    drawList.ParseDrawing(lines, AppendCell);
    return;
  }
  TJebCustomDrawingList* drawings = drawList.drawinglist();
  TJebCellList* cells = drawings ? drawings->celllist() : nullptr;
  if (!cells) return;
  if (const int cell = cells->findCellInfo(AppendCell); cell >= 0) cells->Delete(cell);
}

}  // namespace tallyfox
