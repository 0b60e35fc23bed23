#pragma once
// How the control fills a cell record from the project's drawings, and how
// it makes a spreadsheet cell the current cell.

#include "model/records/cell_info.h"
#include "model/records/drawing_list.h"

#include <QString>

namespace tallyfox {

// A new cell's values: empty extents, the list's current style values and
// skew, the current drawing's own units, scales, factors, dual scale and
// rounding, no takeoff, and the list's current drawing.
void LoadNewCellDefaults(TJebCustomCellInfo& cell, const TJebDrawingList& drawings);
// The same, but the scales, factors, dual scale and rounding are the list's
// current values (its current cell's when it has one), as a cell of a newly
// shown drawing takes them.
void LoadCellFromDrawingList(TJebCustomCellInfo& cell, const TJebDrawingList& drawings);

// Makes the cell named by a reference ("Sheet1!$B$7"; the sheet is not
// used) the current cell: its drawing is selected in the list (with drawing
// names, the first drawing whose cells hold it, else the current one, or,
// when that is hidden, the shown drawing the add-in names for its visible
// index (ShownDrawingOf); without, drawing 0) and the record is read from that drawing's cells, or
// takes the new-cell defaults. The same address again changes nothing.
// Raises eCellRefException for an address holding "=" or ",", which no
// cell-info string can carry.
void SetSRC(TJebCellInfo& current, TJebDrawingList& drawings, bool useDrawingNames, const QString& reference);
// Makes the cell at `address` (no sheet, no "$") the current cell as SetSRC
// does, also when it is the current address already: after the cells were
// loaded again the record is read afresh. `address` is a copy: it may be
// the current record's own, which the selection re-initialises.
void SelectCell(TJebCellInfo& current, TJebDrawingList& drawings, bool useDrawingNames, QString address);

}  // namespace tallyfox
