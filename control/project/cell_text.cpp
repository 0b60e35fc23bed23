/*
 * Decides whether a drawing data text is a takeoff cell of this control, and works out the texts
 * reported for it. IsTallyfoxCell and TallyfoxCellData each split the text once with DataLines. A
 * text with no marker counts as a new cell. A text with a marker must have a "1," line and a "2,"
 * line, and must pass the source-tag and comma test in TakesLines. An accepted stored cell is
 * parsed from its "2," line. Factors are rounded to eight significant digits and written with two
 * decimals and the locale's decimal point.
 */
#include "control/project/cell_text.h"

#include "control/project/drawing_data_text.h"
#include "control/project/new_cell_defaults.h"

#include <QLocale>

#include <cmath>

namespace tallyfox {
namespace {

constexpr int kFactorDigits = 8;
// An untagged cell line needs more than this many commas in its values to count as this control's.
constexpr int kMostCommasOfOtherCells = 24;

// The values of a cell text line after its first "=".
QStringView ValuesPart(QStringView line) {
  const qsizetype equals = line.indexOf(u'=');
  // A line with no "=" gives an empty view. SourceTagOf then finds no tag, and the comma count is
  // 0.
  return equals < 0 ? QStringView() : line.sliced(equals + 1);
}

void SetCellOutputs(const TJebCustomCellInfo& cell, const TCellContext& context, TCellOutputs& outputs) {
  // The cell stores an absolute drawing index. The reported number is that drawing's visible
  // number.
  outputs.DrawingNo = context.drawings.AbsoluteToVisible(cell.DrawingIndex);
  outputs.CellScale = CellScaleText(cell);
  outputs.FactorString = FactorStringText(cell);
}

void NewCellOutputs(const TCellContext& context, TCellOutputs& outputs) {
  TJebCellInfo cell(context.DrawListUnits);
  LoadNewCellDefaults(cell, context.drawings);
  SetCellOutputs(cell, context, outputs);
  outputs.CellType = CellTypeText(taNone);
  outputs.NewCell = true;
}

void StoredCellOutputs(QStringView cellLine, const TCellContext& context, TCellOutputs& outputs) {
  TJebCellInfo cell(context.ProjectUnits);
  // sliced(2) drops the "2," prefix that TakesLines has already checked, so the line is at least
  // two characters long.
  cell.ExtractFromString(TJebCustomCellInfo::kVersion, cellLine.sliced(2).toString());
  SetCellOutputs(cell, context, outputs);
  outputs.CellType = CellTypeText(cell.TabletAction);
  outputs.NewCell = false;
}

// SourceTag on a line's view.
QStringView SourceTagOf(QStringView firstLine) {
  QStringView rest = ValuesPart(firstLine);
  // Skips four fields to reach the fifth. For "1=a,b,c,d,XL,e", after four commas rest is "XL,e"
  // and the tag is "XL". With fewer than four commas, the tag is empty.
  for (int field = 0; field < 4; ++field) {
    const qsizetype comma = rest.indexOf(u',');
    if (comma < 0) return {};
    rest = rest.sliced(comma + 1);
  }
  const qsizetype comma = rest.indexOf(u',');
  // A fifth field with no comma after it runs to the end of the line.
  return comma < 0 ? rest : rest.first(comma);
}

// Whether the data lines of a text with the marker are a cell this control
// takes.
bool TakesLines(const std::vector<QStringView>& lines) {
  if (lines.size() < 2 || !lines[0].startsWith(u"1,") || !lines[1].startsWith(u"2,")) return false;
  const QStringView tag = SourceTagOf(lines[0]);
  if (tag == u"OS") return false;
  return tag == u"XL" || ValuesPart(lines[1]).count(u',') > kMostCommasOfOtherCells;
}

}  // namespace

QString CellScaleText(const TJebCustomCellInfo& cell) {
  return cell.DualScale ? cell.Scale + u'-' + cell.ScaleY : cell.Scale;
}

QString FactorText(double factor) {
  // Rounded to the significant digits first, as a fixed format of limited
  // precision does, then written with two decimals.
  const double rounded = QString::number(factor, 'g', kFactorDigits).toDouble();
  QString text;
  // At 10^8 or above, scientific notation is used: 123456789 rounds to 123456790 and is written
  // "1.2345679E+08".
  if (std::isfinite(rounded) && std::fabs(rounded) < std::pow(10.0, kFactorDigits)) {
    text = QString::number(rounded, 'f', 2);
  } else {
    text = QString::number(rounded, 'E', kFactorDigits - 1);
  }
  // The scientific form also gets the locale's point, so a comma locale gives "1234,57".
  return text.replace(u'.', QLocale().decimalPoint());
}

QString FactorStringText(const TJebCustomCellInfo& cell) {
  return cell.DualScale ? FactorText(cell.Factor) + u'-' + FactorText(cell.FactorY) : FactorText(cell.Factor);
}

QString SourceTag(const QString& firstLine) { return SourceTagOf(firstLine).toString(); }

bool IsTallyfoxCell(const QString& DwgData, const TCellContext& context, TCellOutputs& outputs) {
  const std::optional<std::vector<QStringView>> lines = DataLines(DwgData);
  // Without a marker, the outputs are filled from the list's new-cell defaults.
  if (!lines) {
    NewCellOutputs(context, outputs);
    return true;
  }
  if (!TakesLines(*lines)) return false;
  StoredCellOutputs(lines->at(1), context, outputs);
  return true;
}

std::optional<QString> TallyfoxCellData(const QString& DwgData) {
  const std::optional<std::vector<QStringView>> lines = DataLines(DwgData);
  // An empty string, not nullopt: the text is taken, but the cell has no data yet.
  if (!lines) return QString();
  if (!TakesLines(*lines)) return std::nullopt;
  return JoinDataLines(*lines);
}

}  // namespace tallyfox
