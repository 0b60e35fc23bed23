/*
 * Prepares a one-band page report just before it prints. The base constructor starts from an 8.5
 * by 11 page and binds the report's BeforePrint to QuickRep1BeforePrint. That call runs the
 * virtual SetupPageSize with the Landscape flag, then FitImageToPage. The portrait form's override
 * then reads the band's pixel size and fails when it is empty. Otherwise it has OnPrintQRep paint
 * a new RGB32 image, or fills it white, and stores it as the band.
 */
#include "model/print/print_page_form.h"

#include <algorithm>

namespace tallyfox {

TfrmPrintQRBase::TfrmPrintQRBase() {
  QuickRep1.PageWidth = 8.5;
  QuickRep1.PageLength = 11;
  QuickRep1.BeforePrint = [this](print::PageReport&) { QuickRep1BeforePrint(); };
}

void TfrmPrintQRBase::QuickRep1BeforePrint() {
  // Layout comes first because FitImageToPage reads the page size and margins that SetupPageSize
  // has just written.
  SetupPageSize(Landscape);
  FitImageToPage();
}

TfrmPrintQR_A_Port::TfrmPrintQR_A_Port() {
  QuickRep1.TopMargin = QuickRep1.LeftMargin = QuickRep1.BottomMargin = QuickRep1.RightMargin = 0.5;
}

void TfrmPrintQR_A_Port::SetupPageSize(bool bLandscape) {
  print::Printer& printers = print::Printer::Instance();
  QuickRep1.Copies = printers.Current().Copies();
  QuickRep1.PrinterIndex = printers.PrinterIndex();
  const print::DeviceCaps caps = printers.Current().Caps();
  const double px = caps.PixelsPerInchX, py = caps.PixelsPerInchY;
  if (bLandscape) {
    // The picture is turned on portrait paper, so the top margin is bounded by the horizontal
    // offset. For example, an X offset of 75 px at 300 ppi makes the top margin at least 0.25
    // inch.
    MarginTop = std::max(MarginTop, caps.PhysicalOffsetX / px);
    MarginLeft = std::max(MarginLeft, caps.PhysicalOffsetY / py);
  } else {
    MarginTop = std::max(MarginTop, caps.PhysicalOffsetY / py);
    MarginLeft = std::max(MarginLeft, caps.PhysicalOffsetX / px);
  }
  // A right or bottom margin of zero or less mirrors the left or top margin, which has already
  // been raised to the printer's offset.
  if (MarginRight <= 0) MarginRight = MarginLeft;
  if (MarginBottom <= 0) MarginBottom = MarginTop;
  QuickRep1.PageLength = caps.PhysicalHeight / py;
  QuickRep1.PageWidth = caps.PhysicalWidth / px;
  if (bLandscape) {
    // Each margin moves a quarter turn: the picture's right margin becomes the paper's top, its
    // top becomes the left, and so on.
    QuickRep1.TopMargin = MarginRight;
    QuickRep1.LeftMargin = MarginTop;
    QuickRep1.BottomMargin = MarginLeft;
    QuickRep1.RightMargin = MarginBottom;
  } else {
    QuickRep1.TopMargin = MarginTop;
    QuickRep1.LeftMargin = MarginLeft;
    QuickRep1.BottomMargin = MarginBottom;
    QuickRep1.RightMargin = MarginRight;
  }
}

void TfrmPrintQR_A_Port::FitImageToPage() {
  // On an 8.5 by 11 page with 0.5 margins, the band is 7.5 wide and 10 high.
  QuickRep1.BandHeight = QuickRep1.PageLength - QuickRep1.TopMargin - QuickRep1.BottomMargin;
  QuickRep1.BandWidth = QuickRep1.PageWidth - QuickRep1.LeftMargin - QuickRep1.RightMargin;
}

void TfrmPrintQR_A_Port::QuickRep1BeforePrint() {
  TfrmPrintQRBase::QuickRep1BeforePrint();
  const QSize size = QuickRep1.BandPixels();
  // The size is empty when the margins take up the whole page.
  if (size.isEmpty()) {
    throw print::EPrinterError(QStringLiteral("The margins leave no page on the printer \"%1\".")
                                   .arg(QuickRep1.Device().Name()));
  }
  QImage image(size, QImage::Format_RGB32);
  if (OnPrintQRep)
    OnPrintQRep(image, QRepPPI(), this);
  else
    image.fill(Qt::white);
  QuickRep1.Band = image;
}

}  // namespace tallyfox
