#pragma once
// Which styles a style legend still has to show: every style of a drawing's
// cells, once, in the order of the first cell that uses it. The scan
// remembers what it has given a row, so a later scan of the same legend
// gives only styles that are new to it.

#include <QString>

#include <unordered_set>
#include <vector>

#include "model/styles/jeb_style_set.h"

namespace tallyfox {

class TJebCustomCellList;

// One legend row: the style's caption without its surrounding blanks and
// its look as the style set decodes it.
struct TStyleLegendRow {
  int StyleIndex = 0;
  QString Caption;
  TJebStyleInfo Style;
};

class TStyleLegendScan {
 public:
  // The rows for the cells' styles not shown yet, each now shown. Every
  // cell is made current in turn and each new style selected in the set;
  // afterwards the set's selection and the current cell are what they were.
  std::vector<TStyleLegendRow> NewRows(TJebCustomCellList& cells, TJebStyleSet& set);
  // The shown indices, each followed by ";", in the order they were shown.
  QString Shown() const;
  bool IsShown(int StyleIndex) const { return fShown.contains(StyleIndex); }

 private:
  std::unordered_set<int> fShown;
  std::vector<int> fOrder;
};

}  // namespace tallyfox
