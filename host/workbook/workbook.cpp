/*
 * Holds sheets found by name regardless of case, and keeps in each sheet only non-empty cells:
 * SetCell drops a cell that becomes empty, so CellAt answers an empty cell both for a cleared cell
 * and for one never set.
 */
#include "host/workbook/workbook.h"

#include "platform/base/exception.h"

namespace tallyfox::host {

Workbook Workbook::New() {
  Workbook book;
  book.sheets_.append(Sheet{QStringLiteral("Sheet1"), {}});
  return book;
}

Sheet* Workbook::FindSheet(QStringView name) {
  for (Sheet& sheet : sheets_) {
    if (sheet.name.compare(name, Qt::CaseInsensitive) == 0) return &sheet;
  }
  return nullptr;
}

// Runs the same lookup as the non-const overload.
const Sheet* Workbook::FindSheet(QStringView name) const { return const_cast<Workbook*>(this)->FindSheet(name); }

Cell Workbook::CellAt(const CellAddress& address) const {
  const Sheet* sheet = FindSheet(address.sheet);
  // An empty cell for a missing sheet as well as for a missing cell.
  return sheet != nullptr ? sheet->cells.value(address.cell) : Cell{};
}

void Workbook::SetCell(const CellAddress& address, const Cell& cell) {
  Sheet* sheet = FindSheet(address.sheet);
  if (sheet == nullptr) throw Exception(QStringLiteral("The workbook has no sheet \"%1\".").arg(address.sheet));
  if (cell.IsEmpty()) {
    sheet->cells.remove(address.cell);
  } else {
    sheet->cells.insert(address.cell, cell);
  }
}

}  // namespace tallyfox::host
