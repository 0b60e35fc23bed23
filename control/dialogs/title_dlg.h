#pragma once
// The title dialog component: holds the captions and values of the three
// title-block entries and the "Only Show for New Projects" choice, and runs
// the title form (TfrmTitle) with them; OK takes the entries and the choice
// back.

#include "foundation/dialogs/jeb_base_dlg.h"

#include <QString>

namespace tallyfox {

class TTitleDlg : public TJebBaseDlg {
 public:
  explicit TTitleDlg(QObject* owner = nullptr);

  QString ProjectCaption;
  QString LocationCaption;
  QString MeasurementCaption;
  QString Project;
  QString Location;
  QString Measurement;
  bool ShowHelpButton = true;
  bool OnlyShowNew = false;

  void InitDialog() override;
  // Creates the form, runs it and frees it; returns its modal result.
  int Execute_Int() override;
};

}  // namespace tallyfox
