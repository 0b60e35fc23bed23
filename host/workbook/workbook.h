#pragma once
// The substitute spreadsheet's workbook: sheets of cells, each cell with a
// value (a number, a text, or nothing) and the drawing-data text the add-in
// keeps with it, plus the project header and project data texts of the
// takeoff project.

#include "host/workbook/cell_address.h"

#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>
#include <QVariant>

namespace tallyfox::host {

// `others` holds the members of a workbook file that this host does not
// know (another tool's data, a cell's "formula"): they are written back as
// they were read.
struct Cell {
  QVariant value;  // invalid (empty), double, or QString
  QString drawingData;
  QJsonObject others = {};

  bool IsEmpty() const { return !value.isValid() && drawingData.isEmpty() && others.isEmpty(); }
  friend bool operator==(const Cell&, const Cell&) = default;
};

struct Sheet {
  QString name;
  QMap<QString, Cell> cells;  // by address ("A1"); empty cells are not kept
  QJsonObject others = {};

  friend bool operator==(const Sheet&, const Sheet&) = default;
};

class Workbook {
 public:
  // A new workbook of one empty sheet "Sheet1" and no project texts.
  static Workbook New();

  QList<Sheet>& Sheets() { return sheets_; }
  const QList<Sheet>& Sheets() const { return sheets_; }
  Sheet* FindSheet(QStringView name);
  const Sheet* FindSheet(QStringView name) const;

  // The cell at `address`; an empty cell where there is none.
  Cell CellAt(const CellAddress& address) const;
  // Stores `cell` (an empty one is dropped); the sheet must exist.
  void SetCell(const CellAddress& address, const Cell& cell);

  QString projectHeader;
  QString projectData;
  QJsonObject others = {};

  friend bool operator==(const Workbook&, const Workbook&) = default;

 private:
  QList<Sheet> sheets_;
};

}  // namespace tallyfox::host
