#pragma once
// The cell data text: the geometry of one spreadsheet cell's measurement as
// lines "kind,payload", kept by the spreadsheet with the cell.
//   0,Job|Location|Version          optional, first line only
//   1,Sheet=Units,Scale,Factor,,XL  opens a block of cells
//   2,<cell-info string>            one or more per block
//   3,<point line>                  the cell's points
// The writer ends every line with CR LF; the reader splits at any line
// break, is total, and raises only its format error.

#include "model/records/drawing_list.h"
#include "model/records/record_errors.h"
#include <QString>
#include <QStringView>

#include <optional>
#include <span>

namespace tallyfox {

class TJebCustomDrawList;

// The values of a "0" line.
struct TCellDataHeader {
  QString Job;
  QString Location;
  int Version = 1;
};

// The text of the current cell of the current drawing under the sheet name;
// empty when the drawing list has no current drawing.
QString compressDrawing(const TJebCustomDrawingList& drawings, const QString& sheet);

// A line of a cell data text that stands where a sheet line belongs:
// "Invalid drawing format in cell B2 on line 4 of 6 - "3,2,1,1".". The cell
// is the one the text was read for; a caller that knows it when the reader
// does not (a Load) names it with InCell.
class EDrawingFormatError : public eDrawListException {
 public:
  EDrawingFormatError(QString cell, int line, int lineCount, QString text);
  const QString& Cell() const { return cell_; }
  EDrawingFormatError InCell(const QString& cell) const { return {cell, line_, lineCount_, text_}; }

 private:
  QString cell_;
  int line_;
  int lineCount_;
  QString text_;
};

// Reads the lines into the drawings. Each cell goes to the drawing that its
// DrawingIndex names (drawing 0 when none does). With AppendCell, a cell of
// that address is replaced whole, else created, and named AppendCell;
// without, every cell is added under its own address. Returns the "0" line
// when the text begins with one. Raises EDrawingFormatError on a line that
// stands where a sheet line belongs; cells read before it are kept.
std::optional<TCellDataHeader> ParseCellData(TJebDrawingList& drawings, std::span<const QStringView> theList,
                                             const QString& AppendCell);

// Merges a cell data text into the cell AppendCell (no sheet, no "$"); an
// empty buffer deletes that cell from the current drawing.
void AppendCellData(TJebCustomDrawList& drawList, const QString& buffer, const QString& AppendCell);

}  // namespace tallyfox
