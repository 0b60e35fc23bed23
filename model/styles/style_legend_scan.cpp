/*
 * Walks a cell list to collect one row per style not given a row before, keeping the shown styles
 * in a set for lookups and in a vector in first-use order.
 */
#include "model/styles/style_legend_scan.h"

#include "model/records/cell_list.h"

namespace tallyfox {

std::vector<TStyleLegendRow> TStyleLegendScan::NewRows(TJebCustomCellList& cells, TJebStyleSet& set) {
  std::vector<TStyleLegendRow> rows;
  const TStyleSelection selection = set.Selection();
  const int current = cells.CellIndex();
  for (int i = 0; i < cells.Count(); ++i) {
    cells.SetCellIndex(i);
    const int style = cells.Style();
    // insert reports false for a style already shown, whether by this call or an earlier one, so
    // that style gets no second row.
    if (!fShown.insert(style).second) continue;
    fOrder.push_back(style);
    set.SetStyleIndex(style);
    rows.push_back({style, set.StyleName().trimmed(), set.CurrentStyle()});
  }
  set.RestoreSelection(selection);
  // A saved index that no longer names a cell becomes -1.
  cells.SetCellIndex(current < cells.Count() ? current : -1);
  return rows;
}

QString TStyleLegendScan::Shown() const {
  QString text;
  for (int index : fOrder) text += QString::number(index) + u';';
  return text;
}

}  // namespace tallyfox
