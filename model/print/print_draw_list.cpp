/*
 * Prints or exports the drawing as a page. NewPrint stores the page's rotation, origin and scale,
 * then runs one report job, or two when the legend goes in a job of its own. The report form calls
 * back into RenderReportPage with an image to fill, which is drawn upright and, on a landscape
 * page, turned a quarter into it. DrawReportPage and ComposePage both end in PrintPage, which sets
 * the page transform and holds the print canvas for the length of one page. It asks the concrete
 * draw list for the drawing area, takeoffs, legend and title block in a fixed order.
 */
#include "model/print/print_draw_list.h"

#include "model/print/print_page_form.h"
#include "model/print/rotate_bitmap.h"
#include "platform/gfx/graphics.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace tallyfox {

// The multiplier is ppi / 96 rounded, and never below 1. At 300 ppi, lround(3.125) = 3, so 2 fixed
// pixels become 6.
int PagePixels(int amount, int ppi) { return amount * std::max(1, static_cast<int>(std::lround(ppi / 96.0))); }

TJebPrintDrawList::TJebPrintDrawList(WarningSink& warnings) : TJebCanvasDrawList(warnings) {}

TJebPrintDrawList::~TJebPrintDrawList() = default;

// The name is cut at the last dot only when that dot follows the last slash, so "a.b/plan" gives
// "a.b/plan_Legend.pdf".
QString TJebPrintDrawList::LegendFileName(const QString& fileName) {
  const int slash = static_cast<int>(fileName.lastIndexOf(u'/'));
  const int dot = static_cast<int>(fileName.lastIndexOf(u'.'));
  const QString stem = dot > slash ? fileName.left(dot) : fileName;
  return stem + QStringLiteral("_Legend.pdf");
}

void TJebPrintDrawList::NewPrint(bool bRotate, int OriginX, int OriginY, const QString& sScale, double nScale,
                                 bool bExport, const QString& sFileName, int PrinterIndex) {
  // Kept in members because the form's callback hands over only an image and a resolution;
  // DrawReportPage reads them back.
  fQRRotate = bRotate;
  fQROriginX = OriginX;
  fQROriginY = OriginY;
  fQRScale = sScale;
  fQRScale_N = nScale;
  // Without PrintStyle_2nd, the first job carries the legend. With it, the legend goes to a second
  // job, and only when PrintStyleLegend is also set.
  PrintReportPass(true, !PrintStyle_2nd, bExport, sFileName, PrinterIndex);
  if (PrintStyle_2nd && PrintStyleLegend) {
    PrintReportPass(false, true, bExport, LegendFileName(sFileName), PrinterIndex);
  }
}

void TJebPrintDrawList::PrintReportPass(bool first, bool second, bool bExport, const QString& sFileName,
                                        int PrinterIndex) {
  TfrmPrintQR_A_Port form;
  form.QuickRep1.PrinterIndex = PrinterIndex;
  form.Landscape = PrintLandscape;
  // The margins stay 0 when no handler is set.
  double left = 0, right = 0, top = 0, bottom = 0;
  if (OnGetPrinterMargins) OnGetPrinterMargins(left, right, top, bottom, this);
  form.MarginLeft = left;
  form.MarginRight = right;
  form.MarginTop = top;
  form.MarginBottom = bottom;
  form.OnPrintQRep = [this](QImage& image, int PPI, TfrmPrintQRBase*) { RenderReportPage(image, PPI); };
  // These must be set before Print or ExportPdf runs the callback, which reads them through
  // PrintPage.
  fFirstPage = first;
  fSecondPage = second;
  if (bExport)
    form.QuickRep1.ExportPdf(sFileName);
  else
    form.QuickRep1.Print();
}

void TJebPrintDrawList::RenderReportPage(QImage& QRImage, int PPI) {
  // A portrait band is filled white, lent to the canvas by move, and moved back into QRImage after
  // drawing.
  if (!PrintLandscape) {
    QRImage.fill(Qt::white);
    gfx::Canvas canvas(std::move(QRImage));
    DrawReportPage(canvas, PPI);
    QRImage = std::move(canvas.Image());
    return;
  }
  // A landscape page is drawn upright on a white bitmap the draw list
  // keeps from page to page, and turned into the band the form hands over,
  // which the turn writes whole. A new page-sized bitmap would cost a fault
  // on each of its memory pages (the band the printer took keeps its own),
  // more than the turn itself.
  const QSize upright = QRImage.size().transposed();
  // Reallocated when the size or format differs, or when the image shares its data, since drawing
  // into a shared QImage would detach it anyway.
  if (fUprightPage.size() != upright || fUprightPage.format() != QImage::Format_RGB32 || !fUprightPage.isDetached())
    fUprightPage = QImage(upright, QImage::Format_RGB32);
  fUprightPage.fill(Qt::white);
  gfx::Canvas canvas(std::move(fUprightPage));
  DrawReportPage(canvas, PPI);
  // The turn writes QRImage; the upright bitmap is then taken back from the canvas and kept for
  // the next page.
  RotateBitmapQuarter(canvas.Image(), QRImage);
  fUprightPage = std::move(canvas.Image());
}

void TJebPrintDrawList::DrawReportPage(gfx::Canvas& canvas, int PPI) {
  canvas.SetPixelsPerInch(PPI);
  SetPageFont(canvas);
  PrintPage(canvas, QRect(0, 0, canvas.Width(), canvas.Height()), fQRRotate, PPI, PPI, fQROriginX, fQROriginY,
            fQRScale, fQRScale_N);
}

void TJebPrintDrawList::SetPageFont(gfx::Canvas& Canvas) const {
  if (DrawCanvas()) Canvas.SetFont(gfx::InPoints(DrawCanvas()->Font(), DrawCanvas()->PixelsPerInch()));
}

void TJebPrintDrawList::ComposePage(gfx::Canvas& Canvas, bool bRotate, int OriginX, int OriginY,
                                    const QString& sScale, double nScale) {
  // Both parts are drawn, as in a one-job print.
  fFirstPage = true;
  fSecondPage = true;
  SetPageFont(Canvas);
  const int ppi = Canvas.PixelsPerInch();
  PrintPage(Canvas, QRect(0, 0, Canvas.Width(), Canvas.Height()), bRotate, ppi, ppi, OriginX, OriginY, sScale,
            nScale);
}

void TJebPrintDrawList::PrintPage(gfx::Canvas& Canvas, const QRect& PageRect, bool Rotate, int PPIX, int PPIY,
                                  int OriginX, int OriginY, const QString& sScale, double nScale) {
  // Clears the print canvas and resets the page pixel to 1 on every exit, a throw included, so no
  // pointer to a finished canvas stays behind.
  struct Forget {
    gfx::Canvas*& canvas;
    int& pagePixel;
    ~Forget() {
      canvas = nullptr;
      pagePixel = 1;
    }
  } forget{fPrintCanvas, fPagePixel};
  fPrintCanvas = &Canvas;
  fPageWidth = PageRect.left() + PageRect.width();
  fPageHeight = PageRect.top() + PageRect.height();
  // The title block is 7.5 inches wide at the right of a page wider than 8 inches, else the full
  // width, and one inch high at the bottom. An 11-inch page at 300 ppi is 3300 pixels wide, so the
  // block starts at 3300 - 2250 = 1050.
  const int titleLeft =
      PPIX > 0 && double(fPageWidth) / PPIX > 8.0 ? fPageWidth - static_cast<int>(std::lround(PPIX * 7.5)) : 0;
  const QRect titleArea(QPoint(titleLeft, fPageHeight - PPIY), QPoint(fPageWidth - 1, fPageHeight - 1));
  const QFont screenFont = Canvas.Font();
  fPagePixel = PagePixels(1, PPIX);
  SetPrintScale(PPIX, PPIY, nScale);
  fPointUnitLength = PPIX;
  fPrintRotate = Rotate;
  fPOrgX = fPOrgY = 0;
  // The drawing's view leaves the bottom inch to the title block; PrintDrawingArea may move and
  // resize it and change the minimum.
  fView = QRect(0, 0, fPageWidth, fPageHeight - PPIY);
  fMinX = OriginX;
  fMinY = OriginY;
  if (PrintDrawing && fFirstPage) {
    PrintDrawingArea(fPageWidth, fPageHeight, fPixelX, fPixelY, fPrintRotate, fMinX, fMinY, fView);
  }
  fPOrgX = fView.left();
  fPOrgY = fView.top();
  if (PrintBorders) PrintPageBorder(Canvas, fPageWidth, fPageHeight);
  if (PrintMarkup && fFirstPage && OnPrintMarkup) OnPrintMarkup(Canvas, 1.0, Rotate, this);
  const int legendHeight = fSecondPage ? LegendHeightOnPage(Canvas) : 0;
  // Comments stay above the title block and the legend. A legend reaching the top leaves an empty
  // area.
  fCommentArea = QRect(QPoint(0, 0), QPoint(fPageWidth - 1, std::max(0, titleArea.top() - legendHeight) - 1));
  if (PrintTakeoffs && fFirstPage) {
    PrintCellTakeoffs(fMinX, fMinY, fPageHeight, fView.left(), fView.top(), Rotate, fPixelX, fPixelY);
  }
  if (fSecondPage) PrintLegend(Canvas, QRect(0, 0, fPageWidth, fPageHeight - PPIY));
  // The title block is written in the font the page started with, whatever the markup, takeoffs or
  // legend left set.
  Canvas.SetFont(screenFont);
  PrintTitleBlock(Canvas, titleArea, PPIX / 8, sScale);
  // Put back because PrintDrawingArea may have moved fMinX and fMinY.
  fMinX = OriginX;
  fMinY = OriginY;
}

void TJebPrintDrawList::PrintPageBorder(gfx::Canvas& Canvas, int W, int H) const {
  // A frame as thick as a page pixel, on the outermost pixels.
  const int t = std::min({fPagePixel, W, H});
  if (W <= 0 || H <= 0) return;
  const QRgb black = 0xFF000000u;
  Canvas.FillRect(QRect(0, 0, W, t), black);
  Canvas.FillRect(QRect(0, H - t, W, t), black);
  Canvas.FillRect(QRect(0, 0, t, H), black);
  Canvas.FillRect(QRect(W - t, 0, t, H), black);
}

double TJebPrintDrawList::SetPrintScale(int PPIX, int PPIY, double nScale) {
  const double x = nScale * XRes(), y = nScale * YRes();
  const double factor = TakeoffFactor != 0 ? TakeoffFactor : Factor();
  // Page pixels per tablet count are PPI times the factor over the scale times the resolution: at
  // 300 ppi, factor 1, nScale 2 and XRes 1000, this gives 300 / 2000 = 0.15.
  fPixelX = x != 0 ? factor * PPIX / x : 0;
  fPixelY = y != 0 ? factor * PPIY / y : 0;
  // A NaN or infinite result is turned to 0 before it reaches the page transform.
  if (!std::isfinite(fPixelX)) fPixelX = 0;
  if (!std::isfinite(fPixelY)) fPixelY = 0;
  return fPixelY;
}

namespace {

// A page coordinate within int range, whatever the drawing holds.
int PageCoordinate(double value) {
  // Clamped to ±2^29, so a few coordinates added together still stay within int. Non-finite values
  // become 0 before the clamp and the cast.
  constexpr double limit = 1 << 29;
  if (!std::isfinite(value)) return 0;
  return static_cast<int>(std::clamp(value, -limit, limit));
}

}  // namespace

void TJebPrintDrawList::PointToPage(int& PX, int& PY, double X, double Y, int, int OrgX, int OrgY, double PixelX,
                                    double PixelY, bool Rotate) const {
  // The scaled count is truncated toward zero and the origin added: X 1000 at 0.15 with OrgX 50
  // gives 200. FlipPagePoint then turns the point to the page's axes.
  PX = PageCoordinate(double(OrgX) + std::trunc(X * PixelX));
  PY = PageCoordinate(double(OrgY) + std::trunc(Y * PixelY));
  FlipPagePoint(PX, PY, Rotate);
}

void TJebPrintDrawList::LineToPage(int& PX, int& PY, int i, int PageHeight, int OrgX, int OrgY, double OffX,
                                   double OffY, double PixelX, double PixelY, bool Rotate) const {
  const TJebRealPoint p = CurrentList()->PointLine(i).Point;
  PointToPage(PX, PY, p.X - OffX, p.Y - OffY, PageHeight, OrgX, OrgY, PixelX, PixelY, Rotate);
}

int TJebPrintDrawList::PrintColor() const {
  // A count of -1 or more than two counts as colour; a printer with two or fewer colours gets 0.
  const int colors = print::Printer::Instance().Current().Caps().NumColors;
  return colors > 2 || colors == -1 ? LineColor() : 0;
}

}  // namespace tallyfox
