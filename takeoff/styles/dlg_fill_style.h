#pragma once
// The fill-pattern picker: a grid of the 54 fill patterns (8 columns, 7
// rows) with a preview of the chosen one in the caller's colour.

#include <QPoint>

#include "foundation/dialogs/dlg_base.h"
#include "takeoff/styles/style_widgets.h"

class QLabel;
class QStatusBar;

namespace tallyfox {

class TPaintBox;

class TdlgFillStyle : public TdlgBase {
 public:
  explicit TdlgFillStyle(QWidget* parent = nullptr);

  int FillPattern() const { return fFillPattern; }
  // Stores the pattern and repaints the preview.
  void SetFillPattern(int pattern);
  int LineColor() const { return fLineColor; }
  void SetLineColor(int color) { fLineColor = color; }

  // The grid cell under a point of the grid; -1 outside the 54 cells.
  int CellAt(QPoint point) const;
  // The pattern a cell stands for: 1 (none) for the top left cell, 0
  // (solid) for the last one, the cell number + 1 for the others.
  static int PatternOfCell(int cell);

  // Set in the constructor's body: the form's event filter may look at
  // them while they are being made.
  TPaintBox* PaintBox1 = nullptr;  // the grid
  QWidget* pnlRight = nullptr;
  QLabel* lblSelected = nullptr;
  QWidget* pnlPreview = nullptr;
  TPaintBox* PaintBox2 = nullptr;  // the preview
  QStatusBar* StatusBar1 = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void PaintGrid();
  void PaintPreview();
  void GridClicked();

  QPoint fLastMouse;
  int fFillPattern = 0;
  int fLineColor = 0;
};

// Runs the picker with the request's settings, colour and pattern; on OK
// true with the chosen pattern. The dialog is freed in every case.
bool ChooseFillPattern(QWidget* owner, const TFillPatternRequest& request, int& FillPattern);

}  // namespace tallyfox
