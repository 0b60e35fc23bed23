#pragma once
// A cell's place in the workbook: the sheet's name and the cell's address
// ("A1"), parsed from the reference form "Sheet1!$A$1". Addresses are kept
// upper case and without "$" signs, so one cell has one address.

#include <QString>

#include <optional>

namespace tallyfox::host {

struct CellAddress {
  QString sheet;
  QString cell;  // "A1"
  int column = 0;  // 0 for column A
  int row = 0;     // 0 for row 1

  // "Sheet1!A1".
  QString Reference() const { return sheet + u'!' + cell; }
  friend bool operator==(const CellAddress& a, const CellAddress& b) {
    return a.sheet == b.sheet && a.cell == b.cell;
  }
};

// The columns and rows a sheet can have (A to XFD, 1 to 1048576).
inline constexpr int kMaxColumns = 16384;
inline constexpr int kMaxRows = 1048576;

// A cell address ("$B$12", "b12") without its sheet; none when it is not one.
std::optional<CellAddress> ParseCellName(QStringView text);
// "SHEET!CELL": the sheet is the text before the last "!" and may not be
// empty; none when the text is not such a reference.
std::optional<CellAddress> ParseCellReference(QStringView text);
// The address of a column and row ("AA3" for column 26, row 2).
QString CellName(int column, int row);

}  // namespace tallyfox::host
