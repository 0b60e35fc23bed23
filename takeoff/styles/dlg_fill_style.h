#pragma once
// The fill-pattern picker: a grid of the 54 fill patterns (8 columns, 7
// rows) with a preview of the chosen one in the caller's colour. The grid
// marks the chosen pattern; it takes the focus (first in the tab order), its
// arrow keys move a cursor over the cells and Space or Enter chooses the
// cell under it.

#include <QPoint>
#include <QRect>

#include "foundation/dialogs/dlg_base.h"
#include "takeoff/styles/style_widgets.h"

class QKeyEvent;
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
  // The cell that stands for a pattern; -1 for none.
  static int CellOfPattern(int pattern);
  // The cell the grid's keys work on.
  int CursorCell() const { return fCursorCell; }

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
  // True when the key was one of the grid's.
  bool GridKey(const QKeyEvent& key);
  QRect CellRect(int cell) const;

  QPoint fLastMouse;
  int fFillPattern = 0;
  int fLineColor = 0;
  int fCursorCell = 0;
};

// Runs the picker with the request's settings, colour and pattern; on OK
// true with the chosen pattern. The dialog is freed in every case.
bool ChooseFillPattern(QWidget* owner, const TFillPatternRequest& request, int& FillPattern);

}  // namespace tallyfox
