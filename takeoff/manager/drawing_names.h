#pragma once
// Which names the drawing manager takes for a drawing or a detail. A drawing
// record is the name, "=" and comma-separated values, so a name must not
// split the record. Drawings are read back by their place, but the user and
// the add-in tell them apart by name: two drawings of one name, or a drawing
// and a detail of one name, would be mistaken for each other. Projects of
// earlier versions may hold such names; they are kept and marked.

#include "model/records/drawing_list.h"

#include <QString>

#include <vector>

namespace tallyfox {

// The longest name a drawing takes: what a name box holds.
constexpr int kDrawingNameMaxLength = 32767;

// Why `name` cannot be given; empty when it can. `parent` is the position
// of the detail's drawing, -1 for a drawing; `self` is the position of the
// drawing being renamed, -1 for a new one. Names are compared ignoring case
// and the blanks around them. Refused: an empty or blank name, one longer
// than kDrawingNameMaxLength, "=", ",",
// control and invisible format characters (zero-width space, byte-order
// mark and the like), "(none)", a name of another drawing, a drawing named
// like a detail, and a detail named like another detail of the same drawing
// (details of different drawings may share a name: each is shown under its
// drawing).
QString CheckDrawingName(const TJebCustomDrawingList& drawings, const QString& name, int parent, int self);

// The positions, from 1 in order, of the drawings whose names the rule above
// would refuse beside another drawing's.
std::vector<int> ClashingDrawings(const TJebCustomDrawingList& drawings);

}  // namespace tallyfox
