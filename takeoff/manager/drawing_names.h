#pragma once
// Which names the drawing manager takes for a drawing or a detail. A drawing
// record is the name, "=" and comma-separated values, and a reopened project
// finds its drawings by name, so a name that would split the record, or
// that names another drawing, would overwrite an earlier drawing and shift
// the rest.

#include "model/records/drawing_list.h"

#include <QString>

namespace tallyfox {

// Why `name` cannot be given; empty when it can. `parent` is the position
// of the detail's drawing, -1 for a drawing; `self` is the position of the
// drawing being renamed, -1 for a new one. Names are compared ignoring case
// and the blanks around them. Refused: an empty or blank name, "=", ",",
// control characters, "(none)", a name of another drawing, a drawing named
// like a detail, and a detail named like another detail of the same drawing
// (a detail is found by its name and its drawing, so details of different
// drawings may share a name).
QString CheckDrawingName(const TJebCustomDrawingList& drawings, const QString& name, int parent, int self);

}  // namespace tallyfox
