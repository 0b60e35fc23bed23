#pragma once
// "Digitizer Information": what the Wintab driver reports about the tablet
// (TfrmDigInfo), and its dialog component TDigInfoDlg, which runs the form
// over a given tablet interface.

#include "foundation/dialogs/dlg_base.h"
#include "foundation/dialogs/jeb_base_dlg.h"

class QLabel;

namespace tallyfox {

class TJebTabletInterface;

class TfrmDigInfo : public TdlgBase {
 public:
  explicit TfrmDigInfo(QWidget* parent = nullptr);

  TJebTabletInterface* TabletInterface = nullptr;  // not owned
  // Read from "Cursor Selection" when the placement is restored.
  int CursorSelection() const { return fCursorSelection; }

  QLabel* Label2;   // description
  QLabel* Label6;   // WinTab ID
  QLabel* Label20;  // packet rate
  QLabel* Label9;   // options
  QLabel* Label12;  // version
  QLabel* Label14;  // WinTab interface version
  QLabel* Label7;   // contexts
  QLabel* Label16;  // X resolution
  QLabel* Label18;  // Y resolution
  QLabel* Label4;   // size
  QLabel* Label22;  // pointer

 protected:
  void FormShow() override;

 private:
  int fCursorSelection = -1;
};

class TDigInfoDlg : public TJebBaseDlg {
 public:
  explicit TDigInfoDlg(QObject* owner = nullptr);

  TJebTabletInterface* TabletInterface = nullptr;  // not owned

  // Runs a form parented to the owner's window, when the owner is one.
  bool Execute() override;
};

}  // namespace tallyfox
