#pragma once
// The comment dialog form ("Comment Properties"): the comment text in a
// memo and, in a column at its right, OK, Cancel, "Font...", the line style,
// the line width, the colour (only for comments outside takeoff cells, which
// always take their cell's line colour) and Help. OK with an empty memo
// closes as Cancel.

#include "foundation/dialogs/dlg_base.h"
#include "model/records/font_info.h"

#include <QString>

class QComboBox;
class QLabel;
class QSpinBox;
class QPushButton;
class QWidget;

namespace tallyfox {

class TJebMemo;

class TdlgAnnotate : public TdlgBase {
 public:
  explicit TdlgAnnotate(QWidget* parent = nullptr);

  TJebMemo* memAnnotate;
  QWidget* pnlButtons;
  QPushButton* btnFont;
  QLabel* lblLineStyle;
  QComboBox* cmbLineStyle;
  QLabel* lblLineWidth;
  QSpinBox* seLineWidth;
  QLabel* lblColor;
  QComboBox* cmbColor;
  QPushButton* btnHelp;

  // The comment font; the memo shows its face at 12 points.
  const TFontSpec& AnnotateFont() const { return fAnnotateFont; }
  void SetAnnotateFont(const TFontSpec& font);
  // Pen style 0 (solid) to 4; other values select solid.
  int LineStyle() const;
  void SetLineStyle(int style);
  // 1 to 8; other values set 2.
  int LineWidth() const;
  void SetLineWidth(int width);
  // A Windows colour value: the comment font's and the memo text's colour.
  int LineColor() const;
  void SetLineColor(int color);
  bool TakeoffCell() const { return fTakeoffCell; }
  void SetTakeoffCell(bool takeoffCell);
  double Zoom() const { return fZoom; }
  void SetZoom(double zoom) { fZoom = zoom; }

  QString Text() const;
  void SetText(const QString& text);
  virtual int Count() const;
  // The memo's line `line`; empty outside the lines.
  virtual QString getLine(int line) const;

  // The comment text as drawn: measured in the memo's face at the form's
  // font size times Zoom, widened by the line width.
  QRect MeasuredRect() const;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void btnOKClick();
  void btnFontClick();
  void cmbColorChange();
  void ShowMemoFont();
  void LayoutButtons();

  TFontSpec fAnnotateFont;
  int fLineColor = 255;
  bool fTakeoffCell = false;
  double fZoom = 1.0;
};

}  // namespace tallyfox
