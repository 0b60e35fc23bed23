#include "control/project/new_cell_defaults.h"

#include "model/engine/jeb_draw_list_base.h"
#include "model/records/record_errors.h"

#include <limits>
#include <optional>

namespace tallyfox {

namespace {

// The style values, extents, skew and drawing every new cell takes from the
// list; the scales and rounding are left to the caller.
void LoadListValues(TJebCustomCellInfo& cell, const TJebDrawingList& drawings) {
  constexpr double kLargest = std::numeric_limits<double>::max();
  cell.MinX = kLargest;
  cell.MinY = kLargest;
  cell.MaxX = -kLargest;
  cell.MaxY = -kLargest;
  cell.LineColor = drawings.LineColor();
  cell.FillStyle = drawings.FillStyle();
  cell.LineStyle = drawings.LineStyle();
  cell.LineWidth = drawings.LineWidth();
  cell.PointStyle = drawings.PointStyle();
  cell.Style = drawings.Style();
  cell.TabletAction = taNone;
  cell.Units = drawings.Units_Dwg();
  cell.ScaleSkew = drawings.ScaleSkew();
  cell.DrawingIndex = drawings.DrawingNo();
}

}  // namespace

void LoadNewCellDefaults(TJebCustomCellInfo& cell, const TJebDrawingList& drawings) {
  LoadListValues(cell, drawings);
  cell.Scale = drawings.Scale_Dwg();
  cell.Factor = drawings.Factor_Dwg();
  cell.ScaleY = drawings.ScaleY_Dwg();
  cell.FactorY = drawings.FactorY_Dwg();
  cell.DualScale = drawings.DualScale_Dwg();
  cell.Rounding = drawings.Rounding_Dwg();
  cell.RoundUp = drawings.RoundUp_Dwg();
}

void LoadCellFromDrawingList(TJebCustomCellInfo& cell, const TJebDrawingList& drawings) {
  LoadListValues(cell, drawings);
  cell.Scale = drawings.Scale();
  cell.Factor = drawings.Factor();
  cell.ScaleY = drawings.ScaleY();
  cell.FactorY = drawings.FactorY();
  cell.DualScale = drawings.DualScale();
  cell.Rounding = drawings.Rounding();
  cell.RoundUp = drawings.RoundUp();
}

void SetSRC(TJebCellInfo& current, TJebDrawingList& drawings, bool useDrawingNames, const QString& reference) {
  QString sheet, address;
  TJebCustomDrawList::ParseCellRef(reference, sheet, address);
  if (address.contains(u'=') || address.contains(u',')) {
    throw eCellRefException(QStringLiteral("\"%1\" is not a cell address: it holds \"=\" or \",\".").arg(address));
  }
  if (address == current.CellRef) return;
  SelectCell(current, drawings, useDrawingNames, address);
}

void SelectCell(TJebCellInfo& current, TJebDrawingList& drawings, bool useDrawingNames, QString address) {
  int drawing = 0;
  if (useDrawingNames) {
    drawing = drawings.FindDrawingNo(address);
    // A new cell takes the current drawing; never a hidden one, which the
    // add-in has no index for: the shown drawing it names for that index.
    if (drawing < 0) {
      drawing = drawings.DrawingNo();
      if (drawing > 0 && drawings.getHidden(drawing)) drawing = drawings.ShownDrawingOf(drawing);
    }
  }
  // The cell's own record is read before its drawing becomes current: a
  // drawing made current hands its settings to its current cell, and a
  // loaded cell keeps the scale and look it was measured with.
  std::optional<QString> stored;
  if (TJebCellList* cells = drawings.getCells(drawing)) {
    if (const int found = cells->findCellInfo(address); found >= 0) stored = cells->Strings(found);
  }
  drawings.SetDrawingNo(drawing);
  current.Initialize(current.Units);
  current.DrawingIndex = drawing;
  current.CellRef = address;

  TJebCellList* cells = drawings.celllist();
  if (stored && cells && cells->findCellInfo(address) >= 0) {
    cells->SetCellString(*stored);
    current.ExtractFromString(TJebCustomCellInfo::kVersion, *stored);
  } else {
    LoadNewCellDefaults(current, drawings);
    current.CellRef = address;
    current.TabletAction = taNone;
  }
}

}  // namespace tallyfox
