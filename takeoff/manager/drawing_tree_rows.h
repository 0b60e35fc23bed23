#pragma once
// The rows of the drawing manager's tree, from a drawing list and without
// widgets: under the root "Drawing Names" one row per drawing (position 1
// on; drawing 0 is never shown), each followed by its details in position
// order. A hidden drawing or detail is left out unless hidden ones are
// shown. A detail whose parent is out of range, drawing 0, a detail or the
// detail itself belongs to no drawing of the tree and stays out.

#include "model/records/drawing_list.h"

#include <QString>

#include <vector>

namespace tallyfox {

// The tree's images.
enum TDrawingTreeImage {
  dtiRoot = 0,
  dtiDrawing = 1,  // a shown drawing
  dtiDetail = 2,   // a shown detail
  dtiHidden = 3,   // a hidden drawing or detail
};

struct TDrawingTreeRow {
  int DrawingNo = 0;
  bool IsDetail = false;  // a child of the drawing row before it
  int ImageIndex = dtiDrawing;
  QString Name;
};

std::vector<TDrawingTreeRow> DrawingTreeRows(const TJebCustomDrawingList& drawings, bool showHidden);

}  // namespace tallyfox
