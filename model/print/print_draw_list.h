#pragma once
// The engine's printing: a print or PDF job of one page (NewPrint), the page
// composition (PrintPage: drawing area, markup, every cell's takeoff, the
// style legend and the title block, with a frame), the page transform from
// tablet counts to page pixels, and the current cell drawn on the page
// (PrintTakeoff). What surrounds the takeoff on the page comes from the
// concrete draw list.
//
// Fixed page amounts (pen widths, the frame, the sub-total box, the legend's
// offsets) are pixels at 96 pixels per inch, multiplied by PagePixel() on a
// page of a higher resolution, so that a 300 ppi page looks like a 96 ppi
// one; what derives from the resolution stands.

#include "model/render/canvas_draw_list.h"

#include <QRect>
#include <QString>

#include <functional>

namespace tallyfox {

class TfrmPrintQRBase;

class TJebPrintDrawList : public TJebCanvasDrawList {
 public:
  using TPrintMarkupEvent = std::function<void(gfx::Canvas& PrintCanvas, double Zoom, bool Rotate, TJebCustomDrawList* Sender)>;
  using TGetPrinterMarginsEvent = std::function<void(double& MarginLeft, double& MarginRight, double& MarginTop,
                                                     double& MarginBottom, TJebCustomDrawList* Sender)>;

  explicit TJebPrintDrawList(WarningSink& warnings);
  ~TJebPrintDrawList() override;

  // ---- Print options
  bool PrintBorders = false;
  bool PrintStyleLegend = false;
  // The legend as a job of its own.
  bool PrintStyle_2nd = false;
  bool PrintToPDF = false;
  // Kept and stored; the PDF is always deflated.
  bool CompressPDF = false;
  bool PrintLandscape = false;
  bool PrintMetaFiles = false;
  bool PrintDrawing = false;
  // The page carries the cells' takeoffs (PrintTakeoff draws one cell).
  bool PrintTakeoffs = true;
  bool PrintMarkup = false;
  // The factor the print scale's factor is taken against: a page printed at
  // this factor shows the drawing at its own size. 0 takes the current
  // cell's factor.
  double TakeoffFactor = 0;
  TGetPrinterMarginsEvent OnGetPrinterMargins;
  TPrintMarkupEvent OnPrintMarkup;

  // Prints the current drawing's page on the printer PrinterIndex, or with
  // bExport writes it to the PDF file sFileName. OriginX, OriginY: the
  // tablet counts at the page's origin; sScale, nScale: the print scale's
  // name and factor; bRotate turns the drawing a quarter turn. With
  // PrintStyle_2nd and PrintStyleLegend a second job prints the legend, to
  // LegendFileName(sFileName) when exported. Raises the printer's errors.
  void NewPrint(bool bRotate, int OriginX, int OriginY, const QString& sScale, double nScale, bool bExport,
                const QString& sFileName, int PrinterIndex);
  // "plan.pdf" gives "plan_Legend.pdf" in the same folder; a name without
  // "." keeps all of it.
  static QString LegendFileName(const QString& fileName);

  // Composes one page on Canvas, the print canvas meanwhile.
  virtual void PrintPage(gfx::Canvas& Canvas, const QRect& PageRect, bool Rotate, int PPIX, int PPIY, int OriginX,
                         int OriginY, const QString& sScale, double nScale);
  // The band's image of a job: the page at PPI, turned with PrintLandscape;
  // sets every pixel of QRImage, whatever it held.
  void RenderReportPage(QImage& QRImage, int PPI);
  // The page a one-job NewPrint with these values prints, composed upright
  // on Canvas at the canvas's resolution: what the print preview shows.
  void ComposePage(gfx::Canvas& Canvas, bool bRotate, int OriginX, int OriginY, const QString& sScale,
                   double nScale);

  // ---- The page transform
  // Sets fPixelX and fPixelY, page pixels per tablet count; returns fPixelY.
  virtual double SetPrintScale(int PPIX, int PPIY, double nScale);
  virtual void PointToPage(int& PX, int& PY, double X, double Y, int PageHeight, int OrgX, int OrgY, double PixelX,
                           double PixelY, bool Rotate) const;
  // Line i of the current point list, less (OffX, OffY), on the page.
  void LineToPage(int& PX, int& PY, int i, int PageHeight, int OrgX, int OrgY, double OffX, double OffY,
                  double PixelX, double PixelY, bool Rotate) const;
  // Page coordinates grow downwards; a turned page runs tablet X up it.
  virtual void FlipPagePoint(int& X, int& Y, bool Rotate) const = 0;
  // Draws the current cell on the page.
  virtual void PrintTakeoff(double OffX, double OffY, int OrgX, int OrgY, int PageHeight, bool Rotate,
                            double PixelX, double PixelY, gfx::Canvas& Canvas);

  // ---- What the concrete draw list puts on the page
  virtual void PrintCellTakeoffs(double OffX, double OffY, int PageHeight, int OrgX, int OrgY, bool Rotate,
                                 double PixelX, double PixelY) = 0;
  virtual void PrintDrawingArea(int PageWidth, int PageHeight, double PixelX, double PixelY, bool Rotate,
                                double& MinX, double& MinY, QRect& View) = 0;
  virtual void PrintLegend(gfx::Canvas& Canvas, const QRect& theRect) = 0;
  // How high the legend PrintLegend draws stands above the title block on
  // the page canvas; 0 without one.
  virtual int LegendHeightOnPage(const gfx::Canvas& Canvas) = 0;
  virtual void PrintTitleBlock(gfx::Canvas& theCanvas, const QRect& drawRect, int iSpace,
                               const QString& sScale) const = 0;

  // ---- The page last composed
  int PageWidth() const { return fPageWidth; }
  int PageHeight() const { return fPageHeight; }
  const QRect& View() const { return fView; }
  double PixelX() const { return fPixelX; }
  double PixelY() const { return fPixelY; }
  int PointUnitLength() const { return fPointUnitLength; }
  // What a fixed 96-ppi pixel amount is on the page (1 on the screen).
  int PagePixel() const override { return fPagePixel; }
  // The page canvas while a page is composed, else none.
  gfx::Canvas* PrintCanvas() const { return fPrintCanvas; }

 protected:
  // The colour the page draws a cell's lines in: the cell's on a colour
  // printer, black on a monochrome one.
  int PrintColor() const;

  bool fFirstPage = false, fSecondPage = false;
  gfx::Canvas* fPrintCanvas = nullptr;
  int fPageWidth = 0, fPageHeight = 0;
  QRect fView;
  int fPOrgX = 0, fPOrgY = 0;
  double fMinX = 0, fMinY = 0;
  double fPixelX = 0, fPixelY = 0;
  int fPointUnitLength = 0;
  bool fPrintRotate = false;
  int iPOrgX = 0, iPOrgY = 0;
  int fPagePixel = 1;
  // The page's comments are kept within the area above the title block and
  // the legend.
  QRect fCommentArea;

 private:
  void PrintReportPass(bool first, bool second, bool bExport, const QString& sFileName, int PrinterIndex);
  void PrintPageBorder(gfx::Canvas& Canvas, int W, int H) const;
  // The page writes in the font of the view it was prepared on, at the
  // font's point size.
  void SetPageFont(gfx::Canvas& Canvas) const;
  // Draws the report's page on the canvas at the printer's resolution.
  void DrawReportPage(gfx::Canvas& canvas, int PPI);

  bool fQRRotate = false;
  int fQROriginX = 0, fQROriginY = 0;
  QString fQRScale;
  double fQRScale_N = 0;
  QImage fUprightPage;  // the last landscape page before it was turned
};

// A fixed pixel amount at 96 pixels per inch on a page of `ppi`.
int PagePixels(int amount, int ppi);

}  // namespace tallyfox
