#pragma once
// "Print Options": the style legend on a second page, and compressing PDF
// files (kept and stored; the PDF files are always compressed).

#include "foundation/dialogs/dlg_base.h"

class QCheckBox;

namespace tallyfox {

class TdlgPrintOptions : public TdlgBase {
 public:
  explicit TdlgPrintOptions(QWidget* parent = nullptr);

  QCheckBox* chkPrintStyle2nd;
  QCheckBox* chkCompressPDF;
  QCheckBox* chkMetaFiles;  // hidden

  bool PrintStyle_2nd() const;
  void SetPrintStyle_2nd(bool value);
  bool CompressPDF() const;
  void SetCompressPDF(bool value);
  // Always false.
  bool PrintMetaFiles() const { return false; }
  void SetPrintMetaFiles(bool value);
};

}  // namespace tallyfox
