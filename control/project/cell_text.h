#pragma once
// The texts the control reports for a cell record, and the rule by which it
// decides whether a drawing data text is a takeoff cell's.

#include "model/base/cell_type_text.h"
#include "model/records/cell_info.h"
#include "model/records/drawing_list.h"

#include <QString>

#include <optional>

namespace tallyfox {

// The scale; with dual scale on, "-" and the Y scale after it.
QString CellScaleText(const TJebCustomCellInfo& cell);
// The factor with two decimals in the user's number format (eight
// significant digits; scientific notation when more are needed before the
// point); with dual scale on, "-" and the Y factor formatted the same way.
QString FactorStringText(const TJebCustomCellInfo& cell);
// One factor as FactorStringText writes it.
QString FactorText(double factor);

// The source tag of a cell data text's first line: the fifth field after its
// first "=" ("XL" from this control, "OS" from another source).
QString SourceTag(const QString& firstLine);

// What IsTallyfoxCell reports about a cell.
struct TCellOutputs {
  int DrawingNo = 0;
  QString CellScale;
  QString FactorString;
  QString CellType;
  bool NewCell = false;
};

struct TCellContext {
  const TJebDrawingList& drawings;
  int DrawListUnits;  // units of a new cell
  int ProjectUnits;   // default units of a stored cell
};

// True for a text this control takes: one without the marker (a cell with
// no takeoff yet, reported with the new-cell defaults), or one whose cell
// data text is tagged "XL", or untagged with more than 24 commas in its cell
// line's values (reported from its cell line). Malformed texts and texts of
// another source give false and leave the outputs as they were.
bool IsTallyfoxCell(const QString& DwgData, const TCellContext& context, TCellOutputs& outputs);

// The cell data text to merge for a text IsTallyfoxCell takes: its data
// lines joined by CR LF, empty for a text without the marker (a cell with no
// takeoff yet); none for a text it refuses. The text is split into lines
// once, and the cell's outputs are not worked out.
std::optional<QString> TallyfoxCellData(const QString& DwgData);

}  // namespace tallyfox
