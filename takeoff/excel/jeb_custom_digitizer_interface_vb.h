#pragma once
// The digitizer interface component's second step: the drawing list and the
// cell data text of the window's draw list, the style set, the report
// titles, the help events and the values the control and its setup dialog
// keep here.

#include "takeoff/excel/jeb_custom_digitizer_interface.h"

#include "platform/base/exception.h"
#include "takeoff/print/frm_print_prvw.h"

#include <functional>
#include <memory>

namespace tallyfox {

class TdlgSetup_Base;

// A call out of its order, such as setting up a print before the preview.
class eInvalidCall : public Exception {
 public:
  using Exception::Exception;
};

class TJebCustomDigitizerInterfaceVB : public TJebCustomDigitizerInterface {
 public:
  using TOnExecuteTitleDialog = std::function<void(int& result, QObject* Sender)>;

  using TJebCustomDigitizerInterface::TJebCustomDigitizerInterface;
  ~TJebCustomDigitizerInterfaceVB() override;

  // ---- The drawing list
  // Its line count, -1 without a window.
  virtual int GetDrawingCount() const = 0;
  // One drawing record; empty without a window.
  virtual QString getDrawingInfo(int index) const = 0;
  virtual void setDrawingInfo(int index, const QString& text) = 0;
  // The base name of the drawing that holds the cell SRC.
  virtual QString getDrawingNameExt(const QString& SRC);
  // Empties the drawing list.
  virtual void InitDrawingData();
  // Loads one drawing record; Ver is not consulted.
  virtual void LoadDrawingInfo(const QString& DrawingInfo, int Ver);

  // ---- The cell data text
  // Merges a cell data text into the cell AppendCell.
  virtual void Append(const QString& buffer, const QString& AppendCell) = 0;
  // Loads a cell data text into the draw list.
  virtual void LoadW(const QString& buffer) = 0;
  void Load(const QString& buffer) { LoadW(buffer); }
  // The cell data text of the current cell; empty without a window.
  virtual QString compressDrawing() const = 0;

  // ---- Styles
  // The window's style set; none without a window.
  virtual TJebStyleSet* GetStyleSetControl() const = 0;
  // The name of a style set, held only.
  QString StyleSet() const { return fStyleSet; }
  virtual void SetStyleSet(const QString& name) { fStyleSet = name; }

  // ---- The window's help events (none without a window)
  TfrmDigCtrl_VB::TNotifyEvent OnHelpAbout() const;
  void SetOnHelpAbout(TfrmDigCtrl_VB::TNotifyEvent event);
  TfrmDigCtrl_VB::TNotifyEvent OnHelpContents() const;
  void SetOnHelpContents(TfrmDigCtrl_VB::TNotifyEvent event);
  TfrmDigCtrl_VB::TNotifyEvent OnHelpIndex() const;
  void SetOnHelpIndex(TfrmDigCtrl_VB::TNotifyEvent event);
  TfrmDigCtrl_VB::TNotifyEvent OnHelpDigitizerInfo() const;
  void SetOnHelpDigitizerInfo(TfrmDigCtrl_VB::TNotifyEvent event);

  // The registry key prefix; the window's placement saver keeps it followed
  // by "Control Form".
  QString ButtonKey() const { return fButtonKey; }
  void SetButtonKey(const QString& key);

  // ---- The print preview: created by PrintInitiate, filled by PrintSetup
  // and PrintAppend, shown by Digitize_Print, freed by PrintTerminate.
  TfrmPrintPrvwXL* frmPreview() const { return fPreview.get(); }
  // Gives the preview the window's scale values, axes, drawing records and
  // style set; raises eInvalidCall "Preview form not created" without one.
  void PrintSetup();
  // One cell's data text into the preview; nothing without a preview.
  void PrintAppend(const QString& buffer, const QString& AppendCell);
  void PrintTerminate();

  // ---- Held for the control and the setup dialog
  bool EnableAutoUpdate = false;
  QString ThemeName;
  // Units code of new projects.
  int DefaultUnits = 1;
  bool AutoConvert = false;
  int LastUpdateCheck = 0;
  TOnExecuteTitleDialog OnExecuteTitleDialog;
  QString ReportTitle1;
  QString ReportTitle2;
  QString ReportTitle3;
  int DefaultLengthRounding = 0;
  bool DefaultRoundUp = false;
  bool DualScaleDefault = false;
  bool UseDualScaleDefault = false;

  // ---- The setup dialog
  // Runs the setup dialog's general pages: its modal result, 2 without a
  // window.
  virtual int Digitize_Setup();

 protected:
  // The setup dialog's general part: gives the dialog the window's options,
  // the style set and the values held here, shows it and on OK takes them
  // back. The style sets are saved only when the dialog uses styles and may
  // write them, and are otherwise read again from their file.
  int RunSetupDialog(TdlgSetup_Base& dialog);
  // The style sets read again from their file and the window's style tools
  // rebuilt from them.
  void ReloadStyleSets();

 private:
  TfrmDigCtrl_VB::TNotifyEvent HelpEvent(TfrmDigCtrl_VB::TNotifyEvent TfrmDigCtrl_VB::*event) const;
  void SetHelpEvent(TfrmDigCtrl_VB::TNotifyEvent TfrmDigCtrl_VB::*event, TfrmDigCtrl_VB::TNotifyEvent handler);

  QString fStyleSet;
  QString fButtonKey;

 protected:
  // The window's drawing records into the preview's drawing list.
  void CopyDrawingRecords();
  std::unique_ptr<TfrmPrintPrvwXL> fPreview;
};

}  // namespace tallyfox
