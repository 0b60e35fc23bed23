#pragma once
// The print preview "Tallyfox XL Print Preview": shows how the takeoffs of
// the cells to print fall on one page of the current printer, lets the user
// choose scale, view, rotation, orientation, margins, font, border,
// measurements and legend, and prints the page or writes it to a PDF file.
//
// TfrmPrintPrvw holds the page layout, the options, the scale list and the
// toolbar; TfrmPrintPrvwXL adds the draw list, the paint box, the view
// rectangle (tablet counts), panning and printing. The takeoff component
// creates the XL form, fills its draw list cell by cell, shows it modally
// and frees it.

#include "foundation/placement/form_pos_saver.h"
#include "model/base/standard_scales.h"
#include "model/draw_list/jeb_draw_list_vb.h"
#include "model/records/font_info.h"
#include "platform/ui/clock.h"
#include "platform/ui/form.h"
#include "platform/ui/guard_flag.h"
#include "takeoff/print/dlg_margins.h"

#include <QPointF>
#include <QRect>
#include <QWidget>

#include <memory>
#include <optional>

class QComboBox;
class QLabel;
class QToolButton;

namespace tallyfox {

class TPreviewWarnings;

// The view rectangle in tablet counts; top above bottom.
struct TViewRect {
  double left = 0, top = 0, right = 0, bottom = 0;
};

class TfrmPrintPrvw : public ui::Form {
 public:
  // The toolbar: 14 picture buttons and the scale box, each followed by a gap.
  static constexpr int kButtonWidth = 26, kScaleBoxWidth = 110, kToolGap = 2;
  // The window is never narrower than its toolbar with its last gap, which
  // takes up a pixel lost to rounding at a fractional display scale.
  static constexpr int kMinimumWidth = 14 * (kButtonWidth + kToolGap) + kScaleBoxWidth + kToolGap;
  // The window's chrome around the page: the toolbar above, the status bar
  // below.
  static constexpr int kToolbarHeight = 30, kStatusHeight = 22;
  // Room kept on the screen for the window's title bar.
  static constexpr int kTitleBarAllowance = 32;

  explicit TfrmPrintPrvw(QWidget* parent = nullptr);
  ~TfrmPrintPrvw() override;

  QToolButton *btnPrint, *btnPDF, *btnPrintSetup, *btnOptions, *btnMargins, *btnOrientation, *btnFont,
      *btnRotateCCW, *btnRotateCW, *btnBorder, *btnMeasure, *btnLegend, *btnHelp, *btnClose;
  QComboBox* cbScale;
  QWidget* pnlPage;
  QWidget *pnlTop, *pnlLeft, *pnlBottom, *pnlRight;
  QLabel *lblDwg = nullptr, *lblPaper = nullptr;
  TFormPosSaver* PosSaver;

  // ---- Set by the caller before showing
  void SetINIFile(const QString& file);
  void SetINISection(const QString& section);
  void SetUseINI(bool useIni);
  bool PrintMetaFiles = false;
  bool fPrintStyle_2nd = false;
  bool fCompressPDF = false;
  // Restores the options and sets the printer to portrait.
  void Initialize();

  int PrintUnits() const { return fPrintUnits; }
  void SetPrintUnits(int units) { fPrintUnits = units; }
  bool PrintDualScale = false;
  QString PrintScale() const { return fPrintScale; }
  void SetPrintScale(const QString& scale) { fPrintScale = scale; }
  QString PrintScaleY;
  double PrintFactor() const { return fPrintFactor; }
  virtual void SetPrintFactor(double value);
  virtual void SetPrintFactorY(double value) { fPrintFactorY = value; }
  // Enables "Show Style Legend".
  void SetUseStyles(bool value);
  bool Rotated() const;
  TViewRect ViewRect() const { return fDwgRect; }
  const QRect& TitleBlockRect() const { return fTitleBlockRect; }
  int PageWidth() const { return fPageWidth; }
  int PageHeight() const { return fPageHeight; }
  bool NothingToPrint() const { return fNothingToPrint; }
  // The last print or PDF export failed (its failure was shown); false
  // until one is tried and after one succeeds.
  bool LastPrintFailed() const { return fLastPrintFailed; }
  // The title block's and the legend's font.
  const TFontSpec& PrintFont() const { return fPrintFont; }

  virtual bool MultiDrawingPrint() const = 0;
  virtual void PrintAppend(const QString& buffer, const QString& AppendCell) = 0;

  // ---- Toolbar actions
  void PrintClick();
  void PDFClick();
  void PrintSetupClick();
  void OptionsClick();
  void MarginsClick();
  void OrientationClick();
  void FontClick();
  void RotateCCWClick();
  void RotateCWClick();
  void RedrawClick();
  // The legend takes room from the drawing: a scale the preview picked is
  // picked again.
  void LegendClick();
  void ScaleSelected(int index);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  virtual void PrintOut(bool ToFile, const QString& FileName) = 0;
  virtual TViewRect CentredPageRect(double Factor) = 0;
  virtual void SetViewRect(const TViewRect& rect) = 0;
  virtual void RotateCCW() = 0;
  virtual void RotateCW() = 0;
  virtual void RedrawPreview() = 0;
  // The tablet point at the middle of the paint box.
  virtual QPointF ViewCentre() const = 0;

  void FormShow() override;
  void FormClose() override;
  bool FormCloseQuery() override;

  // The page from the printer and the margins, the window's size and the
  // title block rectangle.
  void LayoutPage();
  // The status bar's two panels along the window's bottom.
  void PlaceStatusPanels();
  // The page laid out again; a scale the user chose is kept, about the
  // centre the view had before (the layout changes the paint box the centre
  // is read from), and one the preview picked is picked again for the new
  // page, so that the takeoff stays whole.
  void LayoutPageKeepingCentre();
  // Picks the scale for the drawing's extents again and centres the
  // drawing; false without extents.
  virtual bool RefitView() = 0;
  // The free area changed: a scale the preview picked is picked again, else
  // the page is drawn again.
  void RefitOrRedraw();
  // The printing area moved or changed its size (paper pixels of the form).
  virtual void OnAreaChanged(const QRect& area);
  void CheckPrintFont();
  void UpdatePrintButtons();
  // The printing area's size.
  QSize AreaSize() const;
  // The view rectangle of factor F that puts the tablet point (cx, cy) in
  // the middle of the free area: the printable area above the title block
  // and the legend.
  TViewRect PageRect(double F, double cx, double cy) const;
  // Printer pixels at the bottom of the printable area that the title block
  // and, on the takeoff's page, the legend take.
  int ReservedPageBottom() const;
  // Where the middle of the free area stands up the printable area, as a
  // share of its height.
  double FreeAreaMiddle() const;
  // The legend is drawn on the takeoff's page.
  bool LegendOnPage() const;
  // The print font as the view draws it (and the page writes it, at its
  // point size).
  QFont ViewFont() const;
  QString ScaleText(const QString& name) const;

  TJebCustomDrawListVB* fDrawlist = nullptr;
  int iPPIX = 96, iPPIY = 96;
  int fPageWidth = 0, fPageHeight = 0;
  double fScrnToPrnt = 1;
  QRect fTitleBlockRect;
  double fTOFactor = 1, fPrintFactor = 1, fPrintFactorY = 0;
  QString fPrintScale;
  int fPrintUnits = 1;
  const TScaleInfoArray* fScaleArray = &StandardScaleTable(1);
  int fOldIndex = -1;
  // The user chose the scale from the list.
  bool fScaleChosen = false;
  bool fRotated = false;
  bool fPortrait = true;
  TFontSpec fPrintFont;
  std::unique_ptr<TdlgMargins> fDlgMargins;
  ui::BusyFlag btnBusy;
  bool fNothingToPrint = false;
  bool fLastPrintFailed = false;
  int fShowCount = 0;
  TViewRect fDwgRect;
  // The margins in printer pixels, as LayoutPage computed them.
  int fMarginTop = 0, fMarginLeft = 0, fMarginBottom = 0, fMarginRight = 0;

 private:
  void RestoreOptions();
  void SaveOptions();
};

class TfrmPrintPrvwXL : public TfrmPrintPrvw {
 public:
  explicit TfrmPrintPrvwXL(QWidget* parent = nullptr);
  ~TfrmPrintPrvwXL() override;

  TJebDrawListVB& DrawList() { return *fDrawList; }
  // The paint box: the printable area, on which the draw list draws.
  QWidget* PaintBox1;
  const gfx::Canvas& PaintCanvas() const { return *fCanvas; }

  // Empties the draw list's cell reference, sheet and scale.
  void PrintClear();
  void SetXAxis(const TAXIS& axis) { *fDrawList->XAxis() = axis; }
  void SetYAxis(const TAXIS& axis) { *fDrawList->YAxis() = axis; }
  void SetStyleSetControl(TJebStyleSet* styles) { fDrawList->SetStyleControl(styles); }
  void SetPrintFactor(double value) override;
  void SetPrintFactorY(double value) override;
  bool MultiDrawingPrint() const override;
  void PrintAppend(const QString& buffer, const QString& AppendCell) override;

  // Panning: a drag on the page moves the view.
  void MouseDown(QPoint p);
  void MouseMove(QPoint p);
  void MouseUp(QPoint p);
  void PanTo(int x, int y);
  // The tablet point under a paint-box pixel.
  QPointF ScreenToTablet(QPoint p) const;

 protected:
  void PrintOut(bool ToFile, const QString& FileName) override;
  TViewRect CentredPageRect(double Factor) override;
  void SetViewRect(const TViewRect& rect) override;
  void RotateCCW() override;
  void RotateCW() override;
  void RedrawPreview() override;
  void FormShow() override;
  void HandleMessage(ui::Message& message) override;
  void OnAreaChanged(const QRect& area) override;
  QPointF ViewCentre() const override;
  bool RefitView() override;

 private:
  // The drawing's extents in tablet counts, as the draw list reported them.
  struct TExtents {
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
  };
  void PreviewExtents(double minX, double minY, double maxX, double maxY);
  // The units, scale and factors the page is laid out by, from the cells
  // to print alone (whatever scale the takeoff window last held): those of
  // the cell of the largest factor, so that the order of the cells does not
  // matter; and how far their figures reach beyond their points.
  void TakeScaleFromCells();
  // The scale table's entry of the factor, else "Unscaled".
  QString ScaleNameOf(double factor) const;
  // The status bar says when the takeoff runs off the free area.
  void ShowFit();
  void PrintJobs(bool ToFile, const QString& FileName, int OriginX, int OriginY);

  std::optional<TExtents> fExtents;
  // The widest line of the cells to print: how far their pens and count
  // symbols reach beyond their points.
  int fWidestLine = 1;
  std::unique_ptr<TPreviewWarnings> fWarnings;
  std::unique_ptr<TJebDrawListVB> fDrawList;
  std::unique_ptr<gfx::Canvas> fCanvas;
  std::unique_ptr<ui::Timer> fPanTimer;
  int fPanX = 0, fPanY = 0, fMouseX = 0, fMouseY = 0;
  bool fPanning = false;
};

}  // namespace tallyfox
