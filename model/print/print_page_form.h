#pragma once
// The page of a printed takeoff: a one-band report whose band holds one
// image. TfrmPrintQRBase keeps the orientation and the margins and hands the
// band's image to OnPrintQRep at the report's resolution; the portrait page
// TfrmPrintQR_A_Port (used for every print) lays the page out on the
// printer's paper first.

#include "platform/print/page_report.h"

#include <QImage>

#include <functional>

namespace tallyfox {

class TfrmPrintQRBase {
 public:
  // Receives the band's image, of the band's size, and sets every pixel of
  // it: a page turned into the band overwrites it whole, so the band is not
  // filled beforehand.
  using TPrintQRepEvent = std::function<void(QImage& QRImage, int PPI, TfrmPrintQRBase* Sender)>;

  TfrmPrintQRBase();
  TfrmPrintQRBase(const TfrmPrintQRBase&) = delete;
  TfrmPrintQRBase& operator=(const TfrmPrintQRBase&) = delete;
  virtual ~TfrmPrintQRBase() = default;

  print::PageReport QuickRep1;

  bool Landscape = false;
  double MarginTop = 0, MarginLeft = 0, MarginRight = 0, MarginBottom = 0;
  TPrintQRepEvent OnPrintQRep;

  // The report's pixels per inch.
  int QRepPPI() const { return QuickRep1.QRepPPI(); }

  virtual void FitImageToPage() = 0;
  virtual void SetupPageSize(bool bLandscape) = 0;

 protected:
  // Bound to the report's BeforePrint.
  virtual void QuickRep1BeforePrint();
};

class TfrmPrintQR_A_Port : public TfrmPrintQRBase {
 public:
  TfrmPrintQR_A_Port();

  // The band fills the page within the margins.
  void FitImageToPage() override;
  // Copies and printer from the platform printer; margins at least the
  // printer's unprintable offsets (exchanged for landscape, where the paper
  // stays portrait and the picture is turned); the paper from its caps.
  void SetupPageSize(bool bLandscape) override;

 protected:
  // Lays out, then renders the band's image through OnPrintQRep (white
  // without one).
  void QuickRep1BeforePrint() override;
};

}  // namespace tallyfox
